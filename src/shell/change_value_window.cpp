/*
 * Shows one value of the data table and submits the text typed to replace it. Prepare has to
 * succeed before the window is shown, since it looks the cell up and keeps the request that
 * OkClick later passes to ApplyChangeValue with the box's text. Both buttons end by hiding the
 * window through the host, not by destroying it, so the same object serves one cell after another.
 */
#include "shell/change_value_window.h"

#include "dataset/data_table.h"
#include "platform/prompter.h"
#include "platform/window_host.h"
#include "state/app_state.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kalvora {

ChangeValueWindow::ChangeValueWindow(AppState& state, WindowHost& host, QWidget* parent)
    : QWidget(parent), state_(state), host_(host) {
    setObjectName(kChangeValueForm);
    setWindowTitle(QStringLiteral("Cange Value"));
    auto* lay = new QGridLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("SAMPLE:"), this), 0, 0);
    label6_ = new QLabel(this);
    label6_->setObjectName(QStringLiteral("Label6"));
    lay->addWidget(label6_, 0, 1);
    lay->addWidget(new QLabel(QStringLiteral("ELEMENT:"), this), 1, 0);
    label7_ = new QLabel(this);
    label7_->setObjectName(QStringLiteral("Label7"));
    lay->addWidget(label7_, 1, 1);
    lay->addWidget(new QLabel(QStringLiteral("OLD VALUE"), this), 2, 0);
    label5_ = new QLabel(this);
    label5_->setObjectName(QStringLiteral("Label5"));
    lay->addWidget(label5_, 2, 1);
    lay->addWidget(new QLabel(QStringLiteral("NEW VALUE"), this), 3, 0);
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setAlignment(Qt::AlignCenter);
    QFont bold = text1_->font();
    bold.setBold(true);
    text1_->setFont(bold);
    // The line edit has the focus while the user types, so its key presses must be caught here
    // before it handles them.
    text1_->installEventFilter(this);
    lay->addWidget(text1_, 3, 1);
    ok_ = new QPushButton(QStringLiteral("OK (SpaceBar)"), this);
    ok_->setObjectName(QStringLiteral("Command1"));
    cancel_ = new QPushButton(QStringLiteral("CANCEL"), this);
    cancel_->setObjectName(QStringLiteral("Command2"));
    lay->addWidget(ok_, 4, 0);
    lay->addWidget(cancel_, 4, 1);
    connect(ok_, &QPushButton::clicked, this, &ChangeValueWindow::OkClick);
    connect(cancel_, &QPushButton::clicked, this, &ChangeValueWindow::CancelClick);
    // The main window's frame gives the window its outer size.
}

bool ChangeValueWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text1_ && event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        // Space acts as OK. Returning true keeps the character out of the box, so the submitted
        // text does not gain a blank.
        if (ke->key() == Qt::Key_Space) {
            OkClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool ChangeValueWindow::Prepare(int row, int col) {
    std::optional<ChangeValueRequest> r = PrepareChangeValue(state_, row, col);
    // A refused cell returns before anything is assigned, so the labels, the box and request_
    // still hold the previous cell.
    if (!r) return false;
    request_ = *r;
    label6_->setText(request_.sampleName);
    label7_->setText(request_.elementName);
    label5_->setText(request_.oldValueText);
    // The box starts with the old text, so OK without typing submits that same text.
    text1_->setText(request_.oldValueText);
    return true;
}

void ChangeValueWindow::OkClick() {
    QString message;
    // On refusal the window stays open with the typed text intact, ready to be corrected; request_
    // is unchanged, so OK can be tried again.
    if (!ApplyChangeValue(state_, request_, text1_->text(), &message)) {
        host_.Prompt().Message(message, MsgButtons::Ok, kProgramTitle);
        return;
    }
    host_.HideChild(this);
}

void ChangeValueWindow::CancelClick() { host_.HideChild(this); }

}  // namespace kalvora
