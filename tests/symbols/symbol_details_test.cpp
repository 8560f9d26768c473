// What the symbols leave behind them (brushes, picture settings, colours),
// and the circle-with-dash forms.

#include "symbols/linear_symbols.h"
#include "symbols/log_symbols.h"
#include "symbols/sample_style.h"
#include "symbols/symbol_family.h"
#include "symbols/ternary_symbols.h"

#include "symbols/symbol_test_fixture.h"

namespace kalvora {
namespace {

using test::kRed;

class SymbolDetails : public test::SymbolTest {};

// An open circle after a polyline shape shows what lies below it: the
// polyline selects no brush, so the circle's mask mix meets the white stock
// brush, and nothing stays selected or alive.
TEST_F(SymbolDetails, AnOpenCircleAfterAPolylineShapeKeepsItsClearInterior) {
    Linear(1, 40, 80, 0, 10);
    ASSERT_TRUE(InsertPoint(state, "a", 47, 3.3, 4, kRed, 7));
    ASSERT_TRUE(InsertPoint(state, "b", 47, 3.3, 4, kRed, 4));
    EXPECT_TRUE(meta.Lines().filter("Brush").isEmpty());
    EXPECT_TRUE(meta.Lines().contains("Rop2 9"));
    EXPECT_EQ(meta.LiveObjects(), 0);
    ASSERT_FALSE(meta.Lines().isEmpty());
    EXPECT_EQ(meta.Lines().last(), "Delete 1");
}

TEST_F(SymbolDetails, PictureSettingsStayAsTheLastSymbolLeftThem) {
    Linear(1, 40, 80, 0, 10);
    PictureBox& p1 = state.graphs.GraphWindows(1).picture1;
    p1.FillColor = qRgb(1, 2, 3);
    ASSERT_TRUE(InsertPoint(state, "a", 47, 3.3, 4, kRed, 2));
    EXPECT_EQ(p1.FillStyle, 1);
    EXPECT_EQ(p1.FillColor, qRgb(1, 2, 3));  // outline shapes leave the fill colour
    ASSERT_TRUE(InsertPoint(state, "a", 47, 3.3, 4, kRed, 3));
    EXPECT_EQ(p1.FillStyle, 0);
    EXPECT_EQ(p1.FillColor, kRed);

    // The logarithmic forms set the fill colour for the segment shapes too,
    // with a solid fill style; the hexagon leaves the colour.
    LogX(2, 5, 5000, 0, 60, 500, 300);
    PictureBox& p2 = state.graphs.GraphWindows(2).Picture2;
    state.graphs.GraphSymbolLineWidth[2] = 3;
    p2.DrawWidth = 1;
    ASSERT_TRUE(LOGX_InsertPoint(state, "a", 20, 30, 4, kRed, 8));
    EXPECT_EQ(p2.FillStyle, 0);
    EXPECT_EQ(p2.FillColor, kRed);
    EXPECT_EQ(p2.DrawWidth, 3);  // the log-X form sets it, whatever the dispatcher did
    ASSERT_TRUE(LOGX_EsagonoVuoto(state, "a", 20, 30, 0.032, -0.8, 4, qRgb(0, 255, 0)));
    EXPECT_EQ(p2.FillStyle, 1);
    EXPECT_EQ(p2.FillColor, kRed);
}

// A palette colour redefined to pure black draws black: it is not taken for
// the default pen or the fill colour.
TEST_F(SymbolDetails, ASampleColourOfPureBlackDrawsBlack) {
    Linear(1, 40, 80, 0, 10);
    state.Palette[4] = qRgb(0, 0, 0);
    kp.FillColor = qRgb(255, 255, 255);
    const auto black = PaletteColour(state, 4);
    ASSERT_TRUE(black);
    ASSERT_TRUE(InsertPoint(state, "a", 47, 3.3, 4, *black, 1));
    ASSERT_TRUE(InsertPoint(state, "a", 47, 3.3, 4, *black, 3));
    const QStringList lines = meta.Lines();
    EXPECT_EQ(lines.filter("CreateBrush").size(), 2);
    EXPECT_EQ(lines.filter("CreateBrush solid colour 000000").size(), 2);
    EXPECT_TRUE(lines.contains("CreatePen style 0 width 0 colour 000000 -> 1"));
}

TEST_F(SymbolDetails, TheSampleStyleComesFromTheGridAndThePalette) {
    state.DataGrid.SetRows(6);
    state.DataGrid.SetCols(8);
    state.DataGrid.SetTextMatrix(3, 1, "5");
    state.DataGrid.SetTextMatrix(3, 2, "12");
    state.DataGrid.SetTextMatrix(4, 2, "13");
    EXPECT_EQ(SampleSymbolCode(state, 3), 5);
    EXPECT_EQ(SampleColour(state, 3), qRgb(255, 0, 0));
    state.Palette[12] = qRgb(9, 9, 9);
    EXPECT_EQ(SampleColour(state, 3), qRgb(9, 9, 9));
    EXPECT_FALSE(SampleColour(state, 4));
    EXPECT_FALSE(PaletteColour(state, 0));
    EXPECT_FALSE(PaletteColour(state, 2.5));
}

TEST_F(SymbolDetails, CircleWithDashForms) {
    // Log-log worked point: centre (273.47, 236.53), ten times (2734.7,
    // 2365.3); the dash from x 18 to 22 at y 2 through the log-log line.
    LogLog(1, 2, 500, 0.5, 20);
    ASSERT_TRUE(LOG_CerPienL(state, "a", 20, 2, 4, kRed, prompter));
    QStringList drawn = test::DrawingLines(meta);
    ASSERT_EQ(drawn.size(), 2);
    EXPECT_EQ(drawn[0], "Ellipse (2695,2325)-(2775,2405)");
    EXPECT_TRUE(drawn[1].startsWith("Polyline"));
    EXPECT_EQ(Count(1), 1);

    // A dash that reaches x = 0 is refused by the line with its message;
    // the circle stays drawn and registered.
    LogX(2, 1, 5000, 0, 60, 500, 300);
    prompter.ClearRecords();
    ASSERT_TRUE(LOGX_CerPienL(state, "b", 2, 30, 0.032, -0.8, 4, kRed, prompter));
    EXPECT_EQ(test::DrawingLines(meta).filter("Ellipse").size(), 1);
    EXPECT_EQ(test::DrawingLines(meta).filter("Polyline").size(), 0);
    EXPECT_EQ(Count(2), 1);
    ASSERT_EQ(prompter.records.size(), 1u);
    EXPECT_EQ(prompter.records[0].text, "An Error Occurred");

    // Triangular: the apex point, its circle at ten times the scale, after a
    // dash between the compositions (1 -+ Rx, 0, 0).
    Triangular(3);
    ASSERT_TRUE(T_Un_CerPienL(state, "c", 1, 0, 0, 0.76, -1.1, 4, kRed));
    drawn = test::DrawingLines(meta);
    ASSERT_EQ(drawn.size(), 2);
    EXPECT_TRUE(drawn[0].startsWith("Polyline"));
    EXPECT_EQ(drawn[1], "Ellipse (2677,160)-(2757,240)");
    EXPECT_EQ(Count(3), 1);
}

TEST_F(SymbolDetails, WithoutAnOpenMetafileOnlyTheScreenAndTheRegistry) {
    Linear(1, 40, 80, 0, 10);
    kp.Finegraph();
    meta.Clear();
    for (int code = 1; code <= 12; ++code) ASSERT_TRUE(InsertPoint(state, "a", 47, 3.3, 4, kRed, code));
    EXPECT_EQ(Count(1), 12);
    EXPECT_TRUE(meta.Lines().isEmpty());
    EXPECT_FALSE(test::DrawingLines(screen).isEmpty());
}

TEST_F(SymbolDetails, SymbolSizesInPictureUnits) {
    // Triangular, size 500: 95 units across 500 pixels, -120 up 433.
    Triangular(1);
    const HalfSizes t = PictureHalfSizes(state.graphs.GraphWindows(1).picture1, 4, PropertyRead::Text);
    EXPECT_DOUBLE_EQ(t.rx, 0.76);
    EXPECT_DOUBLE_EQ(t.ry, 4 * (-120.0 / 433));
    // Log Y on 400 x 300 over X 0..100 and four decades.
    LogY(2, 0, 100, 1, 5000, 400, 300);
    const HalfSizes y = PictureHalfSizes(state.graphs.GraphWindows(2).Picture2, 4, PropertyRead::Single);
    EXPECT_DOUBLE_EQ(y.rx, 1);
    EXPECT_DOUBLE_EQ(y.ry, -16.0 / 300);
    // Log X on 500 x 300 over three decades and Y 0..60.
    LogX(3, 5, 500, 0, 60, 500, 300);
    const HalfSizes x = PictureHalfSizes(state.graphs.GraphWindows(3).Picture2, 4, PropertyRead::Double);
    EXPECT_DOUBLE_EQ(x.rx, 0.024);
    EXPECT_DOUBLE_EQ(x.ry, -0.8);
}

}  // namespace
}  // namespace kalvora
