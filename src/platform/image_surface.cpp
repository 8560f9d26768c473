/*
 * Offers drawing in the GDI manner, with numbered pens, brushes and fonts that are selected before
 * use, and carries it out with a QPainter. Selecting an object or setting a mode only records it;
 * Prepare brings the painter up to date before each shape. The text methods set the painter
 * themselves and clear applied_, so that the next shape sets it up afresh. The painter is opened
 * at first need and closed by End, while the selections, modes and clip outlast it.
 */
#include "platform/image_surface.h"

#include <QFontMetrics>
#include <QRegion>

#include <cstdlib>

namespace kalvora {

namespace {

// Red is in the lowest byte: 0xFF8000 gives red 0, green 128, blue 255.
QColor FromRef(ColorRef c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Number 5 and any number not listed give the diagonal cross.
Qt::BrushStyle HatchStyle(int hatch) {
    switch (hatch) {
    case 0: return Qt::HorPattern;
    case 1: return Qt::VerPattern;
    case 2: return Qt::FDiagPattern;
    case 3: return Qt::BDiagPattern;
    case 4: return Qt::CrossPattern;
    default: return Qt::DiagCrossPattern;
    }
}

}  // namespace

// The sign of the height is dropped, so -12 and 12 both give 12 pixels, and 0 gives 16. Weights
// below 700 become normal. The escapement is not part of the QFont; TextOut applies it as a
// rotation.
QFont ImageSurface::ToQFont(const FontSpec& desc) {
    QFont f(desc.face.isEmpty() ? QStringLiteral("Arial") : desc.face);
    f.setPixelSize(desc.height == 0 ? 16 : std::abs(desc.height));
    f.setWeight(desc.weight >= 700 ? QFont::Bold : QFont::Normal);
    f.setItalic(desc.italic);
    f.setUnderline(desc.underline);
    f.setStrikeOut(desc.strikeOut);
    return f;
}

// Qt allows one active painter on a device at a time, so this must run before another painter
// opens the same image. The next drawing call opens a new one.
void ImageSurface::End() {
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

QPainter& ImageSurface::Painter() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(image_);
        // A new painter has Qt's default state, so what the last one was given no longer counts,
        // and the clip must be set again.
        applied_ = {};
        if (!clip_.empty()) {
            QRegion r;
            for (const QRect& c : clip_) r += c;
            painter_->setClipRegion(r);
        }
    }
    return *painter_;
}

GdiHandle ImageSurface::CreatePen(const PenSpec& pen) {
    // Takes the lowest free number, so a deleted handle is given out again. Counting starts at 1
    // because SelectObject returns 0 for failure.
    GdiHandle h = 1;
    while (objects_.count(h)) ++h;
    objects_[h] = Obj{0, pen, {}, {}};
    return h;
}

GdiHandle ImageSurface::CreateBrush(const BrushSpec& brush) {
    GdiHandle h = 1;
    while (objects_.count(h)) ++h;
    objects_[h] = Obj{1, {}, brush, {}};
    return h;
}

GdiHandle ImageSurface::CreateFont(const FontSpec& font) {
    GdiHandle h = 1;
    while (objects_.count(h)) ++h;
    objects_[h] = Obj{2, {}, {}, font};
    return h;
}

// The kind of object decides which of the three selections it replaces. The previous handle is
// returned so that the caller can select it again; an unknown handle changes nothing and gives 0.
GdiHandle ImageSurface::SelectObject(GdiHandle object) {
    GdiHandle* slot = nullptr;
    if (object == kStockBlackPen || object == kStockNullPen) slot = &pen_;
    else if (object == kStockWhiteBrush || object == kStockNullBrush) slot = &brush_;
    else if (object == kStockSystemFont) slot = &font_;
    else if (auto it = objects_.find(object); it != objects_.end())
        slot = it->second.kind == 0 ? &pen_ : it->second.kind == 1 ? &brush_ : &font_;
    if (!slot) return 0;
    const GdiHandle previous = *slot;
    *slot = object;
    return previous;
}

bool ImageSurface::DeleteObject(GdiHandle object) {
    // A selected object is replaced by a stock one first; otherwise its number, once reused, would
    // silently select the new object.
    if (pen_ == object) pen_ = kStockBlackPen;
    if (brush_ == object) brush_ = kStockWhiteBrush;
    if (font_ == object) font_ = kStockSystemFont;
    return objects_.erase(object) > 0;
}

int ImageSurface::SetROP2(int mode) {
    const int previous = rop2_;
    rop2_ = mode;
    return previous;
}

void ImageSurface::Prepare(bool withBrush) {
    // Must come before applied_ is read, since opening a painter clears it.
    QPainter& p = Painter();
    // What the primitive needs; the painter is set up again only where that
    // differs from what the previous primitive left (a pass of thousands of
    // symbols in a few colours sets its pen a few times).
    Applied want;
    want.nullPen = pen_ == kStockNullPen;
    // The pen's values are compared, not its handle, so a reused number with another colour is
    // still noticed.
    if (auto it = objects_.find(pen_); !want.nullPen && it != objects_.end()) want.pen = it->second.pen;
    // Lines ask for no brush; a following filled shape then sets its brush again.
    want.nullBrush = !withBrush || brush_ == kStockNullBrush;
    if (!want.nullBrush) {
        want.brush.colour = 0xFFFFFF;  // the stock white brush
        if (auto it = objects_.find(brush_); it != objects_.end()) want.brush = it->second.brush;
    }
    want.bkMode = bkMode_;
    want.rop2 = rop2_;
    want.valid = true;
    if (applied_.valid && want == applied_) return;
    if (!applied_.valid || want.nullPen != applied_.nullPen || want.pen != applied_.pen) {
        QPen pen(Qt::black);
        // Width 0 is Qt's cosmetic pen, one pixel wide under any transform. Widths 0 and 1 both
        // end up so, while 2 and more are kept.
        pen.setWidth(0);
        if (want.nullPen) pen = QPen(Qt::NoPen);
        else if (pen_ != kStockBlackPen && objects_.count(pen_)) {
            const PenSpec& s = want.pen;
            pen.setColor(FromRef(s.colour));
            pen.setWidth(s.width > 1 ? s.width : 0);
            switch (s.style) {
            case kPenNull: pen.setStyle(Qt::NoPen); break;
            case 1: pen.setStyle(Qt::DashLine); break;
            case kPenDot: pen.setStyle(Qt::DotLine); break;
            case 3: pen.setStyle(Qt::DashDotLine); break;
            case 4: pen.setStyle(Qt::DashDotDotLine); break;
            default: pen.setStyle(Qt::SolidLine); break;
            }
        }
        p.setPen(pen);
    }
    if (!applied_.valid || want.nullBrush != applied_.nullBrush || want.brush != applied_.brush) {
        if (want.nullBrush) p.setBrush(QBrush(Qt::NoBrush));
        else
            p.setBrush(QBrush(FromRef(want.brush.colour),
                              want.brush.hatched ? HatchStyle(want.brush.hatch) : Qt::SolidPattern));
    }
    // In opaque mode Qt also paints the gaps of dashed lines and hatches with the background.
    if (!applied_.valid || want.bkMode != applied_.bkMode)
        p.setBackgroundMode(bkMode_ == kBkTransparent ? Qt::TransparentMode : Qt::OpaqueMode);
    // The mask mode combines the bits of pen and image with AND: on white the colour stays as it
    // is, on black it stays black. Every other mode simply paints over.
    if (!applied_.valid || want.rop2 != applied_.rop2)
        p.setCompositionMode(rop2_ == kRop2MaskPen ? QPainter::RasterOp_SourceAndDestination
                                                   : QPainter::CompositionMode_SourceOver);
    applied_ = want;
}

void ImageSurface::LineTo(int x, int y) {
    Prepare(false);
    Painter().drawLine(pos_, QPoint(x, y));
    // The end becomes the start of the next LineTo, so successive calls draw a connected path.
    // Polyline leaves this position alone.
    pos_ = QPoint(x, y);
}

void ImageSurface::Polyline(const std::vector<QPoint>& points) {
    if (points.empty()) return;
    Prepare(false);
    Painter().drawPolyline(points.data(), static_cast<int>(points.size()));
}

void ImageSurface::Polygon(const std::vector<QPoint>& points) {
    if (points.empty()) return;
    Prepare(true);
    // With the odd-even rule, an area the outline encloses twice stays unfilled.
    Painter().drawPolygon(points.data(), static_cast<int>(points.size()), Qt::OddEvenFill);
}

void ImageSurface::Rectangle(int left, int top, int right, int bottom) {
    Prepare(true);
    // A QRect made from two points includes both, hence the -1: left 0 and right 10 give columns
    // 0..9, a width of 10.
    Painter().drawRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

void ImageSurface::Ellipse(int left, int top, int right, int bottom) {
    Prepare(true);
    Painter().drawEllipse(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

void ImageSurface::TextOut(int x, int y, const QByteArray& text) {
    QPainter& p = Painter();
    applied_ = {};  // the text sets the painter's pen and modes itself
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    FontSpec desc;
    desc.height = -16;
    if (auto it = objects_.find(font_); it != objects_.end()) desc = it->second.font;
    const QFont f = ToQFont(desc);
    p.setFont(f);
    p.setPen(FromRef(textColour_));
    p.setBackgroundMode(bkMode_ == kBkTransparent ? Qt::TransparentMode : Qt::OpaqueMode);
    const QFontMetrics fm(f);
    p.save();
    // Moving the origin before rotating makes the text turn about (x, y). The escapement is in
    // tenths of a degree counterclockwise and Qt turns clockwise, so 900 becomes -90 and the text
    // runs upwards.
    p.translate(x, y);
    if (desc.escapement != 0) p.rotate(-desc.escapement / 10.0);
    // Qt places text by its baseline; adding the ascent makes y the top of the line.
    p.drawText(QPoint(0, fm.ascent()), QString::fromLatin1(text));
    p.restore();
}

void ImageSurface::DrawTextInRect(const QRect& rect, const QByteArray& text, int flags) {
    QPainter& p = Painter();
    applied_ = {};  // the text sets the painter's pen and modes itself
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    FontSpec desc;
    if (auto it = objects_.find(font_); it != objects_.end()) desc = it->second.font;
    p.setFont(ToQFont(desc));
    p.setPen(FromRef(textColour_));
    int qtFlags = Qt::AlignTop;
    // Centring wins when both flags are given, and the text is left-aligned when neither is.
    qtFlags |= (flags & kDtCenter) ? Qt::AlignHCenter : (flags & kDtRight) ? Qt::AlignRight : Qt::AlignLeft;
    if (flags & kDtWordBreak) qtFlags |= Qt::TextWordWrap;
    p.save();
    // Intersecting keeps the surface's own clip in force, and the restore below removes the
    // narrower one.
    p.setClipRect(rect, Qt::IntersectClip);
    p.drawText(rect, qtFlags, QString::fromLatin1(text));
    p.restore();
}

void ImageSurface::SetClipRects(const std::vector<QRect>& rects) {
    // Kept for painters opened later, and applied at once to an open one because Prepare does not
    // handle the clip. An empty list means no clipping, and several rectangles count as their
    // union.
    clip_ = rects;
    if (painter_) {
        if (rects.empty()) painter_->setClipping(false);
        else {
            QRegion r;
            for (const QRect& c : rects) r += c;
            painter_->setClipRegion(r);
        }
    }
}

}  // namespace kalvora
