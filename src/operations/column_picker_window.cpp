/*
 * Shows the picker's 100 buttons as a view of the caption and enabled arrays in OperationsState,
 * and keeps no copy of its own. Changes reach it through the pickerChanged signal, which makes it
 * reread both arrays. A click goes the other way, through ElabDati, which announces the column
 * name and hides the window. The free functions find an opener's place in twips and put the picker
 * there, converting to pixels only at the widget calls.
 */
#include "operations/column_picker_window.h"

#include "operations/elab_dati.h"
#include "platform/units.h"
#include "platform/window_host.h"
#include "state/app_state.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QPushButton>

namespace kalvora {

ColumnPickerWindow::ColumnPickerWindow(AppState& state, WindowHost& host, QWidget* parent)
    : QWidget(parent), state_(state), host_(host) {
    setObjectName(QStringLiteral("Form13"));
    QFont font(QStringLiteral("Arial"), 9);
    font.setBold(true);
    for (int i = 0; i < 100; ++i) {
        auto* b = new QPushButton(QStringLiteral("..."), this);
        b->setObjectName(QStringLiteral("Command1_%1").arg(i));
        b->setFont(font);
        // Five buttons to a row, placed in twips: button 7 is in column 2 of row 1, so left is 240
        // + 4080 = 4320 and top 120 + 360 = 480.
        b->setGeometry(TwipsToPixels(240 + 2040 * (i % 5)), TwipsToPixels(120 + 360 * (i / 5)), TwipsToPixels(1995),
                       TwipsToPixels(300));
        // Light orange in the even rows, light yellow in the odd ones.
        const bool even = (i / 5) % 2 == 0;
        b->setStyleSheet(even ? QStringLiteral("QPushButton { background-color: rgb(255, 224, 192); }"
                                               "QPushButton:disabled { color: rgb(160, 160, 160); }")
                              : QStringLiteral("QPushButton { background-color: rgb(255, 255, 192); }"
                                               "QPushButton:disabled { color: rgb(160, 160, 160); }"));
        // Without tracking, Qt sends move events only while a mouse button is held, and the hover
        // text in eventFilter needs them without a press.
        b->setMouseTracking(true);
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, i] {
            ElabDatiObj(state_).form13_Selezione(i);
            // Hovering left the column's name in this panel, so the click clears it.
            host_.SetPanelText(1, QString());
        });
        buttons_[static_cast<size_t>(i)] = b;
    }
    cancel_ = new QPushButton(QStringLiteral("Cancel "), this);
    cancel_->setObjectName(QStringLiteral("Command2"));
    cancel_->setFont(QFont(QStringLiteral("Arial"), 9));
    cancel_->setGeometry(TwipsToPixels(8400), TwipsToPixels(7320), TwipsToPixels(1992), TwipsToPixels(300));
    connect(cancel_, &QPushButton::clicked, this, [this] {
        host_.HideChild(this);
        host_.SetPanelText(1, QString());
    });
    setFixedSize(TwipsToPixels(kPickerWidthTwips), TwipsToPixels(kPickerHeightTwips));
    connect(&state_.events, &AppEvents::pickerChanged, this, &ColumnPickerWindow::Refresh);
    // The signal tells of later changes only; this call takes over what the state already holds.
    Refresh();
}

void ColumnPickerWindow::Refresh() {
    const OperationsState& o = state_.operations;
    for (int i = 0; i < 100; ++i) {
        buttons_[static_cast<size_t>(i)]->setText(o.PickerCaption[static_cast<size_t>(i)]);
        buttons_[static_cast<size_t>(i)]->setEnabled(o.PickerEnabled[static_cast<size_t>(i)]);
    }
}

bool ColumnPickerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        // Disabled buttons are passed over, so their placeholder columns put no name in the panel.
        for (int i = 0; i < 100; ++i)
            if (watched == buttons_[static_cast<size_t>(i)] && buttons_[static_cast<size_t>(i)]->isEnabled()) {
                host_.SetPanelText(1, state_.ElementNames[i + 1]);
                break;
            }
    }
    // The event is only observed here; passing it to the base class lets the button handle it as
    // usual.
    return QWidget::eventFilter(watched, event);
}

void ChildPosition(QWidget* w, int& left, int& top) {
    QWidget* frame = w;
    // Inside an MDI area the sub window holds the place in the client area, while the widget's own
    // x and y are relative to that sub window.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) frame = sub;
    left = PixelsToTwips(frame->x());
    top = PixelsToTwips(frame->y());
}

void MostraForm13(AppState& state, WindowHost& host, int& left, int& top) {
    QWidget* picker = host.Window(QStringLiteral("Form13"));
    if (!picker) return;
    QWidget* frame = picker;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(picker->parentWidget())) frame = sub;
    const QWidget* main = picker->window();
    // Frame sizes are used so that title bar and borders count too.
    PlacePicker(left, top, PixelsToTwips(frame->frameGeometry().width()),
                PixelsToTwips(frame->frameGeometry().height()), PixelsToTwips(main->frameGeometry().width()),
                PixelsToTwips(main->frameGeometry().height()));
    frame->move(TwipsToPixels(left), TwipsToPixels(top));
    host.ShowChild(picker);
    (void)state;
}

}  // namespace kalvora
