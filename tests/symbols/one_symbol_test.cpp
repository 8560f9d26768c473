// One symbol by code and coordinate family: the metafile calls it records,
// the screen drawing and the registry entry it leaves.  The log-log, log-Y,
// log-X and triangular points are the worked examples of those graphs; the
// linear ones are worked by hand on a 500 x 300 graph of X 40..80 and Y 0..10
// (t = 0.175, u = 0.33: screen centre (187.5, 199), metafile centre
// (170, 170.8)).

#include "symbols/linear_symbols.h"
#include "symbols/log_symbols.h"
#include "symbols/ternary_symbols.h"

#include "symbols/symbol_test_fixture.h"

#include <functional>
#include <string>

namespace kalvora {
namespace {

using test::kRed;

// Whole listings are compared as one text, so a missing, extra or misplaced call fails the case.
std::string Text(const QStringList& l) { return l.join("\n").toStdString(); }

// A pen-only polyline of the symbol pen (width 1, red).
QStringList Polyline(const QString& points) {
    // The expected list runs on to the reselected stock pen and the deletion, so a pen left
    // selected or alive fails the case. The handle is 1 because no other object is alive at that
    // point.
    return {"CreatePen style 0 width 1 colour 0000ff -> 1", "Select 1 (was stock-pen)", "Polyline " + points,
            "Select stock-pen (was 1)", "Delete 1"};
}
// A filled square: brush, then pen, then the polygon.
QStringList FilledSquare(const QString& points) {
    // The brush is created first and gets handle 1, the pen gets 2, and they are released in the
    // opposite order. The first corner is repeated at the end to close the polygon.
    return {"CreateBrush solid colour 0000ff -> 1",
            "Select 1 (was stock-brush)",
            "CreatePen style 0 width 1 colour 0000ff -> 2",
            "Select 2 (was stock-pen)",
            "Polygon " + points,
            "Select stock-pen (was 2)",
            "Delete 2",
            "Select stock-brush (was 1)",
            "Delete 1"};
}
// A filled circle with a pen of `width`.
QStringList FilledCircle(int width, const QString& box) {
    // Here the pen comes before the brush, the reverse of the filled square, so the handles swap.
    // The width is a parameter because the linear form uses 0 and the triangular form uses
    // LineWidth, which is 1 in these cases.
    return {QStringLiteral("CreatePen style 0 width %1 colour 0000ff -> 1").arg(width),
            "Select 1 (was stock-pen)",
            "CreateBrush solid colour 0000ff -> 2",
            "Select 2 (was stock-brush)",
            "Ellipse " + box,
            "Select stock-brush (was 2)",
            "Delete 2",
            "Select stock-pen (was 1)",
            "Delete 1"};
}

struct Entry {
    // The registered position depends on the axis. A linear axis rounds down to a whole number, so
    // 187.5 gives 187, 2.99 gives 2 and -0.5 gives -1. A logarithmic axis keeps log10 to two
    // decimals, so 1234 gives 3.09.
    double sx, sy;
    // The data values are held in single precision, which is why the cases write 3.3f: the double
    // 3.3 would not compare equal.
    float dx, dy;
};

// One row of the table: graph prepares the axes, draw places one symbol and returns whether it was
// drawn, and the remaining fields hold what must be found afterwards.
struct Case {
    const char* name;
    std::function<void(test::SymbolTest&)> graph;
    // The log-log form also needs the prompter, so those cases capture the test object; the other
    // forms need only the state.
    std::function<bool(AppState&)> draw;
    QStringList meta;    // every metafile call
    QStringList screen;  // the screen drawing calls (empty: not checked)
    Entry entry;
};

class OneSymbol : public test::SymbolTest {};

// The value 47 is 7/40 = 0.175 along X and 3.3 is 0.33 up Y. On screen that is 100 + 500 x 0.175 =
// 187.5 and 100 + 300 x 0.33 = 199. The metafile plot box is 400 wide and 240 high with y down,
// which gives 100 + 70 = 170 and 250 - 79.2 = 170.8.
auto ByHand = [](test::SymbolTest& t) { static_cast<OneSymbol&>(t).Linear(1, 40, 80, 0, 10); };
// The limits widen to whole decades: X 2..500 becomes 1..1000 and Y 0.5..20 becomes 0.1..100,
// three decades each. For x 20 the metafile centre is 100 + 400 x 1.301 / 3 = 273.47, drawn at
// 273.
auto LogLogExample = [](test::SymbolTest& t) { static_cast<OneSymbol&>(t).LogLog(1, 2, 500, 0.5, 20); };
// Y 1..5000 widens to four decades, 1 to 10000. The value 100 is therefore halfway up a plot box
// that runs from 310 at the bottom to 10 at the top, at y 160.
auto LogYExample = [](test::SymbolTest& t) { static_cast<OneSymbol&>(t).LogY(1, 0, 100, 1, 5000, 400, 300); };
// X 5..5000 widens to 1..10000, four decades, so x 20 lies at 100 + 400 x 1.301 / 4 = 230 in the
// metafile, and x 1 falls exactly on the left edge at 100.
auto LogXExample = [](test::SymbolTest& t) { static_cast<OneSymbol&>(t).LogX(1, 5, 5000, 0, 60, 500, 300); };
// Compositions are scaled to percentages, so (1, 0, 0) is the apex at height 100. The horizontal
// position is about 75.5 x (third part + half of the first): for 50, 30, 20 that is 75.5 x 0.45 =
// 33.975, registered as 33.
auto Ternary = [](test::SymbolTest& t) { static_cast<OneSymbol&>(t).Triangular(1); };

TEST_F(OneSymbol, RecordedPrimitivesAndRegistryEntryByFamilyAndCode) {
    // Exact halves go to the even neighbour when drawn. The first screen square shows it: 187.5 -
    // 4 = 183.5 becomes 184 and 187.5 + 4 = 191.5 becomes 192, recorded as 193 because the right
    // edge lies one pixel beyond. Vertically the centre is 430 - 199 = 231, which gives 227 to
    // 236.
    const std::vector<Case> cases = {
        // ---- linear axes ----
        {"linear 1: filled square",
         ByHand,
         [](AppState& s) { return InsertPoint(s, "a", 47, 3.3, 4, kRed, 1); },
         FilledSquare("(166,167) (174,167) (174,175) (166,175) (166,167)"),
         {"Rectangle (184,227)-(193,236)"},
         {187, 199, 47, 3.3f}},
        {"linear 2: open square",
         ByHand,
         [](AppState& s) { return InsertPoint(s, "a", 47, 3.3, 4, kRed, 2); },
         Polyline("(166,167) (174,167) (174,175) (166,175) (166,167)"),
         {},
         {187, 199, 47, 3.3f}},
        {"linear 3: filled circle, outlined with the thinnest pen",
         ByHand,
         [](AppState& s) { return InsertPoint(s, "a", 47, 3.3, 4, kRed, 3); },
         FilledCircle(0, "(166,167)-(174,175)"),
         {},
         {187, 199, 47, 3.3f}},
        {"linear 5: apex up, base below in the metafile",
         ByHand,
         [](AppState& s) { return InsertPoint(s, "a", 47, 3.3, 4, kRed, 5); },
         Polyline("(174,175) (170,167) (166,175) (174,175)"),
         {},
         {187, 199, 47, 3.3f}},
        {"linear 9: rhombus twice as tall as wide",
         ByHand,
         [](AppState& s) { return InsertPoint(s, "a", 47, 3.3, 4, kRed, 9.0); },
         Polyline("(166,171) (170,179) (174,171) (170,163) (166,171)"),
         {},
         {187, 199, 47, 3.3f}},
        {"linear hexagon: halves in double precision",
         ByHand,
         [](AppState& s) { return Un_EsagonoVuoto(s, "a", 47, 3.3, 4, kRed); },
         Polyline("(168,175) (172,175) (174,171) (172,167) (168,167) (166,171) (168,175)"),
         {},
         {187, 199, 47, 3.3f}},
        {"linear 8 at the lower limits: (100, 100) and (100, 10 + 400 x 0.6)",
         ByHand,
         [](AppState& s) { return InsertPoint(s, "a", 40, 0, 4, kRed, 8); },
         Polyline("(104,250) (96,250) (100,250) (100,246) (100,254)"),
         {},
         {100, 100, 40, 0}},
        {"linear 10 at the upper limits: (600, 400) and (500, 10)",
         ByHand,
         [](AppState& s) { return InsertPoint(s, "a", 80, 10, 4, kRed, 10); },
         Polyline("(504,14) (500,10) (496,6) (500,10) (496,14) (504,6)"),
         {},
         {600, 400, 80, 10}},
        {"linear 3: a centre of 100.5 is drawn at 100 (halves to even)",
         [](test::SymbolTest& t) { static_cast<OneSymbol&>(t).Linear(1, 0, 400, 0, 10); },
         [](AppState& s) { return InsertPoint(s, "a", 0.5, 5, 4, kRed, 3); },
         FilledCircle(0, "(96,126)-(104,134)"),
         {},
         {100, 250, 0.5f, 5}},
        {"linear 11: offsets added before the rounding (101.5 + 4 gives 106)",
         [](test::SymbolTest& t) { static_cast<OneSymbol&>(t).Linear(1, 0, 400, 0, 10); },
         [](AppState& s) { return InsertPoint(s, "a", 1.5, 5, 4, kRed, 11); },
         Polyline("(106,130) (98,130)"),
         {},
         {101, 250, 1.5f, 5}},
        // ---- log-log: x 20, y 2 on X 2..500, Y 0.5..20 ----
        {"log-log 5: the worked triangle",
         LogLogExample,
         [this](AppState& s) { return LOG_InsertPoint(s, "b", 20, 2, 4, kRed, 5, prompter); },
         Polyline("(277,241) (273,233) (269,241) (277,241)"),
         {"Polyline (71,99) (74,94)", "Polyline (71,99) (76,99)", "Polyline (76,99) (74,94)"},
         {1.3, 0.3, 20, 2}},
        {"log-log 4: open circle over a fill-colour brush",
         LogLogExample,
         [this](AppState& s) { return LOG_InsertPoint(s, "b", 20, 2, 4, kRed, 4, prompter); },
         {"CreateBrush solid colour ffffff -> 1", "Select 1 (was stock-brush)",
          "CreatePen style 0 width 1 colour 0000ff -> 2", "Select 2 (was stock-pen)", "Rop2 9",
          "Select stock-null-brush (was 1)", "Ellipse (269,233)-(277,241)", "Select 1 (was stock-null-brush)",
          "Rop2 13", "Select stock-pen (was 2)", "Delete 2", "Select stock-brush (was 1)", "Delete 1"},
         {},
         {1.3, 0.3, 20, 2}},
        {"log-log 11 at the lower limits: x 2 registers 0.3, y 0.5 registers -0.3",
         LogLogExample,
         [this](AppState& s) { return LOG_InsertPoint(s, "b", 2, 0.5, 4, kRed, 11, prompter); },
         Polyline("(144,317) (136,317)"),
         {},
         {0.3, -0.3, 2, 0.5}},
        // ---- log Y: x 50, y 100 on X 0..100, Y 1..5000, 400 x 300 ----
        {"log-Y 5: the worked triangle",
         LogYExample,
         [](AppState& s) { return LOGY_InsertPoint(s, "c", 50, 100, 4, kRed, 5); },
         Polyline("(304,164) (300,156) (296,164) (304,164)"),
         {"Polyline (196,154) (200,146)", "Polyline (196,154) (204,154)", "Polyline (204,154) (200,146)"},
         {50, 2, 50, 100}},
        {"log-Y 11: a two-point minus",
         LogYExample,
         [](AppState& s) { return LOGY_InsertPoint(s, "c", 50, 100, 4, kRed, 11); },
         Polyline("(304,160) (296,160)"),
         {},
         {50, 2, 50, 100}},
        {"log-Y 2 at y 1234: corners at y 74 and 82",
         LogYExample,
         [](AppState& s) { return LOGY_InsertPoint(s, "c", 50, 1234, 4, kRed, 2); },
         Polyline("(296,74) (304,74) (304,82) (296,82) (296,74)"),
         {},
         {50, 3.09, 50, 1234}},
        {"log-Y 11 at x 2.99 registers 2",
         LogYExample,
         [](AppState& s) { return LOGY_InsertPoint(s, "c", 2.99, 100, 4, kRed, 11); },
         Polyline("(116,160) (108,160)"),
         {},
         {2, 2, 2.99f, 100}},
        {"log-Y 11: an upper limit of 1000 holds three decades, 1000 on the top edge",
         [](test::SymbolTest& t) { static_cast<OneSymbol&>(t).LogY(1, 0, 100, 1, 1000, 400, 300); },
         [](AppState& s) { return LOGY_InsertPoint(s, "c", 50, 1000, 4, kRed, 11); },
         Polyline("(304,10) (296,10)"),
         {},
         {50, 3, 50, 1000}},
        // ---- log X: x 20, y 30 on X 5..5000, Y 0..60, 500 x 300 ----
        {"log-X 5: the worked triangle",
         LogXExample,
         [](AppState& s) { return LOGX_InsertPoint(s, "d", 20, 30, 4, kRed, 5); },
         Polyline("(234,134) (230,126) (226,134) (234,134)"),
         {"Polyline (159,154) (163,146)", "Polyline (159,154) (167,154)", "Polyline (167,154) (163,146)"},
         {1.3, 30, 20, 30}},
        {"log-X 2 at x 1234: corners at x 405 and 413",
         LogXExample,
         [](AppState& s) { return LOGX_InsertPoint(s, "d", 1234, 30, 4, kRed, 2); },
         Polyline("(405,126) (413,126) (413,134) (405,134) (405,126)"),
         {},
         {3.09, 30, 1234, 30}},
        {"log-X 11: x 1 at the left edge, y -0.5 registers -1",
         LogXExample,
         [](AppState& s) { return LOGX_InsertPoint(s, "d", 1, -0.5, 4, kRed, 11); },
         Polyline("(104,252) (96,252)"),
         {},
         {0, -1, 1, -0.5f}},
        // ---- triangular, size 500 ----
        {"triangular 1: the top apex alone",
         Ternary,
         [](AppState& s) { return T_InsertPoint(s, "e", 1, 0, 0, 4, kRed, 1); },
         FilledSquare("(268,16) (276,16) (276,24) (268,24) (268,16)"),
         {"Rectangle (247,32)-(256,41)"},
         {37, 100, 37.75003520190782f, 100}},
        {"triangular 5 goes to the apex-up procedure",
         Ternary,
         [](AppState& s) { return T_InsertPoint(s, "e", 50, 30, 20, 4, kRed, 5); },
         Polyline("(251,241) (247,233) (243,241) (251,241)"),
         {"Polyline (227,220) (231,213)", "Polyline (227,220) (235,220)", "Polyline (235,220) (231,213)"},
         {33, 50, 33.9750246410625f, 50}},
        {"triangular 6 points down",
         Ternary,
         [](AppState& s) { return T_InsertPoint(s, "e", 50, 30, 20, 4, kRed, 6); },
         Polyline("(251,233) (247,241) (243,233) (251,233)"),
         {},
         {33, 50, 33.9750246410625f, 50}},
        {"triangular 3: outline pen of LineWidth",
         Ternary,
         [](AppState& s) { return T_InsertPoint(s, "e", 50, 30, 20, 4, kRed, 3); },
         FilledCircle(1, "(243,233)-(251,241)"),
         {},
         {33, 50, 33.9750246410625f, 50}},
    };
    for (const Case& c : cases) {
        // The cases share one test, so the trace is what names the failing row.
        SCOPED_TRACE(c.name);
        // The helper has to start graph 1 and the recordings afresh, because the checks below
        // expect exactly one point and the calls of one symbol.
        c.graph(*this);
        // A refused symbol ends the whole test here, since nothing that follows would have a
        // meaning.
        ASSERT_TRUE(c.draw(state));
        // The complete metafile list is compared, with pens, brushes and mix modes, because their
        // order is part of the expected result. On screen only the drawing calls are compared.
        EXPECT_EQ(Text(meta.Lines()), Text(c.meta));
        if (!c.screen.isEmpty()) {
            EXPECT_EQ(Text(test::DrawingLines(screen)), Text(c.screen));
        }
        ASSERT_EQ(Count(1), 1);
        const PointRegistry& r = state.points;
        // The logarithms are rounded decimals, so the comparison allows the last few bits to
        // differ. The data values below must match exactly.
        EXPECT_DOUBLE_EQ(r.PointScreenX(1, 1), c.entry.sx);
        EXPECT_DOUBLE_EQ(r.PointScreenY(1, 1), c.entry.sy);
        EXPECT_EQ(r.PointDataX(1, 1), c.entry.dx);
        EXPECT_EQ(r.PointDataY(1, 1), c.entry.dy);
        // The cases use different sample names, so it is only checked that one was stored.
        EXPECT_FALSE(r.PointSampleName(1, 1).isEmpty());
    }
}

}  // namespace
}  // namespace kalvora
