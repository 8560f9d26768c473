/*
 * Checks what opening and drawing on a graph window of each kind leaves behind: the caption, the
 * frame pens in the metafile, the scale of the upper picture, the stored sizes, and the line
 * segments on both metafile and screen. Each test walks a table of cases: it fills a slot with
 * axis limits, opens the graph through the shared plot object, sometimes draws a line, closes it
 * with Finegraph and compares. The slot arrays, the plot object and the recorders live on from one
 * case to the next. So every pass sets again the values it depends on, and clears a recorder just
 * before the action whose output it reads.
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

#include <functional>

namespace kalvora {
namespace {

// Appended to every expected caption, so the table below holds only the part that differs between
// kinds.
const QString kEnding = QStringLiteral(" (Right mouse click for option - Double click to change)");

using test::LinesStartingWith;

// Opening and drawing are chosen by one flag, so a single case table can cover both
// half-logarithmic kinds with the same test body.
class GraphWindowKinds : public test::CanvasGraphTest {
protected:
    // Slot 1 as a 500 x 300 graph with one logarithmic axis: log x (x 1..1000, y 0..10) or log y (x 0..10,
    // y 1..1000).
    void OpenOneLogAxisGraph(bool logX) {
        QString file = File(1);
        if (logX) {
            // The limits go in as x minimum, x maximum, y minimum, y maximum, and must be in the
            // slot before the window is opened. The logarithmic axis spans exactly three decades,
            // so each decade is a third of the plot, which the expected pixels in the line test
            // rely on.
            Slot(1, 1, 1000, 0, 10);
            kp.NewLogXNormYGraph(file, 500, 300);
        } else {
            Slot(1, 0, 10, 1, 1000);
            kp.NewXnormLogYGraph(file, 500, 300);
        }
    }
    // A line on the graph OpenOneLogAxisGraph opened.
    void OneLogAxisLine(bool logX, double x1, double y1, double x2, double y2, Colour col) {
        if (logX) kp.LOGX_Linea(x1, y1, x2, y2, col, prompter);
        else kp.LOGY_Linea(x1, y1, x2, y2, col, prompter);
    }
};

using Create = std::function<void(Kalplot&, QString&)>;

// The linear caption names the x column first, while the captions with a logarithmic axis name the
// y column first. SiO2 on x and MgO on y thus give "SiO2 vs MgO" on linear axes but "MgO vs
// Log(SiO2)" with a logarithmic x.
TEST_F(GraphWindowKinds, CaptionOfEveryKind) {
    struct Case {
        const char* name;
        int slot;
        std::function<void(GraphState&, int)> prepare;  // apexes of triangular graphs
        Create create;
        QString caption;
    };
    // An apex given as a number is a column, and the caption shows that column's name. The caption
    // order is left, top, right, so 3, 1, 2 reads "Al2O3 - SiO2 - MgO".
    auto plainApexes = [](GraphState& gs, int g) {
        gs.GraphApexTop[g] = 1;    // SiO2
        gs.GraphApexLeft[g] = 3;   // Al2O3
        gs.GraphApexRight[g] = 2;  // MgO
    };
    // An apex can also hold a text, which appears in the caption as it stands.
    auto afmApexes = [](GraphState& gs, int g) {
        gs.GraphDiagramName[g] = "AFM-Irvine";
        gs.GraphApexTop[g] = "F";
        gs.GraphApexLeft[g] = "A";
        gs.GraphApexRight[g] = "M";
    };
    auto nothing = [](GraphState&, int) {};
    const std::vector<Case> cases = {
        {"linear", 2, nothing, [](Kalplot& k, QString& f) { k.NewRectGraph(f, 500, 300); }, "Fig.2: SiO2 vs MgO"},
        {"linear x, log y", 3, nothing, [](Kalplot& k, QString& f) { k.NewXnormLogYGraph(f, 500, 300); },
         "Fig.3: Log(MgO) vs SiO2"},
        {"log x, linear y", 4, nothing, [](Kalplot& k, QString& f) { k.NewLogXNormYGraph(f, 500, 300); },
         "Fig.4: MgO vs Log(SiO2)"},
        {"log-log", 5, nothing, [this](Kalplot& k, QString& f) { k.NewLogLogGraph(f, 1, prompter); },
         "Fig.5: Log(MgO) vs Log(SiO2)"},
        {"REE: the normalisation's name", 6, nothing,
         [](Kalplot& k, QString& f) { k.REENewSpiderREEGraph(f, 500, 300, "Chondrite (Boynton 1984)"); },
         "Fig.6: Chondrite (Boynton 1984)"},
        {"spider: the reference's name", 7, nothing,
         [](Kalplot& k, QString& f) { k.NewSpiderGraph(f, 500, 300, "Primitive Mantle", 20); },
         "Fig.7: Primitive Mantle"},
        {"triangular plot: left, top, right column names", 8, plainApexes,
         [this](Kalplot& k, QString& f) { k.NewTriplot(f, 1, prompter); }, "Fig.8: Al2O3 - SiO2 - MgO"},
        {"triangular diagram: its apex labels", 9, afmApexes,
         [this](Kalplot& k, QString& f) { k.NewTriplot(f, 1, prompter); }, "Fig.9: A - F - M"},
        {"two-digit slot", 12, nothing, [](Kalplot& k, QString& f) { k.NewXnormLogYGraph(f, 500, 300); },
         "Fig.12: Log(MgO) vs SiO2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slot(c.slot, 1, 100, 1, 1000);
        // Runs before the window is created, so that the apexes are already in place when the
        // triangular plot is opened.
        c.prepare(state.graphs, c.slot);
        // A named variable is needed because the create functions take the file name by non-const
        // reference, which a temporary cannot bind to.
        QString file = File(c.slot);
        c.create(kp, file);
        kp.Finegraph();
        const GraphWindowModel& w = state.graphs.GraphWindows(c.slot);
        EXPECT_EQ(w.Caption(), c.caption + kEnding);
        EXPECT_EQ(w.Tag(), QString::number(c.slot));
        EXPECT_TRUE(w.IsShown());
    }
}

TEST_F(GraphWindowKinds, FramesAndTheLineWidthTheyAreDrawnWith) {
    // A width of 3 set before the window: the linear, REE and spider
    // windows set 1 for their rectangles, the logarithmic ones keep 3.
    struct Case {
        const char* name;
        Create create;
        // Expected twice: as the width of both frame pens, and as the plot object's LineWidth once
        // the window is open.
        int width;
        QString white, black;
    };
    // The frames are in metafile units and follow the height-to-width ratio, not the pixel size.
    // The plot is 400 units wide, so its height is 240 at 300/500 and 400 on a square graph. That
    // difference of 160 is the one between 369 and 529 for the white frame and between 270 and 430
    // for the black one, and it is why log-log sizes 1 and 3 expect the same frames.
    const QString white06 = "Polyline (1,1) (510,1) (510,369) (1,369) (1,1)";
    const QString black06 = "Polyline (80,1) (510,1) (510,270) (80,270) (80,1)";
    const QString whiteSquare = "Polyline (1,1) (510,1) (510,529) (1,529) (1,1)";
    const QString blackSquare = "Polyline (80,1) (510,1) (510,430) (80,430) (80,1)";
    const std::vector<Case> cases = {
        {"linear", [](Kalplot& k, QString& f) { k.NewRectGraph(f, 500, 300); }, 1, white06, black06},
        {"REE", [](Kalplot& k, QString& f) { k.REENewSpiderREEGraph(f, 500, 300, "Chondrite"); }, 1, white06, black06},
        {"spider", [](Kalplot& k, QString& f) { k.NewSpiderGraph(f, 500, 300, "Primitive Mantle", 20); }, 1, white06,
         black06},
        {"linear x, log y: the frame starts at y 0", [](Kalplot& k, QString& f) { k.NewXnormLogYGraph(f, 500, 300); },
         3, white06, "Polyline (80,0) (510,0) (510,270) (80,270) (80,0)"},
        {"log x, linear y", [](Kalplot& k, QString& f) { k.NewLogXNormYGraph(f, 500, 300); }, 3, white06, black06},
        {"log-log 300", [this](Kalplot& k, QString& f) { k.NewLogLogGraph(f, 1, prompter); }, 3, whiteSquare,
         blackSquare},
        {"log-log 700", [this](Kalplot& k, QString& f) { k.NewLogLogGraph(f, 3, prompter); }, 3, whiteSquare,
         blackSquare},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slot(1, 1, 100, 1, 1000);
        // Set again for every case, because the linear, REE and spider windows change the width to
        // 1 and the plot object is shared. The red colour makes the later check for black
        // meaningful.
        kp.LineWidth = 3;
        kp.LineColor = qRgb(255, 0, 0);
        meta.Clear();
        QString file = File(1);
        c.create(kp, file);
        const QString w = QString::number(c.width);
        // The complete record of opening a window, in order. Each pen is deselected before it is
        // deleted, and the black pen gets handle 1 again because the white one has already been
        // deleted.
        const QStringList expected = {"MapMode 1",
                                      "BkMode 1",
                                      "CreatePen style 0 width " + w + " colour ffffff -> 1",
                                      "Select 1 (was stock-pen)",
                                      c.white,
                                      "Select stock-pen (was 1)",
                                      "Delete 1",
                                      "CreatePen style 0 width " + w + " colour 000000 -> 1",
                                      "Select 1 (was stock-pen)",
                                      c.black,
                                      "Select stock-pen (was 1)",
                                      "Delete 1"};
        EXPECT_EQ(meta.Lines(), expected);
        EXPECT_EQ(kp.LineWidth, c.width);
        EXPECT_EQ(kp.LineColor, qRgb(0, 0, 0));
        EXPECT_TRUE(kp.MetaOpen());
        // The metafile is still open up to here; it is read back only after Finegraph has finished
        // it.
        kp.Finegraph();
        EXPECT_TRUE(test::ReadEmf(GraphMetafilePath(state, 1)).wellFormed);
    }
}

TEST_F(GraphWindowKinds, LogXLinearYDecadesAndUpperPictureScale) {
    struct Case {
        const char* name;
        double xmin, xmax, ymin, ymax;
        int lo, hi;
    };
    // The last two columns are the whole decades enclosing the x limits. The lower one rounds down
    // and the upper one rounds up: 0.5 has logarithm -0.3 and gives -1, 2000 has 3.3 and gives 4.
    // A maximum that is exactly a decade, such as 100, stays at 2.
    const std::vector<Case> cases = {
        {"0.5..2000", 0.5, 2000, 10, 60, -1, 4},
        {"1..1000: Log10(1000) lies below 3", 1, 1000, 0, 100, 0, 3},
        {"20..5000", 20, 5000, -5, 5, 1, 4},
        {"a limit of 0 counts as Log10 0", 0, 100, 0, 1, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slot(2, c.xmin, c.xmax, c.ymin, c.ymax);
        // A marker value no case would produce, so the check below can tell an untouched entry
        // from a written one.
        state.graphs.GraphYDecades[2] = 9;
        QString file = File(2);
        kp.NewLogXNormYGraph(file, 500, 300);
        kp.Finegraph();
        EXPECT_EQ(state.graphs.GraphXDecades[2], c.hi - c.lo);
        EXPECT_EQ(state.graphs.GraphYDecades[2], 9) << "a linear y axis stores no decades";
        const PictureBox& p2 = state.graphs.GraphWindows(2).Picture2;
        EXPECT_TRUE(p2.Visible());
        EXPECT_EQ(p2.ScaleLeft(), c.lo);
        EXPECT_EQ(p2.ScaleWidth(), c.hi - c.lo);
        // The scale height is negative because y grows upwards: limits 10 to 60 give a top of 60
        // and a height of -50.
        EXPECT_EQ(p2.ScaleTop(), c.ymax);
        EXPECT_EQ(p2.ScaleHeight(), c.ymin - c.ymax);
        EXPECT_EQ(p2.Left(), 100);
        // Left and Top are in the units of the containing picture, whose y runs upwards, while the
        // pixel rectangle counts down from the upper edge. Top 400 and pixel row 30 are therefore
        // the same edge.
        EXPECT_EQ(p2.Top(), 400);
        EXPECT_EQ(p2.PixelWidth(), 500);
        EXPECT_EQ(p2.PixelHeight(), 300);
        EXPECT_EQ(p2.PixelRectInContainer(), QRect(100, 30, 500, 300));
    }
}

TEST_F(GraphWindowKinds, SpiderUpperPictureRunsFromZeroToOnePastTheElements) {
    struct Case {
        int16_t count;
        double ymin, ymax;
        int lo, hi;
    };
    // The lower decade comes out one higher than on the log-x axis above: 0.5 gives 0 here and -1
    // there, and 1 gives 1 instead of 0. The upper one agrees, with 2000 giving 4 and 1000 giving
    // 3.
    const std::vector<Case> cases = {{20, 0.5, 2000, 0, 4}, {1, 0.5, 2000, 0, 4}, {35, 1, 1000, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Slot(3, 1, c.count, c.ymin, c.ymax);
        QString file = File(3);
        kp.NewSpiderGraph(file, 500, 300, "Primitive Mantle", c.count);
        kp.Finegraph();
        const PictureBox& p2 = state.graphs.GraphWindows(3).Picture2;
        EXPECT_TRUE(p2.Visible());
        EXPECT_EQ(p2.ScaleLeft(), 0);
        // With 20 elements the scale runs from 0 to 21, which leaves one unit free on either side
        // of positions 1 to 20.
        EXPECT_EQ(p2.ScaleWidth(), c.count + 1);
        EXPECT_EQ(p2.ScaleTop(), c.hi);
        EXPECT_EQ(p2.ScaleHeight(), c.lo - c.hi);
        EXPECT_EQ(state.graphs.GraphYDecades[3], c.hi - c.lo);
    }
}

TEST_F(GraphWindowKinds, TriangularAspectIsWidthOverHeight) {
    struct Case {
        int16_t tipo;
        int width, height;
    };
    // The heights are those of an equilateral triangle, width times 0.866 with the fraction cut
    // off: 300 gives 259.8 and so 259, 500 gives 433 and 700 gives 606.
    const std::vector<Case> cases = {{1, 300, 259}, {2, 500, 433}, {3, 700, 606}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tipo);
        Slot(4, 0, 0, 0, 0);
        GraphState& gs = state.graphs;
        // Marker values: the two picture sizes must survive the opening of the window, whereas the
        // point count must be reset to 0.
        gs.GraphPictureWidth[4] = 123;
        gs.GraphPictureHeight[4] = 456;
        gs.GraphPointCount[4] = 9;
        QString file = File(4);
        kp.NewTriplot(file, c.tipo, prompter);
        kp.Finegraph();
        EXPECT_EQ(gs.PlotWidth, c.width);
        EXPECT_EQ(gs.PlotHeight, c.height);
        // The cast keeps this from being an integer division, which would make 300/259 equal to 1
        // instead of about 1.158.
        EXPECT_DOUBLE_EQ(gs.PlotAspect, double(c.width) / c.height);
        EXPECT_EQ(gs.GraphPictureWidth[4], 123) << "the triangular window leaves the picture sizes alone";
        EXPECT_EQ(gs.GraphPictureHeight[4], 456);
        EXPECT_EQ(gs.GraphPointCount[4], 0);
        // The products are rounded to the nearest whole number: 17344.8 goes up and 15191.3 goes
        // down.
        EXPECT_EQ(kp.MetaFrame()[2], 17345);  // 2376 x 7.3 whatever the size
        EXPECT_EQ(kp.MetaFrame()[3], 15191);  // 2081 x 7.3
    }
}

TEST_F(GraphWindowKinds, TernaryLineWidthsAndPens) {
    // The segment from the top apex to the bottom-left apex.  picture1 of a
    // 500 x 433 triangle, scale (-10, 110)-(85, -10): (37.75, 100) is pixel
    // (251, 36) and (0, 0) is pixel (53, 397).
    struct Case {
        const char* name;
        int16_t graphWidth;
        Colour col;
        int screenWidth;  // picture1's draw width after the line
        QString screenPen, metaPen;
    };
    // Colours are recorded with blue first, so red appears as 0000ff. A metafile pen of width 0 is
    // drawn one device unit wide, so in the red case the metafile line stays thin although
    // LineWidth and the screen width both become 2.
    const std::vector<Case> cases = {
        {"width 1, default colour: default pen of width 1", 1, kDefaultColour, 1,
         "CreatePen style 0 width 1 colour 000000", "CreatePen style 0 width 1 colour 000000 -> 1"},
        {"width 2, default colour: default pen of width 2", 2, kDefaultColour, 2,
         "CreatePen style 0 width 2 colour 000000", "CreatePen style 0 width 2 colour 000000 -> 1"},
        {"width 2, red: a red pen one unit wide", 2, qRgb(255, 0, 0), 2, "CreatePen style 0 width 2 colour 0000ff",
         "CreatePen style 0 width 0 colour 0000ff -> 1"},
        {"width 3 leaves the screen width as it was", 3, kDefaultColour, 5, "CreatePen style 0 width 5 colour 000000",
         "CreatePen style 0 width 3 colour 000000 -> 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slot(2, 0, 0, 0, 0);
        state.graphs.GraphLineWidth[2] = c.graphWidth;
        state.graphs.GraphApexTop[2] = 1;
        state.graphs.GraphApexLeft[2] = 3;
        state.graphs.GraphApexRight[2] = 2;
        GraphWindowModel& w = state.graphs.GraphWindows(2);
        RecordingSurface screen;
        w.picture1.AttachRecorder(&screen);
        QString file = File(2);
        kp.NewTriplot(file, 2, prompter);
        // Both widths are set after the window is opened and differ from every width in the table.
        // A 5 left on the picture shows that the line did not touch it, while the 7 must be
        // replaced by the slot's own line width.
        w.picture1.DrawWidth = 5;
        kp.LineWidth = 7;
        meta.Clear();
        // The recorder was attached before the window was opened, so whatever the opening drew is
        // dropped here, leaving only the line.
        screen.Clear();
        // Each end is given by three shares in the order top, left, right, so 100, 0, 0 is the top
        // apex and 0, 100, 0 the bottom-left one.
        kp.T_line(100, 0, 0, 0, 100, 0, c.col);
        EXPECT_EQ(w.picture1.DrawWidth, c.screenWidth);
        EXPECT_EQ(kp.LineWidth, c.graphWidth);
        ExpectOneSegment(screen, c.metaPen, "Polyline (272,20) (20,453)", c.screenPen, "Polyline (251,36) (53,397)");
        kp.Finegraph();
        // The recorder is local to this pass while the window model lives on in its slot, so it is
        // detached before it goes out of scope.
        w.picture1.AttachRecorder(nullptr);
    }
}

TEST_F(GraphWindowKinds, LinesOnOneLogarithmicAxis) {
    // Log x, linear y: x 1..1000 (decades 0..3), y 0..10, aspect 0.6;
    // linear x, log y: x 0..10, y 1..1000 (decades 0..3).  Both draw the
    // metafile line with a pen of LineWidth, 15 here, and the screen line on
    // Picture2 (500 x 300 pixels) with its own width, 2 here.
    struct Case {
        const char* name;
        bool logX;
        double x1, y1, x2, y2;
        Colour col;
        QString metaPen, metaLine, screenPen, screenLine;
    };
    // In the metafile the plot spans x 100 to 500 and y 250 up to 10. For log x, 10 is one decade
    // of three, so x is 100 + 400/3 = 233, and y 2 is 250 - 24 * 2 = 202. On the 500 by 300 screen
    // picture the same point is (167,240). Nothing is clipped: x 2000 lies 3.301 decades along and
    // lands at 540, and at 550 on screen.
    const std::vector<Case> cases = {
        {"log x: decades 1 to 2, y 2 to 8", true, 10, 2, 100, 8, kDefaultColour,
         "CreatePen style 0 width 15 colour 000000 -> 1", "Polyline (233,202) (367,58)",
         "CreatePen style 0 width 2 colour 000000", "Polyline (167,240) (333,60)"},
        {"log x: beyond the box, red", true, 1000, 10, 2000, 5, qRgb(255, 0, 0),
         "CreatePen style 0 width 15 colour 0000ff -> 1", "Polyline (500,10) (540,130)",
         "CreatePen style 0 width 2 colour 0000ff", "Polyline (500,0) (550,150)"},
        {"log y: x 2 to 8, decades 1 to 2", false, 2, 10, 8, 100, kDefaultColour,
         "CreatePen style 0 width 15 colour 000000 -> 1", "Polyline (180,170) (420,90)",
         "CreatePen style 0 width 2 colour 000000", "Polyline (100,200) (400,100)"},
        {"log y: the top decade, green", false, 0.5, 1000, 10, 1, qRgb(0, 128, 0),
         "CreatePen style 0 width 15 colour 008000 -> 1", "Polyline (120,10) (500,250)",
         "CreatePen style 0 width 2 colour 008000", "Polyline (25,0) (500,300)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenOneLogAxisGraph(c.logX);
        GraphWindowModel& w = state.graphs.GraphWindows(1);
        RecordingSurface screen;
        w.Picture2.AttachRecorder(&screen);
        w.Picture2.DrawWidth = 2;
        kp.LineWidth = 15;
        meta.Clear();
        OneLogAxisLine(c.logX, c.x1, c.y1, c.x2, c.y2, c.col);
        ExpectOneSegment(screen, c.metaPen, c.metaLine, c.screenPen, c.screenLine);
        // Unlike the triangular line, these lines use the plot object's own LineWidth and leave it
        // unchanged.
        EXPECT_EQ(kp.LineWidth, 15);
        kp.Finegraph();
        w.Picture2.AttachRecorder(nullptr);
    }
}

TEST_F(GraphWindowKinds, OneLogarithmicAxisRefusesAZeroOnEitherAxis) {
    struct Case {
        const char* name;
        bool logX;
        double x1, y1, x2, y2;
    };
    // A zero is refused on the linear axis as well as on the logarithmic one, and at either end of
    // the line, even where the linear range starts at 0.
    const std::vector<Case> cases = {
        {"log x, linear y 0 at the end", true, 10, 2, 100, 0},
        {"log x, log coordinate 0", true, 0, 2, 100, 5},
        {"linear x 0, log y", false, 0, 10, 5, 100},
        {"linear x, log y 0 at the end", false, 1, 10, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenOneLogAxisGraph(c.logX);
        GraphWindowModel& w = state.graphs.GraphWindows(1);
        RecordingSurface screen;
        w.Picture2.AttachRecorder(&screen);
        meta.Clear();
        // Messages pile up across cases, and the check below expects exactly one from this line.
        prompter.ClearRecords();
        OneLogAxisLine(c.logX, c.x1, c.y1, c.x2, c.y2, kDefaultColour);
        ASSERT_EQ(prompter.records.size(), 1u);
        EXPECT_EQ(prompter.records[0].text, "An Error Occurred");
        EXPECT_EQ(prompter.records[0].title, "Error");
        // The refusal comes before any output: neither the metafile nor the screen picture
        // receives so much as a pen.
        EXPECT_TRUE(meta.Lines().isEmpty());
        EXPECT_TRUE(screen.Lines().isEmpty());
        kp.Finegraph();
        w.Picture2.AttachRecorder(nullptr);
    }
}

}  // namespace
}  // namespace kalvora
