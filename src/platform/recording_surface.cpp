/*
 * Logs drawing calls as Op records, in call order, and passes them on to another surface when one
 * is set. Without one it stands alone, handing out its own handles and tracking the selected pen,
 * brush and font so that calls which answer something still have an answer. With one, the
 * forwarded surface's answers are what the caller gets, while the local tables are kept up
 * alongside. Lines() turns the log into text that can be compared line by line.
 */
#include "platform/recording_surface.h"

#include <utility>

namespace kalvora {

namespace {

// Only the low 24 bits count, zero-padded in lowercase: 0xFF gives "0000ff".
QString Hex6(ColorRef c) { return QStringLiteral("%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')); }

// Stock objects print by name, so the text does not depend on their numeric values; created
// objects print their number.
QString HandleText(GdiHandle h) {
    switch (h) {
    case kStockBlackPen: return QStringLiteral("stock-pen");
    case kStockNullPen: return QStringLiteral("stock-null-pen");
    case kStockWhiteBrush: return QStringLiteral("stock-brush");
    case kStockNullBrush: return QStringLiteral("stock-null-brush");
    case kStockSystemFont: return QStringLiteral("stock-font");
    default: return QString::number(h);
    }
}

QString PointsText(const std::vector<QPoint>& pts) {
    QStringList parts;
    for (const QPoint& p : pts) parts << QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
    return parts.join(QLatin1Char(' '));
}

QString RectText(const QRect& r) {
    // QRect::right() and bottom() are one less than left + width and top + height, so the sums are
    // used to print the corners the caller passed: a box from (10, 20) to (30, 50) prints as
    // "(10,20)-(30,50)".
    return QStringLiteral("(%1,%2)-(%3,%4)")
        .arg(r.left())
        .arg(r.top())
        .arg(r.left() + r.width())
        .arg(r.top() + r.height());
}

using Op = RecordingSurface::Op;

// A record of `kind` with every argument empty.
Op Blank(Op::Kind kind) {
    Op op{};
    op.kind = kind;
    return op;
}

// A call given by one number: a mode or a colour.
Op ValueOp(Op::Kind kind, int value) {
    Op op = Blank(kind);
    op.value = value;
    return op;
}

// A call given by points.
Op PointsOp(Op::Kind kind, std::vector<QPoint> points) {
    Op op = Blank(kind);
    op.points = std::move(points);
    return op;
}

// A call given by the corners of a box, right and bottom just outside it.
Op BoxOp(Op::Kind kind, int left, int top, int right, int bottom) {
    Op op = Blank(kind);
    // Storing differences keeps reversed corners too: left 30 and right 10 give width -20, and
    // RectText adds it back to print 10.
    op.rect = QRect(QPoint(left, top), QSize(right - left, bottom - top));
    return op;
}

}  // namespace

QString RecordingSurface::Op::ToString() const {
    switch (kind) {
    case CreatePen:
        // Numbers fill the lowest placeholders one by one; the two strings then go in together.
        return QStringLiteral("CreatePen style %1 width %2 colour %3 -> %4")
            .arg(pen.style)
            .arg(pen.width)
            .arg(Hex6(pen.colour), HandleText(handle));
    case CreateBrush:
        return brush.hatched
                   ? QStringLiteral("CreateBrush hatch %1 colour %2 -> %3")
                         .arg(brush.hatch)
                         .arg(Hex6(brush.colour), HandleText(handle))
                   : QStringLiteral("CreateBrush solid colour %1 -> %2").arg(Hex6(brush.colour), HandleText(handle));
    case CreateFont:
        // The face shares one arg() call with the handle, so a percent sequence inside a font name
        // is not taken for a placeholder.
        return QStringLiteral("CreateFont height %1 escapement %2 orientation %3 weight %4 underline %5 face %6 -> %7")
            .arg(font.height)
            .arg(font.escapement)
            .arg(font.orientation)
            .arg(font.weight)
            .arg(font.underline ? 1 : 0)
            .arg(font.face, HandleText(handle));
    case Select: return QStringLiteral("Select %1 (was %2)").arg(HandleText(handle), HandleText(result));
    case Delete: return QStringLiteral("Delete %1").arg(HandleText(handle));
    case MapMode: return QStringLiteral("MapMode %1").arg(value);
    case BkMode: return QStringLiteral("BkMode %1").arg(value);
    // The colour travels in the int field and is cast back here; Hex6 masks it to its six digits.
    case TextColor: return QStringLiteral("TextColor %1").arg(Hex6(static_cast<ColorRef>(value)));
    case Rop2: return QStringLiteral("Rop2 %1").arg(value);
    case MoveTo: return QStringLiteral("MoveTo %1").arg(PointsText(points));
    case LineTo: return QStringLiteral("LineTo %1").arg(PointsText(points));
    case Polyline: return QStringLiteral("Polyline %1").arg(PointsText(points));
    case Polygon: return QStringLiteral("Polygon %1").arg(PointsText(points));
    case Rectangle: return QStringLiteral("Rectangle %1").arg(RectText(rect));
    case Ellipse: return QStringLiteral("Ellipse %1").arg(RectText(rect));
    case TextOut: return QStringLiteral("TextOut %1 \"%2\"").arg(PointsText(points), QString::fromLatin1(text));
    // The text is substituted last, so a "%1" within it prints as it stands. Latin-1 maps each
    // byte to one character, whatever the byte.
    case TextInRect:
        return QStringLiteral("TextInRect %1 flags %2 \"%3\"")
            .arg(RectText(rect))
            .arg(value)
            .arg(QString::fromLatin1(text));
    // An empty list is written as "none" to set it apart from a list of rectangles.
    case Clip: {
        QStringList parts;
        for (const QRect& r : rects) parts << RectText(r);
        return rects.empty() ? QStringLiteral("Clip none")
                             : QStringLiteral("Clip %1").arg(parts.join(QLatin1Char(' ')));
    }
    }
    // Reached only by a kind that matches no case above.
    return {};
}

QStringList RecordingSurface::Lines() const {
    QStringList out;
    for (const Op& op : ops_) out << op.ToString();
    return out;
}

// Finds the lowest number from 1 that is not live, so deleted numbers are reused: with 1, 2 and 3
// live, deleting 2 makes the next object 2 again. The log therefore repeats exactly for the same
// sequence of calls.
GdiHandle RecordingSurface::Allocate(ObjKind kind) {
    GdiHandle h = 1;
    while (live_.count(h)) ++h;
    live_[h] = kind;
    return h;
}

// Common end of the three Create calls. The forwarded creation has already run when this is
// entered, because its handle is an argument; without a forward surface that argument is ignored.
// A forwarded handle of 0 is logged and returned but not entered in live_.
GdiHandle RecordingSurface::Created(Op op, ObjKind kind, GdiHandle forwarded) {
    op.handle = forward_ ? forwarded : Allocate(kind);
    if (forward_ && op.handle) live_[op.handle] = kind;
    ops_.push_back(op);
    return op.handle;
}

GdiHandle RecordingSurface::CreatePen(const PenSpec& pen) {
    Op op = Blank(Op::CreatePen);
    op.pen = pen;
    return Created(op, ObjKind::Pen, forward_ ? forward_->CreatePen(pen) : 0);
}

GdiHandle RecordingSurface::CreateBrush(const BrushSpec& brush) {
    Op op = Blank(Op::CreateBrush);
    op.brush = brush;
    return Created(op, ObjKind::Brush, forward_ ? forward_->CreateBrush(brush) : 0);
}

GdiHandle RecordingSurface::CreateFont(const FontSpec& font) {
    Op op = Blank(Op::CreateFont);
    op.font = font;
    return Created(op, ObjKind::Font, forward_ ? forward_->CreateFont(font) : 0);
}

// The handle alone says what is being selected: stock handles are matched by value, others by the
// kind stored in live_ at creation. Selecting pen 2 while pen 1 is selected logs "Select 2 (was
// 1)" and returns 1, which the caller can select again later.
GdiHandle RecordingSurface::SelectObject(GdiHandle object) {
    Op op = Blank(Op::Select);
    op.handle = object;
    GdiHandle* slot = nullptr;
    if (object == kStockBlackPen || object == kStockNullPen) slot = &pen_;
    else if (object == kStockWhiteBrush || object == kStockNullBrush) slot = &brush_;
    else if (object == kStockSystemFont) slot = &font_;
    else if (auto it = live_.find(object); it != live_.end())
        slot = it->second == ObjKind::Pen ? &pen_ : it->second == ObjKind::Brush ? &brush_ : &font_;
    // An unknown handle has no slot: it changes no selection and answers 0, yet is still logged
    // and forwarded.
    GdiHandle previous = slot ? *slot : 0;
    if (slot) *slot = object;
    // The forwarded answer replaces the local one, and the record is appended only afterwards
    // because it holds that answer.
    if (forward_) previous = forward_->SelectObject(object);
    op.result = previous;
    ops_.push_back(op);
    return previous;
}

bool RecordingSurface::DeleteObject(GdiHandle object) {
    Op op = Blank(Op::Delete);
    op.handle = object;
    ops_.push_back(op);
    // Without a forward surface, success means the handle was live, so deleting it a second time
    // answers false.
    bool ok = live_.erase(object) > 0;
    // A deleted object must not stay selected, since its number can be given to a new object,
    // perhaps of another kind; the slot falls back to a stock object.
    if (pen_ == object) pen_ = kStockBlackPen;
    if (brush_ == object) brush_ = kStockWhiteBrush;
    if (font_ == object) font_ = kStockSystemFont;
    if (forward_) ok = forward_->DeleteObject(object);
    return ok;
}

void RecordingSurface::SetMapMode(int mode) {
    ops_.push_back(ValueOp(Op::MapMode, mode));
    if (forward_) forward_->SetMapMode(mode);
}

void RecordingSurface::SetBkMode(int mode) {
    ops_.push_back(ValueOp(Op::BkMode, mode));
    if (forward_) forward_->SetBkMode(mode);
}

void RecordingSurface::SetTextColor(ColorRef colour) {
    ops_.push_back(ValueOp(Op::TextColor, static_cast<int>(colour)));
    if (forward_) forward_->SetTextColor(colour);
}

// Returns the mode that was in force, so a caller can put it back; rop2_ supplies it when nothing
// is forwarded.
int RecordingSurface::SetROP2(int mode) {
    ops_.push_back(ValueOp(Op::Rop2, mode));
    int previous = rop2_;
    rop2_ = mode;
    if (forward_) previous = forward_->SetROP2(mode);
    return previous;
}

// Coordinates are logged as the caller gave them, with no map mode applied.
void RecordingSurface::MoveTo(int x, int y) {
    ops_.push_back(PointsOp(Op::MoveTo, {QPoint(x, y)}));
    if (forward_) forward_->MoveTo(x, y);
}

void RecordingSurface::LineTo(int x, int y) {
    ops_.push_back(PointsOp(Op::LineTo, {QPoint(x, y)}));
    if (forward_) forward_->LineTo(x, y);
}

void RecordingSurface::Polyline(const std::vector<QPoint>& points) {
    ops_.push_back(PointsOp(Op::Polyline, points));
    if (forward_) forward_->Polyline(points);
}

void RecordingSurface::Polygon(const std::vector<QPoint>& points) {
    ops_.push_back(PointsOp(Op::Polygon, points));
    if (forward_) forward_->Polygon(points);
}

// Right and bottom are passed on unchanged; only the record turns them into a size.
void RecordingSurface::Rectangle(int left, int top, int right, int bottom) {
    ops_.push_back(BoxOp(Op::Rectangle, left, top, right, bottom));
    if (forward_) forward_->Rectangle(left, top, right, bottom);
}

void RecordingSurface::Ellipse(int left, int top, int right, int bottom) {
    ops_.push_back(BoxOp(Op::Ellipse, left, top, right, bottom));
    if (forward_) forward_->Ellipse(left, top, right, bottom);
}

void RecordingSurface::TextOut(int x, int y, const QByteArray& text) {
    Op op = PointsOp(Op::TextOut, {QPoint(x, y)});
    op.text = text;
    ops_.push_back(op);
    if (forward_) forward_->TextOut(x, y, text);
}

// The flags go into value, the same field that holds modes and colours in other records.
void RecordingSurface::DrawTextInRect(const QRect& rect, const QByteArray& text, int flags) {
    Op op = Blank(Op::TextInRect);
    op.rect = rect;
    op.text = text;
    op.value = flags;
    ops_.push_back(op);
    if (forward_) forward_->DrawTextInRect(rect, text, flags);
}

void RecordingSurface::SetClipRects(const std::vector<QRect>& rects) {
    Op op = Blank(Op::Clip);
    op.rects = rects;
    ops_.push_back(op);
    if (forward_) forward_->SetClipRects(rects);
}

}  // namespace kalvora
