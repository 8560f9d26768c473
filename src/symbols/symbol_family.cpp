/*
 * Draws one symbol, already placed by its coordinate family, on the picture and in the metafile,
 * and registers it as a point in between or around those steps. DrawFamilySymbol is the centre: it
 * finds the current graph, sets the picture's fill and width from the family's rules, and hands
 * the outlines to the shape catalogue. The metafile pen widths are read from the shared drawing
 * object's LineWidth, so SetSymbolWidth has to run before the symbol is drawn. The remaining
 * helpers prepare a placement or show messages.
 */
#include "symbols/symbol_family.h"

#include "canvas/kalplot.h"
#include "canvas/plot_mapping.h"
#include "platform/picture_box.h"
#include "platform/prompter.h"
#include "state/app_state.h"

#include <QString>

namespace kalvora {

namespace {

// The hexagon and the crossed square are left out on purpose of ApplyFill: under the Log rules the
// hexagon stays transparent, and the crossed square becomes solid only for its diagonals.
bool IsSegmentShape(Shape s) {
    switch (s) {
    case Shape::TriangleUp:
    case Shape::TriangleDown:
    case Shape::Asterisk:
    case Shape::Plus:
    case Shape::Rhombus:
    case Shape::Cross:
    case Shape::Minus: return true;
    default: return false;
    }
}

// The picture's fill settings before a shape is drawn; `diagonals` for the
// second half of code 12.
void ApplyFill(PictureBox& pic, Shape shape, const FamilyRules& rules, QRgb col, bool diagonals) {
    const bool filled = shape == Shape::FilledSquare || shape == Shape::FilledCircle;
    if (rules.fill == FamilyRules::Fill::Outline) {
        pic.FillStyle = filled ? 0 : 1;
        // For the other shapes the picture keeps whatever fill colour it had; with style 1 it does
        // not show.
        if (filled) pic.FillColor = col;
        return;
    }
    pic.FillStyle = (filled || IsSegmentShape(shape) || diagonals) ? 0 : 1;
    if (shape != Shape::Hexagon) pic.FillColor = col;
}

// flatRhombus keeps its default, so rhombuses drawn through here reach 2r up and down.
MetaStyle StyleOf(const FamilyRules& rules, const Kalplot& kp) {
    MetaStyle m;
    m.squarePen = kp.LineWidth;
    m.polylinePen = kp.LineWidth;
    m.filledCirclePen = rules.filledCircleLineWidth ? kp.LineWidth : 0;
    m.openCircleFillBrush = rules.openCircleFillBrush;
    return m;
}

double ReadProperty(double v, PropertyRead read) {
    switch (read) {
    case PropertyRead::Single: return static_cast<float>(v);
    // One third becomes 0.3333333 here, against about 0.33333334 for Single. Formatting and
    // parsing both use the C locale, so the decimal sign always matches.
    case PropertyRead::Text: return QString::number(static_cast<float>(v), 'g', 7).toDouble();
    default: return v;
    }
}

}  // namespace

// 0 stands for no usable graph, and callers must test for it before indexing any per-graph array.
int SymbolSlot(const AppState& state) {
    const int g = state.graphs.CurrentGraph;
    return IsGraphSlot(g) ? g : 0;
}

void SetSymbolWidth(AppState& state, int g, PictureBox* picture) {
    const int16_t w = state.graphs.GraphSymbolLineWidth[g];
    if (w != 1 && w != 2) return;
    // Without a picture LineWidth is still updated, so the metafile follows the graph's width.
    if (picture) picture->DrawWidth = w;
    KalplotObj(state).LineWidth = w;
}

bool FlatAxes(const GraphState& gs, int g) {
    // Exact comparison without tolerance: a range that is tiny but not zero does not count as
    // flat.
    return gs.GraphXMax[g] == gs.GraphXMin[g] || gs.GraphYMax[g] == gs.GraphYMin[g];
}

ScreenPlace LinearScreenPlace(const GraphState& gs, double t, double u, double half) {
    ScreenPlace p;
    p.x = ScreenFromFraction(t, gs.PlotWidth);
    p.y = ScreenFromFraction(u, gs.PlotHeight);
    // Both half sizes are positive and negativeY stays false, so the triangle tables apply without
    // a change of sign.
    p.hx = p.hy = half;
    return p;
}

void DrawFamilySymbol(AppState& state, Shape shape, const FamilyRules& rules, const Placement& p, QRgb col) {
    const int g = SymbolSlot(state);
    // With no graph or no picture nothing is drawn and nothing is registered.
    if (g == 0 || !p.picture) return;
    Kalplot& kp = KalplotObj(state);
    PictureBox& pic = *p.picture;
    const int16_t symbolWidth = state.graphs.GraphSymbolLineWidth[g];

    if (shape != Shape::CrossedSquare) {
        if (rules.setsDrawWidth) pic.DrawWidth = symbolWidth;
        ApplyFill(pic, shape, rules, col, false);
        DrawScreenOutline(pic, shape, p.screen, col);
        RegisterPoint(state, g, p.entry);
        DrawMetaOutline(kp, shape, p.xm, p.ym, p.rm, col, StyleOf(rules, kp));
        return;
    }

    // The square with its diagonals: square and diagonals are drawn apart,
    // with one registration between them where the family puts it.
    auto registerOnce = [&] {
        // The two calls below test opposite values of one flag, so this runs once per symbol,
        // before or after the diagonals. A model point may be drawn without being registered.
        if (rules.crossedSquareSkipsModelPoint && state.DrawingModelPoint != 0) return;
        RegisterPoint(state, g, p.entry);
    };
    if (rules.setsDrawWidth) pic.DrawWidth = symbolWidth;
    ApplyFill(pic, shape, rules, col, false);
    DrawScreenOutline(pic, shape, p.screen, col, ScreenPart::Box);
    if (rules.crossedSquareRegistersAfterBox) registerOnce();
    if (rules.crossedSquareMetaSquareFirst)
        DrawMetaOutline(kp, shape, p.xm, p.ym, p.rm, col, StyleOf(rules, kp), MetaPart::Box);
    if (rules.setsDrawWidth) pic.DrawWidth = symbolWidth;
    // Under the Log rules this changes the fill from transparent, used for the box, to solid;
    // under Outline it stays transparent.
    ApplyFill(pic, shape, rules, col, true);
    DrawScreenOutline(pic, shape, p.screen, col, ScreenPart::Diagonals);
    if (!rules.crossedSquareRegistersAfterBox) registerOnce();
    if (!rules.crossedSquareMetaSquareFirst)
        DrawMetaOutline(kp, shape, p.xm, p.ym, p.rm, col, StyleOf(rules, kp), MetaPart::Box);
    // The metafile diagonals come last under every rule. With the default rules the order is
    // screen box, metafile box, screen diagonals, registration, metafile diagonals.
    DrawMetaOutline(kp, shape, p.xm, p.ym, p.rm, col, StyleOf(rules, kp), MetaPart::Diagonals);
}

// Width and Height are divisors, so the picture must already have a size. For r = 4, ScaleWidth 95
// and Width 475 give rx = 0.8; ScaleHeight -120 and Height 600 give ry = -0.8.
HalfSizes PictureHalfSizes(const PictureBox& pic, double r, PropertyRead read) {
    const double sw = ReadProperty(pic.ScaleWidth(), read), w = ReadProperty(pic.Width(), read);
    const double sh = ReadProperty(pic.ScaleHeight(), read), h = ReadProperty(pic.Height(), read);
    return {r * (sw / w), r * (sh / h)};
}

void ShowSymbolMessage(Prompter& prompter, const QString& text, const QString& title) {
    prompter.Message(text, MsgButtons::Ok, title);
}

void ShowSymbolError(Prompter& prompter) {
    ShowSymbolMessage(prompter, QStringLiteral("An Error Occurred"), QStringLiteral("Error"));
}

}  // namespace kalvora
