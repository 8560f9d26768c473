#pragma once
// The model-parameter panel (Form23): a borderless light-orange panel in a
// dark-blue frame with the green captions "Model:", "C0:", "CA:", "C1:",
// "C2:" and "R:", a dark-red value beside each, and six further name and
// value pairs in three rows of two.  Nothing fills or shows it; a press or
// release on a graph window and Change Model hide it, and so does a click on
// the panel or on any of its labels but "R:" and its value.

#include <QLabel>
#include <QWidget>

namespace kalvora {

// The form name the window is registered, found and named under.
inline constexpr char kModelPanelForm[] = "Form23";  // ModelPanelWindow

// A label of the panel that reports its clicks.
class ModelPanelLabel : public QLabel {
    Q_OBJECT
public:
    ModelPanelLabel(const QString& text, const QString& name, QWidget* parent);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

class ModelPanelWindow : public QWidget {
    Q_OBJECT
public:
    explicit ModelPanelWindow(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void HidePanel();
};

}  // namespace kalvora
