/*
 * Plots the linear, log-log and ternary diagrams from small tables and checks what they leave in
 * the program state: graph slots, derived columns, points, captions and messages. A test loads a
 * table through the fixture, plots by diagram key and compares the outcome with the state.
 * Refusals must leave the slot and column counts as they were, while drawn diagrams are checked
 * for their limits and for the samples that became points. Slots stay in use from one plot to the
 * next, so loops that draw either reset the graph state or compare with a count taken beforehand.
 */
#include "diagrams/diagram_plots.h"

#include "canvas/graph_window_model.h"
#include "dataset/data_set.h"
#include "diagrams/diagram_plot_fixture.h"

#include <gtest/gtest.h>

#include <tuple>

#include <map>

namespace kalvora {
namespace {

class DiagramPlots : public test::DiagramPlotTest {
protected:
    // Records the names each plot dialog's column lists receive, as the
    // Binary Plot (Form2) and Triangular Plot (Form3) dialogs and the
    // Operation window (Form6) take them.
    void WatchColumnLists() {
        // WatchColumnLists runs once per case of a loop. Without this disconnect a second call
        // would add a second connection, and one new column would then be listed twice.
        QObject::disconnect(&state.events, &AppEvents::columnAdded, &lists_, nullptr);
        // The second argument of the event decides whether the Operation window hears of the
        // column. In a Myas plot FeOtot goes to all three lists, but (FeOtot/MgO) goes to Form2
        // and Form3 alone.
        QObject::connect(&state.events, &AppEvents::columnAdded, &lists_, [this](const QString& name, ColumnLists l) {
            listed["Form2"] << name;
            listed["Form3"] << name;
            if (l == ColumnLists::All) listed["Form6"] << name;
        });
    }
    // MessageTexts gives the texts without their titles, so the titles are gathered here from the
    // same records, in the order the messages were shown.
    std::vector<QString> Titles() const {
        std::vector<QString> t;
        for (const auto& r : prompter.records) t.push_back(r.title);
        return t;
    }
    std::map<std::string, QStringList> listed;
    // Receiver of the connection, which lets the disconnect above name just this one. Being
    // declared last it is destroyed first, and that ends the connection before the map the lambda
    // writes to and the state that sends the event are gone.
    QObject lists_;
};

// A refusal says what is missing and changes nothing: no slot, no column.
TEST_F(DiagramPlots, MissingColumnsAreRefusedBeforeAnythingIsTaken) {
    struct Case {
        const char* key;
        std::vector<const char*> columns;
        const char* message;
        const char* title;
    };
    // Some messages name all the columns of a diagram although a single one is missing, as
    // TaYbThYb without Th; others name the missing one. Iron may come as FeOtot, FeO or Fe2O3:
    // Myas with SiO2 and Fe2O3 gets past the iron check and is refused for MgO.
    const std::vector<Case> cases = {
        {"Middle", {"SiO2"}, "An Error Occurred: I'm not able to identify SiO2 or K2O", "Kalvora"},
        {"PecceTay", {"K2O"}, "An Error Occurred: I'm not able to identify SiO2 or K2O", "Kalvora"},
        {"LeBas", {"SiO2", "Na2O"}, "An Error Occurred: I'm not able to identify SiO2 or K2O or Na2O", "attention"},
        {"coxV", {"Na2O", "K2O"}, "An Error Occurred: I'm not able to identify SiO2 or K2O or Na2O", "Error"},
        {"gill", {"SiO2"}, "An Error Occurred: I'm not able to identify SiO2 or K2O", "Error"},
        {"Myas", {"FeO", "MgO"}, "An Error Occurred: I'm not able to identify SiO2", "Error"},
        {"Myas", {"SiO2", "MgO"}, "An Error Occurred: I'm not able to identify FeOtot", "Error"},
        {"Myas", {"SiO2", "Fe2O3"}, "An Error Occurred: I'm not able to identify MgO", "Error"},
        {"TiZrPearce", {"Ti"}, "An Error Occurred: I'm not able to identify Ti or Zr", "Error"},
        {"87Sr86SrVs143Nd144Nd",
         {"87Sr/86Sr"},
         "An Error Occurred: I'm not able to identify 87Sr/86Sr or 143Nd/144Nd",
         "Kalvora"},
        {"206Pb204PbVs207Pb204Pb",
         {"207Pb/204Pb"},
         "An Error Occurred: I'm not able to identify 206Pb/204Pb or 207Pb/204Pb",
         "Kalvora"},
        {"TaYbThYb", {"Ta", "Yb"}, "An Error Occurred: I'm not able to identify Yb or Th or Ta", "Error"},
        {"CrY", {"Y"}, "An Error Occurred: I'm not able to identify Y or Cr", "Error"},
        {"NbY", {"Nb"}, "An Error Occurred: I'm not able to identify Y or Nb", "Error"},
        {"TaYb", {"Ta"}, "An Error Occurred: I'm not able to identify Ta or Yb", "Error"},
        {"Rb(YNb)", {"Y", "Nb"}, "An Error Occurred: I'm not able to identify Rb", "Error"},
        {"Rb(YNb)", {"Rb", "Nb"}, "An Error Occurred: I'm not able to identify Y", "Error"},
        {"Rb(YbTa)", {"Rb", "Yb"}, "An Error Occurred: I'm not able to identify Ta", "Error"},
        {"AFM-Irvine",
         {"Na2O", "K2O", "MgO"},
         "An Error Occurred: I'm not able to identify FeOtot or FeO or Fe2O3",
         "Error"},
        {"AFM-Kuno", {"FeO", "Na2O", "MgO"}, "An Error Occurred: I'm not able to identify K2O", "Error"},
        {"AFM-Kuno", {"FeOtot", "Na2O", "K2O"}, "An Error Occurred: I'm not able to identify MgO", "Error"},
        {"TiZrY", {"Ti", "Y"}, "An Error Occurred: I'm not able to identify Zr", "Error"},
        {"TiZrSr", {"Ti", "Zr"}, "An Error Occurred: I'm not able to identify Sr", "Error"},
        {"NbZrY", {"Zr", "Y"}, "An Error Occurred: I'm not able to identify Nb", "Error"},
        {"ThHfTa", {"Hf", "Th"}, "An Error Occurred: I'm not able to identify Ta", "Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.message);
        prompter.ClearRecords();
        std::vector<double> row(c.columns.size(), 5.0);
        Load(c.columns, {row, row});
        // The key has to go to the function that knows it. The other one would answer UnknownKey
        // and show no message, so the case would fail for the wrong reason.
        const bool linear = LinearDiagramKeys().contains(QString::fromLatin1(c.key));
        const auto outcome = linear ? Linear(c.key) : LogTernary(c.key);
        EXPECT_EQ(outcome, DiagramPlotOutcome::Refused);
        EXPECT_EQ(prompter.MessageTexts(), std::vector<QString>{QString::fromLatin1(c.message)});
        EXPECT_EQ(Titles(), std::vector<QString>{QString::fromLatin1(c.title)});
        // Catches a derived column made before the checks are finished. AFM-Kuno with FeO, Na2O
        // and MgO could make FeOtot and then find K2O missing; the count would be 4 instead of 3.
        EXPECT_EQ(state.ElementCount, static_cast<int16_t>(c.columns.size()));
        EXPECT_EQ(SlotsInUse(), 0);
    }
}

TEST_F(DiagramPlots, DerivedColumnsAreMadeOnceAndComputedAgain) {
    struct Case {
        const char* key;
        std::vector<const char*> columns;
        QStringList derived;        // names appended by the first plot, in order
        QStringList operationList;  // what the Operation window's lists receive
    };
    // The order of the derived names matters. Myas on four loaded columns appends FeOtot as column
    // 5 first, because the ratio in column 6 is computed from it.
    const std::vector<Case> cases = {
        {"LeBas", {"SiO2", "Na2O", "K2O"}, {"(Na2O+K2O)"}, {}},
        {"Myas", {"SiO2", "FeO", "Fe2O3", "MgO"}, {"FeOtot", "(FeOtot/MgO)"}, {"FeOtot"}},
        {"TaYbThYb", {"Ta", "Yb", "Th"}, {"(Ta/Yb)", "(Th/Yb)"}, {}},
        {"Rb(YNb)", {"Rb", "Y", "Nb"}, {"(Y+Nb)"}, {}},
        {"Rb(YbTa)", {"Rb", "Yb", "Ta"}, {"(Yb+Ta)"}, {}},
        {"AFM-Irvine", {"FeO", "Na2O", "K2O", "MgO"}, {"FeOtot", "(Na2O+K2O)"}, {"FeOtot"}},
        {"TiZrY", {"Ti", "Zr", "Y"}, {"(Ti/100)", "(3*Y)"}, {}},
        {"TiZrSr", {"Ti", "Zr", "Sr"}, {"(Ti/100)", "(Sr/2)"}, {}},
        {"NbZrY", {"Nb", "Zr", "Y"}, {"(2*Nb)", "(Zr/4)"}, {}},
        {"ThHfTa", {"Hf", "Th", "Ta"}, {"(Hf/3)"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Frees the slots of the previous case, so that the count of 2 at the end stands for the
        // two plots of this case.
        state.graphs = GraphState();
        listed.clear();
        WatchColumnLists();
        std::vector<double> row(c.columns.size(), 4.0);
        Load(c.columns, {row, row, row});
        // Columns up to this number came from the table; those above it were appended by the plot,
        // which is how the derived ones are found below.
        const int loaded = state.ElementCount;
        const bool linear = LinearDiagramKeys().contains(QString::fromLatin1(c.key));
        auto plot = [&] { return linear ? Linear(c.key) : LogTernary(c.key); };
        ASSERT_EQ(plot(), DiagramPlotOutcome::Drawn);
        QStringList names;
        for (int e = loaded + 1; e <= state.ElementCount; ++e) names << state.ElementNames[e];
        EXPECT_EQ(names, c.derived);
        EXPECT_EQ(listed["Form2"], c.derived);
        EXPECT_EQ(listed["Form3"], c.derived);
        EXPECT_EQ(listed["Form6"], c.operationList);
        // Other values for sample 2: the second plot appends nothing and
        // the derived columns follow the data.
        for (int e = 1; e <= loaded; ++e) state.SampleValues(2, e) = 5.0 + e;
        const auto before = state.ElementCount;
        ASSERT_EQ(plot(), DiagramPlotOutcome::Drawn);
        EXPECT_EQ(state.ElementCount, before);
        EXPECT_EQ(listed["Form2"], c.derived);
        for (int e = loaded + 1; e <= state.ElementCount; ++e) {
            if (state.ElementNames[e] == "FeOtot") continue;  // an existing FeOtot is used as it is
            // For LeBas, sample 1 keeps 4 + 4 = 8 while sample 2 now holds 7 + 8 = 15. Equal
            // values would mean that the column still carried the result of the first plot.
            EXPECT_NE(state.SampleValues(2, e), state.SampleValues(1, e)) << state.ElementNames[e].toStdString();
        }
        EXPECT_EQ(SlotsInUse(), 2);
    }
}

TEST_F(DiagramPlots, RecomputedValuesEqualThoseOfTheDataOperation) {
    // Sample 1 gives the plain ratio 0.7/2.9. Sample 2 has a missing Ta and sample 3 a Yb of 0,
    // which would be a division by zero; both must come out as the missing value.
    Load({"Ta", "Yb", "Th"}, {{0.7, 2.9, 1.3}, {-12345.67, 2, 1}, {1.1, 0, 3}});
    ASSERT_EQ(LogTernary("TaYbThYb"), DiagramPlotOutcome::Drawn);
    std::vector<double> first;
    // Column 4 is the first one after the three loaded, (Ta/Yb).
    for (int s = 1; s <= 3; ++s) first.push_back(state.SampleValues(s, 4));
    EXPECT_EQ(first[1], kMissingValue);
    EXPECT_EQ(first[2], kMissingValue);
    ASSERT_EQ(LogTernary("TaYbThYb"), DiagramPlotOutcome::Drawn);
    // Compares for exact equality, without a tolerance, so computing the column again must give
    // the very same number, missing values included.
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(state.SampleValues(s, 4), first[static_cast<size_t>(s - 1)]);
}

TEST_F(DiagramPlots, AFullDataSetRefusesNewColumnsButReusesItsOwn) {
    // Three named columns and 96 fillers make 99, one short of the limit of 100. TaYbThYb needs
    // two new columns, (Ta/Yb) and (Th/Yb), and must be refused as a whole instead of making the
    // first.
    std::vector<const char*> names = {"Ta", "Yb", "Th"};
    std::vector<std::string> fillers;
    for (int i = 0; i < 96; ++i) fillers.push_back("C" + std::to_string(i));
    // The pointers are taken after the last push_back, since a growing vector moves its strings
    // and would leave earlier pointers dangling. For the same reason fillers has to live as long
    // as names is used.
    for (const auto& f : fillers) names.push_back(f.c_str());
    Load(names, {std::vector<double>(names.size(), 2.0)});
    ASSERT_EQ(state.ElementCount, 99);
    EXPECT_EQ(LogTernary("TaYbThYb"), DiagramPlotOutcome::Refused);
    ASSERT_EQ(prompter.MessageTexts().size(), 1u);
    EXPECT_TRUE(prompter.MessageTexts()[0].startsWith("An Error Occurred: this diagram needs 2 more column(s)"));
    EXPECT_EQ(state.ElementCount, 99);
    EXPECT_EQ(SlotsInUse(), 0);
    // One new column fits, and once made it is used again.
    state.ElementNames[2] = "Y";
    // Renaming columns in place supplies Y, Nb and Rb and keeps the count at 99, so (Y+Nb) is the
    // one column to add. With 100 reached, the second plot can succeed only by finding that column
    // again.
    state.ElementNames[4] = "Nb";
    state.ElementNames[5] = "Rb";
    ASSERT_EQ(LogTernary("Rb(YNb)"), DiagramPlotOutcome::Drawn);
    EXPECT_EQ(state.ElementCount, 100);
    ASSERT_EQ(LogTernary("Rb(YNb)"), DiagramPlotOutcome::Drawn);
    EXPECT_EQ(state.ElementCount, 100);
}

// The AFM diagrams make FeOtot (when the data set has none) and the alkali
// sum: on 99 columns both together are refused before either is made, on 98
// they fill the data set exactly, and with FeOtot there the sum alone fits.
TEST_F(DiagramPlots, AfmCountsItsFeOtotInTheRoomCheck) {
    struct Row {
        const char* key;
        int columns;
        bool withFeOtot;
        bool drawn;
    };
    const Row rows[] = {
        {"AFM-Irvine", 99, false, false}, {"AFM-Kuno", 99, false, false}, {"AFM-Irvine", 98, false, true},
        {"AFM-Kuno", 98, false, true},    {"AFM-Irvine", 99, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.key) + " on " + std::to_string(r.columns) + (r.withFeOtot ? " with FeOtot" : ""));
        // FeOtot takes the place of FeO, so the table has four named columns either way and the
        // fillers start at C5.
        std::vector<const char*> names = {"Na2O", "K2O", "MgO", r.withFeOtot ? "FeOtot" : "FeO"};
        std::vector<std::string> fillers;
        for (int i = 5; i <= r.columns; ++i) fillers.push_back("C" + std::to_string(i));
        for (const auto& f : fillers) names.push_back(f.c_str());
        Load(names, {std::vector<double>(names.size(), 2.0)});
        ASSERT_EQ(state.ElementCount, r.columns);
        prompter.ClearRecords();
        // The graph state is not reset between these rows, and the drawn ones leave their slots in
        // use, so the slot checks are relative to this count.
        const int slotsBefore = SlotsInUse();
        if (r.drawn) {
            ASSERT_EQ(LogTernary(r.key), DiagramPlotOutcome::Drawn);
            // Both ways of fitting end at the limit: 98 columns plus FeOtot and the alkali sum, or
            // 99 plus the sum alone.
            EXPECT_EQ(state.ElementCount, 100);
            EXPECT_EQ(SlotsInUse(), slotsBefore + 1);
            continue;
        }
        EXPECT_EQ(LogTernary(r.key), DiagramPlotOutcome::Refused);
        ASSERT_EQ(prompter.MessageTexts().size(), 1u);
        EXPECT_EQ(prompter.MessageTexts()[0].toStdString(),
                  "An Error Occurred: this diagram needs 2 more column(s), but the data set already holds 99 of at "
                  "most 100");
        EXPECT_EQ(state.ElementCount, 99);
        EXPECT_EQ(SlotsInUse(), slotsBefore);
    }
}

// The linear diagrams that derive their columns: TAS makes the alkali sum,
// Miyashiro FeOtot (when there is none) and FeOtot/MgO.
TEST_F(DiagramPlots, LinearDiagramsCountWhatTheyDeriveInTheRoomCheck) {
    struct Row {
        const char* key;
        std::vector<const char*> columns;
        int total;  // with fillers
        int needs;  // 0: drawn, filling the data set to 100
    };
    // LeBas adds one column, so 99 fits and 100 does not. Myas adds two when FeOtot has to be
    // made, so 98 fits and 99 does not; with FeOtot loaded just the ratio is left and 99 fits
    // again.
    const std::vector<Row> rows = {
        {"LeBas", {"SiO2", "Na2O", "K2O"}, 100, 1},  {"LeBas", {"SiO2", "Na2O", "K2O"}, 99, 0},
        {"Myas", {"SiO2", "FeO", "MgO"}, 99, 2},     {"Myas", {"SiO2", "FeO", "MgO"}, 98, 0},
        {"Myas", {"SiO2", "FeOtot", "MgO"}, 100, 1}, {"Myas", {"SiO2", "FeOtot", "MgO"}, 99, 0},
    };
    for (const Row& r : rows) {
        // The second column name is part of the trace because it alone tells the Myas rows with
        // FeO from those with FeOtot.
        SCOPED_TRACE(std::string(r.key) + " with " + r.columns[1] + " on " + std::to_string(r.total));
        std::vector<const char*> names = r.columns;
        std::vector<std::string> fillers;
        // Numbering starts after the named columns so that the table ends at exactly r.total.
        // Three names and a total of 99 give C4 to C99, which is 96 fillers.
        for (int i = static_cast<int>(names.size()) + 1; i <= r.total; ++i) fillers.push_back("C" + std::to_string(i));
        for (const auto& f : fillers) names.push_back(f.c_str());
        Load(names, {std::vector<double>(names.size(), 2.0)});
        ASSERT_EQ(state.ElementCount, r.total);
        prompter.ClearRecords();
        const int slotsBefore = SlotsInUse();
        if (r.needs == 0) {
            ASSERT_EQ(Linear(r.key), DiagramPlotOutcome::Drawn);
            EXPECT_EQ(state.ElementCount, 100);
            continue;
        }
        EXPECT_EQ(Linear(r.key), DiagramPlotOutcome::Refused);
        ASSERT_EQ(prompter.MessageTexts().size(), 1u);
        EXPECT_EQ(prompter.MessageTexts()[0].toStdString(),
                  "An Error Occurred: this diagram needs " + std::to_string(r.needs) +
                      " more column(s), but the data set already holds " + std::to_string(r.total) + " of at most 100");
        EXPECT_EQ(state.ElementCount, r.total);
        EXPECT_EQ(SlotsInUse(), slotsBefore);
    }
}

TEST_F(DiagramPlots, BadSizesAndColoursAreRefused) {
    Load({"SiO2", "K2O"}, {{50, 1}, {55, 2}});
    const QString range = "An Error Occurred: the graph width and height must be numbers of pixels from 1 to 5000";
    // Text that is no number gets a message of its own, and a number outside 1 to 5000 gets the
    // range message. 5OO is spelled with two letters O, so it is no number, while 1e9 is read as
    // one and is too large.
    for (const auto& [w, h, message] : std::vector<std::tuple<QString, QString, QString>>{
             {"0", "350", range},
             {"500", "", "An Error Occurred: an empty box is not a number"},
             {"abc", "350", "An Error Occurred: abc is not a number"},
             {"5OO", "350", "An Error Occurred: 5OO is not a number"},
             {"-500", "350", range},
             {"5001", "350", range},
             {"500", "1e9", range}}) {
        SCOPED_TRACE((w + " x " + h).toStdString());
        prompter.ClearRecords();
        EXPECT_EQ(Linear("Middle", w, h), DiagramPlotOutcome::Refused);
        EXPECT_EQ(prompter.MessageTexts(), std::vector<QString>{message});
        EXPECT_EQ(SlotsInUse(), 0);
    }
    // Blanks around the number are accepted and the value is rounded to the nearest pixel: 499.6
    // becomes 500, where cutting off the fraction would give 499.
    EXPECT_EQ(Linear("Middle", " 499.6 ", "350"), DiagramPlotOutcome::Drawn);
    EXPECT_EQ(state.graphs.GraphPlotWidth[1], 500);

    prompter.ClearRecords();
    // Grid column 2 holds the colour code and column 3 the plot flag. The colour is read from the
    // grid text at plot time, so a bad entry shows up here and not at loading.
    state.DataGrid.SetTextMatrix(2, 2, "red");
    EXPECT_EQ(Linear("Middle"), DiagramPlotOutcome::Refused);
    EXPECT_EQ(prompter.MessageTexts(),
              std::vector<QString>{"An Error Occurred: the colour of sample S2 (\"red\") is not a palette colour code "
                                   "from 1 to 12"});
    // The slot in use belongs to the accepted 499.6 plot. The plot accepted below brings the count
    // to 2, and the refused graph size at the end must leave it there.
    EXPECT_EQ(SlotsInUse(), 1);
    // A sample that is not drawn needs no colour.
    state.DataGrid.SetTextMatrix(2, 3, "0");
    EXPECT_EQ(Linear("Middle"), DiagramPlotOutcome::Drawn);

    prompter.ClearRecords();
    // A log-log diagram takes its size from a fixed choice of three texts, so 400x400 is refused
    // although 400 would do as the width or height of a linear diagram.
    texts.graphSize = "400x400";
    Load({"Y", "Nb"}, {{20, 10}});
    EXPECT_EQ(LogTernary("NbY"), DiagramPlotOutcome::Refused);
    EXPECT_EQ(prompter.MessageTexts(),
              std::vector<QString>{"An Error Occurred: the graph size must be 300x300, 500x500 or 700x700"});
    EXPECT_EQ(SlotsInUse(), 2);
}

TEST_F(DiagramPlots, UnknownKeysAndFullSlotsTakeNothing) {
    Load({"SiO2", "K2O", "Y", "Nb"}, {{50, 1, 20, 10}});
    // The table has the columns for NbY, so the key alone decides here. NbY belongs to the log-log
    // function, and lebas differs from LeBas in its case, which counts.
    for (const char* key : {"206Pb204PbVs208Pb204Pb", "", "NbY", "lebas"})
        EXPECT_EQ(Linear(key), DiagramPlotOutcome::UnknownKey) << key;
    for (const char* key : {"LeBas", "Strelemaitre", "none"})
        EXPECT_EQ(LogTernary(key), DiagramPlotOutcome::UnknownKey);
    EXPECT_EQ(SlotsInUse(), 0);
    EXPECT_TRUE(prompter.MessageTexts().empty());
    // Marks the slots as used without drawing anything. Unlike an unknown key, which is answered
    // silently, a full set of slots gives a message, one for each of the two calls below.
    for (int g = 1; g <= kGraphSlots; ++g) state.graphs.GraphSlotUsed[g] = 1;
    EXPECT_EQ(Linear("Middle"), DiagramPlotOutcome::NoSlot);
    EXPECT_EQ(LogTernary("NbY"), DiagramPlotOutcome::NoSlot);
    ASSERT_EQ(prompter.records.size(), 2u);
    EXPECT_EQ(prompter.records[0].title, "Attention!");
}

TEST_F(DiagramPlots, SlotStateOfALinearAndALogLogDiagram) {
    Load({"SiO2", "K2O", "Y", "Cr"}, {{50, 1, 20, 100}});
    ASSERT_EQ(Linear("gill"), DiagramPlotOutcome::Drawn);
    const GraphState& gs = state.graphs;
    EXPECT_EQ(gs.GraphDiagramName[1], "gill");
    EXPECT_EQ(gs.GraphPlotWidth[1], 500);
    EXPECT_EQ(gs.GraphPlotHeight[1], 350);
    // These come from the fixture's dialog texts: the size Med is stored as 4, and the two line
    // widths as 2 and 1.
    EXPECT_EQ(gs.GraphSymbolSize[1], 4);
    EXPECT_EQ(gs.GraphSymbolLineWidth[1], 2);
    EXPECT_EQ(gs.GraphLineWidth[1], 1);
    EXPECT_EQ(gs.GraphAxisMode[1], "normx-normy");
    EXPECT_EQ(gs.GraphIsXY[1], kTrue);
    // The axes are kept as column numbers of the loaded table: SiO2 is column 1 and K2O column 2.
    EXPECT_EQ(gs.GraphXElement[1], 1);
    EXPECT_EQ(gs.GraphYElement[1], 2);
    EXPECT_EQ(gs.GraphYStep[1], 0.5);
    EXPECT_EQ(gs.DiagramXMaxLimit[1], 65);
    EXPECT_EQ(gs.DiagramXMinLimit[1], 50);
    EXPECT_TRUE(kp.MostraSpecifiche);

    texts.lineWidth = "3";  // no item: the slot keeps what it held
    ASSERT_EQ(LogTernary("CrY"), DiagramPlotOutcome::Drawn);
    EXPECT_EQ(gs.GraphAxisMode[2], "logx-logy");
    // The size is stored as its place among the choices 300x300, 500x500 and 700x700, so 500x500
    // gives 2.
    EXPECT_EQ(gs.GraphDiagramSize[2], 2);
    EXPECT_EQ(gs.GraphLineWidth[2], 0);
    // The logarithmic limits are moved inwards by 1e-10, so a value of exactly 10 on X or 3000 on
    // Y falls outside the area.
    EXPECT_EQ(gs.GraphXMin[2], 10 + 1e-10);
    EXPECT_EQ(gs.GraphYMax[2], 3000 - 1e-10);
    // The options dialog accepts the lower X limit it is filled with.
    EXPECT_EQ(gs.DiagramXMinLimit[2], 11);
    EXPECT_EQ(gs.DiagramYMaxLimit[2], 2900);
    EXPECT_EQ(state.graphs.GraphWindows(2).Caption(),
              "Fig.2: Log(Cr) vs Log(Y) (Right mouse click for option - Double click to change)");
}

TEST_F(DiagramPlots, SamplesOutsideTheAreaTakeTheNextPoint) {
    // S1 is not plotted, S2 inside, S3 outside, S4 inside.
    Load({"SiO2", "K2O"}, {{50, 1}, {51, 1.5}, {60, 2}, {52, 0}});
    state.DataGrid.SetTextMatrix(1, 3, "0");
    ASSERT_EQ(Linear("Middle"), DiagramPlotOutcome::Drawn);
    // S1 has plot flag 0 and takes no point, while S3 lies outside and takes point 2 with an empty
    // name. Point numbers therefore part from sample numbers: S2 is point 1 and S4 is point 3.
    EXPECT_EQ(PointCount(), 3);
    EXPECT_EQ(state.points.PointSampleName(1, 1), "S2");
    EXPECT_EQ(state.points.PointSampleName(2, 1), "");
    EXPECT_EQ(state.points.PointSampleName(3, 1), "S4");  // K2O exactly 0 lies on the axis
    ASSERT_EQ(prompter.MessageTexts(),
              std::vector<QString>{"Attention! Some samples are positioned out of graph area"});
    EXPECT_EQ(prompter.records[0].title, "Attention");
}

// The fixed range of a linear diagram (Middlemost: SiO2 44 to 54, K2O 0 to
// 4): a sample on a limit or a millionth inside is drawn, a millionth
// outside takes an empty point.
TEST_F(DiagramPlots, SamplesOnEachLimitOfALinearDiagram) {
    // The step is small enough to need comparisons in double. Near 44 a float moves in steps of
    // about 3.8e-6, so 44 - 1e-6 would round to 44 and be drawn. The middle values keep the other
    // coordinate well inside, so one limit is tested at a time.
    constexpr double d = 1e-6, xMid = 50, yMid = 2;
    struct Row {
        double x, y;
        bool drawn;
    };
    const std::vector<Row> rows = {
        {44, yMid, true}, {44 + d, yMid, true}, {44 - d, yMid, false},  // SiO2 lower limit
        {54, yMid, true}, {54 - d, yMid, true}, {54 + d, yMid, false},  // SiO2 upper limit
        {xMid, 0, true},  {xMid, d, true},      {xMid, -d, false},      // K2O lower limit
        {xMid, 4, true},  {xMid, 4 - d, true},  {xMid, 4 + d, false},   // K2O upper limit
    };
    std::vector<std::vector<double>> values;
    for (const Row& r : rows) values.push_back({r.x, r.y});
    Load({"SiO2", "K2O"}, values);
    ASSERT_EQ(Linear("Middle"), DiagramPlotOutcome::Drawn);
    // The rows are built around these four limits. Stopping here if the range differs keeps the
    // checks below from reporting samples that were placed for another range.
    ASSERT_EQ(state.graphs.GraphXMin[1], 44);
    ASSERT_EQ(state.graphs.GraphXMax[1], 54);
    ASSERT_EQ(state.graphs.GraphYMin[1], 0);
    ASSERT_EQ(state.graphs.GraphYMax[1], 4);
    // Samples outside take an empty point, so there is one point per row and row i belongs to
    // point i + 1. The loop below relies on this match.
    ASSERT_EQ(PointCount(), static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(!state.points.PointSampleName(static_cast<int>(i) + 1, 1).isEmpty(), rows[i].drawn)
            << "sample " << i + 1 << " at (" << rows[i].x << ", " << rows[i].y << ")";
}

TEST_F(DiagramPlots, OutOfAreaCountsByKey) {
    // The first sample is drawn in all these cases. The number of points is thus 2 when the second
    // one takes a point, even an empty one, and 1 when it is passed over. The title counts only
    // where a warning is expected.
    struct Case {
        const char* key;
        std::vector<double> x, y;
        int points;
        bool warned;
        const char* title;
    };
    // x and y of two samples; the second has a missing value or lies outside.
    const std::vector<Case> cases = {
        {"Middle", {50, 50}, {1, -12345.67}, 2, false, ""},        // missing: out, not counted
        {"gill", {55, 55}, {1, -12345.67}, 2, true, "attention"},  // missing: counted
        {"LeBas", {50, -12345.67}, {5, 5}, 1, false, ""},          // no SiO2: no trace
        {"LeBas", {50, 80}, {5, 5}, 2, true, "Attention"},
        {"TiZrPearce", {50, 250}, {5000, 5000}, 2, true, "Error"},
        {"87Sr86SrVs143Nd144Nd", {0.7, 0.705}, {0.5136, -12345.67}, 2, false, ""},  // the edges lie inside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        prompter.ClearRecords();
        // Frees slot 1 for the next plot, because the point count and the sample names below are
        // read from graph 1.
        state.graphs = GraphState();
        const QString key = QString::fromLatin1(c.key);
        // The columns are loaded in the order X, Y, which for TiZrPearce means Zr first. LeBas
        // gets its sum ready made, without Na2O and K2O, so the given y is plotted directly.
        if (key == "LeBas") Load({"SiO2", "(Na2O+K2O)"}, {{c.x[0], c.y[0]}, {c.x[1], c.y[1]}});
        else if (key == "TiZrPearce") Load({"Zr", "Ti"}, {{c.x[0], c.y[0]}, {c.x[1], c.y[1]}});
        else if (key.startsWith("87")) Load({"87Sr/86Sr", "143Nd/144Nd"}, {{c.x[0], c.y[0]}, {c.x[1], c.y[1]}});
        else Load({"SiO2", "K2O"}, {{c.x[0], c.y[0]}, {c.x[1], c.y[1]}});
        ASSERT_EQ(Linear(key), DiagramPlotOutcome::Drawn);
        EXPECT_EQ(PointCount(), c.points);
        EXPECT_EQ(state.points.PointSampleName(1, 1), "S1");
        EXPECT_EQ(prompter.records.size(), c.warned ? 1u : 0u);
        if (c.warned && !prompter.records.empty()) {
            EXPECT_EQ(prompter.records[0].title, QString::fromLatin1(c.title));
        }
    }
}

TEST_F(DiagramPlots, LogLogLimitsAreNudgedInwards) {
    // Y exactly 1000 lies outside; a zero is skipped without a count.
    Load({"Y", "Nb"}, {{20, 10}, {1000, 10}, {0, 10}});
    ASSERT_EQ(LogTernary("NbY"), DiagramPlotOutcome::Drawn);
    // The sample at 1000 gives the message but takes no point, unlike an outside sample of a
    // linear diagram. The zero has no logarithm and is left out silently.
    EXPECT_EQ(PointCount(), 1);
    EXPECT_EQ(prompter.MessageTexts(),
              std::vector<QString>{"Attention! Some samples are positioned out of graph area"});
    EXPECT_EQ(MetaLines("TextOut").filter("VAG+syn-COLG").size(), 1);
}

TEST_F(DiagramPlots, TernaryDiagramsPlaceTheirScaledApexes) {
    // S1 scales to equal parts, 9000/100 = 90, Zr 90 and 3 * 30 = 90, the centre of the triangle.
    // S2 has a missing Ti and S3 a Y of 0.
    Load({"Ti", "Zr", "Y"}, {{9000, 90, 30}, {-12345.67, 90, 30}, {6000, 60, 0}});
    // The plot has to start its count afresh: going on from 7 would end at 8 and not at 1.
    state.graphs.GraphPointCount[1] = 7;  // an earlier graph's points
    ASSERT_EQ(LogTernary("TiZrY"), DiagramPlotOutcome::Drawn);
    const GraphState& gs = state.graphs;
    // The apex labels are written differently from the derived columns behind them, Ti/100 for
    // (Ti/100) and Y*3 for (3*Y).
    EXPECT_EQ(gs.GraphApexTop[1].toString(), "Ti/100");
    EXPECT_EQ(gs.GraphApexRight[1].toString(), "Y*3");
    EXPECT_EQ(gs.GraphIsTriangular[1], kTrue);
    EXPECT_EQ(gs.GraphIsXY[1], kFalse);
    EXPECT_EQ(PointCount(), 1);  // the two samples with a missing or zero apex are skipped
    EXPECT_EQ(state.points.PointSampleName(1, 1), "S1");
    EXPECT_TRUE(prompter.MessageTexts().empty());
    EXPECT_EQ(state.graphs.GraphWindows(1).Caption(),
              "Fig.1: Zr - Ti/100 - Y*3 (Right mouse click for option - Double click to change)");
}

TEST_F(DiagramPlots, QfAnorFromTheNorm) {
    // The one column merely provides four samples. What is plotted comes from the norm results,
    // which are written by hand below in place of a computed norm.
    Load({"SiO2"}, {{50}, {50}, {50}, {50}});
    state.CipwDone = kTrue;
    // The second index picks the mineral: 19 is quartz, 9 orthoclase, 10 albite, 12 anorthite and
    // 23 nepheline.
    auto& r = state.norms;
    // Q 10, Or 20, Ab 30, An 40: ANOR 200/3, Q' 10.
    r.CipwResults(1, 19) = 10;
    r.CipwResults(1, 9) = 20;
    r.CipwResults(1, 10) = 30;
    r.CipwResults(1, 12) = 40;
    // No quartz and no feldspathoids: Y 0; no orthoclase: ANOR 100.
    r.CipwResults(2, 12) = 40;
    r.CipwResults(2, 10) = 10;
    // Nepheline: Y = -F'.
    r.CipwResults(3, 9) = 10;
    r.CipwResults(3, 12) = 10;
    r.CipwResults(3, 23) = 10;
    // Sample 4 has neither orthoclase nor anorthite: no trace.
    ASSERT_EQ(Linear("Strelemaitre"), DiagramPlotOutcome::Drawn);
    EXPECT_EQ(PointCount(), 3);
    const PointRegistry& p = state.points;
    // The expected value is worked out in float like the stored one. 100 * 40 / 60 in double would
    // differ from it in the last digits and fail an exact comparison.
    EXPECT_EQ(p.PointDataX(1, 1), 100 * 40.0f / (20.0f + 40.0f));
    EXPECT_EQ(p.PointDataY(1, 1), 10.0f);
    EXPECT_EQ(p.PointDataX(2, 1), 100.0f);
    EXPECT_EQ(p.PointDataY(2, 1), 0.0f);
    const float Or = 10, An = 10, Ab = 0, Ne = 10, Lc = 0, Kp = 0;
    // Nepheline is 10 of a total of 30, so Y is -(100 * 10 / 30), about -33.3. Feldspathoids count
    // downwards from zero, and the lower limit of -40 leaves room for this sample.
    EXPECT_EQ(p.PointDataY(3, 1), -(100 * (Ne + Lc + Kp) / (Or + An + Ab + Ne + Lc + Kp)));
    EXPECT_EQ(state.graphs.GraphWindows(1).Caption(),
              "Fig.1: Q'(F')-ANOR (Right mouse click for option - Double click to change)");
    EXPECT_EQ(state.graphs.DiagramYMinLimit[1], -40);
}

TEST_F(DiagramPlots, ExampleDiagramsConvert) {
    LoadExample();
    // The three plots take slots 1, 2 and 3 in this order, and the point counts and metafile paths
    // below go by these numbers.
    ASSERT_EQ(Linear("LeBas"), DiagramPlotOutcome::Drawn);
    EXPECT_EQ(MetaLines("TextOut").filter("Basanite").size(), 1);
    ASSERT_EQ(LogTernary("AFM-Irvine"), DiagramPlotOutcome::Drawn);
    ASSERT_EQ(LogTernary("Rb(YNb)"), DiagramPlotOutcome::Drawn);
    // One sample has plot flag 0; one more has no Nb.
    EXPECT_EQ(PointCount(1), 19);
    // Of the 20 samples 19 are left after the one with plot flag 0, and 18 where Nb is needed as
    // well.
    EXPECT_EQ(PointCount(2), 19);
    EXPECT_EQ(PointCount(3), 18);
    for (int g = 1; g <= 3; ++g) KALVORA_EXPECT_CONVERTS(GraphMetafilePath(state, g));
}

}  // namespace
}  // namespace kalvora
