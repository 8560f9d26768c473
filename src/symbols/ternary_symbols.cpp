/*
 * Places samples on a triangular graph and draws them. Most symbols follow one path: PlaceTernary
 * transforms the three values into a placement, and Draw passes it with the triangular rules to
 * the shared family drawing. T_InsertPoint comes before that path, turning a symbol code and a
 * pixel size into a shape and half sizes. T_Un_CerPienL and TCerVuot make their own drawing and
 * registration calls instead, because their outlines or registered values differ. A false result
 * means that no graph was current or that the input could not be used.
 */
#include "symbols/ternary_symbols.h"

#include "canvas/graph_window_model.h"
#include "canvas/kalplot.h"
#include "canvas/plot_mapping.h"
#include "state/app_state.h"
#include "symbols/point_file.h"
#include "symbols/symbol_family.h"

#include <cmath>

namespace kalvora {

namespace {

// With these flags a crossed square is drawn as screen box, screen diagonals, registration,
// metafile box, metafile diagonals, and is registered even for a model point.
const FamilyRules kTernaryRules = [] {
    FamilyRules r;
    r.fill = FamilyRules::Fill::Outline;
    r.crossedSquareRegistersAfterBox = false;
    r.crossedSquareMetaSquareFirst = false;
    r.crossedSquareSkipsModelPoint = false;
    r.filledCircleLineWidth = true;
    return r;
}();

std::optional<Placement> PlaceTernary(AppState& state, const QString& nome, double x, double y, double z, double Rx,
                                      double Ry, int32_t R) {
    const int g = SymbolSlot(state);
    if (g == 0) return std::nullopt;
    const std::optional<TernaryPoint> t = TernaryTransform(x, y, z);
    // The finite test comes before the values are floored to whole numbers for the registry and
    // handed to the picture.
    if (!t || !std::isfinite(t->x) || !std::isfinite(t->y)) return std::nullopt;
    Placement p;
    p.picture = &state.graphs.GraphWindows(g).picture1;
    // The final true marks Ry as the negative half height, which makes the triangles be drawn with
    // -Ry.
    p.screen = ScreenPlace{t->x, t->y, Rx, Ry, true};
    p.xm = t->xm;
    p.ym = t->ym;
    p.rm = R;
    // A centre at x = 37.8 is registered as the whole number 37 together with 37.8 as its data
    // value.
    p.entry = {FloorValue(t->x), FloorValue(t->y), static_cast<float>(t->x), static_cast<float>(t->y), nome};
    return p;
}

bool Draw(AppState& state, Shape shape, const std::optional<Placement>& p, QRgb col) {
    if (!p) return false;
    DrawFamilySymbol(state, shape, kTernaryRules, *p, col);
    return true;
}

// The three shares of a composition in per cent: A top, B bottom left,
// C bottom right, of the sum (x + y) + z.
struct Shares {
    double A, B, C;
};
// The values 2, 1 and 1 add up to 4 and give 50, 25 and 25. A sum that overflows or is NaN has no
// shares, just like a sum of 0.
std::optional<Shares> TernaryShares(double x, double y, double z) {
    const double S = (x + y) + z;
    if (S == 0 || !std::isfinite(S)) return std::nullopt;
    return Shares{(x / S) * 100, (y / S) * 100, (z / S) * 100};
}

}  // namespace

bool T_InsertPoint(AppState& state, const QString& name, double xw, double yw, double zw, int16_t r1, QRgb col1,
                   double tipo) {
    const int g = SymbolSlot(state);
    if (g == 0) return false;
    PictureBox& pic = state.graphs.GraphWindows(g).picture1;
    // The width is set before the code is looked at, so a code that draws nothing still leaves the
    // graph's width in force.
    SetSymbolWidth(state, g, &pic);
    // r1 serves twice: converted here for the screen, and passed on unconverted as the metafile
    // half size.
    const HalfSizes h = PictureHalfSizes(pic, r1, PropertyRead::Text);
    const auto code = ShapeOfCode(tipo);
    if (!code) return false;
    // Codes 5 and 6 go to the triangle procedures crosswise; the shapes
    // they draw point as the codes say.
    return Draw(state, *code, PlaceTernary(state, name, xw, yw, zw, h.rx, h.ry, r1), col1);
}

// Each use defines one public function that differs only in its shape, so they all share the same
// placement checks and result. A symbol needing other steps has to be written out, as
// T_Un_CerPienL is.
#define KALVORA_TERNARY_FORM(fn, shape)                                                                             \
    bool fn(AppState& s, const QString& n, double x, double y, double z, double Rx, double Ry, int32_t R, QRgb c) { \
        return Draw(s, Shape::shape, PlaceTernary(s, n, x, y, z, Rx, Ry, R), c);                                    \
    }
KALVORA_TERNARY_FORM(T_Un_QuadPien, FilledSquare)
KALVORA_TERNARY_FORM(T_Un_QuadVuot, OpenSquare)
KALVORA_TERNARY_FORM(T_Un_CerPien, FilledCircle)
KALVORA_TERNARY_FORM(T_Un_CerVuot, OpenCircle)
KALVORA_TERNARY_FORM(T_Un_TriaVuotGiu, TriangleUp)
KALVORA_TERNARY_FORM(T_Un_TriaVuotSu, TriangleDown)
KALVORA_TERNARY_FORM(T_Un_Asterisco, Asterisk)
KALVORA_TERNARY_FORM(T_Un_Piu, Plus)
KALVORA_TERNARY_FORM(T_Un_RombVuot, Rhombus)
KALVORA_TERNARY_FORM(T_Un_Croce, Cross)
KALVORA_TERNARY_FORM(T_Un_Meno, Minus)
KALVORA_TERNARY_FORM(T_Un_QuadVuotPer, CrossedSquare)
KALVORA_TERNARY_FORM(T_Un_EsagonoVuoto, Hexagon)
#undef KALVORA_TERNARY_FORM

bool T_Un_CerPienL(AppState& state, const QString& nome, double x, double y, double z, double Rx, double Ry, int32_t R,
                   QRgb col) {
    const std::optional<Placement> p = PlaceTernary(state, nome, x, y, z, Rx, Ry, R);
    if (!p) return false;
    // Cannot be 0 here: PlaceTernary has already refused a missing graph.
    const int g = SymbolSlot(state);
    PictureBox& pic = *p->picture;
    pic.FillStyle = 0;
    pic.FillColor = col;
    ScreenPlace half = p->screen;
    // Only hx is halved, since the circle takes its radius from it. The copy leaves the placement
    // itself untouched.
    half.hx = Rx / 2;
    DrawScreenOutline(pic, Shape::FilledCircle, half, col);
    RegisterPoint(state, g, p->entry);
    Kalplot& kp = KalplotObj(state);
    // The dash is given as two compositions, not as screen points, so Rx is added to the top value
    // x here and not to a screen coordinate.
    kp.T_line(x - Rx, y, z, x + Rx, y, z, col);
    // The metafile centre is worked out afresh from the screen centre at the tenfold scale; p->xm
    // and p->ym are not used. R = 3 gives a radius of 30.
    kp.LF_Circle(RoundHalfEven(TernaryXmTenfold(p->screen.x)), RoundHalfEven(TernaryYmTenfold(p->screen.y)),
                 RoundHalfEven(10.0 * R), kp.LineWidth, col, 0, col);
    return true;
}

bool TCerVuot(AppState& state, const QString& Source, int32_t R, QRgb col, Prompter& prompter) {
    const int g = SymbolSlot(state);
    if (g == 0) return false;
    const std::optional<PointFile> file = LoadPointFile(Source, 3, true, prompter);
    if (!file) return false;
    PictureBox& pic = state.graphs.GraphWindows(g).picture1;
    for (const PointRecord& r : file->records) {
        const double top = r.value[0], right = r.value[2];
        // The rounding comes before the sum, so it shifts all three shares: 2, 1.4 and 1 are
        // placed and registered as 2, 1 and 1.
        const double left = RoundHalfEven(r.value[1]);  // read into a whole-number variable
        const std::optional<TernaryPoint> t = TernaryTransform(top, left, right);
        const std::optional<Shares> s = TernaryShares(top, left, right);
        if (!t || !s) continue;  // a composition of sum 0 has no place
        pic.FillStyle = 1;
        pic.Circle(static_cast<float>(t->x), static_cast<float>(t->y), R, col);
        // The data values are the shares, unlike those of PlaceTernary, which are the screen
        // centre.
        const int n = RegisterPoint(
            state, g, {FloorValue(t->x), FloorValue(t->y), static_cast<float>(s->A), static_cast<float>(s->B), r.name});
        // The entry carries only two data values, so the third share is stored afterwards under
        // the index just returned, and only when that index is positive.
        if (n > 0) state.points.PointDataZ(n, g) = static_cast<float>(s->C);
    }
    // True once the file has been read, even if every record was skipped.
    return true;
}

}  // namespace kalvora
