/*
 * Draws the legend into the metafile through one helper, which turns a shape, a height and a
 * colour into a call of DrawMetaOutline. InsertPointL walks the entries, writing each label before
 * it hands the symbol to the helper; the Un_ functions fix a shape and go straight to it. Heights
 * reach the helper at ten times the metafile scale. The pens follow the drawing object's
 * LineWidth, shared state that has to be set before a symbol is drawn.
 */
#include "symbols/legend_symbols.h"

#include "canvas/kalplot.h"
#include "symbols/shape_catalogue.h"

#include <algorithm>

namespace kalvora {

namespace {

constexpr double kLegendX = 50;

// Reads LineWidth at the moment of the call: InsertPointL has set it to 1 by then, while the Un_
// functions take the width already in force.
void DrawLegendSymbol(AppState& state, Shape shape, double y, double R, QRgb col) {
    Kalplot& kp = KalplotObj(state);
    MetaStyle style;
    style.squarePen = kp.LineWidth;
    style.polylinePen = kp.LineWidth;
    style.filledCirclePen = 0;
    DrawMetaOutline(kp, shape, kLegendX, y / 10, R, col, style);
}

}  // namespace

void InsertPointL(AppState& state, const LegendCodes& LegendSymbol, const LegendCodes& LegendColour,
                  const LegendTexts& labels) {
    Kalplot& kp = KalplotObj(state);
    kp.LineWidth = 1;
    // Place 0 of the arrays is unused, so the cap keeps k within their kMaxLegend + 1 places; a
    // count of 0 or less skips the loop.
    const int count = std::min<int>(state.LegendCount, kMaxLegend);
    for (int k = 1; k <= count; ++k) {
        const int colourCode = LegendColour[static_cast<size_t>(k)];
        const QString& label = labels[static_cast<size_t>(k)];
        // Tenfold height: k = 1 gives 600, which puts the label at 53 and the symbol at 60.
        const double y = 500 + 100 * k;
        if (!label.isEmpty()) kp.SetText(label, 60, RoundHalfEven((y - 70) / 10), 0, 1, QString(), 0);
        const auto shape = ShapeOfCode(LegendSymbol[static_cast<size_t>(k)]);
        // Tested after the label is written, so a code out of range costs the entry its symbol
        // alone; the colour test also bounds the index into Palette.
        if (!shape || colourCode < 1 || colourCode > 12) continue;
        DrawLegendSymbol(state, *shape, y, 2, state.Palette[static_cast<size_t>(colourCode)]);
    }
}

void Un_QuadPienL(AppState& s, const QString&, double y, double R, QRgb c) {
    DrawLegendSymbol(s, Shape::FilledSquare, y, R, c);
}
void Un_QuadVuotL(AppState& s, const QString&, double y, double R, QRgb c) {
    DrawLegendSymbol(s, Shape::OpenSquare, y, R, c);
}
void Un_CerPienL(AppState& s, const QString&, double y, double R, QRgb c) {
    DrawLegendSymbol(s, Shape::FilledCircle, y, R, c);
}
void Un_CerVuotL(AppState& s, const QString&, double y, double R, QRgb c) {
    DrawLegendSymbol(s, Shape::OpenCircle, y, R, c);
}
void Un_TriaVuotSuL(AppState& s, const QString&, double y, double R, QRgb c) {
    DrawLegendSymbol(s, Shape::TriangleUp, y, R, c);
}
void Un_TriaVuotGiuL(AppState& s, const QString&, double y, double R, QRgb c) {
    DrawLegendSymbol(s, Shape::TriangleDown, y, R, c);
}
void Un_AsteriscoL(AppState& s, const QString&, double y, double R, QRgb c) {
    DrawLegendSymbol(s, Shape::Asterisk, y, R, c);
}
void Un_PiuL(AppState& s, const QString&, double y, double R, QRgb c) { DrawLegendSymbol(s, Shape::Plus, y, R, c); }
void Un_RombVuotL(AppState& s, const QString&, double y, double R, QRgb c) {
    DrawLegendSymbol(s, Shape::Rhombus, y, R, c);
}
void Un_CroceL(AppState& s, const QString&, double y, double R, QRgb c) { DrawLegendSymbol(s, Shape::Cross, y, R, c); }
void Un_MenoL(AppState& s, const QString&, double y, double R, QRgb c) { DrawLegendSymbol(s, Shape::Minus, y, R, c); }
void Un_QuadVuotPerL(AppState& s, const QString&, double y, double R, QRgb c) {
    DrawLegendSymbol(s, Shape::CrossedSquare, y, R, c);
}
void Un_EsagonoVuotoL(AppState& s, const QString&, double y, double R, QRgb c) {
    DrawLegendSymbol(s, Shape::Hexagon, y, R, c);
}

}  // namespace kalvora
