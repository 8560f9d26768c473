/*
 * Lays out the whole phase table once, hidden, and from then on only shows, hides and reads it.
 * ShowFor fixes the graph whose element count decides how many K rows matter; a choice in the
 * phase list then reveals rows and columns, and OK hands all texts to StoreNonModalSums, which
 * puts the sums into the model state. A refused OK keeps the window open with its texts. The phase
 * names are for display only: a click remembers the column and opens the mineral picker, whose
 * choice comes back through SetPhaseName without touching the sums.
 */
#include "modelwindows/non_modal_window.h"

#include "canvas/graph_slots.h"
#include "modelwindows/overlay_windows_window.h"
#include "platform/prompter.h"
#include "platform/window_host.h"
#include "state/app_state.h"
#include "state/text_record_file.h"
#include "modelwindows/mineral_picker_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalvora {

// Reports at the press, not the release, and for whichever mouse button it was; the label's own
// handling follows.
void ClickLabel::mousePressEvent(QMouseEvent* event) {
    emit clicked();
    QLabel::mousePressEvent(event);
}

NonModalWindow::NonModalWindow(AppState& state, WindowHost& host, QWidget* parent)
    : QWidget(parent), state_(state), host_(host) {
    setObjectName(kNonModalForm);
    setWindowTitle(QStringLiteral("non modal behaviour"));
    auto* outer = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* label6 = new QLabel(QStringLiteral("Number of phase"), this);
    label6->setObjectName(QStringLiteral("Label6"));
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setEditable(true);
    for (int k = 1; k <= kPhaseColumns; ++k) combo1_->addItem(QString::number(k));
    combo1_->setEditText(QStringLiteral("select"));
    // Wide enough for its "select" beside the whole label.
    combo1_->setMinimumContentsLength(8);
    combo1_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    label6->setMinimumWidth(label6->sizeHint().width());
    // An editable combo box takes the focus for its inner line edit, so a filter on the combo box
    // itself also sees the keys typed into the text.
    combo1_->installEventFilter(this);
    connect(combo1_, &QComboBox::activated, this, [this](int) { Combo1Click(); });
    top->addWidget(label6);
    top->addWidget(combo1_);
    top->addStretch(1);
    outer->addLayout(top);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(3);
    label2_ = new QLabel(QStringLiteral("Phase"), this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->hide();
    grid->addWidget(label2_, 0, 0);
    for (int c = 0; c < kPhaseColumns; ++c) {
        auto* name = new ClickLabel(QStringLiteral("c-pyroxene"), this);
        name->setObjectName(QStringLiteral("Label3_%1").arg(c));
        name->setAlignment(Qt::AlignCenter);
        name->hide();
        // c is captured by value, so each label goes on reporting its own column after the loop
        // has ended.
        connect(name, &ClickLabel::clicked, this, [this, c] { PhaseNameClick(c); });
        phaseNames_[static_cast<size_t>(c)] = name;
        grid->addWidget(name, 0, c + 1);
    }
    label1_ = new QLabel(QStringLiteral("X\u00B0"), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setStyleSheet(QStringLiteral("color: #008000;"));
    label4_ = new QLabel(QStringLiteral("p"), this);
    label4_->setObjectName(QStringLiteral("Label4"));
    label4_->setStyleSheet(QStringLiteral("color: #804000;"));
    grid->addWidget(label1_, 1, 0);
    grid->addWidget(label4_, 2, 0);
    label1_->hide();
    label4_->hide();
    for (int i = 0; i < kPhaseTableRows; ++i) {
        auto* k = new QLabel(QStringLiteral("K for"), this);
        k->setObjectName(QStringLiteral("Label5_%1").arg(i));
        k->hide();
        kLabels_[static_cast<size_t>(i)] = k;
        grid->addWidget(k, i + 3, 0);
    }
    for (int r = 0; r < kPhaseBoxRows; ++r)
        for (int c = 0; c < kPhaseColumns; ++c) {
            // The starting "0" matters because the sums read all eight columns, hidden ones too:
            // an untouched box parses as a number and adds nothing. A column that was filled and
            // then hidden by a smaller phase count still takes part.
            auto* box = new QLineEdit(QStringLiteral("0"), this);
            box->setObjectName(QStringLiteral("Text%1_%2").arg(c + 1).arg(r));
            box->setAlignment(Qt::AlignCenter);
            box->setFixedWidth(70);
            box->installEventFilter(this);
            box->hide();
            boxes_[static_cast<size_t>(r)][static_cast<size_t>(c)] = box;
            grid->addWidget(box, r + 1, c + 1);
        }
    outer->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(QStringLiteral("Ok (SpaceBar)"), this);
    ok_->setObjectName(QStringLiteral("Command1"));
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("Command2"));
    connect(ok_, &QPushButton::clicked, this, &NonModalWindow::OkClick);
    connect(cancel_, &QPushButton::clicked, this, &NonModalWindow::CancelClick);
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    outer->addLayout(buttons);
    outer->addStretch(1);
}

bool NonModalWindow::eventFilter(QObject* watched, QEvent* event) {
    // The space bar in the phase-count list or any box runs the OK (the
    // space is not typed).
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        OkClick();
        // Returning true ends the key press here, before the box sees it; every other event goes
        // on to the base class.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void NonModalWindow::ShowFor(int g) {
    // Only the graph changes here. The labels and rows keep their last layout until Combo1Click
    // runs again, while OkClick counts the elements of the new graph at once.
    graph_ = g;
    host_.ShowChild(this, true);
}

int NonModalWindow::ElementCount() const {
    // A graph_ that is no graph slot falls back on CurrentGraph. When that is no slot either the
    // count is 0, and OkClick then checks just the X0 and p rows, stores no sums and hides the
    // window.
    const int g = IsGraphSlot(graph_) ? graph_ : state_.graphs.CurrentGraph;
    return IsGraphSlot(g) ? state_.graphs.GraphModelElementCount[static_cast<size_t>(g)] : 0;
}

QLineEdit* NonModalWindow::Box(int column, int row) const {
    // Columns count from 1 and rows from 0, unlike the array, where both start at 0; outside the
    // table the answer is null.
    if (column < 1 || column > kPhaseColumns || row < 0 || row >= kPhaseBoxRows) return nullptr;
    return boxes_[static_cast<size_t>(row)][static_cast<size_t>(column - 1)];
}

// Copies the full table, hidden boxes included; StoreNonModalSums decides from the element count
// which rows it reads.
PhaseTableTexts NonModalWindow::Texts() const {
    PhaseTableTexts t;
    for (int r = 0; r < kPhaseBoxRows; ++r)
        for (int c = 0; c < kPhaseColumns; ++c)
            t[static_cast<size_t>(r)][static_cast<size_t>(c)] =
                boxes_[static_cast<size_t>(r)][static_cast<size_t>(c)]->text();
    return t;
}

void NonModalWindow::Combo1Click() {
    const int c = ElementCount();
    // This test has to come first: with at most six elements the row loop below ends at row 7, the
    // last one Box has, so its result needs no null check there.
    if (c > kPhaseTableRows) {
        host_.Prompt().Message(PhaseTableLimitMessage(c));
        return;
    }
    label1_->show();
    label2_->show();
    label4_->show();
    const auto& names = state_.operations.models.ModelElementNames;
    // Elements count from 1 and labels from 0. For a graph with two elements, labels 0 and 1 take
    // the names of elements 1 and 2 and the other four are hidden.
    for (int i = 1; i <= kPhaseTableRows; ++i) {
        QLabel* k = kLabels_[static_cast<size_t>(i - 1)];
        if (i <= c) {
            k->setText(QStringLiteral("K-") + names[static_cast<size_t>(i)]);
            k->show();
        } else {
            k->hide();
        }
    }
    const QString text = combo1_->currentText();
    // The list is editable, so its text need not be one of its items. The phase names follow
    // whatever number is read from it, while the boxes below wait for an exact match.
    const int n = static_cast<int>(LeadingNumber(text));
    for (int i = 1; i <= kPhaseColumns; ++i) phaseNames_[static_cast<size_t>(i - 1)]->setVisible(i <= n);
    // Only an exact "1" to "8" lays out the boxes; rows past the graph's
    // elements keep their visibility, and no box's text changes.
    bool exact = false;
    for (int k = 1; k <= kPhaseColumns; ++k) exact = exact || text == QString::number(k);
    if (!exact) return;
    // Two elements and three phases show columns 1 to 3 of rows 0 to 3, twelve boxes, and hide
    // columns 4 to 8 of those rows.
    for (int r = 0; r <= c + 1; ++r)
        for (int col = 1; col <= kPhaseColumns; ++col) Box(col, r)->setVisible(col <= n);
    // The frame has a fixed size, so it must be measured again once boxes have appeared or gone.
    FitToContents(this);
}

void NonModalWindow::OkClick() {
    const int c = ElementCount();
    QString error;
    if (!StoreNonModalSums(Texts(), c, state_.models, &error)) {
        // An empty error is how StoreNonModalSums reports too many elements; a box that is not a
        // number fills it.
        if (error.isEmpty()) host_.Prompt().Message(PhaseTableLimitMessage(c));
        else host_.Prompt().Message(error, MsgButtons::Ok, QStringLiteral("Error"));
        return;
    }
    host_.HideChild(this);
}

// Nothing typed is undone: the boxes keep their texts for the next showing, and the sums of the
// last accepted OK stay in force.
void NonModalWindow::CancelClick() { host_.HideChild(this); }

void NonModalWindow::PhaseNameClick(int index) {
    // Remembered before the picker opens, because SetPhaseName is given no index and writes to
    // this column.
    phaseLabelIndex_ = index;
    QWidget* picker = host_.Window(kMineralPickerForm);
    if (!picker) return;
    host_.ShowChild(picker, true);
    // The picker opens over this window, its left and top edges on ours.
    QWidget* ownFrame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    QWidget* pickerFrame = qobject_cast<QMdiSubWindow*>(picker->parentWidget()) ? picker->parentWidget() : picker;
    // Inside the client area it is the frames that are placed; moving the form itself would only
    // shift it within its frame.
    pickerFrame->move(ownFrame->pos());
    pickerFrame->raise();
}

void NonModalWindow::SetPhaseName(const QString& name) {
    // The index starts at 0, so a name set before any click goes to the first phase.
    if (phaseLabelIndex_ >= 0 && phaseLabelIndex_ < kPhaseColumns)
        phaseNames_[static_cast<size_t>(phaseLabelIndex_)]->setText(name);
}

}  // namespace kalvora
