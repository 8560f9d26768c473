// The rebuild of one graph (AGG) and the Refresh of every graph, by kind:
// ternary diagrams and their derived columns, Q'(F')-ANOR from the norm,
// the decade normalisation of logarithmic axes, REE and spider patterns,
// and each failure that keeps a slot's picture.

#include "diagrams/diagram_plot_fixture.h"

#include "canvas/graph_window_model.h"
#include "dataset/data_set.h"
#include "diagrams/diagram_registry.h"
#include "patterns/pattern_plot.h"
#include "plots/binary_plot.h"
#include "plots/triangular_plot.h"
#include "state/text_record_file.h"
#include "redraw/graph_rebuild.h"
#include "redraw/refresh.h"
#include "state/log10.h"
#include "state/rounding.h"

#include <cmath>
#include <fstream>

namespace kalvora::test {
namespace {

// Drives the rebuild of single graphs and the Refresh of every used slot over in-memory state,
// then checks points, limits, derived columns and messages. Slots come either from a real first
// plot or from helpers that fill GraphState by hand, which lets a test store contradictory values.
// A test clears the prompter's records just before the action it judges, so that the messages it
// counts belong to that action. Failure tests mark the picture first, then expect a false return
// and an unchanged image. The decade tests call the axis rule directly and need no fixture.
class Rebuild : public DiagramPlotTest {
protected:
    // Filters the scripted prompter's log down to its message records, as (text, title) pairs in
    // the order they appeared. The log accumulates, so a test that expects an exact count calls
    // ClearRecords first.
    std::vector<std::pair<QString, QString>> Messages() const {
        std::vector<std::pair<QString, QString>> out;
        for (const auto& r : prompter.records)
            if (r.kind == ScriptedPrompter::Record::Message) out.emplace_back(r.text, r.title);
        return out;
    }
    // AGG receives no slot number; it learns the graph from ClickedGraph, which therefore has to
    // be set before the call.
    bool Agg(int g) {
        state.graphs.ClickedGraph = static_cast<int16_t>(g);
        return AGG(state, prompter);
    }
    bool Refresh() { return RefreshAllGraphs(state, prompter); }
    // A picture that stays: a mark drawn into picture1 before a failing
    // redraw; the picture as marked.
    QImage Mark(int g) {
        // The mark runs from one corner of the box's own scale to the opposite one, so it crosses
        // the picture whatever coordinates the graph last set.
        PictureBox& p = state.graphs.GraphWindows(g).picture1;
        p.Line(p.ScaleLeft(), p.ScaleTop(), p.ScaleLeft() + p.ScaleWidth(), p.ScaleTop() + p.ScaleHeight(),
               qRgb(255, 0, 0));
        // A deep copy keeps the reference apart from the picture box: later drawing there cannot
        // change the image that the test compares with.
        return p.Image().copy();
    }
    QImage Picture(int g) { return state.graphs.GraphWindows(g).picture1.Image(); }
    int Column(const char* name) const { return FindColumn(state, QString::fromLatin1(name)); }
};

// ---------------------------------------------------------------- ternary --

TEST_F(Rebuild, TernaryDiagramPlacesItsDerivedApexesAndReusesTheirColumns) {
    Load({"Ti", "Zr", "Y"}, {{6000, 100, 30}, {6000, 0, 30}, {-1, 100, 30}});
    ASSERT_EQ(LogTernary("TiZrY"), DiagramPlotOutcome::Drawn);
    EXPECT_EQ(state.ElementCount, 5);  // the diagram derived (Ti/100) and (3*Y)
    // One single rebuild is followed by two Refreshes, because a command that appended its derived
    // columns again would show up only on a repeat: the count must stay at 3 loaded + 2 derived =
    // 5.
    for (const RebuildMode mode : {RebuildMode::Single, RebuildMode::Refresh, RebuildMode::Refresh}) {
        SCOPED_TRACE(static_cast<int>(mode));
        prompter.ClearRecords();
        ASSERT_TRUE(mode == RebuildMode::Single ? Agg(1) : Refresh());
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(state.ElementCount, 5);
        // 6000 / 100 = 60 and 3 * 30 = 90. With Zr at 100 the three apexes sum to 250, so the
        // shares are 60/250 = 24 %, 100/250 = 40 % and 90/250 = 36 %.
        EXPECT_EQ(state.SampleValues(1, Column("(Ti/100)")), 60);
        EXPECT_EQ(state.SampleValues(1, Column("(3*Y)")), 90);
        // Shares 24 / 40 / 36; the sample with Zr 0 is drawn, the one with a
        // negative Ti is not.
        ASSERT_EQ(state.graphs.GraphPointCount[1], 2);
        EXPECT_EQ(state.points.PointSampleName(1, 1), "S1");
        // The stored position is in percent: x is the share of (3*Y) and y the share of the top
        // apex, Ti/100.
        EXPECT_EQ(state.points.PointScreenX(1, 1), 36);
        EXPECT_EQ(state.points.PointScreenY(1, 1), 24);
        EXPECT_EQ(state.points.PointSampleName(2, 1), "S2");
        EXPECT_EQ(state.graphs.GraphApexTop[1].toString(), "Ti/100");
        EXPECT_EQ(state.graphs.GraphIsTriangular[1], kTrue);
    }
    // The derived columns follow an edited Ti.
    state.SampleValues(1, 1) = 3000;
    ASSERT_TRUE(Refresh());
    // 3000 / 100 = 30, written into the existing column: a reused column has to be recalculated,
    // not merely found by its name.
    EXPECT_EQ(state.SampleValues(1, Column("(Ti/100)")), 30);
    EXPECT_EQ(state.ElementCount, 5);
}

TEST_F(Rebuild, TernaryDiagramRefreshedWithoutItsColumnsMakesEachOnce) {
    Load({"Ti", "Zr", "Y"}, {{6000, 100, 30}});
    ASSERT_EQ(LogTernary("TiZrY"), DiagramPlotOutcome::Drawn);
    // Lowering the count drops the two derived columns from the table while the graph keeps its
    // diagram key. The first Refresh has to derive them again and the second has to find them, so
    // the count ends at 5 and not at 7.
    state.ElementCount = 3;  // as a project would restore the graph on the loaded columns
    ASSERT_TRUE(Refresh());
    ASSERT_TRUE(Refresh());
    EXPECT_EQ(state.ElementCount, 5);
}

TEST_F(Rebuild, MissingApexMessagesEachCommandWordsItsOwnWay) {
    struct Case {
        const char* key;
        std::vector<const char*> columns;
        RebuildMode mode;
        const char* text;
        const char* title;
        int derivedBefore;  // columns the rebuild derived before the missing lookup
    };
    // Texts and titles are compared exactly, including the double space in some single-rebuild
    // texts and the titles "Error!" and "Errore!". The same missing element can be worded
    // differently by the two commands, so a shared message helper would break these rows.
    const std::vector<Case> cases = {
        {"ThHfTa", {"Hf", "Th"}, RebuildMode::Single, "An Error Occurred: I'm not able to identify Ta", "Error", 1},
        {"ThHfTa", {"Th", "Ta"}, RebuildMode::Single, "An Error Occurred: I'm not able to identify  Hf", "Error", 0},
        {"ThHfTa", {"Th", "Ta"}, RebuildMode::Refresh, "An Error Occurred: I'm not able to identify Hf", "Error", 0},
        {"TiZrY", {"Ti", "Y"}, RebuildMode::Single, "An Error Occurred: I'm not able to identify  Zr", "Error", 1},
        {"TiZrY", {"Ti", "Y"}, RebuildMode::Refresh, "An Error Occurred: I'm not able to identify Zr", "Error!", 1},
        {"TiZrSr", {"Ti", "Sr"}, RebuildMode::Refresh, "An Error Occurred: I'm not able to identify Zr", "Errore!", 1},
        {"TiZrSr", {"Ti", "Zr"}, RebuildMode::Refresh, "An Error Occurred: I'm not able to identify Sr", "Error", 1},
        {"NbZrY", {"Nb", "Zr"}, RebuildMode::Single, "An Error Occurred: I'm not able to identify  Y", "Error", 2},
        {"NbZrY", {"Nb", "Zr"}, RebuildMode::Refresh, "An Error Occurred: I'm not able to identify Y", "Error", 2},
        {"AFM-Irvine",
         {"FeOtot", "Na2O", "K2O"},
         RebuildMode::Single,
         "An Error Occurred: I'm not able to identify MgO",
         "Error",
         0},
        {"AFM-Kuno",
         {"FeOtot", "Na2O", "K2O"},
         RebuildMode::Refresh,
         "An Error Occurred: I'm not able to identify MgO",
         "Error",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.text);
        // A graph of the key over a data set that lacks one apex column.
        state.graphs = GraphState();
        // Both samples hold positive values (10 and 30) in each loaded column, so the absent
        // column is what stops the rebuild and not a rejected sample.
        Load(c.columns, {std::vector<double>(c.columns.size(), 10), std::vector<double>(c.columns.size(), 30)});
        // The graph state was just replaced by an empty one, so the slot taken here is number 1,
        // which the following lines use as a literal.
        TakeGraphSlot(state.graphs, prompter);
        SetGraphDiagram(state.graphs, 1, c.key);
        state.graphs.GraphIsTriangular[1] = kTrue;
        state.graphs.GraphDiagramSize[1] = 2;
        const QImage marked = Mark(1);
        prompter.ClearRecords();
        EXPECT_FALSE(RebuildGraph(state, prompter, 1, c.mode));
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].first, c.text);
        EXPECT_EQ(Messages()[0].second, c.title);
        // Columns derived before the failed lookup stay in the table; nothing is rolled back. For
        // NbZrY without Y that gives 2 loaded + 2 derived = 4, while a rebuild that fails on its
        // first lookup leaves the count as loaded.
        EXPECT_EQ(state.ElementCount, static_cast<int>(c.columns.size()) + c.derivedBefore);
        EXPECT_EQ(Picture(1), marked);  // picture kept
        CloseGraphWindow(state.graphs, 1);
    }
}

// ------------------------------------------------------------ Q'(F')-ANOR --

class QfAnorRebuild : public Rebuild {
protected:
    // Writes one sample's normative minerals straight into the result table, with s counted from
    // 1. Column 26 is set to 0 as well, so that no value from an earlier computation takes part in
    // the placing.
    void Norm(int s, float Or, float Ab, float An, float Q, float Ne, float Lc) {
        auto& r = state.norms;
        r.CipwResults(s, 9) = Or;
        r.CipwResults(s, 10) = Ab;
        r.CipwResults(s, 12) = An;
        r.CipwResults(s, 19) = Q;
        r.CipwResults(s, 23) = Ne;
        r.CipwResults(s, 24) = Lc;
        r.CipwResults(s, 26) = 0;
    }
    // A Q'(F')-ANOR graph in slot g over the norms set by the test.
    void Graph() {
        // The slot is filled by hand instead of through a diagram dialog, so everything the
        // rebuild reads back has to be stored here: kind, size, symbol size, limits and steps.
        const int g = TakeGraphSlot(state.graphs, prompter);
        GraphState& gs = state.graphs;
        SetGraphDiagram(gs, g, "Strelemaitre");
        gs.GraphIsXY[g] = kTrue;
        gs.GraphPlotWidth[g] = 500;
        gs.GraphPlotHeight[g] = 350;
        gs.GraphSymbolSize[g] = 4;
        // The limits are copied from the registry entry into the slot. A test may then change the
        // slot's copy for one graph without touching the diagram's definition.
        const DiagramLimits& l = FindDiagram("Strelemaitre")->limits;
        gs.GraphXMin[g] = l.xMin;
        gs.GraphXMax[g] = l.xMax;
        gs.GraphYMin[g] = l.yMin;
        gs.GraphYMax[g] = l.yMax;
        gs.GraphXStep[g] = l.xStep;
        gs.GraphYStep[g] = l.yStep;
    }
};

TEST_F(QfAnorRebuild, SamplesArePlacedFromTheNormAsItStands) {
    Load({"SiO2"}, {{50}, {50}, {50}});
    // x is 100 * An / (Or + An) = 100 * 10 / 30 = 33.33, and y is 100 * Q / (Q + Or + Ab + An) =
    // 100 * 15 / 75 = 20.
    Norm(1, 20, 30, 10, 15, 0, 0);
    // Without quartz the feldspathoids give y, counted downwards: Ne + Lc = 15 out of 15 + 35 = 50
    // is 30 %, stored as -30. x is 100 * 5 / 15 = 33.33 again.
    Norm(2, 10, 20, 5, 0, 12, 3);
    Norm(3, 0, 30, 0, 10, 0, 0);  // Or + An = 0: neither drawn nor counted
    Graph();
    // The single rebuild uses the norm table as the test left it. Had it recomputed the norm from
    // the loaded SiO2, the values set above would be lost and the positions below would not match.
    ASSERT_TRUE(Agg(1));
    EXPECT_TRUE(Messages().empty());
    ASSERT_EQ(state.graphs.GraphPointCount[1], 2);
    EXPECT_FLOAT_EQ(state.points.PointDataX(1, 1), 33.333332f);
    EXPECT_FLOAT_EQ(state.points.PointDataY(1, 1), 20);
    EXPECT_FLOAT_EQ(state.points.PointDataX(2, 1), 33.333332f);
    EXPECT_FLOAT_EQ(state.points.PointDataY(2, 1), -30);
    EXPECT_EQ(state.graphs.GraphWindows(1).Caption(),
              "Fig.1: QAPF (Right mouse click for option - Double click to change)");
    EXPECT_EQ(state.graphs.GraphXDecades[1], 10);
    EXPECT_EQ(state.graphs.GraphYDecades[1], 9);
}

TEST_F(QfAnorRebuild, RefreshRecomputesTheNormAndEachGraphWarnsOfItsOwnSamples) {
    LoadExample();
    Graph();
    Graph();
    // Narrowing one graph of two identical ones separates the warnings: graph 2 keeps the full
    // limits and has to stay silent although it is redrawn in the same pass.
    state.graphs.GraphXMax[1] = 1;  // most samples lie outside graph 1 only
    ASSERT_TRUE(Refresh());
    // Only this exact text is counted, so another message during the Refresh does not disturb the
    // result. The expected 1 rules out both a warning per sample and a warning carried over to
    // graph 2.
    int warnings = 0;
    for (const auto& [text, title] : Messages())
        warnings += text == "Attention! Some samples are positioned out of graph area" ? 1 : 0;
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(state.CipwDone, kTrue);
    EXPECT_EQ(state.graphs.GraphXMax[1], 1);  // the Refresh keeps stored limits
    // Samples outside the area still take a place in the point list, so both graphs count the same
    // number of points despite their different limits.
    EXPECT_EQ(state.graphs.GraphPointCount[1], state.graphs.GraphPointCount[2]);
    // A point outside the area is recorded with an empty name. Code that walks the point list has
    // to expect such entries up to GraphPointCount.
    int nameless = 0;
    for (int i = 1; i <= state.graphs.GraphPointCount[1]; ++i) nameless += state.points.PointSampleName(i, 1).isEmpty();
    EXPECT_GT(nameless, 0);
    for (int i = 1; i <= state.graphs.GraphPointCount[2]; ++i)
        EXPECT_FALSE(state.points.PointSampleName(i, 2).isEmpty());
    // Refresh writes the bare caption, without the mouse hint that the single rebuild adds after
    // it.
    EXPECT_EQ(state.graphs.GraphWindows(1).Caption(), "Fig.1: QAPF");
}

// ---------------------------------------------------------- log decades --

TEST(LogDecades, TheRefreshRuleAndBoundsThatAlreadyFollowIt) {
    struct Case {
        double min, max;
        bool deeper;
        double newMin, newMax;
    };
    // The minimum goes down to its power of ten, the maximum up to the next one, and each is moved
    // inwards by 1e-10. So 0.15 gives 0.1, or 0.01 when deeper, and 50 gives 100. In the last row
    // the upper margin is lost to double precision: 1e9 - 1e-10 is exactly 1e9, so a rule that
    // relied on the margin alone would move that bound to 1e10 on the next pass.
    const std::vector<Case> cases = {
        {0.15, 50, true, 0.0100000001, 99.9999999999},   // one axis: a decade further down
        {0.15, 50, false, 0.1000000001, 99.9999999999},  // log-log: the minimum's own decade
        {2, 150, true, 1.0000000001, 999.9999999999},    // a minimum above 1 keeps its decade
        {0, 150, true, 1.0000000001, 999.9999999999},    // a minimum of 0 starts at 1
        {2e6, 5e8, false, 1e6 + 1e-10, 1e9 - 1e-10},     // large bounds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.min);
        double min = c.min, max = c.max;
        // Both bounds are passed by reference and overwritten on success.
        ASSERT_TRUE(NormaliseLogAxis(min, max, c.deeper));
        EXPECT_DOUBLE_EQ(min, c.newMin);
        EXPECT_DOUBLE_EQ(max, c.newMax);
        // A second Refresh keeps both bounds.
        const double once = min, onceMax = max;
        // Applying the rule blindly would lower a deeper minimum again on each pass, from 0.01 to
        // 0.001 and so on. Bounds already in the normalised form therefore have to be recognised
        // and left alone.
        ASSERT_TRUE(NormaliseLogAxis(min, max, c.deeper));
        // Exact equality, unlike the tolerant comparison above: a repeat must not shift a bound
        // even by its last bit.
        EXPECT_EQ(min, once);
        EXPECT_EQ(max, onceMax);
    }
    // Ranges the rule would invert or cannot take.
    for (const auto& [min, max] : std::vector<std::pair<double, double>>{{0, 0.5}, {-3, 0.9}, {0.1, 0}, {1, -5}}) {
        // For {0, 0.5} the minimum would start at 1.0000000001 and the maximum would end at
        // 0.9999999999, which is inverted. A maximum of 0 or below has no logarithm. In either
        // case both arguments must come back untouched, hence the copies.
        double a = min, b = max;
        EXPECT_FALSE(NormaliseLogAxis(a, b, true));
        EXPECT_EQ(a, min);
        EXPECT_EQ(b, max);
    }
}

TEST_F(Rebuild, ABinaryLogGraphIsSetToDecadesOnceAndAnInvertedRangeKeepsThePicture) {
    Load({"SiO2", "MgO"}, {{0.5, 20}, {40, 60}});
    ASSERT_EQ(PlotBinary(state, prompter, BinaryPlotTexts{"SiO2", "MgO", "LIN", "LOG", "500", "300", "Med", "2"}),
              PlotOutcome::Drawn);
    GraphState& gs = state.graphs;
    // Only the y axis is logarithmic here, so the deeper rule applies: 0.15 lies in the decade
    // from 0.1 and the bound moves one decade further, to 0.01 plus the margin.
    gs.GraphYMin[1] = 0.15;
    ASSERT_TRUE(Refresh());
    EXPECT_DOUBLE_EQ(gs.GraphYMin[1], 0.0100000001);
    ASSERT_TRUE(Refresh());
    EXPECT_DOUBLE_EQ(gs.GraphYMin[1], 0.0100000001);
    // A minimum of 0 would start at 1 while 0.5 ends just below 1, so this range cannot be
    // normalised and the Refresh has to refuse it before it clears the picture.
    gs.GraphYMin[1] = 0;
    gs.GraphYMax[1] = 0.5;
    const QImage marked = Mark(1);
    prompter.ClearRecords();
    EXPECT_FALSE(Refresh());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].first.startsWith("An Error Occurred: the logarithmic axis limits of graph 1"));
    EXPECT_EQ(Messages()[0].second, kProgramTitle);
    EXPECT_EQ(Picture(1), marked);
    // The refused limits stay as stored, so the slot is not left with one bound normalised and the
    // other not.
    EXPECT_EQ(gs.GraphYMin[1], 0);
}

// ------------------------------------------------------------- patterns --

const std::vector<const char*> kRee = {"La", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd",
                                       "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu"};

class PatternRebuild : public Rebuild {
protected:
    void WriteList(int g, bool ree, const QStringList& names) {
        // Sample names are kept twice, in the slot's text list and in this file with one name per
        // record. The rebuild compares the stored count with the file, so both have to be written
        // for a valid graph.
        TextRecordWriter w(SampleListFilePath(state, g, ree));
        for (const QString& n : names) w.Record({n}, LineEnd::End);
        // A fatal assertion in a helper ends only the helper; the calling test runs on and fails
        // later for want of the list.
        ASSERT_TRUE(w.Commit());
    }
    // An REE graph in a new slot listing `names`, normalised by a table of
    // 2 for every element (the table file of the test's own).
    int ReeGraph(const QStringList& names, int tableValues = 15) {
        {
            // The inner block closes the stream, which flushes the table to disk before any
            // rebuild opens it. Fewer than 15 values make a table too short for the element list.
            std::ofstream t(folder.data() / "normREE-test.txt");
            for (int i = 0; i < tableValues; ++i) t << "2\n";
        }
        const int g = TakeGraphSlot(state.graphs, prompter);
        GraphState& gs = state.graphs;
        gs.GraphIsREE[g] = kTrue;
        ClearGraphDiagram(gs, g);
        // This reference is stored relative to the program folder, whereas the spider helper
        // stores a full path, so the tests cover both forms.
        gs.GraphSpiderNormFile[g] = "\\data\\normREE-test.txt";
        gs.GraphPlotWidth[g] = 500;
        gs.GraphPlotHeight[g] = 300;
        gs.GraphSymbolSize[g] = 4;
        // The count is a field of its own, not derived from the list, so a test can make the two
        // disagree afterwards.
        gs.GraphSpiderSampleCount[g] = static_cast<int16_t>(names.size());
        // Each name is preceded by a bar, the first one too: S1 and S2 become "|S1|S2".
        for (const QString& n : names) gs.GraphSpiderSampleList[g] += "|" + n;
        WriteList(g, true, names);
        return g;
    }
    int SpiderGraph(const QStringList& names, const std::filesystem::path& reference) {
        const int g = TakeGraphSlot(state.graphs, prompter);
        GraphState& gs = state.graphs;
        gs.GraphIsSpider[g] = kTrue;
        ClearGraphDiagram(gs, g);
        gs.GraphSpiderNormFile[g] = QString::fromStdString(reference.string());
        gs.GraphPlotWidth[g] = 500;
        gs.GraphPlotHeight[g] = 300;
        gs.GraphSymbolSize[g] = 4;
        // A spider graph brings its own y range, set slightly inside the decades 0.1 and 1000. An
        // REE graph gets no range here because its rebuild derives one from the data.
        gs.GraphYMin[g] = 0.1 + 0.0001;
        gs.GraphYMax[g] = 1000 - 0.0001;
        gs.GraphSpiderSampleCount[g] = static_cast<int16_t>(names.size());
        for (const QString& n : names) gs.GraphSpiderSampleList[g] += "|" + n;
        WriteList(g, false, names);
        return g;
    }
    void LoadRee(int columns = 15) {
        // ReeNames counts from 1, the vector from 0. All 15 names are set even when fewer columns
        // are loaded, since the names describe the pattern and not the data set.
        for (size_t i = 0; i < kRee.size(); ++i) state.ReeNames[i + 1] = QString::fromLatin1(kRee[i]);
        // The first `columns` elements are loaded in order, so 13 stops after Tm and leaves out Yb
        // and Lu.
        std::vector<const char*> names(kRee.begin(), kRee.begin() + columns);
        std::vector<double> a(static_cast<size_t>(columns), 1.12), b(static_cast<size_t>(columns), 10);
        a[0] = 300;  // La of S1 normalises to 150, the rest to 0.56
        Load(names, {a, b});
    }
};

TEST_F(PatternRebuild, ReeRangeFollowsTheDataAndReplacesAYRange) {
    LoadRee();
    const int g = ReeGraph({"S1", "S2"});
    // A stale minimum that the data cannot produce; both commands have to replace it instead of
    // widening the range from it.
    state.graphs.GraphYMin[g] = 1e-5;
    for (const RebuildMode mode : {RebuildMode::Single, RebuildMode::Refresh}) {
        SCOPED_TRACE(static_cast<int>(mode));
        prompter.ClearRecords();
        ASSERT_TRUE(RebuildGraph(state, prompter, g, mode))
            << (Messages().empty() ? "" : Messages()[0].first.toStdString());
        EXPECT_TRUE(Messages().empty());
        // The smallest value is 1.12 / 2 = 0.56, in the decade from 0.1, and the axis starts one
        // decade lower, at 0.01. The largest is 300 / 2 = 150, so the axis ends at 1000. Unlike
        // the binary axes, these bounds carry no inward margin.
        EXPECT_DOUBLE_EQ(state.graphs.GraphYMin[g], 0.01);
        EXPECT_DOUBLE_EQ(state.graphs.GraphYMax[g], 1000);
        EXPECT_EQ(state.graphs.GraphYDecades[g], 4);  // the window's own count
        EXPECT_EQ(state.graphs.GraphSpiderSampleList[g], "|S1|S2");
        // Position 2 of the list resolves to sample number 2 of the data set.
        EXPECT_EQ(state.graphs.GraphSpiderSample[g][2], 2);
        EXPECT_EQ(state.patterns.ReeReference[1], 2);
    }
    // The Refresh marks every REE the data set has as drawn.
    EXPECT_EQ(state.patterns.ReeMarkerColour[1], kMarkerPresent);
}

TEST_F(PatternRebuild, RefreshCountsAndDrawsTheSpiderModelsOfAnReeGraph) {
    LoadRee();
    const int g = ReeGraph({"S2"});
    ASSERT_TRUE(Refresh());
    // The number of metafile lines for the sample pattern alone is the baseline for the later
    // check that the model adds lines of its own.
    const qsizetype without = meta.Lines().size();
    EXPECT_DOUBLE_EQ(state.graphs.GraphYMax[g], 10);
    {
        // Model files are found by slot and model number, here model 1 of graph g. The first
        // record describes the model; the element values follow, with La far above the rest so
        // that the model alone decides the maximum.
        std::ofstream m(folder.data() / ("SpiMod_" + std::to_string(g) + "_1.txt"));
        m << "1,\"S2\",0.5,1,12,3,4,12,1\n";
        for (const char* e : kRee) m << "\"" << e << "\"," << (std::string(e) == "La" ? 3000 : 20) << "\n";
    }
    state.graphs.GraphSpiderModelCount[g] = 1;
    // The recorder accumulates, so it is emptied to make the next count cover one Refresh,
    // comparable with the baseline.
    meta.Clear();
    prompter.ClearRecords();
    ASSERT_TRUE(Refresh());
    EXPECT_TRUE(Messages().empty());
    EXPECT_DOUBLE_EQ(state.graphs.GraphYMax[g], 10000);  // La 3000 / 2 = 1500 counts
    EXPECT_GT(meta.Lines().size(), without);             // and the model pattern is drawn
    // A model file gone: the reader's message, the slot as it was.
    std::filesystem::remove(folder.data() / ("SpiMod_" + std::to_string(g) + "_1.txt"));
    prompter.ClearRecords();
    EXPECT_FALSE(Refresh());
    EXPECT_EQ(Messages().size(), 1u);
    // A range computed without the model would end at 10. The 10000 that remains shows that the
    // failure came before any limit was written.
    EXPECT_DOUBLE_EQ(state.graphs.GraphYMax[g], 10000);
}

TEST_F(PatternRebuild, AListedNameOfNoSampleIsLeftOutAndItsTextStays) {
    LoadRee();
    const int g = ReeGraph({"Nobody", "S2"});
    ASSERT_TRUE(Refresh());
    EXPECT_EQ(state.graphs.GraphSpiderSampleList[g], "|Nobody|S2");
    // Samples count from 1, so 0 marks a listed name without a sample. The entry keeps its
    // position, which leaves S2 at position 2.
    EXPECT_EQ(state.graphs.GraphSpiderSample[g][1], 0);
    EXPECT_EQ(state.graphs.GraphSpiderSample[g][2], 2);
    EXPECT_DOUBLE_EQ(state.graphs.GraphYMin[g], 0.1);  // S2 alone: 5, not S1's values
    // No listed sample at all: a message and the slot as it was.
    const int h = ReeGraph({"Nobody"});
    // The REE rule yields powers of ten, so a 7 that survives proves that no new range was stored.
    state.graphs.GraphYMin[h] = 7;
    const QImage marked = Mark(h);
    prompter.ClearRecords();
    EXPECT_FALSE(RebuildGraph(state, prompter, h, RebuildMode::Refresh));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].first, "An Error Occurred: no listed sample of graph 2 has a normalised REE value to plot");
    EXPECT_EQ(state.graphs.GraphYMin[h], 7);
    EXPECT_EQ(Picture(h), marked);
}

// The sample filters hold for the rebuild of one graph and for Refresh as
// for the first drawing: a listed sample they reject draws no pattern.
TEST_F(PatternRebuild, ASampleTheFiltersRejectDrawsNoPattern) {
    struct Case {
        const char* what;
        bool ree;
        RebuildMode mode;
    };
    const Case cases[] = {
        {"REE, one graph", true, RebuildMode::Single},
        {"REE, Refresh", true, RebuildMode::Refresh},
        {"spider, one graph", false, RebuildMode::Single},
        {"spider, Refresh", false, RebuildMode::Refresh},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state.graphs = GraphState();
        if (c.ree) LoadRee();
        else Load({"Rb", "Ba", "Nb"}, {{10, 100, 5}, {20, 200, 8}});
        const int g =
            c.ree ? ReeGraph({"S1", "S2"}) : SpiderGraph({"S1", "S2"}, folder.data() / "SPIDER-AverageOIB-Sun1980.txt");
        // The round with 0 rejects nobody and shows that both patterns appear at all; the next two
        // reject S1 and S2 in turn.
        for (const int rejected : {0, 1, 2}) {
            SCOPED_TRACE(rejected);
            state.SampleFilterPass[1] = state.SampleFilterPass[2] = 1;
            if (rejected) state.SampleFilterPass[rejected] = 0;
            // Every element shown, as the Spiders dialog leaves them.
            for (int i = 1; i <= 3; ++i) state.patterns.SpiderMarkerColour[i] = kMarkerPresent;
            // The fill removes sample numbers left by the previous round, which could otherwise
            // pass for the result of this one.
            state.patterns.PatternSample[g].fill(0);
            prompter.ClearRecords();
            ASSERT_TRUE(RebuildGraph(state, prompter, g, c.mode))
                << (Messages().empty() ? "" : Messages()[0].first.toStdString());
            EXPECT_TRUE(Messages().empty());
            // Patterns are packed without gaps. With S1 rejected, S2 moves up to pattern 1;
            // otherwise pattern 1 belongs to S1.
            const int kept = rejected == 1 ? 2 : 1;
            ASSERT_EQ(state.graphs.GraphPatternCount[g], rejected ? 1 : 2);
            // The stored sample number is not an integer type's value to compare directly, so it
            // is rounded first.
            EXPECT_EQ(RoundHalfEven(state.patterns.PatternSample[g][1]), kept);
        }
        // The filter flags live outside state.graphs, so the graph reset at the start of the next
        // case does not restore them.
        state.SampleFilterPass[1] = state.SampleFilterPass[2] = 1;
        CloseGraphWindow(state.graphs, g);
    }
}

TEST_F(PatternRebuild, FailuresBeforeDrawingKeepThePictureAndState) {
    struct Case {
        const char* what;
        int reeColumns;
        int tableValues;
        int count;  // stored sample count; -1: the list's own
        RebuildMode mode;
        const char* message;  // start of the one message
    };
    const std::vector<Case> cases = {
        {"no Yb", 13, 15, -1, RebuildMode::Refresh,
         "An Error Occurred: La, Sm, Eu, Yb have to be present in data table"},
        {"short table", 15, 9, -1, RebuildMode::Refresh, "An Error Occurred: "},
        {"short table, one graph", 15, 9, -1, RebuildMode::Single, "An Error Occurred: "},
        {"count above 50", 15, 15, 51, RebuildMode::Refresh, "An Error Occurred: graph 1 lists 51 samples"},
        {"count above 50, one graph", 15, 15, 51, RebuildMode::Single, "An Error Occurred: graph 1 lists 51 samples"},
        {"list file shorter than the count", 15, 15, 3, RebuildMode::Refresh,
         "An Error Occurred: the sample list of graph 1 holds fewer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state.graphs = GraphState();
        LoadRee(c.reeColumns);
        // The test table holds 2 for each element, so a reference of 5 tells old from new. Even
        // the short table has a third value, so a loader that stored values while reading would
        // change entry 3 before it noticed the missing ones.
        state.patterns.ReeReference.fill(5);
        const int g = ReeGraph({"S1", "S2"}, c.tableValues);
        // The count is changed after the list file was written, so 3 or 51 is claimed over a file
        // of two names. The limit is 50, and 51 is the first count beyond it.
        if (c.count >= 0) state.graphs.GraphSpiderSampleCount[g] = static_cast<int16_t>(c.count);
        state.graphs.GraphYMin[g] = 7;
        const QImage marked = Mark(g);
        prompter.ClearRecords();
        EXPECT_FALSE(RebuildGraph(state, prompter, g, c.mode));
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_TRUE(Messages()[0].first.startsWith(c.message)) << Messages()[0].first.toStdString();
        EXPECT_EQ(Messages()[0].second, "Error");
        EXPECT_EQ(Picture(g), marked);
        EXPECT_EQ(state.graphs.GraphYMin[g], 7);
        EXPECT_EQ(state.patterns.ReeReference[3], 5);  // no mix of two tables
        CloseGraphWindow(state.graphs, g);
    }
}

TEST_F(PatternRebuild, SpiderKeepsItsRangeAndAnEmptyOrUnreadableGraphItsPicture) {
    Load({"Rb", "Ba", "Nb"}, {{10, 100, 5}, {20, 200, 8}});
    const std::filesystem::path oib = folder.data() / "SPIDER-AverageOIB-Sun1980.txt";
    const int g = SpiderGraph({"S1", "S2"}, oib);
    ASSERT_TRUE(Refresh());
    EXPECT_TRUE(Messages().empty());
    EXPECT_DOUBLE_EQ(state.graphs.GraphYMin[g], 0.1 + 0.0001);
    EXPECT_EQ(state.graphs.GraphIsSpider[g], kTrue);
    // The loaded reference is shared by the spider graphs, not kept per slot, so a failed load for
    // one graph must not damage what the others use.
    const int loaded = state.patterns.SpiderElementCount;
    EXPECT_GT(loaded, 0);

    // No sample listed: nothing happens to the window.
    const int empty = SpiderGraph({}, oib);
    const QImage emptyPicture = Mark(empty);
    // An empty list makes the rebuild return false, so a caller cannot take this return value as
    // proof of a broken graph.
    EXPECT_FALSE(RebuildGraph(state, prompter, empty, RebuildMode::Single));
    EXPECT_EQ(Picture(empty), emptyPicture);

    // A reference that cannot be read: the loader's message, the reference
    // loaded before and the picture stay.
    const int bad = SpiderGraph({"S1"}, folder.data() / "no-such-reference.txt");
    const QImage badPicture = Mark(bad);
    prompter.ClearRecords();
    EXPECT_FALSE(RebuildGraph(state, prompter, bad, RebuildMode::Refresh));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(state.patterns.SpiderElementCount, loaded);
    EXPECT_EQ(Picture(bad), badPicture);
}

TEST_F(Rebuild, APlainTernaryGraphWithAColumnGoneKeepsItsPicture) {
    Load({"SiO2", "MgO", "Al2O3"}, {{50, 10, 15}});
    ASSERT_EQ(PlotTriangular(state, prompter, TriangularPlotTexts{"SiO2", "MgO", "Al2O3", "500x500", "Med", "1"}),
              PlotOutcome::Drawn);
    ASSERT_TRUE(Agg(1));
    EXPECT_EQ(state.graphs.GraphPointCount[1], 1);
    // The data set has three columns, so 101 points far outside the table. The index has to be
    // checked before any value is read through it.
    state.graphs.GraphApexRight[1] = 101;  // as a project file could hold it
    // The mark is set after the successful rebuild, which would have redrawn over it, and serves
    // both failing commands below.
    const QImage marked = Mark(1);
    prompter.ClearRecords();
    EXPECT_FALSE(Refresh());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].first, "An Error Occurred: a column of graph 1 no longer exists");
    EXPECT_EQ(Messages()[0].second, kProgramTitle);
    prompter.ClearRecords();
    EXPECT_FALSE(Agg(1));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].second, "Error");
    EXPECT_EQ(Picture(1), marked);
}

// A 0 at any apex is a value: the sample the first triangular plot drew is
// drawn again by the rebuild of the graph and by Refresh; a negative one
// (a value left out) is not drawn by either.
TEST_F(Rebuild, APlainTernarySampleWithZeroAtAnyApexIsDrawnAgain) {
    struct Case {
        const char* what;
        std::vector<double> second;  // SiO2, MgO, Al2O3 of the second sample
        int drawn;
    };
    // Each apex is tried with a 0 in turn, because a test for "greater than 0" on a single column
    // would lose the sample in just one of the rows.
    const Case cases[] = {
        {"0 in the first column", {0, 10, 15}, 2},
        {"0 in the second column", {50, 0, 15}, 2},
        {"0 in the third column", {50, 10, 0}, 2},
        {"a negative value", {50, -1, 15}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load({"SiO2", "MgO", "Al2O3"}, {{50, 10, 15}, c.second});
        ASSERT_EQ(PlotTriangular(state, prompter, TriangularPlotTexts{"SiO2", "MgO", "Al2O3", "500x500", "Med", "1"}),
                  PlotOutcome::Drawn);
        // The slot is read back from the plot instead of being assumed, and the later calls use
        // this number.
        const int g = state.graphs.CurrentGraph;
        EXPECT_EQ(state.graphs.GraphPointCount[g], c.drawn) << "first drawing";
        for (const RebuildMode mode : {RebuildMode::Single, RebuildMode::Refresh}) {
            SCOPED_TRACE(static_cast<int>(mode));
            prompter.ClearRecords();
            ASSERT_TRUE(mode == RebuildMode::Single ? Agg(g) : Refresh());
            EXPECT_TRUE(Messages().empty());
            EXPECT_EQ(state.graphs.GraphPointCount[g], c.drawn);
            // Point numbers follow the drawn samples, so S2 is point 2 only when both were drawn.
            if (c.drawn == 2) {
                EXPECT_EQ(state.points.PointSampleName(2, g), "S2");
            }
        }
        // Refresh redraws each used slot, so a graph left open would be rebuilt over the data of
        // the next case.
        CloseGraphWindow(state.graphs, g);
    }
}

TEST_F(Rebuild, RefreshRestoresTheCurrentGraphAndSkipsFreeSlots) {
    Load({"SiO2", "MgO"}, {{50, 10}, {60, 5}});
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(PlotBinary(state, prompter, BinaryPlotTexts{"SiO2", "MgO", "LIN", "LIN", "500", "300", "Med", "2"}),
                  PlotOutcome::Drawn);
    CloseGraphWindow(state.graphs, 2);
    // No graph is open in slot 7. Refresh works through the slots by itself and has to put the old
    // number back as it was, even when it names no open graph.
    state.graphs.CurrentGraph = 7;
    ASSERT_TRUE(Refresh());
    EXPECT_EQ(state.graphs.CurrentGraph, 7);
    // The closed slot must not come back to life: a free slot in the middle is passed over and the
    // loop still reaches graph 3.
    EXPECT_EQ(state.graphs.GraphSlotUsed[2], 0);
}

}  // namespace
}  // namespace kalvora::test
