/*
 * Keeps a drawing as a persistent pixel image with a coordinate scale of its own, draws on it in
 * those units, and nests such pictures inside one another. A drawing call converts its points with
 * ToPixels, takes its target from Device, selects temporary pens, brushes or fonts there, then
 * moves the current point and reports the change. The surface paints on image_ itself, so painting
 * is ended before the image is read, filled or replaced. Resizing runs down the tree, since a
 * nested picture's pixel size follows from its container's scale.
 */
#include "platform/picture_box.h"

#include "platform/recording_surface.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kalvora {

namespace {

ColorRef Ref(QRgb c) { return MakeColorRef(qRed(c), qGreen(c), qBlue(c)); }
// Nearest pixel; the drawing calls keep their coordinates inside the
// device's range first, the clamp only keeps a stray value from wrapping.
int R(double v) {
    const double lim = 2.0 * double(kDeviceCoordinateLimit);
    // NaN needs its own case, since clamp would pass it through; it becomes 0.
    return static_cast<int>(std::lrint(std::isnan(v) ? 0.0 : std::clamp(v, -lim, lim)));
}

// Takes `picture` out of the pictures nested in its container.
void Unlink(std::vector<PictureBox*>& siblings, PictureBox* picture) {
    siblings.erase(std::remove(siblings.begin(), siblings.end(), picture), siblings.end());
}

// The brush of a box or circle: solid for fill style 0, a hatch for 2..7,
// none (the stock null brush) otherwise.  `own` marks a brush made here,
// which is deleted after the drawing.
struct Fill {
    GdiHandle brush = kStockNullBrush;
    bool own = false;
};

Fill FillBrush(DrawingSurface& d, int style, QRgb colour) {
    // Indexed by fill style. The first two entries are never read, as style 0 is solid and style 1
    // gets no brush; styles 4 and 5 take hatches 3 and 2, so the table is not in number order.
    static const int hatch[8] = {0, 0, 0, 1, 3, 2, 4, 5};
    if (style == 0) return {d.CreateBrush(BrushSpec{false, 0, Ref(colour)}), true};
    if (style >= 2 && style <= 7) return {d.CreateBrush(BrushSpec{true, hatch[style], Ref(colour)}), true};
    return {};
}

// Selects `object` for `draw`, then puts back the object it replaced and
// deletes `object` when it was made for this drawing (`own`).
template <class Draw>
void WithSelected(DrawingSurface& d, GdiHandle object, bool own, Draw draw) {
    const GdiHandle previous = d.SelectObject(object);
    draw();
    // The previous object goes back before the delete, so the object deleted is no longer the
    // selected one.
    d.SelectObject(previous);
    if (own) d.DeleteObject(object);
}

}  // namespace

PictureBox::PictureBox(QObject* parent) : QObject(parent), surface_(std::make_unique<ImageSurface>(&image_)) {}

PictureBox::~PictureBox() {
    surface_->End();
    // Nested pictures are only detached, not deleted, so none keeps a pointer to a container that
    // is gone.
    for (PictureBox* c : children_) c->container_ = nullptr;
    if (container_) Unlink(container_->children_, this);
}

void PictureBox::SetContainer(PictureBox* container) {
    // Leaving the old container first keeps a picture from being listed twice when the same
    // container is set again.
    if (container_) Unlink(container_->children_, this);
    container_ = container;
    if (container_) container_->children_.push_back(this);
    Resize();
}

// Negative when the scale runs backwards, which is why Resize and Circle take absolute values. An
// image 200 pixels wide with scaleWidth_ 10 gives 20; a scale width of zero gives 1.
double PictureBox::PxPerUnitX() const { return scaleWidth_ != 0 ? image_.width() / scaleWidth_ : 1.0; }
double PictureBox::PxPerUnitY() const { return scaleHeight_ != 0 ? image_.height() / scaleHeight_ : 1.0; }

QRect PictureBox::PixelRectInContainer() const {
    if (!container_) return QRect(R(left_), R(top_), image_.width(), image_.height());
    // Left and Top name the top-left corner, whichever way the
    // container's scale runs.
    const QPointF tl = container_->ToPixels(left_, top_);
    return QRect(R(tl.x()), R(tl.y()), image_.width(), image_.height());
}

void PictureBox::SetLeft(double v) { Move(v, top_, width_, height_); }
void PictureBox::SetTop(double v) { Move(left_, v, width_, height_); }
void PictureBox::SetWidth(double v) { Move(left_, top_, v, height_); }
void PictureBox::SetHeight(double v) { Move(left_, top_, width_, v); }

void PictureBox::Move(double left, double top, double width, double height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Resize();
}

void PictureBox::SetVisible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    Changed();
    if (container_) container_->Changed();
}

void PictureBox::Resize() {
    int pw = 0, ph = 0;
    if (!container_) {
        pw = R(width_);
        ph = R(height_);
    } else {
        pw = R(std::abs(width_ * container_->PxPerUnitX()));
        ph = R(std::abs(height_ * container_->PxPerUnitY()));
    }
    pw = std::max(pw, 0);
    ph = std::max(ph, 0);
    if (pw != image_.width() || ph != image_.height()) {
        // The painter must let go of image_ before it is replaced. The old picture is kept from
        // the top-left corner: a smaller size crops it, a larger one shows the back colour in the
        // new area.
        surface_->End();
        QImage next(pw, ph, QImage::Format_RGB32);
        next.fill(backColour_);
        if (!image_.isNull() && pw > 0 && ph > 0) {
            QPainter p(&next);
            p.drawImage(0, 0, image_);
        }
        image_ = next;
    }
    // Without a custom scale one unit stays one pixel. A custom scale keeps its numbers, so its
    // units stretch with the image instead.
    if (!customScale_) {
        scaleLeft_ = 0;
        scaleTop_ = 0;
        scaleWidth_ = pw;
        scaleHeight_ = ph;
    }
    ChildGeometryChanged();
    Changed();
    if (container_) container_->Changed();
}

void PictureBox::ChildGeometryChanged() {
    for (PictureBox* c : children_) c->Resize();
}

// The corners may run either way. Scale(0, 10, 10, 0) on an image 100 pixels high gives
// scaleHeight_ -10 and -10 pixels per unit, so y 10 lands on row 0 and y 0 on row 100.
void PictureBox::Scale(double x1, double y1, double x2, double y2) {
    customScale_ = true;
    scaleLeft_ = x1;
    scaleTop_ = y1;
    scaleWidth_ = x2 - x1;
    scaleHeight_ = y2 - y1;
    ChildGeometryChanged();
    Changed();
}

void PictureBox::ScalePixels() {
    customScale_ = false;
    scaleLeft_ = scaleTop_ = 0;
    scaleWidth_ = image_.width();
    scaleHeight_ = image_.height();
    ChildGeometryChanged();
    Changed();
}

QPointF PictureBox::ToPixels(double x, double y) const {
    return QPointF((x - scaleLeft_) * PxPerUnitX(), (y - scaleTop_) * PxPerUnitY());
}

QPointF PictureBox::FromPixels(QPointF pixel) const {
    return QPointF(scaleLeft_ + pixel.x() / PxPerUnitX(), scaleTop_ + pixel.y() / PxPerUnitY());
}

void PictureBox::SetBackColor(QRgb c) {
    backColour_ = c;
    Cls();
}

DrawingSurface& PictureBox::Device() {
    if (recorder_) return *recorder_;
    return *surface_;
}

void PictureBox::AttachRecorder(RecordingSurface* recorder) {
    recorder_ = recorder;
    if (recorder_) recorder_->SetForward(surface_.get());
}

FontSpec PictureBox::CurrentFont() const {
    FontSpec f;
    // Points become pixels at 96 per inch, so 9 points give -12; by the GDI convention a negative
    // height is the character height without internal leading.
    f.height = -R(FontSize * 96.0 / 72.0);
    f.weight = FontBold ? 700 : 400;
    f.face = QStringLiteral("Arial");
    return f;
}

void PictureBox::Line(double x1, double y1, double x2, double y2, std::optional<QRgb> colour, LineKind kind) {
    const QRgb c = colour.value_or(ForeColor);
    DrawingSurface& d = Device();
    const QPointF a = ToPixels(x1, y1), b = ToPixels(x2, y2);
    WithSelected(d, d.CreatePen(PenSpec{DrawStyle, DrawWidth, Ref(c)}), true, [&] {
        if (kind == LineKind::Line) {
            // A line reaching far off the picture is drawn up to the device's
            // range, in its own direction.
            if (const auto part = ClipSegmentToDevice(a, b))
                d.Polyline(
                    {QPoint(R(part->first.x()), R(part->first.y())), QPoint(R(part->second.x()), R(part->second.y()))});
            return;
        }
        // Unlike a line, a box with a corner out of range is dropped whole. The return leaves only
        // the lambda, so the pen is still put back and the current point still moves.
        if (!OnDevice(a.x()) || !OnDevice(a.y()) || !OnDevice(b.x()) || !OnDevice(b.y())) return;
        const bool filled = kind == LineKind::FilledBox;  // solid, in the line's colour
        const Fill fill = FillBrush(d, filled ? 0 : FillStyle, filled ? c : FillColor);
        WithSelected(d, fill.brush, fill.own, [&] {
            // Sorted, because the corners may come in any order. Right and bottom are exclusive,
            // so corners at 10 and 20 are passed as 10 and 21 and cover pixels 10 to 20.
            const int l = R(std::min(a.x(), b.x())), r = R(std::max(a.x(), b.x()));
            const int t = R(std::min(a.y(), b.y())), bo = R(std::max(a.y(), b.y()));
            d.Rectangle(l, t, r + 1, bo + 1);
        });
    });
    CurrentX = x2;
    CurrentY = y2;
    Changed();
}

void PictureBox::Circle(double x, double y, double radius, std::optional<QRgb> colour) {
    const QRgb c = colour.value_or(ForeColor);
    DrawingSurface& d = Device();
    const QPointF centre = ToPixels(x, y);
    // The radius counts in horizontal units for both axes, so the circle stays round when the two
    // scales differ.
    const double rp = std::abs(radius * PxPerUnitX());
    WithSelected(d, d.CreatePen(PenSpec{DrawStyle, DrawWidth, Ref(c)}), true, [&] {
        if (!OnDevice(centre.x(), rp) || !OnDevice(centre.y(), rp)) return;  // far off the picture
        const Fill fill = FillBrush(d, FillStyle, FillColor);
        WithSelected(d, fill.brush, fill.own, [&] {
            d.Ellipse(R(centre.x() - rp), R(centre.y() - rp), R(centre.x() + rp) + 1, R(centre.y() + rp) + 1);
        });
    });
    CurrentX = x;
    CurrentY = y;
    Changed();
}

void PictureBox::Print(const QString& text) {
    DrawingSurface& d = Device();
    const QPointF p = ToPixels(CurrentX, CurrentY);
    WithSelected(d, d.CreateFont(CurrentFont()), true, [&] {
        d.SetBkMode(kBkTransparent);
        d.SetTextColor(Ref(ForeColor));
        d.TextOut(R(p.x()), R(p.y()), text.toLatin1());
    });
    // Moves to the start of the next line. With a scale that runs upwards TextHeight is negative,
    // so the position still goes down the picture.
    CurrentY += TextHeight(text);
    CurrentX = scaleLeft_;
    Changed();
}

double PictureBox::TextWidth(const QString& text) const {
    const QFontMetrics fm(ImageSurface::ToQFont(CurrentFont()));
    return fm.horizontalAdvance(text) / PxPerUnitX();
}

double PictureBox::TextHeight(const QString&) const {
    const QFontMetrics fm(ImageSurface::ToQFont(CurrentFont()));
    return fm.height() / PxPerUnitY();
}

void PictureBox::Cls() {
    surface_->End();
    image_.fill(backColour_);
    CurrentX = 0;
    CurrentY = 0;
    emit cleared();
    Changed();
}

void PictureBox::EndPass() {
    // Passes nest: only the end of the outermost one emits changed, once for however many changes
    // came during it. A call with no pass open does nothing.
    if (passDepth_ == 0 || --passDepth_ > 0) return;
    if (changedInPass_) {
        changedInPass_ = false;
        emit changed();
    }
}

const QImage& PictureBox::Image() const {
    surface_->End();
    return image_;
}

int PictureBox::AddShape(int widthTwips, int heightTwips, QRgb fill, bool border) {
    Shape sh;
    sh.widthTwips = widthTwips;
    sh.heightTwips = heightTwips;
    sh.fill = fill;
    sh.border = border;
    shapes_.push_back(sh);
    return static_cast<int>(shapes_.size()) - 1;
}

void PictureBox::ShowShapeAt(int i, double x, double y) {
    if (i < 0 || i >= ShapeCount()) return;
    Shape& sh = shapes_[static_cast<size_t>(i)];
    sh.x = x;
    sh.y = y;
    sh.visible = true;
    Changed();
}

void PictureBox::HideShape(int i) {
    if (i < 0 || i >= ShapeCount() || !shapes_[static_cast<size_t>(i)].visible) return;
    shapes_[static_cast<size_t>(i)].visible = false;
    Changed();
}

void PictureBox::SetShapeFill(int i, QRgb fill) {
    if (i < 0 || i >= ShapeCount() || shapes_[static_cast<size_t>(i)].fill == fill) return;
    shapes_[static_cast<size_t>(i)].fill = fill;
    Changed();
}

// The shape is centred on its position and its size does not follow the scale: at 15 twips per
// pixel, 300 twips are 20 pixels, so a centre at pixel 50 puts the left edge at 40.
QRectF PictureBox::ShapePixelRect(int i) const {
    const Shape& sh = ShapeAt(i);
    const QPointF c = ToPixels(sh.x, sh.y);
    const double w = sh.widthTwips / 15.0, h = sh.heightTwips / 15.0;
    return QRectF(c.x() - w / 2, c.y() - h / 2, w, h);
}

}  // namespace kalvora
