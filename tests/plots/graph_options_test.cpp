/*
 * Checks how axis limits are proposed and how edited graph options are applied. The proposal tests
 * load two samples, ask ProposeAxisRange for one axis and compare limits, step and decade
 * exponents. The tests of OK start from a graph drawn in slot 1, read its settings back into
 * dialog texts, alter a few and hand them to ApplyGraphOptions, which refuses them with a message
 * or redraws. Results are looked up in the shared state, whose graph arrays are indexed by slot
 * from 1, and in the prompter's records, which are cleared between steps so that old messages are
 * not counted.
 */
#include "plots_fixture.h"

#include "plots/graph_options.h"
#include "state/number_format.h"

#include <functional>

#include <cmath>

namespace kalvora::test {
namespace {

// ------------------------------------------------------------- proposals --

struct ProposalRow {
    // The two values loaded as column X; the remaining fields are what the proposal must return
    // for them.
    double lowValue, highValue;
    ProposalMember member;
    double min, max, step;
    int bottom, top;
};

// The same data may give different proposals depending on the member asked. For 0.4 to 96.4 the
// column list puts the minimum at -12, one step of 12 below zero, while the refresh stops at 0.
// For 0.12 to 0.93 the limits agree and the top exponent differs, 2 against 1.
TEST_F(PlotsTest, ProposalsOfTheOptionsDialog) {
    using M = ProposalMember;
    // The rows with two equal values cover a range of width zero: the limits then lie 1 to either
    // side, 7 giving 6 to 8 and 0.5 giving -0.5 to 1.5, and the step is 0.
    const ProposalRow rows[] = {
        {42.3, 75.9, M::ColumnList, 38, 80, 4, 1, 2},
        {42.3, 75.9, M::Toggle, 38, 80, 4, 1, 2},
        {42.3, 75.9, M::Refresh, 38, 80, 4, 1, 2},
        {0.12, 0.93, M::ColumnList, 0, 1, 0.1, -1, 2},
        {0.12, 0.93, M::Toggle, 0, 1, 0.1, -1, 1},
        {0.12, 0.93, M::Refresh, 0, 1, 0.1, -1, 1},
        {0.4, 96.4, M::ColumnList, -12, 108, 12, -1, 3},
        {0.4, 96.4, M::Refresh, 0, 108, 12, -1, 3},
        {-20, -4, M::ColumnList, -22, -2, 2, 0, 2},
        {-20, -4, M::Toggle, -22, -2, 2, 0, 1},
        {-20, -4, M::Refresh, -22, -2, 2, 0, 1},
        {7, 7, M::ColumnList, 6, 8, 0, 0, 1},
        {7, 7, M::Refresh, 6, 8, 0, 0, 1},
        {0.5, 0.5, M::ColumnList, -0.5, 1.5, 0, -1, 1},
    };
    for (const ProposalRow& r : rows) {
        // Y is the same in both samples because the X axis is the one asked for; the two X values
        // are the ends of the data range.
        Load({"X", "Y"}, {{r.lowValue, 1}, {r.highValue, 1}});
        const std::optional<AxisRangeFields> f = ProposeAxisRange(state, prompter, "X", "Y", AxisKind::X, r.member);
        // The optional is read through f-> below, so an empty proposal has to end the test here.
        ASSERT_TRUE(f) << r.lowValue;
        const int m = static_cast<int>(r.member);
        EXPECT_DOUBLE_EQ(f->minimum, r.min) << r.lowValue << " member " << m;
        EXPECT_DOUBLE_EQ(f->maximum, r.max) << r.lowValue << " member " << m;
        EXPECT_DOUBLE_EQ(f->step, r.step) << r.lowValue << " member " << m;
        EXPECT_EQ(f->bottomExponent, r.bottom) << r.lowValue << " member " << m;
        EXPECT_EQ(f->topExponent, r.top) << r.lowValue << " member " << m;
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(PlotsTest, AProposalWithoutDataSaysSoAndProposesNothing) {
    // Two samples, of which S1 alone has an X other than zero. Once its symbol code in grid column
    // 1 becomes 0, what is left is the zero of S2, and that does not count as something to plot.
    Load({"X", "Y"}, {{3, 1}, {0, 1}});
    state.DataGrid.SetTextMatrix(1, 1, "0");  // the one non-zero X is not drawn
    EXPECT_FALSE(ProposeAxisRange(state, prompter, "X", "Y", AxisKind::X, ProposalMember::Refresh));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].first.startsWith("An Error Occurred: nothing to plot"));
    prompter.ClearRecords();
    // Z was not loaded. An unknown column also yields no proposal, but with a message of its own,
    // so the two causes can be told apart.
    EXPECT_FALSE(ProposeAxisRange(state, prompter, "Z", "Y", AxisKind::X, ProposalMember::ColumnList));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].first, "An Error Occurred: I'm not able to identify the necessary species");
}

// -------------------------------------------------------------------- OK --

class GraphOptionsTest : public PlotsTest {
protected:
    // The base set-up has to run first, since it prepares the program folder and palette. Slot 1
    // then holds a linear graph of Y against X with three points, and the records are emptied so
    // that a test counts just the messages of its own calls.
    void SetUp() override {
        PlotsTest::SetUp();
        Load({"X", "Y", "Z"}, {{1, 10, 100}, {5, 50, 300}, {9, 90, 500}});
        ASSERT_EQ(PlotBinary(state, prompter, Binary("X", "Y")), PlotOutcome::Drawn);
        prompter.ClearRecords();
    }
    // The boxes as a double click fills them for graph g.
    GraphOptionsTexts Filled(int g = 1) const {
        // Reading the stored numbers back as text makes Filled() the neutral input: applied
        // unchanged it must reproduce the same limits, so a test that alters one box knows which
        // box caused the outcome.
        const GraphState& gs = state.graphs;
        GraphOptionsTexts t;
        t.xColumn = state.ElementNames[gs.GraphXElement[g]];
        t.yColumn = state.ElementNames[gs.GraphYElement[g]];
        // The mode string names the X scale first and the Y scale last, as in normx-logy, hence
        // the test of the start for X and of the end for Y.
        t.xScale = gs.GraphAxisMode[g].startsWith("logx") ? "LOG" : "LIN";
        t.yScale = gs.GraphAxisMode[g].endsWith("logy") ? "LOG" : "LIN";
        t.xMax = GeneralText(gs.GraphXMax[g]);
        t.xMin = GeneralText(gs.GraphXMin[g]);
        t.xStep = GeneralText(gs.GraphXStep[g]);
        t.yMax = GeneralText(gs.GraphYMax[g]);
        t.yMin = GeneralText(gs.GraphYMin[g]);
        t.yStep = GeneralText(gs.GraphYStep[g]);
        // The exponents are fixed and not read from the graph. An axis switched to LOG without
        // further change therefore runs from 10^0 = 1 to 10^2 = 100.
        t.xTopExponent = t.yTopExponent = "2";
        t.xLowExponent = t.yLowExponent = "0";
        t.width = GeneralText(gs.GraphPlotWidth[g]);
        t.height = GeneralText(gs.GraphPlotHeight[g]);
        t.squareSize = "500x500";
        return t;
    }
};

TEST_F(GraphOptionsTest, OkWithoutChangeRedrawsTheSameGraphAndKeepsItsModels) {
    GraphState& gs = state.graphs;
    // A count planted by hand shows what becomes of the models: it survives a redraw with the same
    // columns and drops to 0 once the Y column changes, as models belong to the columns they were
    // made for.
    gs.GraphModelCount[1] = 3;
    const double xMax = gs.GraphXMax[1], yStep = gs.GraphYStep[1];
    EXPECT_EQ(ApplyGraphOptions(state, prompter, 1, Filled()), OptionsOutcome::Redrawn);
    EXPECT_EQ(gs.GraphXMax[1], xMax);
    EXPECT_EQ(gs.GraphYStep[1], yStep);
    EXPECT_EQ(gs.GraphModelCount[1], 3);
    EXPECT_EQ(gs.GraphPointCount[1], 3);
    // Z reaches 500, so the upper limit is raised to 600 together with the column. Z is the third
    // element, which is why GraphYElement becomes 3.
    GraphOptionsTexts t = Filled();
    t.yColumn = "Z";
    t.yMax = "600";
    EXPECT_EQ(ApplyGraphOptions(state, prompter, 1, t), OptionsOutcome::Redrawn);
    EXPECT_EQ(gs.GraphYElement[1], 3);
    EXPECT_EQ(gs.GraphYMax[1], 600);
    EXPECT_EQ(gs.GraphModelCount[1], 0);
    EXPECT_TRUE(Messages().empty());
}

// Each case spoils otherwise valid texts, so the one message expected can be traced to that
// change. A refusal must come before anything is stored: mode and limits are compared with those
// from before the loop.
TEST_F(GraphOptionsTest, InputThatCannotMakeAGraphIsRefusedAndNothingIsStored) {
    struct Case {
        const char* what;
        std::function<void(GraphOptionsTexts&)> change;
        const char* text;
    };
    // The text is the beginning of the expected message, long enough to tell the axis or box
    // concerned. Width and height share one message, so the height of 99999 is also reported under
    // the width.
    const Case cases[] = {
        {"step 0", [](GraphOptionsTexts& t) { t.xStep = "0"; }, "An Error Occurred: the step of the X axis"},
        {"negative step", [](GraphOptionsTexts& t) { t.yStep = "-2"; }, "An Error Occurred: the step of the Y axis"},
        {"max below min", [](GraphOptionsTexts& t) { t.xMax = "-5"; }, "An Error Occurred: the maximum of the X axis"},
        {"max equal to min", [](GraphOptionsTexts& t) { t.yMax = t.yMin; }, "An Error Occurred: the maximum of the Y"},
        {"exponents in the wrong order",
         [](GraphOptionsTexts& t) {
             // The exponent cases switch their axis to LOG as well, because a linear axis takes
             // its limits from the maximum and minimum boxes.
             t.xScale = "LOG";
             t.xTopExponent = "0";
             t.xLowExponent = "2";
         },
         "An Error Occurred: the upper exponent of the X axis"},
        {"an exponent that is no number",
         [](GraphOptionsTexts& t) {
             t.yScale = "LOG";
             t.yLowExponent = "/";
         },
         "An Error Occurred: / is not a number"},
        // A box that is not wholly a number is refused by its text, not cut
        // to the number it starts with.
        {"a maximum with a decimal comma", [](GraphOptionsTexts& t) { t.xMax = "48,5"; },
         "An Error Occurred: 48,5 is not a number"},
        {"a step with a letter", [](GraphOptionsTexts& t) { t.yStep = "4x.5"; },
         "An Error Occurred: 4x.5 is not a number"},
        {"a width with a letter", [](GraphOptionsTexts& t) { t.width = "8o"; },
         "An Error Occurred: 8o is not a number"},
        {"an empty minimum", [](GraphOptionsTexts& t) { t.yMin = ""; },
         "An Error Occurred: an empty box is not a number"},
        {"width 0", [](GraphOptionsTexts& t) { t.width = "0"; }, "An Error Occurred: the width"},
        {"height beyond 16 bits", [](GraphOptionsTexts& t) { t.height = "99999"; }, "An Error Occurred: the width"},
        {"a square size the list has not",
         [](GraphOptionsTexts& t) {
             t.xScale = t.yScale = "LOG";
             t.squareSize = "900x900";
         },
         "An Error Occurred: the graph size"},
    };
    const GraphState& gs = state.graphs;
    // Copies and not references, since gs refers to the live state that the calls below could
    // change.
    const double xMax = gs.GraphXMax[1], yMin = gs.GraphYMin[1];
    for (const Case& c : cases) {
        prompter.ClearRecords();
        // Fresh texts for each case keep one spoiled box from leaking into the next.
        GraphOptionsTexts t = Filled();
        c.change(t);
        EXPECT_EQ(ApplyGraphOptions(state, prompter, 1, t), OptionsOutcome::Refused) << c.what;
        ASSERT_EQ(Messages().size(), 1u) << c.what;
        EXPECT_TRUE(Messages()[0].first.startsWith(QString::fromLatin1(c.text))) << c.what;
        EXPECT_EQ(Messages()[0].second, "Error");
        EXPECT_EQ(gs.GraphAxisMode[1], "normx-normy") << c.what;
        EXPECT_EQ(gs.GraphXMax[1], xMax) << c.what;
        EXPECT_EQ(gs.GraphYMin[1], yMin) << c.what;
    }
    // With its window closed slot 1 no longer holds a graph, so even texts that passed before are
    // refused.
    CloseGraphWindow(state.graphs, 1);
    prompter.ClearRecords();
    EXPECT_EQ(ApplyGraphOptions(state, prompter, 1, Filled()), OptionsOutcome::Refused);
    EXPECT_TRUE(Messages()[0].first.startsWith("An Error Occurred: the graph this dialog was opened for"));
}

// OK on limits that take in a value beyond the single range stops the
// drawing with the plot's message; no point holds an infinity.
TEST_F(GraphOptionsTest, AValueBeyondTheSingleRangeStopsTheRedraw) {
    // Sample 2, column 2 is Y of S2, the pair that the message must name. A double holds 1e39,
    // whereas the largest single is about 3.4e38.
    state.SampleValues(2, 2) = 1e39;
    GraphOptionsTexts t = Filled();
    // The limits have to reach past 1e39 and the step has to fit them, ten steps of 1e39, so that
    // the texts pass the checks and the drawing itself stops. That is why the outcome is Failed
    // and not Refused.
    t.yMax = "1e40";
    t.yStep = "1e39";
    EXPECT_EQ(ApplyGraphOptions(state, prompter, 1, t), OptionsOutcome::Failed);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].first.toStdString(),
              "An Error Occurred: sample S2 cannot be plotted: in column Y the value 1E+39 lies beyond the "
              "single-precision range (+-3.4E+38).");
    for (int n = 1; n <= state.graphs.GraphPointCount[1]; ++n)
        EXPECT_TRUE(std::isfinite(state.points.PointDataY(n, 1)));
}

TEST_F(GraphOptionsTest, OkActsOnTheGraphItWasOpenedFor) {
    // A second graph is made both the clicked one and the one under the mouse. The slot passed to
    // ApplyGraphOptions must win over both, so graph 1 gets the maximum of 20 and graph 2 keeps
    // its own.
    ASSERT_EQ(PlotBinary(state, prompter, Binary("X", "Z")), PlotOutcome::Drawn);
    state.graphs.ClickedGraph = 2;
    state.graphs.HoverGraph = 2;
    const double before = state.graphs.GraphXMax[2];
    GraphOptionsTexts t = Filled(1);
    t.xMax = "20";
    ASSERT_EQ(ApplyGraphOptions(state, prompter, 1, t), OptionsOutcome::Redrawn);
    EXPECT_EQ(state.graphs.GraphXMax[1], 20);
    EXPECT_EQ(state.graphs.GraphXMax[2], before);
}

TEST_F(GraphOptionsTest, BothAxesLogarithmicFromTheirExponents) {
    int told = 0;
    QObject listener;
    // The listener is declared after the counter and so is destroyed first, which ends the
    // connection before the captured reference goes out of scope.
    QObject::connect(&state.events, &AppEvents::logLogSizeChanged, &listener, [&] { ++told; });
    GraphOptionsTexts t = Filled();
    t.xScale = t.yScale = "LOG";
    t.xTopExponent = "3";
    t.xLowExponent = "0";
    t.squareSize = "700x700";
    ASSERT_EQ(ApplyGraphOptions(state, prompter, 1, t), OptionsOutcome::Redrawn);
    const GraphState& gs = state.graphs;
    EXPECT_EQ(gs.GraphAxisMode[1], "logx-logy");
    // Logarithmic limits are stored 1E-10 inside the power of ten: 10^3 becomes 1000 - 1E-10 and
    // 10^0 becomes 1 + 1E-10. The Y maximum comes from the exponent 2 that Filled() puts in.
    EXPECT_EQ(gs.GraphXMax[1], 1000 - 1E-10);
    EXPECT_EQ(gs.GraphXMin[1], 1 + 1E-10);
    EXPECT_EQ(gs.GraphYMax[1], 100 - 1E-10);
    EXPECT_EQ(state.plots.LogLogSize, "700x700");
    EXPECT_EQ(told, 1);
    // The plot area is 130 narrower than the chosen square, 700 - 130 = 570. The decades are the
    // difference of the exponents, 3 - 0 = 3.
    EXPECT_EQ(gs.PlotWidth, 570);
    EXPECT_EQ(gs.GraphXDecades[1], 3);
}

TEST_F(GraphOptionsTest, ADiagramKeepsItsFieldsInView) {
    GraphState& gs = state.graphs;
    // Naming a diagram in the slot brings its limits into force: the axes may reach beyond 40 to
    // 77 and 0 to 6 but may not cut into them.
    gs.GraphDiagramName[1] = "K2OSiO2";
    gs.DiagramXMaxLimit[1] = 77;
    gs.DiagramXMinLimit[1] = 40;
    gs.DiagramYMaxLimit[1] = 6;
    gs.DiagramYMinLimit[1] = 0;
    struct Case {
        const char *box, *value, *text, *title;
    };
    const Case cases[] = {{"xMax", "70", "Values < 77are not allowed for Xmax", "Attention"},
                          {"xMin", "41", "Values > 40are not allowed for Xmin", "Kalvora"},
                          {"yMax", "5", "Values < 6are not allowed for Ymax", "Kalvora"},
                          {"yMin", "0.5", "Values > 0are not allowed for Ymin", "Kalvora"}};
    // Boxes exactly on the limits, so each case below moves a single one inside, for example Xmax
    // from 77 to 70.
    auto base = [&] {
        GraphOptionsTexts t = Filled();
        t.xMax = "77";
        t.xMin = "40";
        t.yMax = "6";
        t.yMin = "0";
        return t;
    };
    for (const Case& c : cases) {
        prompter.ClearRecords();
        GraphOptionsTexts t = base();
        // The names are compared as std::string because == on two const char pointers would
        // compare addresses. The pointer leads into t, so the assignment below alters the texts
        // that are applied.
        QString* box = std::string(c.box) == "xMax"   ? &t.xMax
                       : std::string(c.box) == "xMin" ? &t.xMin
                       : std::string(c.box) == "yMax" ? &t.yMax
                                                      : &t.yMin;
        *box = c.value;
        EXPECT_EQ(ApplyGraphOptions(state, prompter, 1, t), OptionsOutcome::Refused) << c.box;
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].first, QString::fromLatin1(c.text));
        EXPECT_EQ(Messages()[0].second, QString::fromLatin1(c.title));
    }
    prompter.ClearRecords();
    EXPECT_EQ(ApplyGraphOptions(state, prompter, 1, base()), OptionsOutcome::Redrawn);  // the limits themselves pass
    EXPECT_EQ(gs.GraphXMax[1], 77);
    // On logarithmic axes the powers of ten are checked.
    GraphOptionsTexts t = base();
    t.xScale = "LOG";
    t.xTopExponent = "1";
    t.xLowExponent = "0";
    // The limits become powers of ten. A top exponent of 1 gives 10, below the 100 needed, and is
    // refused; the low exponent 0 gives 1, which is under the minimum limit of 10 and passes.
    gs.DiagramXMaxLimit[1] = 100;
    gs.DiagramXMinLimit[1] = 10;
    prompter.ClearRecords();
    EXPECT_EQ(ApplyGraphOptions(state, prompter, 1, t), OptionsOutcome::Refused);
    EXPECT_EQ(Messages()[0].first, "Values < 100are not allowed for Xmax");
    // 10^2 meets the limit of 100 exactly and passes, although the maximum kept for a logarithmic
    // axis lies 1E-10 below it.
    t.xTopExponent = "2";
    EXPECT_EQ(ApplyGraphOptions(state, prompter, 1, t), OptionsOutcome::Redrawn);
}

}  // namespace
}  // namespace kalvora::test
