#include "symbols/log_symbols.h"

#include "canvas/graph_window_model.h"
#include "canvas/kalplot.h"
#include "canvas/plot_mapping.h"
#include "state/app_state.h"
#include "state/log10.h"
#include "symbols/symbol_family.h"

#include <cmath>

namespace kalvora {

namespace {

FamilyRules LogRules(bool setsDrawWidth, bool crossedSquareAfterBox, bool skipsModelPoint) {
    FamilyRules r;
    r.fill = FamilyRules::Fill::Log;
    r.setsDrawWidth = setsDrawWidth;
    r.crossedSquareRegistersAfterBox = crossedSquareAfterBox;
    r.crossedSquareMetaSquareFirst = true;
    r.crossedSquareSkipsModelPoint = skipsModelPoint;
    r.openCircleFillBrush = true;
    return r;
}

// Log-log: the form sets the draw width and registers its crossed square
// after the box, always.  Log Y: the dispatcher alone sets the draw width.
// Log X: the form sets it.  Both one-axis families register the crossed
// square after its diagonals, and not for a model point.
const FamilyRules kLogLogRules = LogRules(true, true, false);
const FamilyRules kLogYRules = LogRules(false, false, true);
const FamilyRules kLogXRules = LogRules(true, false, true);

// A placed point and what its circle-with-dash form needs besides.
struct LogPlace {
    Placement p;
    double xm10 = 0, ym10 = 0;  // metafile centre at ten times the scale
};

std::optional<LogPlace> PlaceLogLog(AppState& state, const QString& nome, double xxa, double yya, double rm) {
    const int g = SymbolSlot(state);
    if (g == 0) return std::nullopt;
    if (xxa == 0 || yya == 0 || rm == 0) {
        ShowSymbolError(state);
        return std::nullopt;
    }
    if (!(xxa > 0) || !(yya > 0)) return std::nullopt;  // no logarithm, no place
    GraphState& gs = state.graphs;
    const DecadeBounds bx = AxisDecades(gs.GraphXMin[g], gs.GraphXMax[g]);
    const DecadeBounds by = AxisDecades(gs.GraphYMin[g], gs.GraphYMax[g]);
    const double decX = bx.Count(), decY = by.Count();
    if (decX == 0 || decY == 0) return std::nullopt;
    const double lx = Log10Value(xxa), ly = Log10Value(yya);
    const double dx = decX * rm / 300;
    const double dy = dx / (decX / decY);
    const double H = gs.PlotAspect;

    LogPlace out;
    Placement& p = out.p;
    p.picture = &gs.GraphWindows(g).Picture2;
    p.screen = ScreenPlace{lx, ly, dx, dy, false};
    p.xm = LogXm(lx, bx);
    p.ym = LogYm(ly, by, H);
    p.rm = rm;
    p.entry = {RoundToTwoDecimals(lx), RoundToTwoDecimals(ly), static_cast<float>(xxa), static_cast<float>(yya), nome};
    out.xm10 = LogXmTenfold(lx, bx);
    out.ym10 = LogYmTenfold(ly, by, H);
    return out;
}

std::optional<LogPlace> PlaceLogY(AppState& state, const QString& name, double xxa, double yya, double Rx, double Ry,
                                  double rm) {
    const int g = SymbolSlot(state);
    if (g == 0 || !(yya > 0)) return std::nullopt;
    GraphState& gs = state.graphs;
    const DecadeBounds by = AxisDecades(gs.GraphYMin[g], gs.GraphYMax[g]);
    if (by.Count() == 0 || gs.GraphXMax[g] == gs.GraphXMin[g]) return std::nullopt;
    const double ly = Log10Value(yya);
    const double t = AxisFraction(xxa, gs.GraphXMin[g], gs.GraphXMax[g]);
    const double u = LogFraction(ly, by.lo, by.hi);
    const double H = gs.PlotAspect;

    LogPlace out;
    Placement& p = out.p;
    p.picture = &gs.GraphWindows(g).Picture2;
    p.screen = ScreenPlace{xxa, ly, Rx, Ry, true};
    p.xm = XmFromFraction(t);
    p.ym = YmFromFraction(u, H);
    p.rm = rm;
    p.entry = {FloorValue(xxa), RoundToTwoDecimals(ly), static_cast<float>(xxa), static_cast<float>(yya), name};
    out.xm10 = LinearXmTenfold(xxa, gs.GraphXMin[g], gs.GraphXMax[g]);
    out.ym10 = LogYmTenfold(ly, by, H);
    return out;
}

std::optional<LogPlace> PlaceLogX(AppState& state, const QString& name, double xxa, double yya, double Rx, double Ry,
                                  double rm) {
    const int g = SymbolSlot(state);
    if (g == 0 || !(xxa > 0)) return std::nullopt;
    GraphState& gs = state.graphs;
    const DecadeBounds bx = AxisDecades(gs.GraphXMin[g], gs.GraphXMax[g]);
    if (bx.Count() == 0 || gs.GraphYMax[g] == gs.GraphYMin[g]) return std::nullopt;
    const double lx = Log10Value(xxa);
    const double H = gs.PlotAspect;

    LogPlace out;
    Placement& p = out.p;
    p.picture = &gs.GraphWindows(g).Picture2;
    p.screen = ScreenPlace{lx, yya, Rx, Ry, true};
    p.xm = LogXm(lx, bx);
    p.ym = LinearYmLine(yya, gs.GraphYMin[g], gs.GraphYMax[g], H);
    p.rm = rm;
    p.entry = {RoundToTwoDecimals(lx), FloorValue(yya), static_cast<float>(xxa), static_cast<float>(yya), name};
    out.xm10 = LogXmTenfold(lx, bx);
    out.ym10 = LinearYmTenfold(yya, gs.GraphYMin[g], gs.GraphYMax[g], H);
    return out;
}

bool Draw(AppState& state, Shape shape, const FamilyRules& rules, const std::optional<LogPlace>& at, QRgb col) {
    if (!at) return false;
    DrawFamilySymbol(state, shape, rules, at->p, col);
    return true;
}

// The circle-with-dash forms: a filled circle of half the radius on screen,
// registered, drawn in the metafile at ten times the scale and size; then a
// black dash through the centre, drawn by `dash` in data units.
template <typename Dash>
bool DrawCircleWithDash(AppState& state, const FamilyRules& rules, const std::optional<LogPlace>& at, QRgb col,
                        Dash dash) {
    if (!at) return false;
    const int g = SymbolSlot(state);
    Placement p = at->p;
    PictureBox& pic = *p.picture;
    if (rules.setsDrawWidth) pic.DrawWidth = state.graphs.GraphSymbolLineWidth[g];
    pic.FillStyle = 0;
    pic.FillColor = col;
    p.screen.hx = p.screen.hx / 2;
    DrawScreenOutline(pic, Shape::FilledCircle, p.screen, col);
    RegisterPoint(state, g, p.entry);
    KalplotObj(state).LF_Circle(RoundHalfEven(at->xm10), RoundHalfEven(at->ym10), RoundHalfEven(10 * p.rm), 0, col, 0,
                                col);
    dash(KalplotObj(state));
    return true;
}

// The size rr in Picture2's units, as the one-axis dispatchers take it.
HalfSizes UpperPictureSizes(AppState& state, int g, int16_t rr, PropertyRead read) {
    return PictureHalfSizes(state.graphs.GraphWindows(g).Picture2, rr, read);
}

}  // namespace

// ---------------------------------------------------------------------------
// log-log

bool LOG_InsertPoint(AppState& state, const QString& name, double xw, double yw, int16_t rs, QRgb col1, double tipo) {
    const int g = SymbolSlot(state);
    if (g == 0) return false;
    SetSymbolWidth(state, g, nullptr);
    const auto shape = ShapeOfCode(tipo);
    if (!shape) return false;
    const double rm = rs;
    return Draw(state, *shape, kLogLogRules, PlaceLogLog(state, name, xw, yw, rm), col1);
}

#define KALVORA_LOG_FORM(fn, shape)                                                              \
    bool fn(AppState& s, const QString& n, double x, double y, double rm, QRgb c) {              \
        return Draw(s, Shape::shape, kLogLogRules, PlaceLogLog(s, n, x, y, rm), c);              \
    }
KALVORA_LOG_FORM(LOG_QuadPien, FilledSquare)
KALVORA_LOG_FORM(LOG_QuadVuot, OpenSquare)
KALVORA_LOG_FORM(LOG_CerPien, FilledCircle)
KALVORA_LOG_FORM(LOG_CerVuot, OpenCircle)
KALVORA_LOG_FORM(LOG_TriaVuotSu, TriangleUp)
KALVORA_LOG_FORM(LOG_TriaVuotGiu, TriangleDown)
KALVORA_LOG_FORM(LOG_Asterisco, Asterisk)
KALVORA_LOG_FORM(LOG_Piu, Plus)
KALVORA_LOG_FORM(LOG_rombvuot, Rhombus)
KALVORA_LOG_FORM(LOG_Croce, Cross)
KALVORA_LOG_FORM(LOG_Meno, Minus)
KALVORA_LOG_FORM(LOG_QuadVuotPer, CrossedSquare)
KALVORA_LOG_FORM(LOG_EsagonoVuoto, Hexagon)
#undef KALVORA_LOG_FORM

bool LOG_CerPienL(AppState& state, const QString& nome, double xxa, double yya, double rm, QRgb col1) {
    return DrawCircleWithDash(state, kLogLogRules, PlaceLogLog(state, nome, xxa, yya, rm), col1, [&](Kalplot& kp) {
        kp.LOG_Linea(xxa - rm / 2, yya, xxa + rm / 2, yya, kDefaultColour);
    });
}

// ---------------------------------------------------------------------------
// log Y

bool LOGY_InsertPoint(AppState& state, const QString& name, double xx, double yy, int16_t rr, QRgb col1, double tipo) {
    const int g = SymbolSlot(state);
    if (g == 0) return false;
    SetSymbolWidth(state, g, &state.graphs.GraphWindows(g).Picture2);
    const HalfSizes h = UpperPictureSizes(state, g, rr, PropertyRead::Single);
    const auto shape = ShapeOfCode(tipo);
    if (!shape) return false;
    return Draw(state, *shape, kLogYRules, PlaceLogY(state, name, xx, yy, h.rx, h.ry, rr), col1);
}

#define KALVORA_LOGY_FORM(fn, shape)                                                                     \
    bool fn(AppState& s, const QString& n, double x, double y, double Rx, double Ry, double rm, QRgb c) { \
        return Draw(s, Shape::shape, kLogYRules, PlaceLogY(s, n, x, y, Rx, Ry, rm), c);                  \
    }
KALVORA_LOGY_FORM(LOGY_QuadPien, FilledSquare)
KALVORA_LOGY_FORM(LOGY_QuadVuot, OpenSquare)
KALVORA_LOGY_FORM(LOGY_CerPien, FilledCircle)
KALVORA_LOGY_FORM(LOGY_CerVuot, OpenCircle)
KALVORA_LOGY_FORM(LOGY_TriaVuotSu, TriangleUp)
KALVORA_LOGY_FORM(LOGY_TriaVuotGiu, TriangleDown)
KALVORA_LOGY_FORM(LogY_Asterisco, Asterisk)
KALVORA_LOGY_FORM(LOGY_Piu, Plus)
KALVORA_LOGY_FORM(LOGY_rombvuot, Rhombus)
KALVORA_LOGY_FORM(LogY_Croce, Cross)
KALVORA_LOGY_FORM(LOGY_Meno, Minus)
KALVORA_LOGY_FORM(LOGY_QuadVuotPer, CrossedSquare)
KALVORA_LOGY_FORM(LOGY_EsagonoVuoto, Hexagon)
#undef KALVORA_LOGY_FORM

bool LOGY_CerPienL(AppState& state, const QString& name, double xxa, double yya, double Rx, double Ry, double rm,
                   QRgb col1) {
    return DrawCircleWithDash(state, kLogYRules, PlaceLogY(state, name, xxa, yya, Rx, Ry, rm), col1,
                              [&](Kalplot& kp) {
                                  kp.LOGY_Linea(xxa - rm / 2, yya, xxa + rm / 2, yya, kDefaultColour);
                              });
}

// ---------------------------------------------------------------------------
// log X

bool LOGX_InsertPoint(AppState& state, const QString& name, double xx, double yy, int16_t rr, QRgb col1, double tipo) {
    const int g = SymbolSlot(state);
    if (g == 0) return false;
    SetSymbolWidth(state, g, &state.graphs.GraphWindows(g).Picture2);
    const HalfSizes h = UpperPictureSizes(state, g, rr, PropertyRead::Double);
    const auto shape = ShapeOfCode(tipo);
    if (!shape) return false;
    return Draw(state, *shape, kLogXRules, PlaceLogX(state, name, xx, yy, h.rx, h.ry, rr), col1);
}

#define KALVORA_LOGX_FORM(fn, shape)                                                                     \
    bool fn(AppState& s, const QString& n, double x, double y, double Rx, double Ry, double rm, QRgb c) { \
        return Draw(s, Shape::shape, kLogXRules, PlaceLogX(s, n, x, y, Rx, Ry, rm), c);                  \
    }
KALVORA_LOGX_FORM(LOGX_QuadPien, FilledSquare)
KALVORA_LOGX_FORM(LOGX_QuadVuot, OpenSquare)
KALVORA_LOGX_FORM(LOGX_CerPien, FilledCircle)
KALVORA_LOGX_FORM(LOGX_CerVuot, OpenCircle)
KALVORA_LOGX_FORM(LOGX_TriaVuotSu, TriangleUp)
KALVORA_LOGX_FORM(LOGX_TriaVuotGiu, TriangleDown)
KALVORA_LOGX_FORM(LogX_Asterisco, Asterisk)
KALVORA_LOGX_FORM(LOGX_Piu, Plus)
KALVORA_LOGX_FORM(LOGX_rombvuot, Rhombus)
KALVORA_LOGX_FORM(LogX_Croce, Cross)
KALVORA_LOGX_FORM(LOGX_Meno, Minus)
KALVORA_LOGX_FORM(LOGX_QuadVuotPer, CrossedSquare)
KALVORA_LOGX_FORM(LOGX_EsagonoVuoto, Hexagon)
#undef KALVORA_LOGX_FORM

bool LOGX_CerPienL(AppState& state, const QString& name, double xxa, double yya, double Rx, double Ry, double rm,
                   QRgb col1) {
    return DrawCircleWithDash(state, kLogXRules, PlaceLogX(state, name, xxa, yya, Rx, Ry, rm), col1,
                              [&](Kalplot& kp) {
                                  kp.LOGX_Linea(xxa - rm / 2, yya, xxa + rm / 2, yya, kDefaultColour);
                              });
}

}  // namespace kalvora
