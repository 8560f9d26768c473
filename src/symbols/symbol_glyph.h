#pragma once
// The glyph of a sample symbol code (1..12) as the symbol pickers show it:
// the data window's glyph boxes, the symbol and colour dialog, the legend
// and the style picker.  Each caller gives its box and its own scale, in
// which the glyph is drawn: x from `low` at the box's left to `high` at its
// right, y from `low` at the bottom to `high` at the top (the data window
// uses 0..10, the symbol and colour dialog 1..9).

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace kalvora {

// Draws the glyph of `code` into `box` in `colour` (filled shapes filled
// with it, the rest outlined with a one-pixel pen); any other code draws
// nothing.  The painter's pen and brush are left changed.
void DrawGlyph(QPainter& painter, const QRectF& box, int code, const QColor& colour, double low, double high);

}  // namespace kalvora
