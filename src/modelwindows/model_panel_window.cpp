/*
 * Builds a fixed-size panel of caption and value labels and hides it on a press. A label reports
 * its press through clicked, a press on the bare panel arrives in mousePressEvent, and both ways
 * lead to HidePanel.
 */
#include "modelwindows/model_panel_window.h"

#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>

namespace kalvora {

ModelPanelLabel::ModelPanelLabel(const QString& text, const QString& name, QWidget* parent) : QLabel(text, parent) {
    setObjectName(name);
}

void ModelPanelLabel::mousePressEvent(QMouseEvent* event) {
    emit clicked();
    QLabel::mousePressEvent(event);
}

ModelPanelWindow::ModelPanelWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(kModelPanelForm);
    setWindowFlags(Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 224, 192));
    setPalette(pal);
    setFixedSize(300, 150);
    const QString green = QStringLiteral("color: rgb(0,128,0); font-weight: bold;");
    const QString darkRed = QStringLiteral("color: rgb(128,0,0);");
    struct Pair {
        const char* caption;
        const char* value;
    };
    const Pair pairs[] = {{"Model:", "Model:"}, {"C0:", "/"}, {"CA:", "/"}, {"C1:", "/"}, {"C2:", "/"}, {"R:", "R"}};
    int n = 0;
    // Adds one pair and numbers both labels from the shared n, caption odd and value even: the
    // "R:" pair, sixth in the list, becomes Label11 and Label12 at y = 8 + 5 * 22 = 118.
    auto add = [&](const QString& caption, const QString& value, int x, int y, bool hides) {
        auto* c = new ModelPanelLabel(caption, QStringLiteral("Label%1").arg(++n), this);
        c->setStyleSheet(green);
        c->move(x, y);
        auto* v = new ModelPanelLabel(value, QStringLiteral("Label%1").arg(++n), this);
        v->setStyleSheet(darkRed);
        v->move(x + 50, y);
        if (hides) {
            connect(c, &ModelPanelLabel::clicked, this, &ModelPanelWindow::HidePanel);
            connect(v, &ModelPanelLabel::clicked, this, &ModelPanelWindow::HidePanel);
        }
    };
    int y = 8;
    for (const Pair& p : pairs) {
        add(QString::fromLatin1(p.caption), QString::fromLatin1(p.value), 8, y, QLatin1String(p.caption) != "R:");
        y += 22;
    }
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 2; ++col)
            add(QStringLiteral("/"), QStringLiteral("/"), 150 + col * 75, 8 + row * 22, true);
}

void ModelPanelWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter p(this);
    p.setPen(QPen(QColor(0, 0, 128), 2));
    // The pen is two pixels wide and centred on the outline, so the rectangle lies one pixel in;
    // on the edge itself half the stroke would be clipped.
    p.drawRect(rect().adjusted(1, 1, -1, -1));
}

void ModelPanelWindow::mousePressEvent(QMouseEvent* event) {
    HidePanel();
    QWidget::mousePressEvent(event);
}

void ModelPanelWindow::HidePanel() {
    // Inside an MDI subwindow the frame is hidden too, or it would stay behind empty.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->hide();
    hide();
}

}  // namespace kalvora
