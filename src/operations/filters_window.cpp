/*
 * Two Qt windows work on one shared list of filter conditions in state_.operations: a nine-row
 * table that selects, removes and applies conditions, and an editor that adds or rewrites one. The
 * table sets SelectedFilter before it shows the editor, 0 for a new condition or the 1-based
 * number of an existing one, and the editor's OK branches on that value. Each window finds the
 * other by name through WindowHost when it needs it. Row labels are copies of the state, so code
 * that changes the list has to call ShowRow or ShowList afterwards.
 */
#include "operations/filters_window.h"

#include "dataset/data_set.h"
#include "operations/column_picker_window.h"
#include "operations/elab_dati.h"
#include "operations/sample_filters.h"
#include "platform/prompter.h"
#include "platform/units.h"
#include "platform/window_host.h"
#include "state/app_state.h"
#include "state/text_record_file.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalvora {

namespace {

// The parent widget owns the label and deletes it, so callers may keep plain pointers.
QLabel* MakeLabel(const QString& name, const QString& text, QColor back, QColor fore, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    // A label paints no background of its own by default; without this the Window colour set below
    // would not show.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::WindowText, fore);
    l->setPalette(p);
    return l;
}

// Works on a copy of the palette and changes one role, so the text colour given by MakeLabel
// stays.
void SetBack(QLabel* l, QColor c) {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, c);
    l->setPalette(p);
}

const QColor kRowBack(255, 224, 192);
const QColor kSelectedBack(0, 0, 128);

}  // namespace

// ------------------------------------------------------------- Form29 --

FiltersWindow::FiltersWindow(AppState& state, WindowHost& host, QWidget* parent)
    : QWidget(parent), state_(state), host_(host) {
    setObjectName(QStringLiteral("Form29"));
    setWindowTitle(QStringLiteral("FILTERS WINDOWS"));
    auto* lay = new QGridLayout(this);
    const QColor headBack(255, 128, 128), headFore(0, 0, 128), rowFore(255, 0, 0);
    lay->addWidget(MakeLabel(QStringLiteral("Label1"), QStringLiteral("ELEMENT"), headBack, headFore, this), 0, 0);
    lay->addWidget(MakeLabel(QStringLiteral("Label2"), QStringLiteral("OPERATION"), headBack, headFore, this), 0, 1);
    lay->addWidget(MakeLabel(QStringLiteral("Label3"), QStringLiteral("VALUE"), headBack, headFore, this), 0, 2);
    // Index r of the label arrays sits in grid row r + 1, below the headings, and stands for
    // condition r + 1. The last row is therefore grid row 9, and the buttons start at 10.
    for (int r = 0; r < 9; ++r) {
        label4_[static_cast<size_t>(r)] =
            MakeLabel(QStringLiteral("Label4_%1").arg(r), QStringLiteral("ELEMENT"), kRowBack, rowFore, this);
        label5_[static_cast<size_t>(r)] =
            MakeLabel(QStringLiteral("Label5_%1").arg(r), QStringLiteral("OPERATION"), kRowBack, rowFore, this);
        label6_[static_cast<size_t>(r)] =
            MakeLabel(QStringLiteral("Label6_%1").arg(r), QStringLiteral("VALUE"), kRowBack, rowFore, this);
        int c = 0;
        for (QLabel* l :
             {label4_[static_cast<size_t>(r)], label5_[static_cast<size_t>(r)], label6_[static_cast<size_t>(r)]}) {
            // QLabel has no clicked signal, so the window watches the labels' mouse events in its
            // own eventFilter.
            l->installEventFilter(this);
            // The window keeps room for all nine rows.
            QSizePolicy sp = l->sizePolicy();
            sp.setRetainSizeWhenHidden(true);
            l->setSizePolicy(sp);
            // Rows start hidden; ShowRow replaces the placeholder texts before it makes a row
            // visible.
            l->hide();
            lay->addWidget(l, r + 1, c++);
        }
    }
    add_ = new QPushButton(QStringLiteral("ADD FILTER"), this);
    add_->setObjectName(QStringLiteral("Command1"));
    remove_ = new QPushButton(QStringLiteral("REMOVE FILTER"), this);
    remove_->setObjectName(QStringLiteral("Command2"));
    removeAll_ = new QPushButton(QStringLiteral("REMOVE ALL FILTERS"), this);
    removeAll_->setObjectName(QStringLiteral("Command3"));
    apply_ = new QPushButton(QStringLiteral("APPLY (SpaceBar)"), this);
    apply_->setObjectName(QStringLiteral("Command4"));
    lay->addWidget(add_, 10, 0);
    lay->addWidget(remove_, 10, 1);
    lay->addWidget(removeAll_, 10, 2);
    lay->addWidget(apply_, 11, 0, 1, 3);
    connect(add_, &QPushButton::clicked, this, &FiltersWindow::AddFilterClick);
    connect(remove_, &QPushButton::clicked, this, &FiltersWindow::RemoveFilterClick);
    connect(removeAll_, &QPushButton::clicked, this, &FiltersWindow::RemoveAllClick);
    connect(apply_, &QPushButton::clicked, this, &FiltersWindow::ApplyClick);
    // 0 means that no condition is selected. Conditions already in the state are not drawn here;
    // that takes a call to ShowList.
    state_.operations.SelectedFilter = 0;
}

void FiltersWindow::ShowRow(int r) {
    // Rows outside the table are ignored. This also covers r = -1, which FilterCount - 1 gives for
    // an empty list.
    if (r < 0 || r >= 9) return;
    const OperationsState& o = state_.operations;
    // The condition arrays are read from entry 1: row 0 shows entry 1 and row 8 shows entry 9.
    const size_t i = static_cast<size_t>(r + 1);
    label4_[static_cast<size_t>(r)]->setText(o.FilterElement[i]);
    label5_[static_cast<size_t>(r)]->setText(FilterSign(o.FilterOperation[i]));
    label6_[static_cast<size_t>(r)]->setText(NumberText(o.FilterValue[i]));
    for (QLabel* l :
         {label4_[static_cast<size_t>(r)], label5_[static_cast<size_t>(r)], label6_[static_cast<size_t>(r)]})
        l->show();
}

// Sets texts and visibility from the state. Row colours are not touched here; SelectRow sets
// those.
void FiltersWindow::ShowList() {
    const int n = state_.operations.FilterCount;
    for (int r = 0; r < 9; ++r) {
        if (r < n) {
            ShowRow(r);
        } else {
            label4_[static_cast<size_t>(r)]->hide();
            label5_[static_cast<size_t>(r)]->hide();
            label6_[static_cast<size_t>(r)]->hide();
        }
    }
}

// Stores the 1-based number, so row 2 becomes SelectedFilter 3. All nine rows are repainted, which
// clears the earlier highlight without having to remember where it was.
void FiltersWindow::SelectRow(int r) {
    state_.operations.SelectedFilter = static_cast<int16_t>(r + 1);
    for (int k = 0; k < 9; ++k)
        for (QLabel* l :
             {label4_[static_cast<size_t>(k)], label5_[static_cast<size_t>(k)], label6_[static_cast<size_t>(k)]})
            SetBack(l, k == r ? kSelectedBack : kRowBack);
}

// Any of a row's three labels leads to the same row, so a click on any cell selects the whole row.
// The -1 for other objects makes eventFilter pass their events on.
int FiltersWindow::rowOf(QObject* label) const {
    for (int r = 0; r < 9; ++r)
        if (label == label4_[static_cast<size_t>(r)] || label == label5_[static_cast<size_t>(r)] ||
            label == label6_[static_cast<size_t>(r)])
            return r;
    return -1;
}

bool FiltersWindow::eventFilter(QObject* watched, QEvent* event) {
    const int r = rowOf(watched);
    // Qt delivers a double-click as a press first and as MouseButtonDblClick later, so this branch
    // has normally run before the one below. Returning true keeps the event from the label.
    if (r >= 0 && event->type() == QEvent::MouseButtonPress) {
        SelectRow(r);
        return true;
    }
    if (r >= 0 && event->type() == QEvent::MouseButtonDblClick) {
        SelectRow(r);
        auto* edit = qobject_cast<AddFilterWindow*>(host_.Window(QStringLiteral("Form34")));
        // The cast gives null when the host has no such window or it is of another type. The row
        // then stays selected and the table stays visible.
        if (edit) {
            // The fields are filled before the editor is shown. SelectRow has already stored the
            // same number, r + 1, so OK will rewrite this condition and not add another.
            edit->ShowCondition(r + 1);
            host_.HideChild(this);
            host_.ShowChild(edit);
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FiltersWindow::AddFilterClick() {
    // A push button with the focus is clicked by Space. Moving the focus to APPLY makes the next
    // Space apply the filters instead of repeating this button; the two remove handlers do the
    // same.
    apply_->setFocus();
    // Nine rows hold the list: a tenth condition has no place.
    if (!FilterListHasRoom(state_)) {
        host_.Prompt().Message(QStringLiteral("The list holds 9 filters, the most it can hold: remove a filter before "
                                              "adding another."),
                               MsgButtons::Ok, kProgramTitle);
        return;
    }
    // Must be reset before the editor opens: with a number left from an earlier selection, OkClick
    // would overwrite that condition instead of adding one.
    state_.operations.SelectedFilter = 0;
    auto* edit = qobject_cast<AddFilterWindow*>(host_.Window(QStringLiteral("Form34")));
    if (!edit) return;
    for (int e = 1; e <= state_.ElementCountLoaded2 && e <= kMaxColumns; ++e)
        edit->ElementList()->addItem(state_.ElementNames[e]);
    host_.ShowChild(edit);
    host_.HideChild(this);
}

void FiltersWindow::RemoveFilterClick() {
    apply_->setFocus();
    // The state changes first and the rows are then redrawn from it. A false result leaves the
    // rows as they are.
    if (RemoveSelectedFilter(state_)) ShowList();
}

void FiltersWindow::RemoveAllClick() {
    apply_->setFocus();
    RemoveAllFilters(state_);
    ShowList();
}

void FiltersWindow::ApplyClick() {
    // No result is looked at here: the window is hidden as soon as Filtri returns, and anything to
    // be told to the user goes through the prompter handed over.
    ElabDatiObj(state_).Filtri(host_.Prompt());
    host_.HideChild(this);
}

// ------------------------------------------------------------- Form34 --

AddFilterWindow::AddFilterWindow(AppState& state, WindowHost& host, QWidget* parent)
    : QWidget(parent), state_(state), host_(host) {
    setObjectName(QStringLiteral("Form34"));
    setWindowTitle(QStringLiteral("Add Filter"));
    auto* lay = new QVBoxLayout(this);
    auto* elementFrame = new QGroupBox(QStringLiteral("ELEMENT"), this);
    auto* el = new QHBoxLayout(elementFrame);
    combo1_ = new QComboBox(elementFrame);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    // An editable box can show a text that is not among its items, such as the starting word or a
    // name from the column picker. OkClick takes whatever text stands here as the element.
    combo1_->setEditable(true);
    // Pressing Enter in the box does not add the typed text to its items.
    combo1_->setInsertPolicy(QComboBox::NoInsert);
    combo1_->setEditText(QStringLiteral("select"));
    el->addWidget(combo1_, 1);
    picker_ = new QPushButton(QStringLiteral("..."), elementFrame);
    picker_->setObjectName(QStringLiteral("Command1"));
    picker_->setFixedWidth(24);
    el->addWidget(picker_);
    lay->addWidget(elementFrame);
    auto* opFrame = new QGroupBox(QStringLiteral("OPERATION"), this);
    auto* ol = new QHBoxLayout(opFrame);
    const char* signs[] = {">", "<", "="};
    // The order of the signs fixes the stored operation number: option i stands for i + 1, so > is
    // 1, < is 2 and = is 3. OkClick and ShowCondition both rely on it.
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(QString::fromLatin1(signs[i]), opFrame);
        o->setObjectName(QStringLiteral("Option1_%1").arg(i));
        o->installEventFilter(this);
        ol->addWidget(o);
        options_[static_cast<size_t>(i)] = o;
    }
    // Radio buttons with the same parent exclude each other, so once one is checked OkClick finds
    // a choice.
    options_[0]->setChecked(true);
    lay->addWidget(opFrame);
    auto* valueFrame = new QGroupBox(QStringLiteral("VALUE"), this);
    auto* vl = new QHBoxLayout(valueFrame);
    text1_ = new QLineEdit(QStringLiteral("nd"), valueFrame);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->installEventFilter(this);
    vl->addWidget(text1_);
    lay->addWidget(valueFrame);
    auto* buttons = new QHBoxLayout;
    cancel_ = new QPushButton(QStringLiteral("CANCEL"), this);
    cancel_->setObjectName(QStringLiteral("Command3"));
    ok_ = new QPushButton(QStringLiteral("OK (SpaceBar)"), this);
    ok_->setObjectName(QStringLiteral("Command2"));
    buttons->addWidget(cancel_);
    buttons->addWidget(ok_);
    lay->addLayout(buttons);
    combo1_->installEventFilter(this);
    // The line edit inside an editable combo box is a separate object. Both carry the filter, so
    // Space is caught whichever of them receives the key.
    if (combo1_->lineEdit()) combo1_->lineEdit()->installEventFilter(this);
    connect(ok_, &QPushButton::clicked, this, &AddFilterWindow::OkClick);
    connect(cancel_, &QPushButton::clicked, this, &AddFilterWindow::CancelClick);
    connect(picker_, &QPushButton::clicked, this, [this] {
        // With the focus on OK, Space accepts the condition after a pick instead of opening the
        // picker again.
        ok_->setFocus();
        // The target has to be set before the picker opens; the handler below accepts a pick only
        // under this same word.
        state_.operations.ElementPickerTarget = QStringLiteral("FILTERING");
        int left = 0, top = 0;
        ChildPosition(this, left, top);
        MostraForm13(state_, host_, left, top);
    });
    // The signal carries its target, so a pick made for another one leaves this field alone.
    // Passing this as context ends the connection when the window is destroyed, and the lambda
    // cannot reach a deleted combo1_.
    connect(&state_.events, &AppEvents::columnPicked, this, [this](const QString& target, const QString& name) {
        if (target == QLatin1String("FILTERING")) combo1_->setEditText(name);
    });
}

// The table is looked up at each use and not stored. The result may be null, so callers test it
// before use.
FiltersWindow* AddFilterWindow::filters() {
    return qobject_cast<FiltersWindow*>(host_.Window(QStringLiteral("Form29")));
}

void AddFilterWindow::ShowCondition(int i) {
    const OperationsState& o = state_.operations;
    // An index outside the list leaves the fields as they were. SelectedFilter is not set here;
    // the caller does that, and it decides which condition OkClick rewrites.
    if (i < 1 || i > kMaxFilters) return;
    const int op = o.FilterOperation[static_cast<size_t>(i)];
    // An operation number outside 1 to 3 has no button, so the present choice stays.
    if (op >= 1 && op <= 3) options_[static_cast<size_t>(op - 1)]->setChecked(true);
    text1_->setText(NumberText(o.FilterValue[static_cast<size_t>(i)]));
    combo1_->setEditText(o.FilterElement[static_cast<size_t>(i)]);
}

void AddFilterWindow::OkClick() {
    OperationsState& o = state_.operations;
    int16_t op = 1;
    for (int i = 0; i < 3; ++i)
        if (options_[static_cast<size_t>(i)]->isChecked()) op = static_cast<int16_t>(i + 1);
    // The value is checked before anything is written, so a text that is no number cannot leave a
    // half-changed condition.
    const std::optional<double> typed = TypedNumber(text1_->text());
    if (!typed) {
        host_.Prompt().Message(NotANumberMessage(text1_->text()), MsgButtons::Ok, kProgramTitle);
        return;  // the window stays open, the filters as they were
    }
    const double value = *typed;
    const QString element = combo1_->currentText();
    FiltersWindow* list = filters();
    if (o.SelectedFilter == 0) {
        // Only loaded columns can be filtered; anything else leaves the
        // window open without a word.
        if (!AddFilterCondition(state_, element, op, value)) return;
        // Shows the row of the last condition: a FilterCount of 4 gives row 3.
        if (list) list->ShowRow(o.FilterCount - 1);
    } else {
        if (EditFilterCondition(state_, o.SelectedFilter, element, op, value) && list)
            list->ShowRow(o.SelectedFilter - 1);
    }
    // After an edit, this test and not the result of EditFilterCondition decides whether the
    // window closes. An element that names no column keeps it open.
    if (FindColumn(state_, element) != kColumnNotFound) {
        host_.HideChild(this);
        if (list) host_.ShowChild(list);
    }
}

void AddFilterWindow::CancelClick() {
    // Nothing is written to the filter list, and SelectedFilter stays as the table set it.
    host_.HideChild(this);
    if (FiltersWindow* list = filters()) host_.ShowChild(list);
}

bool AddFilterWindow::eventFilter(QObject* watched, QEvent* event) {
    // The event type is tested first because the cast is valid only for key events.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        // Buttons are left out: one that has the focus handles Space itself, so Space on CANCEL
        // still cancels.
        const bool field = watched == combo1_ || watched == combo1_->lineEdit() || watched == text1_ ||
                           watched == options_[0] || watched == options_[1] || watched == options_[2];
        if (field) {
            OkClick();
            // The key is consumed even when OkClick refuses the input, so no blank is typed into a
            // field and Space does not check a radio button.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kalvora
