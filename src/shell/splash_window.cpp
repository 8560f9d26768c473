/*
 * Draws the start-up picture in code and runs the timed sequence that leads to the main window.
 * The constructor makes the picture once and lays the version panel over it; RunStartup then
 * sizes, centres and shows the window around the caller's showMain. Painting only copies the
 * stored picture.
 */
#include "platform/units.h"
#include "shell/splash_window.h"

#include "platform/clock.h"
#include "shell/about_dialog.h"

#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

namespace kalvora {

namespace {
constexpr int kPictureWidth = 480;
constexpr int kPictureHeight = 300;
}  // namespace

QPixmap SplashWindow::DrawPicture() {
    QPixmap pm(kPictureWidth, kPictureHeight);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kPictureHeight);
    sky.setColorAt(0, QColor(40, 60, 110));
    sky.setColorAt(1, QColor(230, 140, 60));
    // The gradient covers every pixel, which matters because a new QPixmap has undefined contents.
    p.fillRect(pm.rect(), sky);
    // A volcano with a lava flow.
    QPainterPath cone;
    cone.moveTo(60, kPictureHeight);
    cone.lineTo(210, 120);
    cone.lineTo(270, 120);
    cone.lineTo(420, kPictureHeight);
    cone.closeSubpath();
    p.fillPath(cone, QColor(70, 50, 45));
    QPainterPath lava;
    lava.moveTo(228, 122);
    lava.cubicTo(220, 180, 250, 220, 230, kPictureHeight);
    lava.lineTo(250, kPictureHeight);
    lava.cubicTo(270, 220, 240, 180, 252, 122);
    lava.closeSubpath();
    p.fillPath(lava, QColor(240, 90, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 200, 200, 160));
    p.drawEllipse(QPointF(240, 95), 40, 22);
    p.drawEllipse(QPointF(270, 65), 30, 17);
    QFont f(QStringLiteral("Sans Serif"), 30, QFont::Bold);
    p.setFont(f);
    // Text is drawn with the pen, so the NoPen set for the smoke would leave the title invisible.
    p.setPen(Qt::white);
    p.drawText(QRect(0, 12, kPictureWidth, 50), Qt::AlignHCenter, QStringLiteral("Kalvora"));
    return pm;
}

SplashWindow::SplashWindow(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    picture_ = DrawPicture();
    // The window starts smaller than its picture and grows to it at start-up.
    resize(kPictureWidth / 2, kPictureHeight / 2);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Frame1"));
    panel->setAutoFillBackground(true);
    QPalette pp = panel->palette();
    pp.setColor(QPalette::Window, QColor(255, 224, 192));
    panel->setPalette(pp);
    auto* lay = new QVBoxLayout(panel);
    lay->setContentsMargins(6, 3, 6, 3);
    version_ = new QLabel(kProgramVersion, panel);
    date_ = new QLabel(kProgramDate, panel);
    for (QLabel* l : {version_, date_}) {
        QPalette lp = l->palette();
        lp.setColor(QPalette::WindowText, QColor(255, 0, 0));
        l->setPalette(lp);
        lay->addWidget(l);
    }
    // The panel needs its final size before the move, which subtracts it from the picture's size.
    // The position is for the full 480 by 300 picture, although the window is still 240 by 150
    // here.
    panel->adjustSize();
    panel->move(kPictureWidth - panel->width() - 12, kPictureHeight - panel->height() - 12);
}

// The height starts at 150 pixels, or 2250 twips, and stops at 4500, since 4495 / 15 still gives
// 299. The loops only compute; the window is resized once, while still hidden.
void SplashWindow::RunStartup(Clock& clock, const std::function<void()>& showMain) {
    // Grow in steps of 5 twips (15 to a pixel) until the window holds its
    // picture: first the height, then the width.
    int heightTwips = height() * kTwipsPerPixel, widthTwips = width() * kTwipsPerPixel;
    while (heightTwips / kTwipsPerPixel < picture_.height()) heightTwips += 5;
    while (widthTwips / kTwipsPerPixel < picture_.width()) widthTwips += 5;
    resize(widthTwips / kTwipsPerPixel, heightTwips / kTwipsPerPixel);
    // Centring uses rect(), so it has to follow the resize. Without a screen the window stays
    // where it is.
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    Pause(clock, 1);
    show();
    Pause(clock, 4);
    if (showMain) showMain();
    hide();
    // Shown again in front of the main window until a click hides it.
    show();
    raise();
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, picture_);
}

void SplashWindow::mousePressEvent(QMouseEvent* e) {
    // This hide lasts only once RunStartup has made its final show(), which brings the window back
    // regardless.
    hide();
    e->accept();
}

}  // namespace kalvora
