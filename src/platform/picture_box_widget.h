#pragma once
// Shows a PictureBox (and one nested picture over it) on screen and reports
// the mouse in each picture's own scale units.  The picture keeps the
// drawing; this widget only paints its image and repaints when it changes.

#include "platform/picture_box.h"

#include <QPointer>
#include <QWidget>

namespace kalvora {

class PictureBoxWidget : public QWidget {
    Q_OBJECT
public:
    // `outer` is drawn at the widget's top left; `inner` (may be null), when
    // visible, over it at its rectangle inside `outer`.
    PictureBoxWidget(PictureBox& outer, PictureBox* inner, QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // Which picture a pixel position of this widget falls on: 2 for the
    // visible inner picture, 1 for the outer one, 0 for neither.
    int PictureAt(QPoint pos) const;

signals:
    // picture: 1 outer, 2 inner; x, y in that picture's scale units.
    void mouseMoved(int picture, Qt::MouseButtons buttons, double x, double y);
    void mousePressed(int picture, Qt::MouseButton button, double x, double y);
    void mouseReleased(int picture, Qt::MouseButton button, double x, double y);
    void clicked(int picture);
    void doubleClicked(int picture);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QPointF ScalePos(int picture, QPoint pos) const;
    void PictureChanged();

    PictureBox& outer_;
    PictureBox* inner_;
    int pressedPicture_ = 0;
};

}  // namespace kalvora
