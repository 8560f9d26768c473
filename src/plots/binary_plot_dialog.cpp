/*
 * Builds the Binary Plot dialog and passes its entries to PlotBinary. The constructor creates the
 * controls and ties them to the shared state and its events, through which picked, added or
 * replaced columns reach the two lists. The scale labels double as switches whose text is the only
 * record of the choice, and showSizeControls follows them. The Plot button and the space bar both
 * lead to Plot, which gathers the texts and hides the dialog once a graph is drawn. Open refills
 * the lists before showing it.
 */
#include "plots/binary_plot_dialog.h"
#include "state/form_names.h"

#include "operations/column_picker_window.h"
#include "platform/prompter.h"
#include "platform/window_host.h"
#include "plots/binary_plot.h"
#include "plots/plot_controls_widget.h"
#include "state/app_state.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kalvora {

using namespace plot_controls;

BinaryPlotDialog::BinaryPlotDialog(AppState& state, WindowHost& host, QWidget* parent)
    : QWidget(parent), state_(state), host_(host) {
    setObjectName(kBinaryPlotForm);
    setWindowTitle(QStringLiteral("Binary Plot"));
    QFont small(QStringLiteral("Arial"));
    small.setPointSizeF(7.5);
    setFont(small);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);

    // Builds one axis row and hands its list, button and scale label back through the reference
    // parameters. Both calls must come before the event filters and connections below, which use
    // those members.
    auto axisRow = [&](const char* labelName, const QString& caption, const QString& colour, const char* listName,
                       const char* buttonName, const char* toggleName, QComboBox*& list, QPushButton*& button,
                       QLabel*& toggle) {
        auto* row = new QHBoxLayout;
        QLabel* l = Label(this, labelName, caption);
        l->setStyleSheet(QStringLiteral("QLabel { font: bold 12pt \"Arial\"; color: %1; }").arg(colour));
        row->addWidget(l);
        list = List(this, listName, QStringLiteral("Select"));
        list->setMinimumWidth(140);
        row->addWidget(list, 1);
        button = Button(this, buttonName, QStringLiteral("..."));
        button->setFixedWidth(26);
        row->addWidget(button);
        toggle = Toggle(this, toggleName);
        row->addWidget(toggle);
        lay->addLayout(row);
    };
    axisRow("Label1", QStringLiteral("X:"), QStringLiteral("blue"), "Combo1", "Command1", "Label6", combo1_, command1_,
            label6_);
    axisRow("Label2", QStringLiteral("Y:"), QStringLiteral("#FF8000"), "Combo2", "Command2", "Label7", combo2_,
            command2_, label7_);

    auto* frame1 = new QGroupBox(QStringLiteral("Graph Characteristic"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setStyleSheet(QStringLiteral("QGroupBox#Frame1 { font-weight: bold; }"));
    auto* f1 = new QHBoxLayout(frame1);
    auto* dim = new QGroupBox(QStringLiteral("Graph Dim. (pixel)"), frame1);
    dim->setObjectName(QStringLiteral("fraSample1"));
    auto* dl = new QGridLayout(dim);
    label5_ = Label(dim, "Label5", QStringLiteral("Width"));
    text1_ = Box(dim, "Text1", QStringLiteral("500"), true);
    label4_ = Label(dim, "Label4", QStringLiteral("Height"));
    text2_ = Box(dim, "Text2", QStringLiteral("300"), true);
    combo6_ = List(dim, "Combo6", QStringLiteral("500x500"),
                   {QStringLiteral("300x300"), QStringLiteral("500x500"), QStringLiteral("700x700")}, false);
    // Shares the frame with the width and height boxes and starts hidden; showSizeControls swaps
    // them when both scales are logarithmic.
    combo6_->setVisible(false);
    dl->addWidget(label5_, 0, 0);
    dl->addWidget(text1_, 0, 1);
    dl->addWidget(label4_, 1, 0);
    dl->addWidget(text2_, 1, 1);
    dl->addWidget(combo6_, 2, 0, 1, 2);
    f1->addWidget(dim);
    auto framed = [&](const char* frameName, const QString& caption, QComboBox* list) {
        auto* box = new QGroupBox(caption, frame1);
        box->setObjectName(QString::fromLatin1(frameName));
        auto* bl = new QVBoxLayout(box);
        bl->addWidget(list);
        bl->addStretch(1);
        f1->addWidget(box);
    };
    combo4_ = List(frame1, "Combo4", QStringLiteral("Med"),
                   {QStringLiteral("Min"), QStringLiteral("Med"), QStringLiteral("Max")}, false);
    combo5_ = List(frame1, "Combo5", QStringLiteral("2"), {QStringLiteral("1"), QStringLiteral("2")}, false);
    framed("Frame3", QStringLiteral("Symbol Dim"), combo4_);
    framed("Frame2", QStringLiteral("Symbol Width"), combo5_);
    lay->addWidget(frame1);

    auto* buttons = new QHBoxLayout;
    QPushButton* operation = Button(this, "Command4", QStringLiteral("Operation"));
    QPushButton* cancel = Button(this, "Command3", QStringLiteral("Cancel"));
    QPushButton* plot = Button(this, "Command6", QStringLiteral("Plot (SpaceBarr)"));
    buttons->addWidget(operation);
    buttons->addWidget(cancel);
    buttons->addWidget(plot);
    lay->addLayout(buttons);

    // The space bar in a list, a size box or a "..." button plots.
    for (QWidget* w : std::initializer_list<QWidget*>{combo1_, combo2_, combo4_, combo5_, combo6_, text1_, text2_,
                                                      command1_, command2_}) {
        w->installEventFilter(this);
        // In an editable list the inner line edit has the focus and gets the key first, so it
        // needs the filter as well.
        if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) c->lineEdit()->installEventFilter(this);
    }
    // A QLabel has no clicked signal, so mouse presses on the scale labels are caught in
    // eventFilter.
    label6_->installEventFilter(this);
    label7_->installEventFilter(this);

    connect(plot, &QPushButton::clicked, this, &BinaryPlotDialog::Plot);
    connect(cancel, &QPushButton::clicked, this, [this] { host_.HideChild(this); });
    connect(operation, &QPushButton::clicked, this, [this] {
        // Set before the operation window is shown, so that the value is in place when that window
        // appears.
        state_.operations.OperationCaller = 2;
        command2_->setFocus();
        if (QWidget* w = host_.Window(kOperationForm)) host_.ShowChild(w, true);
    });
    // Records which list asked, then opens the column picker beside this dialog. The answer
    // arrives through columnPicked with a target name, so the two names used here must match those
    // compared in that handler.
    auto picker = [this](const char* target) {
        state_.operations.ElementPickerTarget = QString::fromLatin1(target);
        int left = 0, top = 0;
        ChildPosition(this, left, top);
        MostraForm13(state_, host_, left, top);
    };
    connect(command1_, &QPushButton::clicked, this, [picker] { picker("BinaryPlot1"); });
    connect(command2_, &QPushButton::clicked, this, [picker] { picker("BinaryPlot2"); });
    // Set before the connection is made, so that loading the stored size does not write back to
    // the state.
    combo6_->setCurrentText(state_.plots.LogLogSize);
    connect(combo6_, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { state_.plots.LogLogSize = text; });

    AppEvents& events = state_.events;
    // Events carrying another target are ignored, since the signal is shared through the
    // application state.
    connect(&events, &AppEvents::columnPicked, this, [this](const QString& target, const QString& name) {
        if (target == QLatin1String("BinaryPlot1")) combo1_->setEditText(name);
        else if (target == QLatin1String("BinaryPlot2")) combo2_->setEditText(name);
    });
    connect(&events, &AppEvents::columnAdded, this, [this](const QString& name) {
        combo1_->addItem(name);
        combo2_->addItem(name);
    });
    connect(&events, &AppEvents::columnsReplaced, this, &BinaryPlotDialog::ListColumns);
    connect(&events, &AppEvents::logLogSizeChanged, this, [this] {
        // Without the blocker, showing a size that came from the state would trigger the handler
        // above and store the text again.
        const QSignalBlocker block(combo6_);
        combo6_->setCurrentText(state_.plots.LogLogSize);
    });
}

void BinaryPlotDialog::ListColumns(const QStringList& names) {
    RefillList(combo1_, names);
    RefillList(combo2_, names);
}

// Refuses to open without data. The lists are refilled on opening, so they show the columns of the
// data set as it is now.
void BinaryPlotDialog::Open() {
    if (state_.DataLoaded != kTrue) {
        host_.Prompt().Message(QStringLiteral("An Error Occurred: open an input file first"));
        return;
    }
    ListColumns(ColumnNames(state_.ElementNames.data(), state_.ElementCount));
    host_.ShowChild(this, true);
    // Focus goes to the dialog itself rather than a child, so the space bar reaches keyPressEvent
    // and plots at once.
    setFocus();
}

void BinaryPlotDialog::Plot() {
    BinaryPlotTexts t;
    t.x = combo1_->currentText();
    t.y = combo2_->currentText();
    t.xScale = label6_->text();
    t.yScale = label7_->text();
    t.width = text1_->text();
    t.height = text2_->text();
    t.symbolSize = combo4_->currentText();
    t.symbolWidth = combo5_->currentText();
    // The square size travels through the shared state, not through BinaryPlotTexts: PlotBinary
    // and the log-log driver both read it there.
    state_.plots.LogLogSize = combo6_->currentText();
    // After a refusal, or when no slot is free, the dialog stays open with its entries so that
    // they can be corrected and tried again.
    if (PlotBinary(state_, host_.Prompt(), t) == PlotOutcome::Drawn) host_.HideChild(this);
}

// Text other than "LIN" turns into "LIN", so the label ends on one of the two captions that
// AxisModeOf expects.
void BinaryPlotDialog::ToggleScale(QLabel* label) {
    label->setText(label->text() == QLatin1String("LIN") ? QStringLiteral("LOG") : QStringLiteral("LIN"));
    showSizeControls();
}

// One logarithmic axis still uses width and height; only two call for the square size list. Hidden
// boxes keep their text, and Plot still passes it on.
void BinaryPlotDialog::showSizeControls() {
    const bool square = label6_->text() == QLatin1String("LOG") && label7_->text() == QLatin1String("LOG");
    for (QWidget* w : std::initializer_list<QWidget*>{label5_, text1_, label4_, text2_}) w->setVisible(!square);
    combo6_->setVisible(square);
}

// Returning true consumes the event: the space bar plots instead of typing a blank, opening a list
// or pressing a "..." button. The other push buttons have no filter and keep their usual response
// to it. The cast holds because the watched object has just been matched against the two labels.
bool BinaryPlotDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && (watched == label6_ || watched == label7_)) {
        ToggleScale(static_cast<QLabel*>(watched));
        return true;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        Plot();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Handles the space bar when the dialog itself has the focus or a child passes the key up
// unhandled; the filtered controls do not let it get this far.
void BinaryPlotDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space) {
        Plot();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace kalvora
