// The model curves of a binary graph: the plot box by axis mode, the cut of
// a segment at the box, which steps and segments a curve draws, and the
// drawing of the curve files of a graph (each with its own rows; a file that
// cannot be read skipped with one message).

#include "modelwindows/model_curves.h"

#include "plots/binary_drivers.h"
#include "canvas/canvas_graph_fixture.h"
#include "platform/recording_surface.h"
#include "plots/plots_fixture.h"
#include "state/app_state.h"
#include "state/models_state.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace kalvora {
namespace {

using test::PlotsTest;

GraphState Graph(const char* mode, double xmin, double xmax, double ymin, double ymax) {
    GraphState gs;
    gs.GraphAxisMode[1] = QString::fromLatin1(mode);
    gs.GraphXMin[1] = xmin;
    gs.GraphXMax[1] = xmax;
    gs.GraphYMin[1] = ymin;
    gs.GraphYMax[1] = ymax;
    return gs;
}

TEST(ModelCurveBoxTest, LinearSidesSpanTheAxesLogSidesTheirWholeDecades) {
    const GraphState lin = Graph("normx-normy", 0, 10, 0, 10);
    const ModelBox a = *ModelCurveBox(lin, 1);
    EXPECT_EQ(a.xl, 0);
    EXPECT_EQ(a.xu, 10);
    const GraphState log = Graph("logx-logy", 1, 150, 1, 80);
    const ModelBox b = *ModelCurveBox(log, 1);
    EXPECT_DOUBLE_EQ(b.xl, 1);
    EXPECT_DOUBLE_EQ(b.xu, 1000);
    EXPECT_DOUBLE_EQ(b.yl, 1);
    EXPECT_DOUBLE_EQ(b.yu, 100);
    EXPECT_FALSE(ModelCurveBox(Graph("triangular", 0, 1, 0, 1), 1));

    const GraphState logx = Graph("logx-normy", 0.5, 150, 0, 10);
    struct Case {
        double x;
        bool in;
    };
    // A value of 0 or less lies outside a decade side, even where the
    // decades reach below 1 (its logarithm would have been taken as 0).
    for (const Case& c : {Case{500, true}, Case{0.2, true}, Case{1500, false}, Case{0.05, false}, Case{1000, true},
                          Case{0, false}, Case{-3, false}})
        EXPECT_EQ(InModelBox(logx, 1, c.x, 5), c.in) << c.x;
    EXPECT_FALSE(InModelBox(Graph("normx-logy", 0, 10, 0.5, 80), 1, 5, 0));
    EXPECT_TRUE(InModelBox(Graph("normx-logy", 0, 10, 0.5, 80), 1, 0, 5));  // the linear side takes 0
    // On a linear side the bounds themselves are inside.
    EXPECT_TRUE(InModelBox(lin, 1, 10, 0));
    EXPECT_FALSE(InModelBox(lin, 1, 10.000001, 5));
}

TEST(ModelCurveCutTest, TheFarEndIsCutOnXThenOnYLinearInDataUnits) {
    struct Case {
        ModelBox box;
        double x1, y1, x2, y2;
        double ex, ey;
    };
    const ModelBox lin{0, 10, 0, 10};
    const Case cases[] = {
        {lin, 5, 5, 15, 8, 10, 6.5},
        {lin, 8, 8, 14, 16, 9.5, 10},                             // a corner: X first, then Y
        {lin, 5, 5, -5, 0, 0, 2.5},                               // below on X
        {lin, 5, 5, 5, -5, 5, 0},                                 // below on Y
        {lin, 2, 2, 3, 3, 3, 3},                                  // inside: unchanged
        {{1, 1000, 1, 100}, 100, 10, 5000, 50, 1000, 17.346939},  // not 25.79 as log space would give
    };
    for (const Case& c : cases) {
        const std::optional<CutEnd> e = CutToBox(c.x1, c.y1, c.x2, c.y2, c.box);
        ASSERT_TRUE(e);
        EXPECT_NEAR(e->x, c.ex, 1e-6) << c.x2 << "," << c.y2;
        EXPECT_NEAR(e->y, c.ey, 1e-6) << c.x2 << "," << c.y2;
    }
    // A first step of 0 on a decade side with a second of the same value
    // would divide by zero.
    EXPECT_FALSE(CutToBox(0, 5, 0, 500, {1, 10, 1, 100}));
}

TEST(ModelCurvePlanTest, ALinearCurveResumesInsideALogCurveStopsAtTheFirstStepOutside) {
    const std::vector<std::pair<double, double>> steps = {{2, 2}, {12, 4}, {14, 6}, {8, 8}, {6, 9}};
    const CurvePlan lin = PlanModelCurve(Graph("normx-normy", 0, 10, 0, 10), 1, steps);
    EXPECT_EQ(lin.points, (std::vector<int>{1, 4, 5}));
    ASSERT_EQ(lin.segments.size(), 2u);
    EXPECT_DOUBLE_EQ(lin.segments[0].x2, 10);
    EXPECT_DOUBLE_EQ(lin.segments[0].y2, 3.6);
    EXPECT_DOUBLE_EQ(lin.segments[1].x1, 8);
    EXPECT_DOUBLE_EQ(lin.segments[1].x2, 6);
    EXPECT_DOUBLE_EQ(lin.segments[1].y2, 9);

    const CurvePlan log = PlanModelCurve(Graph("logx-logy", 1, 9, 1, 9), 1, steps);
    EXPECT_EQ(log.points, (std::vector<int>{1, 4, 5}));
    ASSERT_EQ(log.segments.size(), 1u);
    EXPECT_DOUBLE_EQ(log.segments[0].x2, 10);
    EXPECT_DOUBLE_EQ(log.segments[0].y2, 3.6);

    // One step: a point and no segment; another axis mode: nothing.
    const CurvePlan one = PlanModelCurve(Graph("normx-normy", 0, 10, 0, 10), 1, {{1, 1}});
    EXPECT_EQ(one.points.size(), 1u);
    EXPECT_TRUE(one.segments.empty());
    EXPECT_TRUE(PlanModelCurve(Graph("none", 0, 10, 0, 10), 1, steps).points.empty());
}

TEST(ModelCurveFileTest, TheHeadReadsWithBlanksOrCommas) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kalvora_curve_head";
    std::filesystem::create_directories(dir);
    const std::string body = "Rb\r\nSr\r\n 1 \r\n 2 \r\n 3 \r\n 4 \r\n";
    struct Case {
        const char* head;
    };
    for (const char* head : {" 2             2             1             8388608       3             4"
                             "             8388608       1\r\n",
                             "2,2,1,8388608,3,4,8388608,1,\r\n", " 2 , 2 ,1,8388608, 3 ,4,8388608,1\r\n"}) {
        const std::filesystem::path p = dir / "c.txt";
        std::ofstream(p, std::ios::binary) << head << body;
        const std::optional<ModelCurve> c = ReadModelCurve(p);
        ASSERT_TRUE(c) << head;
        EXPECT_EQ(c->rows, 2);
        EXPECT_EQ(c->steps, 2);
        EXPECT_EQ(c->style[1], 8388608);
        EXPECT_EQ(c->style[3], 4);
        EXPECT_EQ(c->values[3], 4);
    }
    std::filesystem::remove_all(dir);
}

// A linear graph of two plain columns, and curve files written as the
// models write them.
class ModelCurveDrawingTest : public PlotsTest {
protected:
    void SetUp() override {
        PlotsTest::SetUp();
        InstallModelCurves(state, curves);
        Load({"x", "y"}, {{1, 1}, {9, 9}, {5, 5}});
        ASSERT_EQ(PlotBinary(state, prompter, Binary("x", "y")), PlotOutcome::Drawn);
        g = state.graphs.CurrentGraph;
        GraphState& gs = state.graphs;
        gs.GraphXMin[g] = 0;
        gs.GraphXMax[g] = 10;
        gs.GraphYMin[g] = 0;
        gs.GraphYMax[g] = 10;
        prompter.records.clear();
    }
    // The curve file of model k: rows named r1.., steps given row by row.
    void Curve(int k, int rows, const std::vector<std::vector<double>>& steps, int stepCount = -1) {
        std::ofstream out(ModelCurveFileName(state.DataFolder(), g, k), std::ios::binary);
        out << " " << rows << "  " << (stepCount < 0 ? steps.size() : static_cast<size_t>(stepCount))
            << "  1  8388608  1  2  8388608  1\r\n";
        for (int i = 1; i <= rows; ++i) out << "r" << i << "\r\n";
        for (const auto& s : steps)
            for (double v : s) out << " " << v << " \r\n";
    }
    // A curve of two steps (2,2) and (3,3) with these six style numbers.
    void CurveWithStyle(int k, const char* style) {
        std::ofstream out(ModelCurveFileName(state.DataFolder(), g, k), std::ios::binary);
        out << " 2  2  " << style << "\r\nr1\r\nr2\r\n 2 \r\n 2 \r\n 3 \r\n 3 \r\n";
    }
    QStringList ModelPointNames() const {
        QStringList out;
        for (int i = 1; i <= state.graphs.GraphPointCount[g]; ++i)
            if (state.points.PointSampleName(i, g).startsWith("MODEL:")) out << state.points.PointSampleName(i, g);
        return out;
    }
    int SamplePoints() const {
        int n = 0;
        for (int i = 1; i <= state.graphs.GraphPointCount[g]; ++i)
            n += state.points.PointSampleName(i, g).startsWith("S") ? 1 : 0;
        return n;
    }
    int g = 0;
    QObject curves;  // what the drawing is connected with
};

TEST_F(ModelCurveDrawingTest, EachCurveIsDrawnWithItsOwnRowsAndNamedByItsNumber) {
    GraphState& gs = state.graphs;
    // Model 1 (an FC curve) plots rows 1 and 2; model 2 (a curve on derived
    // rows) rows 3 and 4, the graph's rows after its run.
    Curve(1, 2, {{2, 2}, {3, 3}});
    Curve(2, 4, {{0, 0, 4, 4}, {0, 0, 5, 5}, {0, 0, 6, 6}});
    gs.ModelXRow[1][g] = 1;
    gs.ModelYRow[1][g] = 2;
    gs.ModelXRow[2][g] = 3;
    gs.ModelYRow[2][g] = 4;
    gs.GraphModelXRow[g] = 3;
    gs.GraphModelYRow[g] = 4;
    gs.GraphModelCount[g] = 2;
    ASSERT_TRUE(DrawBinaryGraph(state, prompter));
    EXPECT_EQ(ModelPointNames(), (QStringList{"MODEL:  1", "MODEL:  1", "MODEL:  2", "MODEL:  2", "MODEL:  2"}));
    EXPECT_TRUE(Messages().empty());
    // Model points come first, then the samples.
    EXPECT_EQ(state.points.PointSampleName(1, g), QStringLiteral("MODEL:  1"));
    EXPECT_EQ(SamplePoints(), 3);
    // Steps 1.. of the last file drawn stay in the model tables.
    EXPECT_EQ(state.operations.models.ModelResults(3, 4), 6);
    EXPECT_EQ(state.operations.models.ModelElementNames[4], QStringLiteral("r4"));
}

TEST_F(ModelCurveDrawingTest, AFileThatCannotBeReadIsNamedOnceAndTheRestIsDrawn) {
    GraphState& gs = state.graphs;
    gs.GraphModelXRow[g] = 1;
    gs.GraphModelYRow[g] = 2;
    struct Case {
        const char* what;
        std::function<void()> write;  // model 1's file
        int model1Points;
    };
    const Case cases[] = {
        {"missing", [&] { std::filesystem::remove(ModelCurveFileName(state.DataFolder(), g, 1)); }, 0},
        {"21 rows", [&] { Curve(1, 21, {std::vector<double>(21, 1.0)}); }, 0},
        {"too short",
         [&] {
             Curve(1, 2, {{1, 1}}, 3);
         },
         0},
        {"a line colour beyond the RGB numbers", [&] { CurveWithStyle(1, "1  1E+300  1  2  8388608  1"); }, 0},
        {"a negative symbol colour", [&] { CurveWithStyle(1, "1  8388608  1  2  -1  1"); }, 0},
        {"a symbol size beyond 16 bits", [&] { CurveWithStyle(1, "1  8388608  1  40000  8388608  1"); }, 0},
        {"a line width of 1e300", [&] { CurveWithStyle(1, "1E+300  8388608  1  2  8388608  1"); }, 0},
        {"more steps than the tables hold: the first 5000 taken",
         [&] {
             std::vector<std::vector<double>> steps(5001, {20, 20});  // outside the box
             steps[4999] = {7, 20};
             steps[5000] = {8, 20};
             Curve(1, 2, steps, 5001);
         },
         0},
    };
    for (const Case& c : cases) {
        prompter.records.clear();
        c.write();
        Curve(2, 2, {{4, 4}});
        gs.GraphModelCount[g] = 2;
        ASSERT_TRUE(DrawBinaryGraph(state, prompter)) << c.what;
        const auto names = ModelPointNames();
        EXPECT_EQ(names.count("MODEL:  1"), c.model1Points) << c.what;
        EXPECT_EQ(names.count("MODEL:  2"), 1) << c.what;
        EXPECT_EQ(SamplePoints(), 3) << c.what;
        EXPECT_EQ(state.graphs.GraphMetafileValid[g], kTrue) << c.what;
        const auto msgs = Messages();
        if (QString::fromLatin1(c.what).startsWith("more")) {
            EXPECT_EQ(state.operations.models.ModelResults(5000, 1), 7);
            EXPECT_TRUE(msgs.empty());
        } else {
            ASSERT_EQ(msgs.size(), 1u) << c.what;
            EXPECT_TRUE(msgs[0].first.startsWith("An Error Occurred: the model curve file")) << c.what;
            EXPECT_TRUE(msgs[0].first.contains(
                QString::fromStdString(ModelCurveFileName(state.DataFolder(), g, 1).filename().string())))
                << c.what;
            EXPECT_EQ(msgs[0].second, QStringLiteral("Error"));
        }
    }
}

TEST_F(ModelCurveDrawingTest, TheCurveIsDrawnInItsOwnColoursOnScreenAndInTheMetafile) {
    GraphState& gs = state.graphs;
    gs.GraphModelXRow[g] = 1;
    gs.GraphModelYRow[g] = 2;
    gs.GraphModelCount[g] = 1;
    // A colour number holds red in its lowest byte: line colour 255 is red,
    // symbol colour 16711680 blue (filled squares).
    CurveWithStyle(1, "1  255  1  2  16711680  1");
    RecordingSurface meta, screen;
    kp.SetMetafileRecorder(&meta);
    gs.GraphWindows(g).picture1.AttachRecorder(&screen);
    ASSERT_TRUE(DrawBinaryGraph(state, prompter));
    kp.SetMetafileRecorder(nullptr);
    gs.GraphWindows(g).picture1.AttachRecorder(nullptr);
    EXPECT_TRUE(Messages().empty());
    ASSERT_EQ(ModelPointNames().size(), 2);
    // The recordings show a colour as 0xBBGGRR: red is 0000ff, blue ff0000.
    for (const RecordingSurface* r : {&meta, &screen}) {
        const char* where = r == &meta ? "metafile" : "screen";
        const QStringList redPens = test::LinesStartingWith(*r, "CreatePen").filter("colour 0000ff");
        const QStringList bluePens = test::LinesStartingWith(*r, "CreatePen").filter("colour ff0000");
        const QStringList blueFills = test::LinesStartingWith(*r, "CreateBrush solid colour ff0000");
        EXPECT_FALSE(redPens.isEmpty()) << where;                          // the segment
        EXPECT_FALSE(bluePens.isEmpty() && blueFills.isEmpty()) << where;  // the two squares
        EXPECT_TRUE(test::LinesStartingWith(*r, "CreateBrush solid colour 0000ff").isEmpty()) << where;
    }
}

TEST_F(ModelCurveDrawingTest, ACurveOfZerosOnALogGraphDrawsNothingAndSaysAtMostOnce) {
    ASSERT_EQ(PlotBinary(state, prompter, Binary("x", "y", "LOG", "LOG")), PlotOutcome::Drawn);
    g = state.graphs.CurrentGraph;
    GraphState& gs = state.graphs;
    ASSERT_EQ(gs.GraphAxisMode[g], "logx-logy");
    // A parent left at "select": every X of the curve is 0, over 20 steps.
    std::vector<std::vector<double>> steps;
    for (int i = 1; i <= 20; ++i) steps.push_back({0, double(i)});
    Curve(1, 2, steps);
    gs.GraphModelXRow[g] = 1;
    gs.GraphModelYRow[g] = 2;
    ASSERT_TRUE(DrawBinaryGraph(state, prompter));
    const int samples = SamplePoints();
    gs.GraphModelCount[g] = 1;
    for (int drawing = 0; drawing < 2; ++drawing) {
        prompter.records.clear();
        ASSERT_TRUE(DrawBinaryGraph(state, prompter));
        EXPECT_TRUE(ModelPointNames().isEmpty());
        EXPECT_LE(Messages().size(), 1u);
        EXPECT_EQ(SamplePoints(), samples);
    }
}

TEST_F(ModelCurveDrawingTest, ModelThreeOfGraphFiveComesFromItsOwnFile) {
    EXPECT_EQ(ModelCurveFileName(state.DataFolder(), 5, 3).filename(), "5modello3.txt");
    GraphState& gs = state.graphs;
    Curve(3, 2, {{1, 2}, {20, 2}});  // the second step outside: a point and a cut segment
    gs.GraphModelCount[g] = 3;
    gs.ModelXRow[3][g] = 1;
    gs.ModelYRow[3][g] = 2;
    gs.ModelXRow[1][g] = gs.ModelXRow[2][g] = 1;
    gs.ModelYRow[1][g] = gs.ModelYRow[2][g] = 2;
    Curve(1, 2, {{1, 1}});
    Curve(2, 2, {{1, 1}});
    ASSERT_TRUE(DrawBinaryGraph(state, prompter));
    EXPECT_EQ(ModelPointNames().count("MODEL:  3"), 1);
    // The curve of a graph is under its samples, its flags a plain X-Y graph.
    EXPECT_EQ(gs.GraphIsXY[g], kTrue);
    EXPECT_EQ(gs.GraphIsREE[g], kFalse);
}

}  // namespace
}  // namespace kalvora

namespace kalvora {
namespace {

TEST_F(ModelCurveDrawingTest, TheOlderFormsReadTheFileWithoutGraphNumberAndNameNoModel) {
    GraphState& gs = state.graphs;
    gs.GraphModelCount[g] = 1;
    gs.GraphModelXRow[g] = 1;
    gs.GraphModelYRow[g] = 2;
    {
        std::ofstream out(state.DataFolder() / "modello1.txt", std::ios::binary);
        out << " 2  3  1  255  1  2  255  1\r\nx\r\ny\r\n 1 \r\n 1 \r\n 2 \r\n 2 \r\n 20 \r\n 20 \r\n";
    }
    state.operations.models.ModelStepCount = 3;
    QString file = GraphMetafileBase(state, g);
    kp.NewRectGraph(file, gs.GraphPlotWidth[g], gs.GraphPlotHeight[g]);
    const int before = gs.GraphPointCount[g];
    RidisegnaMod(state, prompter);
    kp.Finegraph();
    // Step 0 and the first step of the one segment whose first step is
    // inside, both named "MODEL: " alone; the steps read into 0..2.
    EXPECT_EQ(gs.GraphPointCount[g] - before, 2);
    EXPECT_EQ(state.points.PointSampleName(before + 1, g), QStringLiteral("MODEL: "));
    EXPECT_EQ(state.operations.models.ModelResults(2, 1), 20);
    EXPECT_EQ(state.operations.models.ModelElementCount, 2);
    EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace kalvora
