/*
 * Places and draws symbols on graphs with one or two logarithmic axes. Each family has a Place
 * function that checks the values, takes the logarithms and returns a LogPlace, or nothing when
 * the point has no place; Draw and DrawCircleWithDash turn an empty place into the answer false.
 * The log Y and log X families run through the same functions, told apart by a OneAxisFamily
 * record, while log-log has its own dispatcher. The dispatchers set the symbol width before the
 * place is worked out; the single forms skip that step and take their sizes from the caller.
 */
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

// Holds what the three logarithmic families have in common, so that each differs from the others
// by the three flags passed in.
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

// Works out the half sizes itself from rm and the decades of the axes, unlike the one-axis
// versions, which are given them.
std::optional<LogPlace> PlaceLogLog(AppState& state, const QString& nome, double xxa, double yya, double rm,
                                    Prompter& prompter) {
    const int g = SymbolSlot(state);
    if (g == 0) return std::nullopt;
    // Comes before the sign test because a zero is reported to the user and a negative value is
    // not; in the other order a zero value would be refused without a message.
    if (xxa == 0 || yya == 0 || rm == 0) {
        ShowSymbolError(prompter);
        return std::nullopt;
    }
    // Written as a negated comparison so that a NaN, which passes the test against 0, is refused
    // here as well.
    if (!(xxa > 0) || !(yya > 0)) return std::nullopt;  // no logarithm, no place
    GraphState& gs = state.graphs;
    const DecadeBounds bx = AxisDecades(gs.GraphXMin[g], gs.GraphXMax[g]);
    const DecadeBounds by = AxisDecades(gs.GraphYMin[g], gs.GraphYMax[g]);
    const double decX = bx.Count(), decY = by.Count();
    // Must precede the sizes below, which divide by decY and by the ratio of the two counts.
    if (decX == 0 || decY == 0) return std::nullopt;
    const double lx = Log10Value(xxa), ly = Log10Value(yya);
    // Both half sizes are the same share of their axis. With 3 decades across, 2 up and rm = 4, dx
    // = 3 x 4 / 300 = 0.04 and dy = 0.04 / 1.5 = 0.0267, which is 2 x 4 / 300.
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
    // The logarithms are stored rounded and the data values beside them are not: x = 50 has the
    // logarithm 1.69897 and is registered as 1.7 together with 50.
    p.entry = {RoundToTwoDecimals(lx), RoundToTwoDecimals(ly), static_cast<float>(xxa), static_cast<float>(yya), nome};
    out.xm10 = LogXmTenfold(lx, bx);
    out.ym10 = LogYmTenfold(ly, by, H);
    return out;
}

// Takes no prompter: a y of 0 or less, or NaN, is refused silently, while x may have any sign
// because its axis is linear. Rx and Ry go to the screen place unchanged, and rm serves the
// metafile.
std::optional<LogPlace> PlaceLogY(AppState& state, const QString& name, double xxa, double yya, double Rx, double Ry,
                                  double rm) {
    const int g = SymbolSlot(state);
    if (g == 0 || !(yya > 0)) return std::nullopt;
    GraphState& gs = state.graphs;
    const DecadeBounds by = AxisDecades(gs.GraphYMin[g], gs.GraphYMax[g]);
    // Both axes need an extent before the fractions below are taken: at least some decades in y
    // and two different limits in x.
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
    // The two coordinates are registered by different rules: x = 12.7 with y = 50 is stored as 12
    // and 1.7.
    p.entry = {FloorValue(xxa), RoundToTwoDecimals(ly), static_cast<float>(xxa), static_cast<float>(yya), name};
    out.xm10 = LinearXmTenfold(xxa, gs.GraphXMin[g], gs.GraphXMax[g]);
    out.ym10 = LogYmTenfold(ly, by, H);
    return out;
}

// The mirror of PlaceLogY: here x must be above 0 and y may have any sign. The parameters keep the
// same order, x before y and Rx before Ry, so that both functions fit the one pointer type in
// OneAxisFamily.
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
    // The rounding rules change places with the axes: the logarithm of x keeps two decimals and y
    // is rounded down.
    p.entry = {RoundToTwoDecimals(lx), FloorValue(yya), static_cast<float>(xxa), static_cast<float>(yya), name};
    out.xm10 = LogXmTenfold(lx, bx);
    out.ym10 = LinearYmTenfold(yya, gs.GraphYMin[g], gs.GraphYMax[g], H);
    return out;
}

// The single point where a refused placement becomes the answer false for the plain forms, so they
// can pass on a Place function's result without testing it.
bool Draw(AppState& state, Shape shape, const FamilyRules& rules, const std::optional<LogPlace>& at, QRgb col) {
    if (!at) return false;
    DrawFamilySymbol(state, shape, rules, at->p, col);
    return true;
}

// The line procedure of a logarithmic family, in data units.
using LogLine = void (Kalplot::*)(double x1, double y1, double x2, double y2, Colour col, Prompter& prompter);

// The circle-with-dash forms: a filled circle of half the radius on screen,
// registered, drawn in the metafile at ten times the scale and size; then a
// black dash through the centre (x, y) of length rm, drawn by `line`.
bool DrawCircleWithDash(AppState& state, const FamilyRules& rules, const std::optional<LogPlace>& at, QRgb col,
                        LogLine line, double x, double y, double rm, Prompter& prompter) {
    // An empty place ends the form before anything is drawn, so no dash appears without its
    // circle.
    if (!at) return false;
    const int g = SymbolSlot(state);
    // A copy, because the screen size is changed below and the caller's place is constant.
    Placement p = at->p;
    PictureBox& pic = *p.picture;
    // For log Y the rule is off, and the picture keeps the draw width it already has.
    if (rules.setsDrawWidth) pic.DrawWidth = state.graphs.GraphSymbolLineWidth[g];
    // The fill has to be set on the picture before the outline is drawn, as the outline call is
    // given no fill of its own.
    pic.FillStyle = 0;
    pic.FillColor = col;
    // Halves the screen size alone. p.rm stays whole, so with rm = 3 the metafile circle below
    // gets the size 30, not 15.
    p.screen.hx = p.screen.hx / 2;
    DrawScreenOutline(pic, Shape::FilledCircle, p.screen, col);
    RegisterPoint(state, g, p.entry);
    Kalplot& kp = KalplotObj(state);
    kp.LF_Circle(RoundHalfEven(at->xm10), RoundHalfEven(at->ym10), RoundHalfEven(10 * p.rm), 0, col, 0, col);
    (kp.*line)(x - rm / 2, y, x + rm / 2, y, kDefaultColour, prompter);
    // The line procedure returns nothing, so the answer speaks for the circle. With x = 1 and rm =
    // 4 on a logarithmic X axis the dash would start at -1, which has no place; the circle is
    // drawn and registered by then and the form still answers true.
    return true;
}

// What sets the two one-axis families apart: their rules, how the
// dispatcher reads Picture2's size properties, the placement and the line.
struct OneAxisFamily {
    // A reference to one of the rule constants above, which live as long as the program.
    const FamilyRules& rules;
    PropertyRead read;
    std::optional<LogPlace> (*place)(AppState&, const QString&, double x, double y, double Rx, double Ry, double rm);
    LogLine line;
};
// The placement and the line of a record must belong to the same kind of axes, since the circle
// and its dash are placed separately from the same data values.
const OneAxisFamily kLogY{kLogYRules, PropertyRead::Single, PlaceLogY, &Kalplot::LOGY_Linea};
const OneAxisFamily kLogX{kLogXRules, PropertyRead::Double, PlaceLogX, &Kalplot::LOGX_Linea};

// The one-axis dispatcher: the symbol width on Picture2 and LineWidth, the
// size rr in Picture2's units, the form of code `tipo`.
bool OneAxisInsertPoint(AppState& state, const OneAxisFamily& f, const QString& name, double xx, double yy, int16_t rr,
                        QRgb col1, double tipo) {
    // Slot 0 returns before the window is fetched by that number. The width is set ahead of the
    // shape lookup, so an unknown code still changes it.
    const int g = SymbolSlot(state);
    if (g == 0) return false;
    PictureBox& upper = state.graphs.GraphWindows(g).Picture2;
    SetSymbolWidth(state, g, &upper);
    const HalfSizes h = PictureHalfSizes(upper, rr, f.read);
    const auto shape = ShapeOfCode(tipo);
    if (!shape) return false;
    // rr is used in two scales: converted to h.rx and h.ry for the screen, and as it stands for
    // the metafile size.
    return Draw(state, *shape, f.rules, f.place(state, name, xx, yy, h.rx, h.ry, rr), col1);
}

// For callers that already hold the half sizes in Picture2's units; nothing is converted here, and
// the dispatcher's width setting is not repeated.
bool OneAxisForm(AppState& state, const OneAxisFamily& f, Shape shape, const QString& name, double x, double y,
                 double Rx, double Ry, double rm, QRgb col) {
    return Draw(state, shape, f.rules, f.place(state, name, x, y, Rx, Ry, rm), col);
}

bool OneAxisCircleWithDash(AppState& state, const OneAxisFamily& f, const QString& name, double x, double y, double Rx,
                           double Ry, double rm, QRgb col, Prompter& prompter) {
    // x, y and rm are passed twice: once for the placement, which takes the logarithm itself, and
    // once for the dash, whose line procedure expects data units.
    return DrawCircleWithDash(state, f.rules, f.place(state, name, x, y, Rx, Ry, rm), col, f.line, x, y, rm, prompter);
}

}  // namespace

// ---------------------------------------------------------------------------
// log-log

bool LOG_InsertPoint(AppState& state, const QString& name, double xw, double yw, int16_t rs, QRgb col1, double tipo,
                     Prompter& prompter) {
    const int g = SymbolSlot(state);
    if (g == 0) return false;
    // No picture is passed, so this sets no draw width on Picture2; the log-log rules have the
    // form do that when it draws.
    SetSymbolWidth(state, g, nullptr);
    const auto shape = ShapeOfCode(tipo);
    // Checked before the placement, so an unknown code returns without the message that a zero
    // value would bring up.
    if (!shape) return false;
    const double rm = rs;
    return Draw(state, *shape, kLogLogRules, PlaceLogLog(state, name, xw, yw, rm, prompter), col1);
}

// Defines one public form per shape. The argument `shape` is pasted after Shape::, so it must be
// an enumerator's exact name; the type name escapes replacement because its capital makes it a
// different token.
#define KALVORA_LOG_FORM(fn, shape)                                                                     \
    bool fn(AppState& s, const QString& n, double x, double y, double rm, QRgb c, Prompter& prompter) { \
        return Draw(s, Shape::shape, kLogLogRules, PlaceLogLog(s, n, x, y, rm, prompter), c);           \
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

bool LOG_CerPienL(AppState& state, const QString& nome, double xxa, double yya, double rm, QRgb col1,
                  Prompter& prompter) {
    // A zero value brings up one message, not two: the placement reports it and comes back empty,
    // and the dash is then not attempted.
    return DrawCircleWithDash(state, kLogLogRules, PlaceLogLog(state, nome, xxa, yya, rm, prompter), col1,
                              &Kalplot::LOG_Linea, xxa, yya, rm, prompter);
}

// ---------------------------------------------------------------------------
// log Y

bool LOGY_InsertPoint(AppState& state, const QString& name, double xx, double yy, int16_t rr, QRgb col1, double tipo) {
    // There is no prompter to pass on, so a y of 0 or less shows up only as the answer false.
    return OneAxisInsertPoint(state, kLogY, name, xx, yy, rr, col1, tipo);
}

// Takes the family as an argument because the log X forms further down are made from it too; it
// has to stay defined until after them.
#define KALVORA_ONE_AXIS_FORM(fn, family, shape)                                                          \
    bool fn(AppState& s, const QString& n, double x, double y, double Rx, double Ry, double rm, QRgb c) { \
        return OneAxisForm(s, family, Shape::shape, n, x, y, Rx, Ry, rm, c);                              \
    }
// For these forms Rx is measured in x data units and Ry in decades, following the scales of
// Picture2.
KALVORA_ONE_AXIS_FORM(LOGY_QuadPien, kLogY, FilledSquare)
KALVORA_ONE_AXIS_FORM(LOGY_QuadVuot, kLogY, OpenSquare)
KALVORA_ONE_AXIS_FORM(LOGY_CerPien, kLogY, FilledCircle)
KALVORA_ONE_AXIS_FORM(LOGY_CerVuot, kLogY, OpenCircle)
KALVORA_ONE_AXIS_FORM(LOGY_TriaVuotSu, kLogY, TriangleUp)
KALVORA_ONE_AXIS_FORM(LOGY_TriaVuotGiu, kLogY, TriangleDown)
KALVORA_ONE_AXIS_FORM(LogY_Asterisco, kLogY, Asterisk)
KALVORA_ONE_AXIS_FORM(LOGY_Piu, kLogY, Plus)
KALVORA_ONE_AXIS_FORM(LOGY_rombvuot, kLogY, Rhombus)
KALVORA_ONE_AXIS_FORM(LogY_Croce, kLogY, Cross)
KALVORA_ONE_AXIS_FORM(LOGY_Meno, kLogY, Minus)
KALVORA_ONE_AXIS_FORM(LOGY_QuadVuotPer, kLogY, CrossedSquare)
KALVORA_ONE_AXIS_FORM(LOGY_EsagonoVuoto, kLogY, Hexagon)

bool LOGY_CerPienL(AppState& state, const QString& name, double xxa, double yya, double Rx, double Ry, double rm,
                   QRgb col1, Prompter& prompter) {
    // The prompter is for the dash alone. The dash runs along the linear axis at the height y,
    // which the placement has already found to be above 0.
    return OneAxisCircleWithDash(state, kLogY, name, xxa, yya, Rx, Ry, rm, col1, prompter);
}

// ---------------------------------------------------------------------------
// log X

bool LOGX_InsertPoint(AppState& state, const QString& name, double xx, double yy, int16_t rr, QRgb col1, double tipo) {
    return OneAxisInsertPoint(state, kLogX, name, xx, yy, rr, col1, tipo);
}

// Same parameter order as the log Y forms but with the units exchanged: Rx counts decades and Ry
// is in y data units.
KALVORA_ONE_AXIS_FORM(LOGX_QuadPien, kLogX, FilledSquare)
KALVORA_ONE_AXIS_FORM(LOGX_QuadVuot, kLogX, OpenSquare)
KALVORA_ONE_AXIS_FORM(LOGX_CerPien, kLogX, FilledCircle)
KALVORA_ONE_AXIS_FORM(LOGX_CerVuot, kLogX, OpenCircle)
KALVORA_ONE_AXIS_FORM(LOGX_TriaVuotSu, kLogX, TriangleUp)
KALVORA_ONE_AXIS_FORM(LOGX_TriaVuotGiu, kLogX, TriangleDown)
KALVORA_ONE_AXIS_FORM(LogX_Asterisco, kLogX, Asterisk)
KALVORA_ONE_AXIS_FORM(LOGX_Piu, kLogX, Plus)
KALVORA_ONE_AXIS_FORM(LOGX_rombvuot, kLogX, Rhombus)
KALVORA_ONE_AXIS_FORM(LogX_Croce, kLogX, Cross)
KALVORA_ONE_AXIS_FORM(LOGX_Meno, kLogX, Minus)
KALVORA_ONE_AXIS_FORM(LOGX_QuadVuotPer, kLogX, CrossedSquare)
KALVORA_ONE_AXIS_FORM(LOGX_EsagonoVuoto, kLogX, Hexagon)
#undef KALVORA_ONE_AXIS_FORM

bool LOGX_CerPienL(AppState& state, const QString& name, double xxa, double yya, double Rx, double Ry, double rm,
                   QRgb col1, Prompter& prompter) {
    // The dash runs along the logarithmic axis here, so its left end x - rm / 2 must stay above 0:
    // x = 5 with rm = 4 runs from 3 to 7, while x = 2 with rm = 4 would start at 0.
    return OneAxisCircleWithDash(state, kLogX, name, xxa, yya, Rx, Ry, rm, col1, prompter);
}

}  // namespace kalvora
