#include "plots_fixture.h"

#include "canvas/graph_window_events.h"
#include "plots/binary_drivers.h"
#include "state/log10.h"
#include "symbols/point_registry.h"

#include <functional>

namespace kalvora::test {
namespace {

// ---------------------------------------------------------------- ranges --

struct RangeRow {
    double M, m;
    double step, lo, hi;
};

TEST(AutomaticRange, DecimalTiersOfTheWorkedExamples) {
    const RangeRow rows[] = {
        {76.8, 45.2, 4, 41, 81},         // 0 decimals
        {250, 3, 31, 0, 281},            // -28 raised to 0
        {0.91, 0.52, 0.05, 0.47, 0.96},  // 2 decimals
        {10, 2, 1, 1, 11},               // a column that also holds 0: its minimum is 2
        {0, -5, 0.6, -5.6, 0.6},         // a negative minimum stays negative
        {5, 5, 0.4, 4, 6},               // no tier: the limits move 1 apart, the step is a fifth
        {1.000000005, 1, (1.000000005 - 1) / 8, 1, 1.000000005},  // a step below 1E-8 is not rounded
    };
    for (const RangeRow& r : rows) {
        const AxisRange a = AutomaticRange(r.M, r.m);
        EXPECT_DOUBLE_EQ(a.step, r.step) << r.m << ".." << r.M;
        EXPECT_DOUBLE_EQ(a.min, r.lo) << r.m << ".." << r.M;
        EXPECT_DOUBLE_EQ(a.max, r.hi) << r.m << ".." << r.M;
    }
}

TEST(AutomaticRange, LogarithmicLimitsAreNudgedPowersOfTen) {
    struct Row {
        double lo, hi;
        int k, eLo, eHi;
    };
    const Row rows[] = {
        {0, 281, 0, 0, 3},        // lower limit raised to 0: the exponent of the data minimum
        {0.47, 0.96, -1, -2, 0},  // 0 < lo <= 1: one decade lower
        {41, 81, 1, 1, 2},        // lo > 1
        {-5.6, 0.6, 0, 0, 0},     // a negative lower limit takes k; Log10 of 0.6 rounds down to -1
        {1, 11, 0, -1, 2},        // data from 2 start at 0.1 here, as the limit 1 is not above 1
    };
    for (const Row& r : rows) {
        const LogLimits l = LogarithmicLimits(r.lo, r.hi, r.k);
        EXPECT_EQ(l.lowExponent, r.eLo) << r.lo;
        EXPECT_EQ(l.highExponent, r.eHi) << r.hi;
        EXPECT_EQ(l.upper, Pow10(r.eHi) - 1E-10);
        EXPECT_EQ(l.lower, Pow10(r.eLo) + 1E-10);
    }
}

// -------------------------------------------------------------- commands --

class BinaryPlotTest : public PlotsTest {
protected:
    // X 2..10 with a 0, Y 5..9 with a 0: samples 1 and 2 fall outside every
    // kind of axis, samples 3 and 4 inside.
    void LoadWithZeros() { Load({"X", "Y"}, {{0, 5}, {2, 0}, {5, 7}, {10, 9}}); }
};

TEST_F(BinaryPlotTest, RefusalsSayWhyAndTakeNoSlot) {
    struct Case {
        const char* what;
        std::function<void(AppState&, BinaryPlotTexts&)> setUp;
        const char* text;  // the message's beginning
        QString title;
    };
    const Case cases[] = {
        {"no data", [](AppState& s, BinaryPlotTexts&) { s.DataLoaded = kFalse; },
         "An Error Occurred: open an input file first", kProgramTitle},
        {"list still on Select", [](AppState&, BinaryPlotTexts& t) { t.x = "Select"; }, "An Error Occurred: no column",
         "Error"},
        {"another case", [](AppState&, BinaryPlotTexts& t) { t.y = "y"; }, "An Error Occurred: no column", "Error"},
        {"width 0", [](AppState&, BinaryPlotTexts& t) { t.width = "0"; }, "An Error Occurred: the width", "Error"},
        {"height beyond 16 bits", [](AppState&, BinaryPlotTexts& t) { t.height = "40000"; },
         "An Error Occurred: the width", "Error"},
        {"a width with a letter inside", [](AppState&, BinaryPlotTexts& t) { t.width = "4x0"; },
         "An Error Occurred: 4x0 is not a number", "Error"},
        {"a height with a decimal comma", [](AppState&, BinaryPlotTexts& t) { t.height = "300,5"; },
         "An Error Occurred: 300,5 is not a number", "Error"},
        {"log-log of another size",
         [](AppState& s, BinaryPlotTexts& t) {
             t.xScale = t.yScale = "LOG";
             s.plots.LogLogSize = "600x600";
         },
         "An Error Occurred: the graph size", "Error"},
        {"nothing to plot",
         [](AppState& s, BinaryPlotTexts&) {
             for (int r = 1; r <= s.SampleCount; ++r) s.DataGrid.SetTextMatrix(r, 3, "0");
         },
         "An Error Occurred: nothing to plot", "Error"},
        {"a colour that is none", [](AppState& s, BinaryPlotTexts&) { s.DataGrid.SetTextMatrix(3, 2, "13"); },
         "An Error Occurred: the colour of sample S3", "Error"},
    };
    for (const Case& c : cases) {
        LoadWithZeros();
        state.plots.LogLogSize = "500x500";
        prompter.ClearRecords();
        BinaryPlotTexts t = Binary("X", "Y");
        c.setUp(state, t);
        EXPECT_EQ(PlotBinary(state, prompter, t), PlotOutcome::Refused) << c.what;
        ASSERT_EQ(Messages().size(), 1u) << c.what;
        EXPECT_TRUE(Messages()[0].first.startsWith(QString::fromLatin1(c.text)))
            << c.what << ": " << Messages()[0].first.toStdString();
        EXPECT_EQ(Messages()[0].second, c.title) << c.what;
        EXPECT_EQ(SlotsInUse(), 0) << c.what;
        EXPECT_FALSE(state.graphs.HasGraphWindow(1)) << c.what;
        EXPECT_EQ(state.graphs.HighestGraphSlot, 0) << c.what;
    }
}

// Values near the ends of the double range give a range no axis can hold:
// the Plot refuses it with the options dialog's axis message and draws
// nothing (a log axis of 1e308 and -1e308 ran its exponents past an int).
TEST_F(BinaryPlotTest, ARangeNoAxisCanHoldIsRefusedAsTheOptionsDialogRefusesIt) {
    const struct {
        const char* what;
        std::vector<std::vector<double>> rows;  // X, Y
        const char* xScale;
        const char* yScale;
        const char* text;
    } cases[] = {
        {"log X of 1e308 and -1e308",
         {{1e308, 5}, {-1e308, 7}},
         "LOG",
         "LIN",
         "An Error Occurred: the exponents of the X axis must be numbers from -300 to 300"},
        {"log Y reaching 1e309",
         {{1, 1e308}, {2, 1}},
         "LIN",
         "LOG",
         "An Error Occurred: the exponents of the Y axis must be numbers from -300 to 300"},
        {"log-log below 1e-300",
         {{1, 5}, {1e-310, 7}},
         "LOG",
         "LOG",
         "An Error Occurred: the exponents of the X axis must be numbers from -300 to 300"},
        {"linear X of 1e308 and -1e308",
         {{1e308, 5}, {-1e308, 7}},
         "LIN",
         "LIN",
         "An Error Occurred: the maximum of the X axis must be above its minimum"},
        {"linear Y widened past the largest double",
         {{1, 1.7e308}, {2, 1}},
         "LIN",
         "LIN",
         "An Error Occurred: the maximum of the Y axis must be above its minimum"},
    };
    for (const auto& c : cases) {
        Load({"X", "Y"}, c.rows);
        state.plots.LogLogSize = "500x500";
        prompter.ClearRecords();
        EXPECT_EQ(PlotBinary(state, prompter, Binary("X", "Y", c.xScale, c.yScale)), PlotOutcome::Refused) << c.what;
        ASSERT_EQ(Messages().size(), 1u) << c.what;
        EXPECT_EQ(Messages()[0].first.toStdString(), c.text) << c.what;
        EXPECT_EQ(Messages()[0].second, "Error") << c.what;
        EXPECT_EQ(SlotsInUse(), 0) << c.what;
        EXPECT_FALSE(kp.MetaOpen()) << c.what;
    }
    // The exponents from -300 to 300 are the axis's; a wide log range whose
    // points fit is drawn.
    EXPECT_FALSE(LogAxisRefusal("X", 300, -300));
    EXPECT_TRUE(LogAxisRefusal("X", 301, 0));
    EXPECT_TRUE(LogAxisRefusal("X", 0, -301));
    Load({"X", "Y"}, {{3e38, 5}, {1e-299, 7}});
    prompter.ClearRecords();
    EXPECT_EQ(PlotBinary(state, prompter, Binary("X", "Y", "LOG", "LIN")), PlotOutcome::Drawn);
    EXPECT_EQ(state.graphs.GraphXMax[1], Pow10(39) - Pow10(-10));
}

// A plotted point keeps its values in single precision: a drawn value beyond
// it (a MgO of 1e300) was kept, and saved in the project, as inf.  The graph
// is refused with a message that names the sample, the column and the value.
TEST_F(BinaryPlotTest, AValueBeyondTheSingleRangeIsNotPlotted) {
    const struct {
        const char* what;
        std::vector<std::vector<double>> rows;  // SiO2, MgO
        const char* xScale;
        const char* yScale;
        const char* text;
    } cases[] = {
        {"linear MgO of 1e300",
         {{50, 1e300}, {60, 2}},
         "LIN",
         "LIN",
         "An Error Occurred: sample S1 cannot be plotted: in column MgO the value 1E+300 lies beyond the "
         "single-precision range (+-3.4E+38)."},
        {"log SiO2 of 1e299",
         {{1e299, 1}, {60, 2}},
         "LOG",
         "LIN",
         "An Error Occurred: sample S1 cannot be plotted: in column SiO2 the value 1E+299 lies beyond the "
         "single-precision range (+-3.4E+38)."},
        {"linear MgO of -4e38",
         {{50, 1}, {60, -4e38}},
         "LIN",
         "LIN",
         "An Error Occurred: sample S2 cannot be plotted: in column MgO the value -4E+38 lies beyond the "
         "single-precision range (+-3.4E+38)."},
    };
    for (const auto& c : cases) {
        Load({"SiO2", "MgO"}, c.rows);
        prompter.ClearRecords();
        EXPECT_EQ(PlotBinary(state, prompter, Binary("SiO2", "MgO", c.xScale, c.yScale)), PlotOutcome::Refused)
            << c.what;
        ASSERT_EQ(Messages().size(), 1u) << c.what;
        EXPECT_EQ(Messages()[0].first.toStdString(), c.text) << c.what;
        EXPECT_EQ(SlotsInUse(), 0) << c.what;
        EXPECT_FALSE(state.graphs.HasGraphWindow(1)) << c.what;
    }
    // The largest single is plotted and kept as it is.
    Load({"SiO2", "MgO"}, {{50, 3.4e38}, {60, 2}});
    prompter.ClearRecords();
    ASSERT_EQ(PlotBinary(state, prompter, Binary("SiO2", "MgO")), PlotOutcome::Drawn);
    EXPECT_EQ(state.points.PointDataY(1, 1), 3.4e38f);
}

TEST_F(BinaryPlotTest, ManyRefusalsLeaveEverySlotFree) {
    LoadWithZeros();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(PlotBinary(state, prompter, Binary("Select", "Y")), PlotOutcome::Refused);
    EXPECT_EQ(PlotBinary(state, prompter, Binary("X", "Y")), PlotOutcome::Drawn);
    EXPECT_EQ(state.graphs.CurrentGraph, 1);
    EXPECT_EQ(SlotsInUse(), 1);
}

TEST_F(BinaryPlotTest, TheSixteenthGraphIsRefusedAndChangesNothing) {
    LoadWithZeros();
    for (int g = 1; g <= kGraphSlots; ++g) ASSERT_EQ(PlotBinary(state, prompter, Binary("X", "Y")), PlotOutcome::Drawn);
    prompter.ClearRecords();
    const double before = state.graphs.GraphXMax[15];
    EXPECT_EQ(PlotBinary(state, prompter, Binary("Y", "X")), PlotOutcome::NoSlot);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].first, "I'm not able to open more than 15 windows. Please close one or more winndows!!!");
    EXPECT_EQ(Messages()[0].second, "Attention!");
    EXPECT_EQ(state.graphs.GraphXMax[15], before);
    EXPECT_EQ(state.graphs.CurrentGraph, 15);
}

TEST_F(BinaryPlotTest, EveryAxisModeDrawsTheSamplesInsideAndWarnsOnceAboutTheOthers) {
    struct Mode {
        const char* x;
        const char* y;
        const char* mode;
        const char* title;
    };
    const Mode modes[] = {{"LIN", "LIN", "normx-normy", "Attention"},
                          {"LIN", "LOG", "normx-logy", "Attention"},
                          {"LOG", "LIN", "logx-normy", "Error"},
                          {"LOG", "LOG", "logx-logy", "Attention"}};
    LoadWithZeros();
    int g = 0;
    for (const Mode& m : modes) {
        prompter.ClearRecords();
        ++g;
        // The slot held a graph with model curves before.
        state.graphs.GraphModelCount[g] = 5;
        ASSERT_EQ(PlotBinary(state, prompter, Binary("X", "Y", m.x, m.y)), PlotOutcome::Drawn) << m.mode;
        EXPECT_EQ(state.graphs.GraphAxisMode[g], QString::fromLatin1(m.mode));
        EXPECT_EQ(state.graphs.GraphModelCount[g], 0) << m.mode;
        ASSERT_EQ(Messages().size(), 1u) << m.mode;
        EXPECT_EQ(Messages()[0].first, "Attention! Some samples are positioned out of graph area");
        EXPECT_EQ(Messages()[0].second, QString::fromLatin1(m.title)) << m.mode;
        ASSERT_EQ(state.graphs.GraphPointCount[g], 4) << m.mode;
        for (int n : {1, 2}) {
            EXPECT_TRUE(state.points.PointSampleName(n, g).isEmpty());
            EXPECT_EQ(state.points.PointScreenX(n, g), kNoPlace);
        }
        EXPECT_EQ(state.points.PointSampleName(3, g), "S3");
        EXPECT_EQ(state.points.PointSampleName(4, g), "S4");
        EXPECT_EQ(state.graphs.GraphMetafileValid[g], kTrue) << m.mode;
        EXPECT_TRUE(std::filesystem::exists(GraphMetafilePath(state, g)));
        EXPECT_TRUE(state.graphs.GraphWindows(g).IsShown());
    }
    // The log-log graph is square at the size of the list: 500 x 500 less 130.
    EXPECT_EQ(state.graphs.PlotWidth, 370);
    KALVORA_EXPECT_CONVERTS(GraphMetafilePath(state, 4));
}

TEST_F(BinaryPlotTest, ASampleOutsideTakesTheNextPointAndLeavesEarlierPointsAlone) {
    // Sample 1 lacks X and is skipped; sample 2 lies outside; sample 3 inside.
    Load({"X", "Y"}, {{kMissingValue, 5}, {0, 6}, {4, 7}, {8, 9}});
    state.points.PointSampleName(1, 1) = "from an earlier graph";
    state.points.PointScreenX(1, 1) = 150;
    state.points.PointScreenY(1, 1) = 200;
    ASSERT_EQ(PlotBinary(state, prompter, Binary("X", "Y")), PlotOutcome::Drawn);
    ASSERT_EQ(state.graphs.GraphPointCount[1], 3);
    EXPECT_TRUE(state.points.PointSampleName(1, 1).isEmpty());
    EXPECT_EQ(state.points.PointScreenX(1, 1), kNoPlace);
    EXPECT_EQ(state.points.PointScreenY(1, 1), kNoPlace);
    EXPECT_EQ(state.points.PointSampleName(2, 1), "S3");
    EXPECT_EQ(state.points.PointSampleName(3, 1), "S4");
    // The hover finds nothing where the earlier graph's point stood.
    const HoverResult h = HoverOnPicture1(state, state.points, 1, 150, 200, true);
    EXPECT_FALSE(h.hit && h.hit->name.isEmpty());
}

// Samples on each of the four limits are drawn; a millionth inside is drawn
// too, a millionth outside (the values are compared at six decimals) is not,
// on linear and logarithmic axes alike.
TEST_F(BinaryPlotTest, SamplesOnEachLimitAreDrawnAndJustBeyondAreNot) {
    struct Mode {
        const char* x;
        const char* y;
        double xLo, xHi, yLo, yHi;
    };
    const Mode modes[] = {{"LIN", "LIN", 0, 10, -5, 20},
                          {"LIN", "LOG", 0, 10, 1, 1000},
                          {"LOG", "LIN", 0.1, 100, -5, 20},
                          {"LOG", "LOG", 0.1, 100, 1, 1000}};
    constexpr double d = 1e-6;
    for (const Mode& m : modes) {
        SCOPED_TRACE(std::string(m.x) + "-" + m.y);
        const double xMid = 5, yMid = 10;  // inside every range
        struct Row {
            double x, y;
            bool drawn;
        };
        const std::vector<Row> rows = {
            {m.xLo, yMid, true}, {m.xLo + d, yMid, true}, {m.xLo - d, yMid, false},  // X lower limit
            {m.xHi, yMid, true}, {m.xHi - d, yMid, true}, {m.xHi + d, yMid, false},  // X upper limit
            {xMid, m.yLo, true}, {xMid, m.yLo + d, true}, {xMid, m.yLo - d, false},  // Y lower limit
            {xMid, m.yHi, true}, {xMid, m.yHi - d, true}, {xMid, m.yHi + d, false},  // Y upper limit
        };
        std::vector<std::vector<double>> values;
        for (const Row& r : rows) values.push_back({r.x, r.y});
        Load({"X", "Y"}, values);
        ASSERT_EQ(PlotBinary(state, prompter, Binary("X", "Y", m.x, m.y)), PlotOutcome::Drawn);
        const int g = state.graphs.CurrentGraph;
        GraphState& gs = state.graphs;
        gs.GraphXMin[g] = m.xLo;
        gs.GraphXMax[g] = m.xHi;
        gs.GraphYMin[g] = m.yLo;
        gs.GraphYMax[g] = m.yHi;
        gs.GraphXStep[g] = (m.xHi - m.xLo) / 5;
        gs.GraphYStep[g] = (m.yHi - m.yLo) / 5;
        prompter.ClearRecords();
        ASSERT_TRUE(DrawBinaryGraph(state, prompter));
        ASSERT_EQ(state.graphs.GraphPointCount[g], static_cast<int>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i) {
            const int s = static_cast<int>(i) + 1;
            EXPECT_EQ(!state.points.PointSampleName(s, g).isEmpty(), rows[i].drawn)
                << "sample " << s << " at (" << rows[i].x << ", " << rows[i].y << ")";
        }
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].first, "Attention! Some samples are positioned out of graph area");
    }
}

TEST_F(BinaryPlotTest, RedrawingALogLogGraphTakesTheSizeNowInTheList) {
    LoadWithZeros();
    ASSERT_EQ(PlotBinary(state, prompter, Binary("X", "Y", "LOG", "LOG")), PlotOutcome::Drawn);
    EXPECT_EQ(state.graphs.PlotWidth, 370);
    state.plots.LogLogSize = "700x700";
    state.graphs.CurrentGraph = 1;
    ASSERT_TRUE(DrawBinaryGraph(state, prompter));
    EXPECT_EQ(state.graphs.PlotWidth, 570);
    // A size the list cannot hold stops before anything is drawn.
    state.plots.LogLogSize = "1000x1000";
    prompter.ClearRecords();
    EXPECT_FALSE(DisegnaLogXLogY(state, prompter));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].first.startsWith("An Error Occurred"));
    EXPECT_EQ(state.graphs.GraphMetafileValid[1], kTrue);  // the last drawing's file stays complete
}

TEST_F(BinaryPlotTest, AxesThatCannotBeWalkedStopTheDrawing) {
    LoadWithZeros();
    ASSERT_EQ(PlotBinary(state, prompter, Binary("X", "Y")), PlotOutcome::Drawn);
    state.graphs.GraphXStep[1] = 0;
    prompter.ClearRecords();
    EXPECT_FALSE(DisegnaNormXNormY(state, prompter));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].first.startsWith("An Error Occurred: the axes of graph 1"));
    EXPECT_EQ(Messages()[0].second, "Error");
    EXPECT_FALSE(kp.MetaOpen());
    EXPECT_EQ(state.graphs.GraphMetafileValid[1], kFalse);
}

TEST_F(BinaryPlotTest, ModelCurvesComeFromTheirHookBeforeTheAxes) {
    LoadWithZeros();
    ASSERT_EQ(PlotBinary(state, prompter, Binary("X", "Y")), PlotOutcome::Drawn);
    std::vector<int> drawn;
    QObject listener;
    QObject::connect(&state.events, &AppEvents::drawModelCurves, &listener,
                     [&](int g, Prompter&) { drawn.push_back(g); });
    state.graphs.GraphIsTriangular[1] = kTrue;  // disegnaMOD marks the graph binary again
    ASSERT_TRUE(DisegnaNormXNormY(state, prompter));
    EXPECT_TRUE(drawn.empty());  // no model on the graph
    state.graphs.GraphModelCount[1] = 2;
    ASSERT_TRUE(DisegnaNormXNormY(state, prompter));
    EXPECT_EQ(drawn, std::vector<int>{1});
    EXPECT_EQ(state.graphs.GraphIsXY[1], kTrue);
    EXPECT_EQ(state.graphs.GraphIsTriangular[1], kFalse);
}

TEST_F(BinaryPlotTest, ExampleDataOnLinearAxes) {
    LoadExample();
    ASSERT_EQ(PlotBinary(state, prompter, Binary("SiO2", "MgO")), PlotOutcome::Drawn);
    // Every sample has both values and lies inside: no warning.  BAS-06
    // has the plot flag 0.
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(state.graphs.GraphPointCount[1], state.SampleCount - 1);
    EXPECT_EQ(state.points.PointSampleName(1, 1), state.SampleNames[1]);
    EXPECT_EQ(state.graphs.GraphWindows(1).Caption(),
              "Fig.1: SiO2 vs MgO (Right mouse click for option - Double click to change)");
    KALVORA_EXPECT_CONVERTS(GraphMetafilePath(state, 1));
}

}  // namespace
}  // namespace kalvora::test
