/*
 * Runs the graph drawing object against a recorded metafile and, where needed, a recorded screen,
 * and compares pixel positions, pens, fonts, captions and files with worked figures. A test fills
 * a slot's ranges, fetches the slot's metafile name, calls a creator, draws, and closes with
 * Finegraph. The slot arrays, the window model and the recorders are shared state, so recordings
 * are cleared after creation whenever only the later drawing is to be compared. The slot's
 * GraphMetafileValid entry follows this order: 0 while a graph is open or was cut short, -1 once
 * its own Finegraph has written the file. The later tests break the order on purpose, by leaving
 * out the close, throwing midway or removing the folder.
 */
#include "canvas/graph_slots.h"
#include "canvas/graph_window_model.h"
#include "canvas/kalplot.h"

#include "canvas/canvas_graph_fixture.h"
#include "canvas/canvas_test_util.h"
#include "platform/recording_surface.h"
#include "platform/scripted_prompter.h"
#include "state/app_state.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>

namespace kalvora {
namespace {

using test::LinesStartingWith;

class GraphWindows : public test::CanvasGraphTest {
protected:
    // A linear 500 x 300 graph in slot g whose picture draws through
    // `screen`; both recordings start empty.
    void LinearGraphRecorded(int g, RecordingSurface& screen) {
        // Attached before the graph is made, so creation is recorded on screen too; both
        // recordings are therefore cleared afterwards. Without that the frame's own pens and
        // polylines would stand in front of the records a test compares.
        state.graphs.GraphWindows(g).picture1.AttachRecorder(&screen);
        QString file = GraphMetafileBase(state, g);
        kp.NewRectGraph(file, 500, 300);
        meta.Clear();
        screen.Clear();
    }
};

TEST_F(GraphWindows, FramesByGraphKindOnDiskAndReadBack) {
    struct Case {
        const char* name;
        std::function<void(Kalplot&, QString&)> create;
        // Right and bottom edge of the metafile frame, left and top being 0. The 500 x 300 kinds
        // share one frame because the height follows the aspect, 300 / 500 = 0.6; the square
        // log-log graph keeps the width 16790 and is only taller.
        int right, bottom;
    };
    const std::vector<Case> cases = {
        {"linear 500 x 300", [](Kalplot& k, QString& f) { k.NewRectGraph(f, 500, 300); }, 16790, 10264},
        {"REE, aspect 0.6", [](Kalplot& k, QString& f) { k.REENewSpiderREEGraph(f, 500, 300, "Chondrite"); }, 16790,
         10264},
        {"spider, aspect 0.6", [](Kalplot& k, QString& f) { k.NewSpiderGraph(f, 500, 300, "Primitive mantle", 20); },
         16790, 10264},
        {"log x, linear y", [](Kalplot& k, QString& f) { k.NewLogXNormYGraph(f, 500, 300); }, 16790, 10264},
        {"linear x, log y", [](Kalplot& k, QString& f) { k.NewXnormLogYGraph(f, 500, 300); }, 16790, 10264},
        {"log-log 500", [this](Kalplot& k, QString& f) { k.NewLogLogGraph(f, 2, prompter); }, 16790, 14702},
        {"triangular", [this](Kalplot& k, QString& f) { k.NewTriplot(f, 2, prompter); }, 17345, 15191},
    };
    int g = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each kind gets its own slot, 1 to 7, so no case overwrites the file of another, and one
        // digit is enough for the g10%1.wmf pattern below.
        ++g;
        // Both ranges start at 1, above zero, so the same slot values also suit the kinds with
        // logarithmic axes.
        Slot(g, 1, 100, 1, 1000);
        state.graphs.GraphDiagramName[g] = "none";
        QString file = GraphMetafileBase(state, g);
        c.create(kp, file);
        EXPECT_TRUE(file.endsWith(QStringLiteral("g10%1.wmf").arg(g)));
        EXPECT_EQ(kp.metawidth, c.right);
        EXPECT_EQ(kp.metaheight, c.bottom);
        kp.Finegraph();
        // The mark turns to -1 with the close, and the file is read back only after it; the sizes
        // above are already known while the graph is open.
        EXPECT_EQ(state.graphs.GraphMetafileValid[g], -1);
        const auto emf = test::ReadEmf(GraphMetafilePath(state, g));
        ASSERT_TRUE(emf.wellFormed);
        EXPECT_EQ(emf.frame[0], 0);
        EXPECT_EQ(emf.frame[1], 0);
        // The header on disk must carry the same size that the drawing object reported before the
        // close.
        EXPECT_EQ(emf.frame[2], c.right);
        EXPECT_EQ(emf.frame[3], c.bottom);
        KALVORA_EXPECT_CONVERTS(GraphMetafilePath(state, g));
    }
}

TEST_F(GraphWindows, LinearWindowSizesScalesCaptionsAndFrames) {
    Slot(2, 0, 10, 0, 100);
    // A count left over from an earlier graph, so that the 0 expected after creation proves a
    // reset and not merely an untouched default.
    state.graphs.GraphPointCount[2] = 7;
    QString file = GraphMetafileBase(state, 2);
    kp.NewRectGraph(file, 500, 300);
    const GraphState& gs = state.graphs;
    // The picture is the plot box plus 130 pixels each way: 100 to the left and 30 to the right,
    // 100 below and 30 above. So 500 + 130 = 630 and 300 + 130 = 430.
    EXPECT_EQ(gs.GraphPictureWidth[2], 630);
    EXPECT_EQ(gs.GraphPictureHeight[2], 430);
    EXPECT_DOUBLE_EQ(gs.PlotAspect, 0.6);
    EXPECT_EQ(gs.GraphPointCount[2], 0);
    GraphWindowModel& w = state.graphs.GraphWindows(2);
    EXPECT_EQ(w.picture1.PixelWidth(), 630);
    EXPECT_EQ(w.picture1.PixelHeight(), 430);
    // A top of 430 with a height of -430 makes y grow upwards: a value y lands on pixel 430 - y,
    // so 400 is drawn at pixel 30.
    EXPECT_EQ(w.picture1.ScaleTop(), 430);
    EXPECT_EQ(w.picture1.ScaleWidth(), 630);
    EXPECT_EQ(w.picture1.ScaleHeight(), -430);
    EXPECT_GE(w.InnerWidth(), 630);
    EXPECT_GE(w.InnerHeight(), 430);
    // A window 100 twips narrower would no longer hold the 630 pixels. With the lower bound above,
    // this pins the width to within 100 twips of what the picture needs.
    EXPECT_LT((w.WidthTwips() - 100) / kTwipsPerPixel - GraphWindowModel::kFrameWidthPx, 630)
        << "grown no further than needed";
    EXPECT_TRUE(w.IsShown());
    EXPECT_EQ(w.Caption(), "Fig.2: SiO2 vs MgO (Right mouse click for option - Double click to change)");
    EXPECT_EQ(w.Tag(), "2");
    EXPECT_EQ(kp.LineColor, qRgb(0, 0, 0));
    // White outer box first, then the black frame around the plot box. The data area is x 100..500
    // and y 10..250 (10 + 400 x 0.6), and the frame stands 20 outside it on the left and bottom
    // and 10 on the right. Each pen is deselected before its deletion, since GDI does not delete
    // an object that is still selected.
    const QStringList expected = {"MapMode 1",
                                  "BkMode 1",
                                  "CreatePen style 0 width 1 colour ffffff -> 1",
                                  "Select 1 (was stock-pen)",
                                  "Polyline (1,1) (510,1) (510,369) (1,369) (1,1)",
                                  "Select stock-pen (was 1)",
                                  "Delete 1",
                                  "CreatePen style 0 width 1 colour 000000 -> 1",
                                  "Select 1 (was stock-pen)",
                                  "Polyline (80,1) (510,1) (510,270) (80,270) (80,1)",
                                  "Select stock-pen (was 1)",
                                  "Delete 1"};
    EXPECT_EQ(meta.Lines(), expected);
    kp.Finegraph();
    const auto emf = test::ReadEmf(GraphMetafilePath(state, 2));
    using namespace test;
    // The file holds the twelve recorded calls in the same order, between the header and the end
    // record, so the recording used in the other tests stands for what reaches the disk.
    EXPECT_EQ(emf.Types(),
              (std::vector<uint32_t>{kEmrHeader, kEmrSetMapMode, kEmrSetBkMode, kEmrCreatePen, kEmrSelectObject,
                                     kEmrPolyline, kEmrSelectObject, kEmrDeleteObject, kEmrCreatePen, kEmrSelectObject,
                                     kEmrPolyline, kEmrSelectObject, kEmrDeleteObject, kEmrEof}));
}

TEST_F(GraphWindows, SlotTwelveWritesItsOwnFile) {
    // The slot number is appended to g10 without padding, so slot 12 gives g1012 and cannot
    // collide with slots 1 or 2, whose files are g101 and g102.
    EXPECT_EQ(GraphMetafilePath(state, 12).filename().string(), "g1012.wmf");
    EXPECT_EQ(GraphMetafilePath(state, 12).parent_path(), folder.data());
    Slot(12, 0, 1, 0, 1);
    QString file = GraphMetafileBase(state, 12);
    kp.NewRectGraph(file, 500, 300);
    kp.Finegraph();
    EXPECT_TRUE(std::filesystem::exists(folder.data() / "g1012.wmf"));
    EXPECT_TRUE(test::ReadEmf(folder.data() / "g1012.wmf").wellFormed);
    KALVORA_EXPECT_CONVERTS(folder.data() / "g1012.wmf");
}

TEST_F(GraphWindows, SquareAndTriangularSizeTypesOutsideOneToThreeAreRefused) {
    Slot(1, 1, 10, 1, 10);
    // One value below the valid range goes to the log-log creator and one above it to the
    // triangular creator, so the two refusals are seen at opposite ends.
    for (int tipo : {0, 4}) {
        prompter.ClearRecords();
        QString file = GraphMetafileBase(state, 1);
        if (tipo == 0) kp.NewLogLogGraph(file, 0, prompter);
        else kp.NewTriplot(file, 4, prompter);
        // Stops the test when the count is wrong, because records[0] is read next.
        ASSERT_EQ(prompter.records.size(), 1u);
        EXPECT_EQ(prompter.records[0].text, "An Error Occurred");
        EXPECT_EQ(prompter.records[0].title, "Error");
        EXPECT_TRUE(file.endsWith(".wmf"));
    }
    // A refusal leaves no trace in the slot: no window was made, no metafile is open and no file
    // was written.
    EXPECT_FALSE(state.graphs.HasGraphWindow(1));
    EXPECT_FALSE(kp.MetaOpen());
    EXPECT_FALSE(std::filesystem::exists(GraphMetafilePath(state, 1)));
}

TEST_F(GraphWindows, LogarithmicDecadesAndTheUpperPicture) {
    struct Case {
        const char* name;
        int kind;  // 0 REE, 1 linear x / log y, 2 log-log
        double ymin, ymax;
        // Top is the upper exponent: for 2000, Log10 is 3.30, whole part 3, plus 1 gives 4. The
        // height is minus the number of decades, so the scale grows upwards. With a minimum of 0.5
        // the lin-log axis starts at exponent -1, giving 4 - (-1) = 5 decades, while the REE axis
        // starts one exponent higher, at 0, and has 4.
        double decades, top, height;
    };
    const std::vector<Case> cases = {{"REE 0.5..2000", 0, 0.5, 2000, 4, 4, -4},
                                     {"REE 1..1000: Log10(1000) lies below 3", 0, 1, 1000, 2, 3, -2},
                                     {"lin-log 0.5..2000", 1, 0.5, 2000, 5, 4, -5},
                                     {"log-log 1..1000", 2, 1, 1000, 3, 3, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slot(3, 1, 1000, c.ymin, c.ymax);
        QString file = GraphMetafileBase(state, 3);
        if (c.kind == 0) kp.REENewSpiderREEGraph(file, 500, 300, "Chondrite");
        else if (c.kind == 1) kp.NewXnormLogYGraph(file, 500, 300);
        else kp.NewLogLogGraph(file, 2, prompter);
        kp.Finegraph();
        EXPECT_EQ(state.graphs.GraphYDecades[3], c.decades);
        const PictureBox& p2 = state.graphs.GraphWindows(3).Picture2;
        EXPECT_TRUE(p2.Visible());
        EXPECT_EQ(p2.ScaleTop(), c.top);
        EXPECT_EQ(p2.ScaleHeight(), c.height);
        if (c.kind == 2) {
            EXPECT_EQ(p2.Left(), 100);
            // Top is the upper edge in the container's y-up scale. The picture is 370 + 130 = 500
            // pixels high, so 470 lies 500 - 470 = 30 pixels from its top, as the pixel rectangle
            // below confirms.
            EXPECT_EQ(p2.Top(), 470);
            EXPECT_EQ(p2.PixelWidth(), 370);
            EXPECT_EQ(p2.PixelHeight(), 370);
            EXPECT_EQ(p2.PixelRectInContainer(), QRect(100, 30, 370, 370));
            EXPECT_EQ(state.graphs.GraphXDecades[3], 3);
        }
    }
}

TEST_F(GraphWindows, TernaryTransformWorkedPoints) {
    struct Case {
        // Shares of the top, left and right corner, in that order. Only their proportions count:
        // (2, 3, 5) and (20, 30, 50) give the same point.
        double a, b, c;
        // y is the top share in percent; x is 75.5 times the right share plus half the top share.
        // For (2, 3, 5) that is 75.5 x (0.5 + 0.1) = 45.3 and y 20.
        double x, y;
        int xm, ym;
    };
    const std::vector<Case> cases = {
        {100, 0, 0, 37.75, 100, 272, 20},   {0, 100, 0, 0, 0, 20, 453},         {0, 0, 100, 75.5, 0, 523, 453},
        {1, 1, 1, 37.75, 33.333, 272, 309}, {5, 5, 5, 37.75, 33.333, 272, 309}, {2, 3, 5, 45.3, 20, 322, 366},
        {20, 30, 50, 45.3, 20, 322, 366},   {50, 30, 20, 33.975, 50, 247, 237},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << "," << c.b << "," << c.c);
        const auto p = TernaryTransform(c.a, c.b, c.c);
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->x, c.x, 0.001);
        EXPECT_NEAR(p->y, c.y, 0.001);
        // Rounding is half to even, so an exact 246.5 would go to 246; the last case lies just
        // above the half and must give 247.
        EXPECT_EQ(RoundHalfEven(p->xm), c.xm);
        EXPECT_EQ(RoundHalfEven(p->ym), c.ym);
    }
    // (50, 30, 20): x in the metafile is 246.500164..., just above the half.
    EXPECT_NEAR(TernaryTransform(50, 30, 20)->xm, 246.500164, 1e-6);
    // Shares of a zero sum do not exist, so the transform returns no value and a caller has to
    // test the result before using it.
    EXPECT_FALSE(TernaryTransform(0, 0, 0));
}

TEST_F(GraphWindows, TriangularWindowFrameGridAndLabels) {
    // A triangular graph is placed by its corner shares, so the empty x and y ranges of the slot
    // do not stop it.
    Slot(2, 0, 0, 0, 0);
    state.graphs.GraphDiagramName[2] = "none";
    state.graphs.GraphApexTop[2] = 1;    // SiO2
    state.graphs.GraphApexLeft[2] = 3;   // Al2O3
    state.graphs.GraphApexRight[2] = 2;  // MgO
    state.ElementNames[2] = "MgO(t)";    // six characters
    GraphWindowModel& w = state.graphs.GraphWindows(2);
    RecordingSurface screen;
    w.picture1.AttachRecorder(&screen);
    QString file = GraphMetafileBase(state, 2);
    kp.NewTriplot(file, 2, prompter);
    EXPECT_EQ(state.graphs.PlotWidth, 500);
    // The height of an equilateral triangle of side 500: 500 x 0.866 = 433. Unlike the linear
    // graph, the picture has no margin added.
    EXPECT_EQ(state.graphs.PlotHeight, 433);
    EXPECT_EQ(w.picture1.PixelWidth(), 500);
    EXPECT_EQ(w.picture1.PixelHeight(), 433);
    // The caption names the corners as left, top, right, not in the order in which the slot stores
    // them.
    EXPECT_EQ(w.Caption(), "Fig.2: Al2O3 - SiO2 - MgO(t) (Right mouse click for option - Double click to change)");
    EXPECT_EQ(MetaLines("Polyline"), (QStringList{"Polyline (20,453) (271,20)", "Polyline (20,453) (523,453)",
                                                  "Polyline (523,453) (272,20)"}));
    EXPECT_EQ(w.picture1.DrawWidth, 2);
    // Drops the three sides, so the counts that follow cover the grid alone.
    meta.Clear();
    screen.Clear();
    kp.TAssi(qRgb(0, 0, 128));
    kp.Finegraph();
    const QStringList metaLines = MetaLines("Polyline");
    EXPECT_EQ(metaLines.size(), 27);
    // At half height the triangle spans from a quarter to three quarters of its base of about
    // 503.3: 20 + 125.8 gives 146 and 20 + 377.5 gives 398.
    EXPECT_TRUE(metaLines.contains("Polyline (146,237) (398,237)"));  // constant top share 50
    EXPECT_EQ(MetaLines("TextOut"),
              (QStringList{"TextOut (265,1) \"SiO2\"", "TextOut (15,454) \"Al2O3\"", "TextOut (503,454) \"MgO(t)\""}));
    EXPECT_EQ(LinesStartingWith(screen, "Polyline").size(), 27);
    // Recorded colours are written blue, green, red, so qRgb(0, 0, 128) appears as 800000 and red
    // as 0000ff.
    EXPECT_TRUE(screen.Lines().contains("CreatePen style 2 width 1 colour 800000 -> 1"));  // dotted, dark blue
    // The grid was drawn dotted, so a style of 0 here shows that the setting was put back and
    // later lines on this picture come out solid.
    EXPECT_EQ(w.picture1.DrawStyle, 0);
    EXPECT_FALSE(w.picture1.FontBold);
    EXPECT_TRUE(test::ReadEmf(GraphMetafilePath(state, 2)).wellFormed);
    KALVORA_EXPECT_CONVERTS(GraphMetafilePath(state, 2));
}

TEST_F(GraphWindows, LinesInDataCoordinates) {
    Slot(1, 40, 80, 0, 10);
    state.graphs.GraphLineWidth[1] = 2;
    RecordingSurface screen;
    LinearGraphRecorded(1, screen);
    // The line joins two opposite corners of the ranges 40..80 and 0..10, so its ends in the
    // metafile are the corners of the data area, (100,250) and (500,10).
    kp.Una_Linea(40, 0, 80, 10, qRgb(255, 0, 0));
    EXPECT_EQ(meta.Lines(), (QStringList{"CreatePen style 0 width 2 colour 0000ff -> 1", "Select 1 (was stock-pen)",
                                         "Polyline (100,250) (500,10)", "Select stock-pen (was 1)", "Delete 1"}));
    EXPECT_EQ(kp.LineWidth, 2);
    // On screen (100, 100) and (600, 400) of the y-up scale: pixels (100, 330), (600, 30).
    EXPECT_TRUE(screen.Lines().contains("Polyline (100,330) (600,30)"));
    EXPECT_TRUE(screen.Lines().contains("CreatePen style 0 width 2 colour 0000ff -> 1"));
    kp.Finegraph();

    // Log-log: 2..500 by 20..5000, aspect 1.
    Slot(1, 2, 500, 20, 5000);
    QString file = GraphMetafileBase(state, 1);
    kp.NewLogLogGraph(file, 2, prompter);
    meta.Clear();
    // The x axis covers exponents 0..3 and the y axis 1..4, each over 400 units. x 20 gives 100 +
    // 400 x 1.301 / 3 = 273, and y 200 gives 410 - 400 x (2.301 - 1) / 3 = 237.
    kp.LOG_Linea(20, 200, 200, 2000, kDefaultColour, prompter);
    EXPECT_EQ(MetaLines("Polyline"), QStringList{"Polyline (273,237) (407,103)"});
    meta.Clear();
    prompter.ClearRecords();
    // Each of these two calls has a zero coordinate. It must end in exactly one message, with
    // nothing drawn, not even a pen created.
    kp.LOG_Linea(20, 200, 0, 2000, kDefaultColour, prompter);
    kp.LOGY_Linea(0, 200, 20, 2000, kDefaultColour, prompter);
    EXPECT_TRUE(meta.Lines().isEmpty());
    EXPECT_EQ(prompter.MessageTexts(), (std::vector<QString>{"An Error Occurred", "An Error Occurred"}));
    kp.Finegraph();
}

TEST_F(GraphWindows, LabelsOnBothSurfaces) {
    Slot(1, 0, 10, 0, 100);
    RecordingSurface screen;
    LinearGraphRecorded(1, screen);
    // The middle of both ranges: x 100 + 400 / 2 = 300 and y 250 - 240 / 2 = 130 in the metafile.
    // The size 9 becomes a height of 10, because 9 / 10 rounds to 1 before it is multiplied by 10.
    kp.Testo(5, 50, "DMM", 12, 9);
    EXPECT_TRUE(screen.Lines().contains("TextOut (350,180) \"DMM\""));  // (350, 250) in the y-up scale
    EXPECT_TRUE(screen.Lines().contains("TextColor 0000ff"));           // red on screen
    EXPECT_EQ(meta.Lines(),
              (QStringList{"CreateFont height -10 escapement 0 orientation 0 weight 400 underline 0 face Arial -> 1",
                           "Select 1 (was stock-font)", "TextOut (300,130) \"DMM\"", "Select stock-font (was 1)",
                           "Delete 1"}));  // black: no text colour in the metafile
    meta.Clear();
    // The edge of the size rule: 5 / 10 is exactly a half and goes to 0 under half to even, yet
    // the height expected here is 80 and not 0.
    kp.Testo(5, 50, "big", 0, 5);
    EXPECT_TRUE(meta.Lines().at(0).startsWith("CreateFont height -80 "));
    kp.Finegraph();

    Slot(1, 1, 1000, 0.1, 100);
    QString file = GraphMetafileBase(state, 1);
    kp.NewLogLogGraph(file, 2, prompter);
    meta.Clear();
    // x 10 lies one decade into 0..3, so 100 + 133.3 = 233; y 1 lies one decade into -1..2, so 410
    // - 133.3 = 277.
    kp.Log_Testo(10, 1, "SHO", 0, 6);
    EXPECT_EQ(MetaLines("TextOut"), QStringList{"TextOut (233,277) \"SHO\""});
    EXPECT_TRUE(meta.Lines().at(0).startsWith("CreateFont height -10 "));
    kp.Finegraph();

    Slot(1, 0, 0, 0, 0);
    state.graphs.GraphDiagramName[1] = "AFM-Irvine";
    file = GraphMetafileBase(state, 1);
    kp.NewTriplot(file, 2, prompter);
    meta.Clear();
    // The height is a percentage of the triangle while x stays at 2, outside it. 95 is 5 percent
    // below the top: 20 + 433 x 0.05 = 41.65, drawn at 42.
    for (double y : {100.0, 95.0, 90.0, 85.0}) kp.T_Testo1(y, "key", 0, 10);
    // Full shares of one corner put the text exactly on that corner, here the top and then the
    // right one.
    kp.T_Testo(100, 0, 0, "F", 0, 10);
    kp.T_Testo(0, 0, 100, "M", 0, 10);
    EXPECT_EQ(MetaLines("TextOut"),
              (QStringList{"TextOut (2,20) \"key\"", "TextOut (2,42) \"key\"", "TextOut (2,63) \"key\"",
                           "TextOut (2,85) \"key\"", "TextOut (272,20) \"F\"", "TextOut (523,453) \"M\""}));
    kp.Finegraph();
}

// ---- the faults mended ----

TEST_F(GraphWindows, OpeningASecondMetafileFinishesTheFirst) {
    Slot(1, 0, 1, 0, 1);
    QString file = GraphMetafileBase(state, 1);
    kp.NewRectGraph(file, 500, 300);
    // Gives the unfinished file some content beyond its frame before it is abandoned.
    kp.L_Line(100, 100, 200, 200);
    // The pass never reached Finegraph; the next graph opens its metafile.
    Slot(2, 0, 1, 0, 1);
    QString file2 = GraphMetafileBase(state, 2);
    kp.NewRectGraph(file2, 500, 300);
    const auto first = test::ReadEmf(GraphMetafilePath(state, 1));
    EXPECT_TRUE(first.wellFormed);
    // Whole on disk, but the graph was cut short: not complete for copy and save.
    EXPECT_EQ(state.graphs.GraphMetafileValid[1], 0);
    EXPECT_EQ(state.graphs.GraphMetafileValid[2], 0);  // still being drawn
    kp.Finegraph();
    EXPECT_EQ(state.graphs.GraphMetafileValid[2], -1);
    KALVORA_EXPECT_CONVERTS(GraphMetafilePath(state, 1));
}

TEST_F(GraphWindows, RedrawingASlotLeftOpenKeepsItMarkedIncompleteUntilItsClose) {
    // The first pass of the slot never reached Finegraph; the redraw of the
    // same slot finishes that file and starts its own.
    struct Case {
        const char* name;
        std::function<void(Kalplot&, QString&)> create;
    };
    const std::vector<Case> cases = {
        {"linear", [](Kalplot& k, QString& f) { k.NewRectGraph(f, 500, 300); }},
        {"REE", [](Kalplot& k, QString& f) { k.REENewSpiderREEGraph(f, 500, 300, "Chondrite"); }},
        {"spider", [](Kalplot& k, QString& f) { k.NewSpiderGraph(f, 500, 300, "Primitive mantle", 20); }},
        {"linear x, log y", [](Kalplot& k, QString& f) { k.NewXnormLogYGraph(f, 500, 300); }},
        {"log x, linear y", [](Kalplot& k, QString& f) { k.NewLogXNormYGraph(f, 500, 300); }},
        {"log-log", [this](Kalplot& k, QString& f) { k.NewLogLogGraph(f, 2, prompter); }},
        {"triangular", [this](Kalplot& k, QString& f) { k.NewTriplot(f, 2, prompter); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slot(6, 1, 100, 1, 1000);
        state.graphs.GraphDiagramName[6] = "none";
        // Starting from -1 shows that creation itself clears the mark; from 0 the first
        // expectation would hold without any work being done.
        state.graphs.GraphMetafileValid[6] = -1;  // complete from an earlier pass
        QString file = GraphMetafileBase(state, 6);
        c.create(kp, file);
        EXPECT_EQ(state.graphs.GraphMetafileValid[6], 0) << "first pass";
        kp.L_Line(100, 100, 200, 200);
        file = GraphMetafileBase(state, 6);
        // Creating again closes the open file of this very slot. That close must not leave the
        // slot marked complete, or the unfinished redraw would be offered for copy and save.
        c.create(kp, file);
        EXPECT_TRUE(kp.MetaOpen());
        EXPECT_EQ(state.graphs.GraphMetafileValid[6], 0) << "the redraw is still being drawn";
        kp.L_Line(100, 200, 200, 100);
        // Checked again after a drawing step, since only the close may change the mark.
        EXPECT_EQ(state.graphs.GraphMetafileValid[6], 0);
        kp.Finegraph();
        EXPECT_EQ(state.graphs.GraphMetafileValid[6], -1);
        EXPECT_TRUE(test::ReadEmf(GraphMetafilePath(state, 6)).wellFormed);
    }
}

TEST_F(GraphWindows, APassThatFailsMidwayClosesItsFileAndLeavesItIncomplete) {
    Slot(4, 0, 1, 0, 1);
    try {
        // Declared inside the try block, so unwinding destroys the guard before the handler runs,
        // and the metafile is already closed at the checks after it.
        Kalplot::PassGuard guard(kp);
        QString file = GraphMetafileBase(state, 4);
        kp.NewRectGraph(file, 500, 300);
        kp.L_Line(100, 100, 200, 200);
        throw std::runtime_error("a drawing step failed");
    } catch (const std::runtime_error&) {}
    EXPECT_FALSE(kp.MetaOpen());
    EXPECT_TRUE(test::ReadEmf(GraphMetafilePath(state, 4)).wellFormed);
    EXPECT_EQ(state.graphs.GraphMetafileValid[4], 0);  // half a graph is never complete
    // The next pass of the slot that reaches its Finegraph is.
    {
        // Here Finegraph has closed the graph before the guard leaves its scope; the guard's end
        // must not take the -1 back.
        Kalplot::PassGuard guard(kp);
        QString file = GraphMetafileBase(state, 4);
        kp.NewRectGraph(file, 500, 300);
        kp.Finegraph();
    }
    EXPECT_EQ(state.graphs.GraphMetafileValid[4], -1);
}

TEST_F(GraphWindows, ARedrawLeavesTheSlotsLastCompleteFileOnDiskUntilItsOwnClose) {
    Slot(7, 0, 1, 0, 1);
    QString file = GraphMetafileBase(state, 7);
    kp.NewRectGraph(file, 500, 300);
    kp.Finegraph();
    const auto path = GraphMetafilePath(state, 7);
    const auto before = test::ReadEmf(path);
    ASSERT_TRUE(before.wellFormed);
    file = GraphMetafileBase(state, 7);
    kp.NewRectGraph(file, 400, 400);  // a different aspect, so a different frame
    kp.L_Line(100, 100, 200, 200);
    // Read while the redraw is still open: record count and frame must be those of the first
    // drawing, although a line has already been added to the new one.
    const auto during = test::ReadEmf(path);
    EXPECT_TRUE(during.wellFormed) << "the file is never half-written on disk";
    EXPECT_EQ(during.records.size(), before.records.size());
    EXPECT_EQ(during.frame[3], before.frame[3]);
    kp.Finegraph();
    const auto after = test::ReadEmf(path);
    EXPECT_TRUE(after.wellFormed);
    // The bottom edge follows the aspect, 0.6 before and 400 / 400 = 1 now, so it tells the two
    // drawings apart. The right edge would not, as it does not depend on the aspect.
    EXPECT_NE(after.frame[3], before.frame[3]);
    EXPECT_EQ(state.graphs.GraphMetafileValid[7], -1);
}

TEST_F(GraphWindows, AMetafileThatCannotBeCreatedMarksTheSlotInvalid) {
    Slot(5, 0, 1, 0, 1);
    QString file = GraphMetafileBase(state, 5);
    kp.NewRectGraph(file, 500, 300);
    kp.Finegraph();
    // The slot must be complete first, otherwise the 0 expected after the failed creation would
    // prove nothing.
    ASSERT_EQ(state.graphs.GraphMetafileValid[5], -1);
    // The data folder goes away: the next drawing of the slot cannot write.
    std::filesystem::remove_all(folder.data());
    file = GraphMetafileBase(state, 5);
    kp.NewRectGraph(file, 400, 300);
    EXPECT_FALSE(kp.MetaOpen());
    EXPECT_EQ(state.graphs.GraphMetafileValid[5], 0);
    EXPECT_TRUE(state.graphs.GraphWindows(5).IsShown());  // the screen graph goes on
    // Closing with no metafile open must not mark the slot complete, for there is no file behind
    // it.
    kp.Finegraph();
    EXPECT_EQ(state.graphs.GraphMetafileValid[5], 0);
}

// The screen position of the one text drawn on `screen`, in its pixels.
QPoint OnlyTextAt(const RecordingSurface& screen) {
    const QStringList texts = LinesStartingWith(screen, "TextOut (");
    // Unless there is exactly one text, a point far off the picture is returned, so the caller's
    // position checks fail instead of reading a missing entry.
    if (texts.size() != 1) return QPoint(-1000, -1000);
    // "TextOut (" is nine characters long, and the first closing bracket ends the position, so
    // brackets inside the label do no harm. "TextOut (350,180)" gives "350,180".
    const QStringList xy = texts[0].mid(9, texts[0].indexOf(')') - 9).split(',');
    return QPoint(xy[0].toInt(), xy[1].toInt());
}

TEST_F(GraphWindows, SemiLogarithmicLabelsPlaceTheLogarithmOnOneAxisOnly) {
    struct Case {
        const char* name;
        bool logX;
        double x, y, size;
        QString metaText;  // position in the metafile
        // The quotient is rounded half to even before it is multiplied: 15 / 10 = 1.5 goes to 2
        // and gives 20, while 25 / 10 = 2.5 also goes to 2 and gives 20.
        int fontHeight;    // 10 x (size / 10), rounded
        QPoint screen;     // on Picture2, 500 by 300 pixels
    };
    // log x from 1 to 1000 (decades 0..3), linear y 0..10: x 10 lies a third
    // across (Log10(1000) is just below 3), y 5 halfway up.  Linear x 0..10,
    // log y 1..1000: the mirror image.
    const std::vector<Case> cases = {
        {"log x at (10, 5), size 10", true, 10, 5, 10, "TextOut (233,130) \"DMM\"", -10, QPoint(167, 150)},
        {"log x at (100, 2), size 15", true, 100, 2, 15, "TextOut (367,202) \"DMM\"", -20, QPoint(333, 240)},
        {"log y at (5, 10), size 10", false, 5, 10, 10, "TextOut (300,170) \"DMM\"", -10, QPoint(250, 200)},
        {"log y at (2, 100), size 25", false, 2, 100, 25, "TextOut (180,90) \"DMM\"", -20, QPoint(100, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.logX) Slot(1, 1, 1000, 0, 10);
        else Slot(1, 0, 10, 1, 1000);
        QString file = GraphMetafileBase(state, 1);
        if (c.logX) kp.NewLogXNormYGraph(file, 500, 300);
        else kp.NewXnormLogYGraph(file, 500, 300);
        RecordingSurface screen;
        PictureBox& p2 = state.graphs.GraphWindows(1).Picture2;
        // On graphs with a logarithmic axis the labels go to Picture2, which exists only once the
        // window is made, so the recorder is attached after creation.
        p2.AttachRecorder(&screen);
        // Set to the opposite of what a label might leave behind, so that the check below can
        // notice a setting that was not restored.
        p2.FontBold = true;
        meta.Clear();
        if (c.logX) kp.LogX_Testo(c.x, c.y, "DMM", 12, c.size);
        else kp.LogY_Testo(c.x, c.y, "DMM", 12, c.size);
        EXPECT_EQ(MetaLines("TextOut"), QStringList{c.metaText});
        ASSERT_FALSE(meta.Lines().isEmpty());
        EXPECT_TRUE(meta.Lines().at(0).startsWith(QStringLiteral("CreateFont height %1 ").arg(c.fontHeight)))
            << meta.Lines().at(0).toStdString();
        EXPECT_FALSE(MetaLines("TextColor").size());               // black in the metafile
        EXPECT_TRUE(screen.Lines().contains("TextColor 0000ff"));  // red on screen
        EXPECT_TRUE(p2.FontBold) << "the bold setting is left as it was";
        EXPECT_EQ(p2.FontSize, c.size);
        const QPoint at = OnlyTextAt(screen);
        // One pixel of tolerance, since the expected screen points are thirds and tenths of the
        // picture rounded by hand.
        EXPECT_LE(std::abs(at.x() - c.screen.x()), 1) << at.x();
        EXPECT_LE(std::abs(at.y() - c.screen.y()), 1) << at.y();
        // The recorder lives for one pass of the loop, but the window stays in the state; left
        // attached, it would draw into a destroyed object.
        p2.AttachRecorder(nullptr);
        kp.Finegraph();
    }
}

// A polyline through the points of a file, drawn in the metafile at ten
// times the plot-box scale, on screen in picture1's scale.
TEST_F(GraphWindows, PolylineFromAFileInTenTimesTheMetafileScale) {
    Slot(1, 0, 10, 0, 100);
    RecordingSurface screen;
    LinearGraphRecorded(1, screen);
    const auto points = folder.path() / "line.txt";
    // One "x,y" pair to a line. The last point turns back to the left, so the points must be
    // joined in file order and not sorted by x.
    test::WriteFileBytes(points, "0,0\r\n5,50\r\n10,100\r\n2.5,12.5\r\n");
    // An explicit colour comes with pen width 0 and the default colour with width 1. The metafile
    // gets one polyline through all four points, while the screen gets a segment for each pair of
    // neighbours.
    EXPECT_TRUE(kp.Spezzata(QString::fromStdString(points.string()), qRgb(255, 0, 0)));
    // x 1000 + 4000 x / 10, y (4000 0.6 + 100) - 4000 0.6 y / 100.
    EXPECT_EQ(meta.Lines(), (QStringList{"CreatePen style 0 width 0 colour 0000ff -> 1", "Select 1 (was stock-pen)",
                                         "Polyline (1000,2500) (3000,1300) (5000,100) (2000,2200)",
                                         "Select stock-pen (was 1)", "Delete 1"}));
    // On screen three segments; (0, 0) is the plot box's bottom-left corner
    // (100, 100), 330 pixels above the bottom of the 430-pixel picture.
    EXPECT_EQ(LinesStartingWith(screen, "Polyline").size(), 3);
    EXPECT_TRUE(screen.Lines().contains("Polyline (100,330) (350,180)")) << screen.Lines().join("\n").toStdString();
    meta.Clear();
    EXPECT_TRUE(kp.Spezzata(QString::fromStdString(points.string()), kDefaultColour));
    EXPECT_EQ(meta.Lines().at(0), "CreatePen style 0 width 1 colour 000000 -> 1");  // the default pen
    // A file that is not there is reported through the return value.
    EXPECT_FALSE(kp.Spezzata(QString::fromStdString((folder.path() / "missing.txt").string()), kDefaultColour));
    kp.Finegraph();
}

// Lines and labels each keep their own grouping of the plot-box sums: at
// these values the groupings fall on either side of a half (x 6.15 of 0..24
// is 202.5 as a line end, 12.45 is 307.49999999999994 as a label; y 4.15 of
// 0..8 is 125.49999999999999 on a linear graph's line, 125.5 on a log-x
// graph's line and as a label).
TEST_F(GraphWindows, LinesAndLabelsRoundTheirOwnGroupingAtAHalf) {
    struct Case {
        const char* name;
        bool logX, logY;
        std::function<void(Kalplot&)> draw;
        // Halves go to the even side: 202.5 gives 202, 125.5 gives 126, and anything below 125.5
        // gives 125. Regrouping a sum for tidiness can therefore move a line or label by one unit.
        QString expected;
    };
    const std::vector<Case> cases = {
        {"linear line", false, false, [](Kalplot& k) { k.Una_Linea(6.15, 4.15, 6.15, 4.15, kDefaultColour); },
         "Polyline (202,125) (202,125)"},
        {"log-x line, linear y", true, false,
         [this](Kalplot& k) { k.LOGX_Linea(10, 4.15, 10, 4.15, kDefaultColour, prompter); },
         "Polyline (233,126) (233,126)"},
        {"log-y line, linear x", false, true,
         [this](Kalplot& k) { k.LOGY_Linea(6.15, 10, 6.15, 10, kDefaultColour, prompter); },
         "Polyline (202,170) (202,170)"},
        {"linear label", false, false, [](Kalplot& k) { k.Testo(12.45, 4.15, "T", 0, 9); }, "TextOut (307,126) \"T\""},
        {"log-y label, linear x", false, true, [](Kalplot& k) { k.LogY_Testo(12.45, 10, "T", 0, 10); },
         "TextOut (307,170) \"T\""},
        {"log-x label, linear y", true, false, [](Kalplot& k) { k.LogX_Testo(10, 4.15, "T", 0, 10); },
         "TextOut (233,126) \"T\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A logarithmic axis runs from 1 to 1000; a linear one has 0..24 for x and 0..8 for y, the
        // ranges for which the half values were worked out.
        Slot(1, c.logX ? 1 : 0, c.logX ? 1000 : 24, c.logY ? 1 : 0, c.logY ? 1000 : 8);
        QString file = GraphMetafileBase(state, 1);
        if (c.logX) kp.NewLogXNormYGraph(file, 500, 300);
        else if (c.logY) kp.NewXnormLogYGraph(file, 500, 300);
        else kp.NewRectGraph(file, 500, 300);
        meta.Clear();
        c.draw(kp);
        // The word before the first blank, Polyline or TextOut, selects the records to compare, so
        // pen and font records are left out.
        const QStringList drawn = MetaLines(c.expected.left(c.expected.indexOf(' ')));
        EXPECT_EQ(drawn, QStringList{c.expected});
        kp.Finegraph();
    }
}

TEST_F(GraphWindows, EmptyRangesAndZeroSumsDrawNothing) {
    Slot(1, 5, 5, 0, 10);  // empty x range
    RecordingSurface screen;
    LinearGraphRecorded(1, screen);
    kp.Una_Linea(1, 1, 2, 2, kDefaultColour);
    kp.Testo(1, 1, "x", 0, 9);
    // Moves the empty range to 10, where it has a logarithm: both limits have the exponent 1, so
    // the axis spans no decades.
    state.graphs.GraphXMin[1] = 10;
    state.graphs.GraphXMax[1] = 10;
    kp.Log_Testo(1, 1, "x", 0, 9);
    // Only the first end has a zero sum; the second is a valid point, and the whole line must
    // still be dropped.
    kp.T_line(0, 0, 0, 1, 1, 1, kDefaultColour);
    kp.T_Testo(0, 0, 0, "x", 0, 10);
    EXPECT_TRUE(meta.Lines().isEmpty());
    EXPECT_TRUE(screen.Lines().isEmpty());
    kp.Finegraph();
}

}  // namespace
}  // namespace kalvora
