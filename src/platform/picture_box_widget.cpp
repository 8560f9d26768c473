/*
 * Paints one or two nested pictures into a widget whose pixels match those of the outer picture's
 * image, so widget positions need no conversion to hit-test or paint. A change in either picture
 * leads to PictureChanged, which adapts the widget's size and schedules paintEvent. Mouse handlers
 * first find the picture under the pointer, then convert the position to its scale, and a press is
 * remembered until a release to recognise clicks.
 */
#include "platform/picture_box_widget.h"

#include <QMouseEvent>
#include <QPainter>

namespace kalvora {

PictureBoxWidget::PictureBoxWidget(PictureBox& outer, PictureBox* inner, QWidget* parent)
    : QWidget(parent), outer_(outer), inner_(inner) {
    setMouseTracking(true);
    // Qt then skips erasing the background, so paintEvent must cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&outer_, &PictureBox::changed, this, &PictureBoxWidget::PictureChanged);
    if (inner_) connect(inner_, &PictureBox::changed, this, &PictureBoxWidget::PictureChanged);
    PictureChanged();
}

void PictureBoxWidget::PictureChanged() {
    // An empty picture still yields a 1 by 1 widget.
    const QSize size(std::max(1, outer_.PixelWidth()), std::max(1, outer_.PixelHeight()));
    if (size != minimumSize()) {
        // The minimum goes first: when the picture shrinks, resize() would otherwise be held at
        // the old, larger minimum.
        setMinimumSize(size);
        resize(size);
        updateGeometry();
    }
    update();
}

QSize PictureBoxWidget::sizeHint() const {
    return QSize(std::max(1, outer_.PixelWidth()), std::max(1, outer_.PixelHeight()));
}

int PictureBoxWidget::PictureAt(QPoint pos) const {
    // The inner picture is tested first because it covers the outer one.
    if (inner_ && inner_->Visible() && inner_->PixelRectInContainer().contains(pos)) return 2;
    if (QRect(0, 0, outer_.PixelWidth(), outer_.PixelHeight()).contains(pos)) return 1;
    return 0;
}

QPointF PictureBoxWidget::ScalePos(int picture, QPoint pos) const {
    if (picture == 2 && inner_) {
        // With the inner picture at (40, 30), widget position (50, 35) becomes its pixel (10, 5)
        // before scaling.
        const QPoint origin = inner_->PixelRectInContainer().topLeft();
        return inner_->FromPixels(QPointF(pos - origin));
    }
    return outer_.FromPixels(QPointF(pos));
}

void PictureBoxWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.drawImage(QPoint(0, 0), outer_.Image());
    if (inner_ && inner_->Visible()) p.drawImage(inner_->PixelRectInContainer().topLeft(), inner_->Image());
    // The shape markers of each picture, over its image.
    auto shapes = [&p](const PictureBox& pic, QPointF origin) {
        for (int i = 0; i < pic.ShapeCount(); ++i) {
            const PictureBox::Shape& sh = pic.ShapeAt(i);
            if (!sh.visible) continue;
            p.setPen(sh.border ? QPen(Qt::black, 1) : QPen(Qt::NoPen));
            p.setBrush(QColor::fromRgb(sh.fill));
            p.drawEllipse(pic.ShapePixelRect(i).translated(origin));
        }
    };
    // Painted after both images, so the outer picture's markers also lie over the inner picture.
    shapes(outer_, QPointF(0, 0));
    if (inner_ && inner_->Visible()) {
        p.save();
        // Keeps a marker near the inner picture's edge from spilling onto the outer one.
        p.setClipRect(inner_->PixelRectInContainer());
        shapes(*inner_, inner_->PixelRectInContainer().topLeft());
        p.restore();
    }
}

void PictureBoxWidget::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    const int pic = PictureAt(pos);
    if (pic == 0) return;
    const QPointF s = ScalePos(pic, pos);
    emit mouseMoved(pic, e->buttons(), s.x(), s.y());
}

void PictureBoxWidget::mousePressEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    pressedPicture_ = PictureAt(pos);
    if (pressedPicture_ == 0) return;
    const QPointF s = ScalePos(pressedPicture_, pos);
    emit mousePressed(pressedPicture_, e->button(), s.x(), s.y());
}

void PictureBoxWidget::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    const int pic = PictureAt(pos);
    if (pic == 0) return;
    const QPointF s = ScalePos(pic, pos);
    emit mouseReleased(pic, e->button(), s.x(), s.y());
    // A click is a press and a release on the same picture.
    if (pic == pressedPicture_ && e->button() == Qt::LeftButton) emit clicked(pic);
    pressedPicture_ = 0;
}

// Qt sends the second press of a double click here, not to mousePressEvent, so pressedPicture_ is
// not set again and the following release brings no second clicked.
void PictureBoxWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    const int pic = PictureAt(e->position().toPoint());
    if (pic != 0) emit doubleClicked(pic);
}

}  // namespace kalvora
