#pragma once
// frmSplash: the start-up window.  It shows a picture with a small light
// orange panel holding the version and the date in red, waits, makes the main
// window visible, and stays in front of it until a click hides it.

#include <QPixmap>
#include <QWidget>

#include <functional>

class QLabel;

namespace kalvora {

class Clock;

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);

    // The start-up: grows to the picture, waits 1 s, shows itself, waits
    // 4 s, calls showMain (the main window's first showing, which runs its
    // Load), and ends shown in front of the main window.
    void RunStartup(Clock& clock, const std::function<void()>& showMain);

    const QPixmap& Picture() const { return picture_; }
    QLabel* VersionLabel() const { return version_; }
    QLabel* DateLabel() const { return date_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    static QPixmap DrawPicture();

    QPixmap picture_;
    QLabel* version_ = nullptr;
    QLabel* date_ = nullptr;
};

}  // namespace kalvora
