/*
 * Checks the drawing calls of Kalplot by attaching a recorder to it and comparing the recorded
 * pen, brush, font and shape operations, line by line, with expected text. Most tests run on a
 * fixture that opens a metafile and empties the recorder first. A drawing call creates and selects
 * its objects, draws, then restores and deletes them, so the order of the recorded lines matters
 * as much as the coordinates. Several tests also close the metafile and read the finished file
 * back, which needs the close to come first.
 */
#include "canvas/kalplot.h"

#include "canvas/canvas_test_util.h"
#include "platform/recording_surface.h"
#include "state/app_state.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <functional>
#include <string>

namespace kalvora {
namespace {

// A Kalplot with an open metafile in a temporary data folder and a recorder
// in front of it; the recorder starts empty after the open.
class KalplotPrimitives : public ::testing::Test {
protected:
    // The recorder is attached before the open, and Clear then drops whatever the open itself
    // recorded, so a test can index operations from 0. If the ASSERT fails, googletest skips the
    // test body but still runs TearDown.
    void SetUp() override {
        state.ProgramFolder = folder.path();
        kp.SetMetafileRecorder(&rec);
        ASSERT_TRUE(kp.OpenMeta(Path(), 0, 0, 510, 370));
        rec.Clear();
    }
    // The recorder goes before the drawing object does.
    void TearDown() override { kp.SetMetafileRecorder(nullptr); }
    // Several tests build this same path again from folder.data() to read the finished file, so
    // the name prim.wmf must stay the same in all of them.
    QString Path() const { return QString::fromStdString((folder.data() / "prim.wmf").string()); }
    QStringList Drawn() { return rec.Lines(); }

    // The declaration order matters. kp refers to an object obtained from state, so state must
    // come first. Members are destroyed in reverse: rec goes first, which is why TearDown detaches
    // it, and folder goes last, so the directory still exists while state is being destroyed.
    test::TempProgramFolder folder;
    AppState state;
    Kalplot& kp = KalplotObj(state);
    RecordingSurface rec;
};

// These four lines fit only where the pen is the first object created and so gets number 1. Shapes
// that create their brush first have the pen as number 2 and spell their lines out in full. The
// pen here matches LineWidth 1, LineStyle 0 and a black LineColor.
const QString kDefaultPen = QStringLiteral("CreatePen style 0 width 1 colour 000000 -> 1");
const QString kSelect1 = QStringLiteral("Select 1 (was stock-pen)");
const QString kRestore1 = QStringLiteral("Select stock-pen (was 1)");
const QString kDelete1 = QStringLiteral("Delete 1");

// Keeps the recorded order and drops the other lines, so a test can compare the shapes alone
// without listing the pen traffic around them.
QStringList LinesStartingWith(const RecordingSurface& r, const QString& prefix) {
    QStringList out;
    for (const QString& l : r.Lines())
        if (l.startsWith(prefix)) out << l;
    return out;
}

// One table row: draw runs against the fixture's Kalplot, and expected is the complete recording
// in order, so an extra operation fails just like a missing one. An empty list means that not even
// a pen may be created.
struct PrimitiveCase {
    const char* name;
    std::function<void(Kalplot&)> draw;
    QStringList expected;
};

// Coordinates are rounded to whole units after the geometry is worked out. The 10 by 10 rectangle
// turned by 45 degrees has its centre at (5,5) and a half diagonal of 7.07, so its top corner is 5
// - 7.07 = -2.07, recorded as -2, and its right corner is 12.07, recorded as 12. Colours are
// recorded with blue in the high byte and red in the low one, so pure red reads 0000ff.
TEST_F(KalplotPrimitives, VertexListsPensAndBrushes) {
    const std::vector<PrimitiveCase> cases = {
        {"rectangle, rot 0: the four corners and the first again",
         [](Kalplot& k) { k.L_Rectangle(10, 20, 30, 40, 0); },
         {kDefaultPen, kSelect1, "Polyline (10,20) (30,20) (30,40) (10,40) (10,20)", kRestore1, kDelete1}},
        {"rectangle, rot 45: a diamond about the same centre",
         [](Kalplot& k) { k.L_Rectangle(0, 0, 10, 10, 45); },
         {kDefaultPen, kSelect1, "Polyline (5,-2) (12,5) (5,12) (-2,5) (5,-2)", kRestore1, kDelete1}},
        {"rectangle of odd width keeps its corners",
         [](Kalplot& k) { k.L_Rectangle(0, 0, 5, 10, 0); },
         {kDefaultPen, kSelect1, "Polyline (0,0) (5,0) (5,10) (0,10) (0,0)", kRestore1, kDelete1}},
        {"line with only a red colour: red pen of width 0",
         [](Kalplot& k) { k.L_Line(1, 2, 3, 4, 0, qRgb(255, 0, 0), 0); },
         {"CreatePen style 0 width 0 colour 0000ff -> 1", kSelect1, "Polyline (1,2) (3,4)", kRestore1, kDelete1}},
        {"line with near-black RGB(1,1,1): a solid pen of width 0, not the default",
         [](Kalplot& k) { k.L_Line(0, 0, 9, 9, 0, qRgb(1, 1, 1), 0); },
         {"CreatePen style 0 width 0 colour 010101 -> 1", kSelect1, "Polyline (0,0) (9,9)", kRestore1, kDelete1}},
        {"line with pure black given: black pen of width 0, not the default pen",
         [](Kalplot& k) {
             // A width of 3 is set here so that a fall back to the default pen would show. The
             // call names a colour, so the pen takes the width 0 from the call and LineWidth is
             // not used, even though the colour equals the default black.
             k.LineWidth = 3;
             k.L_Line(0, 0, 9, 9, 0, qRgb(0, 0, 0), 0);
         },
         {"CreatePen style 0 width 0 colour 000000 -> 1", kSelect1, "Polyline (0,0) (9,9)", kRestore1, kDelete1}},
        {"line with the default pen follows LineWidth, LineStyle and LineColor",
         [](Kalplot& k) {
             // This call leaves out the colour, and only then do the three settings shape the pen.
             // The blue of qRgb(0, 0, 255) is recorded as ff0000.
             k.LineWidth = 3;
             k.LineStyle = 2;
             k.LineColor = qRgb(0, 0, 255);
             k.L_Line(0, 0, 9, 9);
         },
         {"CreatePen style 2 width 3 colour ff0000 -> 1", kSelect1, "Polyline (0,0) (9,9)", kRestore1, kDelete1}},
        {"triangle: apex straight above the centre",
         [](Kalplot& k) { k.L_Polygon(100, 100, 3, 10, 0); },
         {kDefaultPen, kSelect1, "Polyline (109,105) (91,105) (100,90) (109,105)", kRestore1, kDelete1}},
        {"square: axis-aligned",
         [](Kalplot& k) { k.L_Polygon(100, 100, 4, 10, 0); },
         {kDefaultPen, kSelect1, "Polyline (107,107) (93,107) (93,93) (107,93) (107,107)", kRestore1, kDelete1}},
        {"polygons of 2 and 31 sides and a star of 21 points draw nothing",
         [](Kalplot& k) {
             // A count outside the accepted range must be refused before any pen or brush is made,
             // since the expected list is empty. The filled variant is included because it would
             // create a brush as well.
             k.L_Polygon(100, 100, 2, 10, 0);
             k.LF_Polygon(100, 100, 31, 10, 0, 0, kDefaultColour, 0, kDefaultColour);
             k.L_Star(100, 100, 21, 10, 4, 0);
         },
         {}},
        {"open circle: mask-pen mix around the ellipse, drawn with the null brush so no reader fills it",
         [](Kalplot& k) { k.L_Circle(50, 60, 5); },
         {kDefaultPen, kSelect1, "Rop2 9", "Select stock-null-brush (was stock-brush)", "Ellipse (45,55)-(55,65)",
          "Select stock-brush (was stock-null-brush)", "Rop2 13", kRestore1, kDelete1}},
        {"filled circle, fill 0: pen then brush of FillColor, released in reverse",
         [](Kalplot& k) { k.LF_Circle(50, 60, 5, 0, kDefaultColour, 0, kDefaultColour); },
         {kDefaultPen, kSelect1, "CreateBrush solid colour ffffff -> 2", "Select 2 (was stock-brush)",
          "Ellipse (45,55)-(55,65)", "Select stock-brush (was 2)", "Delete 2", kRestore1, kDelete1}},
        {"filled circle in a swatch redefined to pure black: black, not FillColor",
         [](Kalplot& k) { k.LF_Circle(50, 60, 5, 0, kDefaultColour, 0, qRgb(0, 0, 0)); },
         {kDefaultPen, kSelect1, "CreateBrush solid colour 000000 -> 2", "Select 2 (was stock-brush)",
          "Ellipse (45,55)-(55,65)", "Select stock-brush (was 2)", "Delete 2", kRestore1, kDelete1}},
        {"fill-only rectangle: brush, then the invisible pen",
         [](Kalplot& k) { k.F_Rectangle(0, 0, 4, 4, 0, qRgb(0, 128, 0)); },
         {"CreateBrush solid colour 008000 -> 1", "Select 1 (was stock-brush)",
          "CreatePen style 5 width 0 colour 000000 -> 2", "Select 2 (was stock-pen)",
          "Polygon (0,0) (4,0) (4,4) (0,4) (0,0)", "Select stock-pen (was 2)", "Delete 2", "Select stock-brush (was 1)",
          "Delete 1"}},
        {"FillStyle 4 gives a cross hatch",
         [](Kalplot& k) {
             // FillStyle picks the hatch, while the brush colour still comes from FillColor, white
             // here, because the call passes kDefaultColour for the fill. The red belongs to the
             // pen alone.
             k.FillStyle = 4;
             k.LF_Rectangle(0, 0, 4, 4, 0, 1, qRgb(255, 0, 0), 0, kDefaultColour);
         },
         {"CreateBrush hatch 4 colour ffffff -> 1", "Select 1 (was stock-brush)",
          "CreatePen style 0 width 1 colour 0000ff -> 2", "Select 2 (was stock-pen)",
          "Polygon (0,0) (4,0) (4,4) (0,4) (0,0)", "Select stock-pen (was 2)", "Delete 2", "Select stock-brush (was 1)",
          "Delete 1"}},
        {"vector: a line of its length at its angle",
         [](Kalplot& k) { k.Vector(10, 20, 10, 90); },
         {kDefaultPen, kSelect1, "Polyline (10,20) (10,30)", kRestore1, kDelete1}},
        {"text box outlined, word-wrapped and centred, in the default face",
         [](Kalplot& k) {
             // The face is passed as an empty string and comes back filled in with the face that
             // was used, so the argument has to be a variable that the call can write to.
             QString face;
             k.TextBox("Hello wide world", 0, 0, 100, 50, 0, 10, face, 0, 1, 1);
             EXPECT_EQ(face, "Arial");
         },
         {"CreateFont height 0 escapement 0 orientation 0 weight 400 underline 0 face Arial -> 1",
          "Select 1 (was stock-font)", "Polyline (0,0) (100,0) (100,50) (0,50) (0,0)",
          "TextInRect (0,0)-(100,50) flags 529 \"Hello wide world\"", "Select stock-font (was 1)", "Delete 1"}},
        {"the fixed open polyline",
         [](Kalplot& k) { k.L_PolyLine1(); },
         {kDefaultPen, kSelect1, "Polyline (0,0) (15,15) (30,0)", kRestore1, kDelete1}},
    };
    // All cases share one Kalplot and one open metafile, so the file checked after the loop holds
    // the shapes of the whole table.
    for (const PrimitiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases change the pen settings or FillStyle on the shared object. Without this reset
        // the width 3 or the cross hatch of one case would carry over into the expected lines of
        // the next.
        kp.LineWidth = 1;
        kp.LineStyle = 0;
        kp.LineColor = qRgb(0, 0, 0);
        kp.FillStyle = 8;
        rec.Clear();
        c.draw(kp);
        EXPECT_EQ(Drawn(), c.expected);
        // Checked for each case, so a leaked pen, brush or font is reported under the case that
        // left it behind, not at the end of the table.
        EXPECT_EQ(rec.LiveObjects(), 0) << "every created object is deleted";
    }
    // The file has to be closed before it is read back and converted below.
    kp.CloseMeta();
    const auto emf = test::ReadEmf(folder.data() / "prim.wmf");
    EXPECT_TRUE(emf.wellFormed);
    KALVORA_EXPECT_CONVERTS(folder.data() / "prim.wmf");
}

TEST_F(KalplotPrimitives, StarHasElevenPointsAlternatingRadii) {
    kp.L_Star(100, 100, 5, 10, 4, 0);
    // The five operations are create pen, select, polyline, restore and delete, so the polyline is
    // at index 2. The size is asserted first because the next line indexes into the list.
    ASSERT_EQ(rec.Ops().size(), 5u);
    const auto& pts = rec.Ops()[2].points;
    ASSERT_EQ(pts.size(), 11u);
    EXPECT_EQ(pts.front(), pts.back());
    // Index 10 is left out because it repeats index 0. Even vertices lie on the outer radius 10
    // and odd ones on the inner radius 4. Rounding moves each coordinate by at most 0.5, so a
    // distance can be off by about 0.71, just inside the tolerance of 0.75.
    for (size_t i = 0; i < 10; ++i) {
        const double r = std::hypot(pts[i].x() - 100, pts[i].y() - 100);
        EXPECT_NEAR(r, i % 2 == 0 ? 10 : 4, 0.75) << "vertex " << i;
    }
    // Inner vertex 0 lies at 90 degrees (y downwards: below the centre).
    EXPECT_EQ(pts[1], QPoint(100, 104));
}

// In these cases a size fs of 1 to 3 gives a font height of -10 times fs, so 2 becomes -20, while
// 0 stands apart and gives -80. An empty face falls back to Arial.
TEST_F(KalplotPrimitives, SetTextFontHeightsFaceAndRotation) {
    struct Case {
        int fs, rot;
        QString face;
        int height;
        QString usedFace;
    };
    const std::vector<Case> cases = {{0, 0, "", -80, "Arial"},
                                     {1, 0, "", -10, "Arial"},
                                     {2, 900, "", -20, "Arial"},
                                     {3, 0, "Times New Roman", -30, "Times New Roman"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fs);
        rec.Clear();
        kp.SetText("MgO", 12, 34, c.rot, c.fs, c.face, 0);
        // The single arg(c.rot) fills both places marked %2, since QString::arg replaces every
        // occurrence of the lowest marker. Escapement and orientation therefore always get the
        // same rotation, 900 in the third case, in tenths of a degree.
        const QStringList expected = {
            QStringLiteral("CreateFont height %1 escapement %2 orientation %2 weight 400 underline 0 face %3 -> 1")
                .arg(c.height)
                .arg(c.rot)
                .arg(c.usedFace),
            "Select 1 (was stock-font)", "TextOut (12,34) \"MgO\"", "Select stock-font (was 1)", "Delete 1"};
        EXPECT_EQ(Drawn(), expected);
    }
}

// The number on the first line of the file is one less than the number of coordinate pairs after
// it: a 3 is followed by four pairs.
TEST_F(KalplotPrimitives, PolygonFileGivesCountPlusOneVertices) {
    const auto good = folder.path() / "quad.txt";
    test::WriteFileBytes(good, "3\r\n0,0\r\n10.5,0\r\n11.5,10\r\n0,10\r\n");
    EXPECT_TRUE(kp.polP(QString::fromStdString(good.string()), 0, 0, kDefaultColour, 0, qRgb(255, 0, 0)));
    // Brush and pen each take a create and a select before the polygon, and a restore and a delete
    // after it: 4 + 1 + 4 = 9 operations, with the polygon at index 4. Its fractional coordinates
    // are rounded half to even, so 10.5 becomes 10 and 11.5 becomes 12.
    ASSERT_EQ(rec.Ops().size(), 9u);
    EXPECT_EQ(rec.Ops()[4].ToString(), "Polygon (0,0) (10,0) (12,10) (0,10)");

    rec.Clear();
    const auto shortFile = folder.path() / "short.txt";
    // The count 3 asks for four pairs and the file holds two. Both this file and the missing one
    // must fail before any brush or pen is created, which the empty recording below proves.
    test::WriteFileBytes(shortFile, "3\r\n0,0\r\n10,0\r\n");
    EXPECT_FALSE(kp.polP(QString::fromStdString(shortFile.string()), 0, 0, kDefaultColour, 0, kDefaultColour));
    EXPECT_FALSE(kp.polP(QString::fromStdString((folder.path() / "missing.txt").string()), 0, 0, kDefaultColour, 0,
                         kDefaultColour));
    EXPECT_TRUE(rec.Ops().empty());
}

TEST_F(KalplotPrimitives, PolygonFileHoldsAtMostFiveThousandAndOneVertices) {
    struct Case {
        int count;  // N: the file then holds N + 1 pairs
        bool draws;
    };
    // The two counts sit on either side of the limit: 5000 means 5001 vertices and is drawn, 5001
    // means 5002 vertices and is refused as a whole, not cut short.
    const std::vector<Case> cases = {{5000, true}, {5001, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::string text = std::to_string(c.count) + "\r\n";
        // The loop runs up to and including c.count to write the extra pair. The remainder by 97
        // makes y differ between neighbouring vertices, so a vertex out of place shows up.
        for (int i = 0; i <= c.count; ++i) text += std::to_string(i) + "," + std::to_string(i % 97) + "\r\n";
        const auto path = folder.path() / ("big" + std::to_string(c.count) + ".txt");
        test::WriteFileBytes(path, text);
        rec.Clear();
        EXPECT_EQ(kp.polP(QString::fromStdString(path.string()), 0, 0, kDefaultColour, 0, kDefaultColour), c.draws);
        if (!c.draws) {
            EXPECT_TRUE(rec.Ops().empty());
            continue;
        }
        // Brush and pen operations come before the polygon, so it is searched for by its text. The
        // trailing space in the prefix is part of the match.
        const auto polygon = std::find_if(rec.Ops().begin(), rec.Ops().end(),
                                          [](const auto& op) { return op.ToString().startsWith("Polygon "); });
        ASSERT_NE(polygon, rec.Ops().end());
        ASSERT_EQ(polygon->points.size(), 5001u);
        EXPECT_EQ(polygon->points.front(), QPoint(0, 0));
        // Checks the last two places, where a reader that stops one pair early or repeats a vertex
        // would show: 4999 % 97 is 52 and 5000 % 97 is 53.
        EXPECT_EQ(polygon->points[4999], QPoint(4999, 4999 % 97));
        EXPECT_EQ(polygon->points.back(), QPoint(5000, 5000 % 97));
        EXPECT_EQ(rec.LiveObjects(), 0);
    }
}

// Below 6 the FillStyle value is passed on as the hatch number, while 6 and 8 give a solid brush.
// The cases 5 and 6 hold the boundary in place.
TEST_F(KalplotPrimitives, FillStylesBelowSixHatchAndTheRestFillSolid) {
    struct Case {
        int fillStyle;
        QString brush;
    };
    const std::vector<Case> cases = {
        {0, "CreateBrush hatch 0 colour 0000ff -> 1"}, {4, "CreateBrush hatch 4 colour 0000ff -> 1"},
        {5, "CreateBrush hatch 5 colour 0000ff -> 1"}, {6, "CreateBrush solid colour 0000ff -> 1"},
        {8, "CreateBrush solid colour 0000ff -> 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fillStyle);
        kp.FillStyle = c.fillStyle;
        rec.Clear();
        // SelectBrush is called on its own, so no pen appears in the recording. It has to be
        // paired with RestoreBrush, which puts the stock brush back before deleting the created
        // one.
        kp.SelectBrush(qRgb(255, 0, 0));
        kp.RestoreBrush();
        EXPECT_EQ(Drawn(),
                  (QStringList{c.brush, "Select 1 (was stock-brush)", "Select stock-brush (was 1)", "Delete 1"}));
    }
}

// Another program's reader draws the open circle over a filled square: the
// square stays visible inside the circle, since the circle has no fill.
TEST_F(KalplotPrimitives, AFilledSquareUnderAnOpenCircleStaysVisibleInTheSvg) {
    // The corners of this square lie 14.14 from its centre (50,50), inside the circle of radius 15
    // drawn next. A circle with any fill would therefore hide the whole square, which makes the
    // check sharp.
    kp.LF_Rectangle(40, 40, 60, 60, 0, 1, qRgb(255, 0, 0), 0, qRgb(255, 0, 0));
    kp.L_Circle(50, 50, 15, 1, qRgb(0, 0, 255), 0);
    kp.CloseMeta();
    const auto emf = folder.data() / "prim.wmf";
    KALVORA_EXPECT_CONVERTS(emf);
    std::ifstream in(emf.string() + ".svg");
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t square = svg.find("fill=\"#FF0000\"");
    const size_t ellipse = svg.find("<ellipse");
    ASSERT_NE(square, std::string::npos) << svg;
    ASSERT_NE(ellipse, std::string::npos) << svg;
    // SVG paints elements in document order, so an earlier position in the text means the square
    // lies underneath the circle.
    EXPECT_LT(square, ellipse) << "the square is drawn first";
    // Cuts out the ellipse tag alone, up to its closing bracket, so that the fill and stroke found
    // below belong to the circle and not to another element.
    const std::string circle = svg.substr(ellipse, svg.find('>', ellipse) - ellipse);
    EXPECT_NE(circle.find("fill=\"none\""), std::string::npos) << circle;
    EXPECT_NE(circle.find("stroke=\"#0000FF\""), std::string::npos) << circle;
    // Nothing after the square paints over it.
    EXPECT_EQ(svg.find("fill=\"#FFFFFF\"", square), std::string::npos) << svg;
}

// Coordinates far off the device (a point-file value of 675000040 rounds to
// the int limits on its way here) skip the shape: no sum of a centre and a
// radius overflows, nothing wraps onto the picture.  Shapes near the edge of
// the device's range are still drawn.
TEST_F(KalplotPrimitives, ShapesBeyondTheDeviceRangeAreSkipped) {
    const int32_t hi = std::numeric_limits<int32_t>::max(), lo = std::numeric_limits<int32_t>::min();
    // The device range ends at 134217728, which is 1 << 27. This leaves ample room in 32 bits to
    // add a radius to a coordinate within it.
    const int32_t edge = 1 << 27;
    // Each entry draws one shape around (x, y) with a size of about 5, so the same list of places
    // can be used for them all.
    const std::vector<std::pair<const char*, std::function<void(Kalplot&, int32_t, int32_t)>>> shapes = {
        {"open circle", [](Kalplot& k, int32_t x, int32_t y) { k.L_Circle(x, y, 5); }},
        {"filled circle", [](Kalplot& k, int32_t x, int32_t y) { k.F_Circle(x, y, 5, qRgb(1, 2, 3)); }},
        {"outlined filled circle",
         [](Kalplot& k, int32_t x, int32_t y) { k.LF_Circle(x, y, 5, 0, kDefaultColour, 0, kDefaultColour); }},
        {"rectangle", [](Kalplot& k, int32_t x, int32_t y) { k.L_Rectangle(x - 5, y - 5, x + 5, y + 5, 30); }},
        {"filled rectangle",
         [](Kalplot& k, int32_t x, int32_t y) { k.F_Rectangle(x - 5, y - 5, x + 5, y + 5, 0, kDefaultColour); }},
        {"box", [](Kalplot& k, int32_t x, int32_t y) { k.L_Box(x - 5, y - 5, x + 5, y + 5); }},
        {"filled box", [](Kalplot& k, int32_t x,
                          int32_t y) { k.LF_Box(x - 5, y - 5, x + 5, y + 5, 1, kDefaultColour, 0, kDefaultColour); }},
        {"polygon", [](Kalplot& k, int32_t x, int32_t y) { k.L_Polygon(x, y, 6, 5, 0); }},
        {"star",
         [](Kalplot& k, int32_t x, int32_t y) { k.LF_Star(x, y, 5, 5, 2, 0, 0, kDefaultColour, 0, kDefaultColour); }},
    };
    struct Place {
        int32_t x, y;
        bool drawn;
    };
    // Boxes are given as centre +- 5: the far places keep that sum in range.
    const std::vector<Place> places = {{hi - 5, 100, false}, {100, lo + 5, false},          {lo + 5, hi - 5, false},
                                       {edge + 1, 0, false}, {edge - 5, -(edge - 5), true}, {100, 100, true}};
    for (const auto& [name, draw] : shapes) {
        for (const Place& at : places) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(at.x) + "," + std::to_string(at.y));
            rec.Clear();
            kp.GradientFill = true;  // the gradient's bands are skipped with the shape
            draw(kp, at.x, at.y);
            kp.GradientFill = false;
            // The recording must be completely empty for a skipped shape, so a pen, a clip or a
            // gradient band left over from it would fail as well.
            EXPECT_EQ(!rec.Ops().empty(), at.drawn);
            EXPECT_EQ(rec.LiveObjects(), 0);
        }
    }
    // A line to such a place is drawn up to the device's range in its own
    // direction; a polygon file reaching there is skipped.
    rec.Clear();
    // Unlike the closed shapes, lines are cut, not dropped. The first keeps y at 100 and ends at x
    // 134217728. The list of three points is recorded as two separate segments, so its near part
    // stays as given and only the second is shortened, with x kept at 10.
    kp.L_Line(0, 100, hi, 100);
    kp.L_PolyLine({QPoint(0, 0), QPoint(10, 10), QPoint(10, lo)});
    EXPECT_EQ(LinesStartingWith(rec, "Polyline"),
              (QStringList{"Polyline (0,100) (134217728,100)", "Polyline (0,0) (10,10)",
                           "Polyline (10,10) (10,-134217728)"}));
}

TEST_F(KalplotPrimitives, NothingIsDrawnWithoutAnOpenMetafile) {
    kp.CloseMeta();
    // Removes whatever the close recorded, so that the check for an empty recording below covers
    // only the drawing calls.
    rec.Clear();
    kp.L_Line(0, 0, 1, 1);
    kp.LF_Circle(5, 5, 2, 1, kDefaultColour, 0, kDefaultColour);
    kp.SetText("x", 0, 0, 0, 1);
    kp.L_Rectangle(0, 0, 5, 5, 0);
    EXPECT_TRUE(rec.Ops().empty());
    EXPECT_TRUE(kp.MetaClosed());
    kp.CloseMeta();  // a second close changes nothing
    EXPECT_TRUE(kp.MetaClosed());
    EXPECT_TRUE(test::ReadEmf(folder.data() / "prim.wmf").wellFormed);
}

// Needs no metafile and no recorder: it reads the state of a fresh object. The table test above
// resets its settings to these same values of width, style, colour and fill style.
TEST(KalplotColours, ConstructorDefaultsAndColourParts) {
    AppState state;
    Kalplot& kp = KalplotObj(state);
    EXPECT_EQ(kp.LineWidth, 1);
    EXPECT_EQ(kp.LineStyle, 0);
    EXPECT_EQ(kp.LineColor, qRgb(0, 0, 0));
    EXPECT_EQ(kp.FillColor, qRgb(255, 255, 255));
    EXPECT_EQ(kp.FillStyle, 8);
    EXPECT_EQ(kp.EndColor, qRgb(255, 255, 255));
    EXPECT_FALSE(kp.GradientFill);
    // MetaClosed is already false before any file has been opened, so false does not prove that a
    // metafile is open.
    EXPECT_FALSE(kp.MetaClosed());
    // The part functions take a ColorRef, whose lowest byte is red, whereas a QRgb holds blue
    // there. Without the conversion red and blue would come out swapped.
    const ColorRef c = ToColorRef(qRgb(10, 20, 30));
    EXPECT_EQ(Kalplot::RedPart(c), 10);
    EXPECT_EQ(Kalplot::GreenPart(c), 20);
    EXPECT_EQ(Kalplot::BluePart(c), 30);
    // Ties go to the even neighbour: 2.5 goes down to 2 and 3.5 goes up to 4. The negative case
    // rules out rounding away from zero, which would give -3.
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
}

// A box of height 4 covers the lines y = 0 to y = 4, which makes five bands. The clip is set
// before the first band and must be lifted exactly once.
TEST_F(KalplotPrimitives, GradientBoxDrawsBandsInsideTheClip) {
    kp.GradientFill = true;
    kp.GradientType = 1;
    kp.L_Box(0, 0, 10, 4);
    const QStringList lines = Drawn();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.front(), "Clip (0,0)-(10,4)");
    // Five horizontal bands from black to white, then the outline.
    EXPECT_EQ(lines.count("Clip none"), 1);
    // Both pens can be number 1 in one recording because each is deleted before the next is
    // created, which frees the number again.
    EXPECT_TRUE(lines.contains("CreatePen style 0 width 1 colour 000000 -> 1"));
    EXPECT_TRUE(lines.contains("CreatePen style 0 width 1 colour ffffff -> 1"));
    EXPECT_TRUE(lines.contains("Polyline (0,4) (10,4)"));
    // The outline has to come after the bands or they would paint over it. Only the restore and
    // the delete of its pen follow, so it is the third line from the end.
    EXPECT_EQ(lines.at(lines.size() - 3), "Polyline (0,0) (10,0) (10,4) (0,4) (0,0)");
    EXPECT_EQ(rec.LiveObjects(), 0);
}

}  // namespace
}  // namespace kalvora

namespace kalvora {
namespace {

// No CloseMeta is called here. Leaving the inner scope destroys state, and that alone must finish
// the file. The folder and the path are declared outside the scope so that the file can still be
// read afterwards.
TEST(KalplotLifetime, AMetafileStillOpenAtTheEndIsCompleted) {
    test::TempProgramFolder folder;
    const auto path = folder.data() / "left-open.wmf";
    {
        AppState state;
        state.ProgramFolder = folder.path();
        Kalplot& kp = KalplotObj(state);
        ASSERT_TRUE(kp.OpenMeta(QString::fromStdString(path.string()), 0, 0, 510, 370));
        kp.L_Line(0, 0, 10, 10);
    }
    EXPECT_TRUE(test::ReadEmf(path).wellFormed);
}

}  // namespace
}  // namespace kalvora
