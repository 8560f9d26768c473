/*
 * Paints a symbol's glyph by mapping a small square coordinate system onto the caller's box, then
 * drawing lines, a square or a circle centred on (5, 5).
 */
#include "symbols/symbol_glyph.h"

namespace kalvora {

void DrawGlyph(QPainter& p, const QRectF& box, int code, const QColor& colour, double low, double high) {
    const double span = high - low;
    // Written as a negation so that NaN is refused along with zero and negative spans, before the
    // divisions.
    if (!(span > 0)) return;
    const double sx = box.width() / span, sy = box.height() / span;
    // Flips y: with low 0, high 10 and a 20 by 20 box at the origin, (3, 7) lands on (6, 6).
    auto pt = [&](double x, double y) { return QPointF(box.left() + (x - low) * sx, box.bottom() - (y - low) * sy); };
    auto line = [&](double x1, double y1, double x2, double y2) { p.drawLine(pt(x1, y1), pt(x2, y2)); };
    const QRectF square(pt(3, 7), pt(7, 3));
    auto circle = [&] { p.drawEllipse(pt(5, 5), 2 * sx, 2 * sy); };
    // Width 0 is Qt's cosmetic pen, one pixel wide under any painter scaling.
    p.setPen(QPen(colour, 0));
    p.setBrush(Qt::NoBrush);
    switch (code) {
    case 1:
        p.fillRect(square, colour);
        p.drawRect(square);
        break;
    case 2: p.drawRect(square); break;
    case 3:
        p.setBrush(colour);
        circle();
        break;
    case 4: circle(); break;
    case 5:
        line(3, 3, 5, 7);
        line(3, 3, 7, 3);
        line(7, 3, 5, 7);
        break;
    case 6:
        line(3, 7, 5, 3);
        line(3, 7, 7, 7);
        line(7, 7, 5, 3);
        break;
    case 7:
        line(3, 5, 7, 5);
        line(5, 3, 5, 7);
        line(3, 3, 7, 7);
        line(7, 3, 3, 7);
        break;
    case 8:
        line(3, 5, 7, 5);
        line(5, 3, 5, 7);
        break;
    case 9:
        // The tips at 9 and 1 make this the tallest glyph, touching the box edges on a 1..9 scale.
        line(3, 5, 5, 9);
        line(5, 9, 7, 5);
        line(7, 5, 5, 1);
        line(5, 1, 3, 5);
        break;
    case 10:
        line(3, 3, 7, 7);
        line(7, 3, 3, 7);
        break;
    case 11: line(3, 5, 7, 5); break;
    case 12:
        line(3, 3, 7, 7);
        line(7, 3, 3, 7);
        p.drawRect(square);
        break;
    default: break;
    }
}

}  // namespace kalvora
