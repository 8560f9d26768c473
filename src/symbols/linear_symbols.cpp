/*
 * Places a symbol on a graph with two linear axes and hands it to the drawing code shared by the
 * symbol families. A data position becomes a pair of axis fractions, and both the screen centre
 * and the metafile centre are derived from that one pair, so the two pictures agree. InsertPoint
 * sets the line width and picks the shape from a code; the Un_ functions name their shape and
 * leave the width as it is. Both routes meet in DrawLinear, whose answer tells whether the symbol
 * had a place.
 */
#include "symbols/linear_symbols.h"

#include "canvas/graph_window_model.h"
#include "canvas/kalplot.h"
#include "canvas/plot_mapping.h"
#include "state/app_state.h"
#include "symbols/symbol_family.h"

#include <cmath>

namespace kalvora {

namespace {

// Filled in by a lambda run once, so that the rules can be constant and the fields not named here
// keep their defaults.
const FamilyRules kLinearRules = [] {
    FamilyRules r;
    r.fill = FamilyRules::Fill::Outline;
    r.crossedSquareRegistersAfterBox = false;
    r.crossedSquareMetaSquareFirst = true;
    r.crossedSquareSkipsModelPoint = true;
    return r;
}();

bool DrawLinear(AppState& state, Shape shape, const QString& nome, double x, double y, int16_t R, QRgb col) {
    const int g = SymbolSlot(state);
    GraphState& gs = state.graphs;
    // Slot 0 and an empty axis range are turned away before the fractions are taken, since a
    // fraction of an empty range has no value.
    if (g == 0 || FlatAxes(gs, g)) return false;
    const double t = AxisFraction(x, gs.GraphXMin[g], gs.GraphXMax[g]);
    const double u = AxisFraction(y, gs.GraphYMin[g], gs.GraphYMax[g]);
    // Catches what the range test lets through, such as a NaN data value, before the centre is
    // rounded down to whole numbers and registered.
    if (!std::isfinite(t) || !std::isfinite(u)) return false;

    Placement p;
    p.picture = &gs.GraphWindows(g).picture1;
    p.screen = LinearScreenPlace(gs, t, u, R);
    p.xm = LinearXmSymbol(t);
    p.ym = LinearYmSymbol(u, gs.PlotAspect);
    p.rm = R;
    // The screen centre is registered rounded down, so 412.7 is stored as 412, while the symbol
    // itself is drawn from the unrounded place.
    p.entry = {FloorValue(p.screen.x), FloorValue(p.screen.y), static_cast<float>(x), static_cast<float>(y), nome};
    DrawFamilySymbol(state, shape, kLinearRules, p, col);
    return true;
}

}  // namespace

// The width is set before the code is looked up, so an unknown code draws nothing but still leaves
// the new width behind. Slot 0 has to return first, because the window is fetched by that number.
bool InsertPoint(AppState& state, const QString& name, double xw, double yw, int16_t r1, QRgb col1, double tipo) {
    const int g = SymbolSlot(state);
    if (g == 0) return false;
    SetSymbolWidth(state, g, &state.graphs.GraphWindows(g).picture1);
    const auto shape = ShapeOfCode(tipo);
    return shape && DrawLinear(state, *shape, name, xw, yw, r1, col1);
}

// These forms draw with the width already in force; a caller that needs the graph's own symbol
// width goes through InsertPoint.
bool Un_QuadPien(AppState& s, const QString& n, double x, double y, int16_t R, QRgb c) {
    return DrawLinear(s, Shape::FilledSquare, n, x, y, R, c);
}
bool Un_QuadVuot(AppState& s, const QString& n, double x, double y, int16_t R, QRgb c) {
    return DrawLinear(s, Shape::OpenSquare, n, x, y, R, c);
}
bool Un_CerPien(AppState& s, const QString& n, double x, double y, int16_t R, QRgb c) {
    return DrawLinear(s, Shape::FilledCircle, n, x, y, R, c);
}
bool Un_CerVuot(AppState& s, const QString& n, double x, double y, int16_t R, QRgb c) {
    return DrawLinear(s, Shape::OpenCircle, n, x, y, R, c);
}
bool Un_TriaVuotSu(AppState& s, const QString& n, double x, double y, int16_t R, QRgb c) {
    return DrawLinear(s, Shape::TriangleUp, n, x, y, R, c);
}
bool Un_TriaVuotGiu(AppState& s, const QString& n, double x, double y, int16_t R, QRgb c) {
    return DrawLinear(s, Shape::TriangleDown, n, x, y, R, c);
}
bool Un_Asterisco(AppState& s, const QString& n, double x, double y, int16_t R, QRgb c) {
    return DrawLinear(s, Shape::Asterisk, n, x, y, R, c);
}
bool Un_Piu(AppState& s, const QString& n, double x, double y, int16_t R, QRgb c) {
    return DrawLinear(s, Shape::Plus, n, x, y, R, c);
}
bool Un_RombVuot(AppState& s, const QString& n, double x, double y, int16_t R, QRgb c) {
    return DrawLinear(s, Shape::Rhombus, n, x, y, R, c);
}
bool Un_Croce(AppState& s, const QString& n, double x, double y, int16_t R, QRgb c) {
    return DrawLinear(s, Shape::Cross, n, x, y, R, c);
}
bool Un_Meno(AppState& s, const QString& n, double x, double y, int16_t R, QRgb c) {
    return DrawLinear(s, Shape::Minus, n, x, y, R, c);
}
bool Un_QuadVuotPer(AppState& s, const QString& n, double x, double y, int16_t R, QRgb c) {
    return DrawLinear(s, Shape::CrossedSquare, n, x, y, R, c);
}
bool Un_EsagonoVuoto(AppState& s, const QString& n, double x, double y, int16_t R, QRgb c) {
    return DrawLinear(s, Shape::Hexagon, n, x, y, R, c);
}

}  // namespace kalvora
