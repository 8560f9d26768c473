/*
 * Derives new data columns from columns A and B, or from the data set as a whole, at the press of
 * a button. Each click reads the list texts at that moment and calls an ElabDati operation or
 * emits an event for another subsystem. Most of these calls run through makeColumn, which sees
 * from a grown ElementCount that a column was appended and then publishes it. The lists follow the
 * data set through the AppEvents signals. Commands that finish hand the focus to OK, so the space
 * bar then closes the window.
 */
#include "operations/operation_window.h"
#include "state/single_range.h"
#include "state/form_names.h"

#include "operations/column_picker_window.h"
#include "dataset/data_set.h"
#include "operations/elab_dati.h"
#include "platform/prompter.h"
#include "platform/units.h"
#include "platform/window_host.h"
#include "state/app_state.h"
#include "state/decimal_rounding.h"
#include "state/text_record_file.h"
#include "operations/filters_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalvora {

namespace {

// The start text is only edit text, not an item, so it can show a prompt or a name the list does
// not hold. NoInsert keeps typed text out of the items when Enter is pressed.
QComboBox* MakeList(const QString& name, const QString& text, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setEditText(text);
    return c;
}

}  // namespace

// Order matters here: the controls are built first, then the event filters and click handlers are
// attached to them. Button() finds only what addButton has already registered, and eventFilter
// reads all three lists, so neither may be used earlier.
OperationWindow::OperationWindow(AppState& state, WindowHost& host, QWidget* parent)
    : QWidget(parent), state_(state), host_(host) {
    setObjectName(kOperationForm);
    setWindowTitle(QStringLiteral("Operation"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->setSpacing(3);

    // Builds one operand row and adds it to the layout at once, so the order of the calls is the
    // order on screen. The list is returned for the caller to keep; the "..." button is reached
    // later by its control name.
    auto operand = [&](const QString& label, const QString& list, const QString& button) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(label, this));
        QComboBox* c = MakeList(list, QStringLiteral("Seleziona"), this);
        row->addWidget(c, 1);
        QPushButton* b = addButton(button, QStringLiteral("..."), this);
        b->setFixedWidth(24);
        row->addWidget(b);
        lay->addLayout(row);
        return c;
    };
    combo1_ = operand(QStringLiteral("A"), QStringLiteral("Combo1"), QStringLiteral("Command18"));
    combo2_ = operand(QStringLiteral("B"), QStringLiteral("Combo2"), QStringLiteral("Command19"));

    // One button of a frame: name is the key that Button() looks up and the handlers below connect
    // to, so changing it here means changing it there too.
    struct Cell {
        const char* name;
        const char* caption;
        int row, col;
    };
    // Lays the cells out in a titled box and returns the grid, so that a caller can add further
    // rows under the buttons, as the REE frame does.
    auto frame = [&](const QString& caption, std::initializer_list<Cell> cells) {
        auto* box = new QGroupBox(caption, this);
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(3, 3, 3, 3);
        grid->setSpacing(2);
        for (const Cell& c : cells)
            grid->addWidget(addButton(QString::fromLatin1(c.name), QString::fromLatin1(c.caption), box), c.row, c.col);
        lay->addWidget(box);
        return grid;
    };
    frame(QStringLiteral("Algebrical Operation"), {{"Command1", "A+B", 0, 0},
                                                   {"Command2", "A-B", 0, 1},
                                                   {"Command3", "AxB", 0, 2},
                                                   {"Command4", "A/B", 0, 3},
                                                   {"Command7", "A*Cost", 1, 0},
                                                   {"Command21", "A/Cost", 1, 1},
                                                   {"Command6", "1/A", 1, 2},
                                                   {"Command9", "A^2", 1, 3},
                                                   {"Command8", "SQR(A)", 2, 0},
                                                   {"Command23", "PPM-->%WT", 2, 1},
                                                   {"Command26", "%WT-->PPM", 2, 2}});
    frame(QStringLiteral("Geochemical Operation"), {{"Command5", "FeOtot", 0, 0},
                                                    {"Command10", "Larsen  Index", 0, 1},
                                                    {"Command12", "S.I.", 0, 2},
                                                    {"Command15", "CIPW", 1, 0},
                                                    {"Command29", "Mg#", 1, 1},
                                                    {"Command22", "ASI", 1, 2},
                                                    {"Command11", "Fe/Mg", 2, 0},
                                                    {"Command14", "molar", 2, 2}});
    QGridLayout* ree = frame(QStringLiteral("REE Operation"), {{"Command13", "Eu/Eu*", 0, 0},
                                                               {"Command25", "(La/Sm)N", 0, 1},
                                                               {"Command17", "(La/Yb)N", 0, 2},
                                                               {"Command24", "(Tb/Yb)N", 1, 0},
                                                               {"Command16", "totREE", 1, 1}});
    // The buttons fill rows 0 and 1, so the label and the list take rows 2 and 3, each across all
    // three columns.
    ree->addWidget(new QLabel(QStringLiteral("Condrite normalization:"), this), 2, 0, 1, 3);
    combo3_ = MakeList(QStringLiteral("Combo3"), QString(), this);
    combo3_->addItems(ChondriteTableNames());
    // Set after addItems, because filling an empty list selects its first item and changes the
    // text. The text must equal a name from ChondriteTableNames exactly, or no table file is found
    // for it.
    combo3_->setEditText(QStringLiteral("Haskin et al.(1968)"));
    ree->addWidget(combo3_, 3, 0, 1, 3);
    frame(QStringLiteral("Filters"), {{"Command27", "Filters Managment", 0, 0}});
    ok_ = addButton(QStringLiteral("Command20"), QStringLiteral("OK (SpaceBar)"), this);
    lay->addWidget(ok_);
    lay->addStretch(1);

    // The space bar in a list, or on A x B, presses OK.
    for (QComboBox* c : {combo1_, combo2_, combo3_}) {
        c->installEventFilter(this);
        // An editable list has a line edit inside it; both are watched so that the space is caught
        // whichever of the two receives the key.
        if (c->lineEdit()) c->lineEdit()->installEventFilter(this);
    }
    Button(QStringLiteral("Command3"))->installEventFilter(this);

    // Load: the operand lists receive every column name.
    for (int e = 1; e <= state_.ElementCount && e <= kMaxColumns; ++e) {
        combo1_->addItem(state_.ElementNames[e]);
        combo2_->addItem(state_.ElementNames[e]);
    }
    // The first addItem into an empty list makes that item current and overwrites the text, so the
    // prompt is put back here.
    combo1_->setEditText(QStringLiteral("Seleziona"));
    combo2_->setEditText(QStringLiteral("Seleziona"));

    AppEvents& events = state_.events;
    // With this as context object, the connection ends when the window is destroyed, so an event
    // cannot reach a window that is gone. The same holds for the connections below.
    connect(&events, &AppEvents::columnAdded, this, [this](const QString& name, ColumnLists lists) {
        if (lists != ColumnLists::All) return;
        combo1_->addItem(name);
        combo2_->addItem(name);
    });
    connect(&events, &AppEvents::columnsReplaced, this, [this](const QStringList& names) {
        for (QComboBox* c : {combo1_, combo2_}) {
            // clear() also empties the edit text, so the user's choice is saved first and restored
            // last. It is restored as plain text, even when the new names no longer contain it.
            const QString text = c->currentText();
            c->clear();
            c->addItems(names);
            c->setEditText(text);
        }
    });
    connect(&events, &AppEvents::columnPicked, this, [this](const QString& target, const QString& name) {
        // The two targets are the strings openPicker stores for the "..." buttons. A pick made for
        // any other target is not for this window and is ignored.
        QComboBox* c = target == QLatin1String("Elabora1")   ? combo1_
                       : target == QLatin1String("Elabora2") ? combo2_
                                                             : nullptr;
        if (!c) return;
        c->setEditText(name);
        c->setFocus();
    });

    // The handlers keep this reference and use it long after the constructor has returned, so the
    // object must outlive the window.
    ElabDati& ops = ElabDatiObj(state_);
    // These read the list when called, that is at the click, so a name typed by hand counts as
    // much as a chosen one.
    auto a = [this] { return combo1_->currentText(); };
    auto b = [this] { return combo2_->currentText(); };
    // Connects by control name; the name must already be registered, since Button() gives a null
    // pointer for an unknown one and the handler would then not be connected.
    auto on = [this](const char* name, std::function<void()> f) {
        connect(Button(QString::fromLatin1(name)), &QPushButton::clicked, this, std::move(f));
    };
    // The inner lambda captures by reference, which works because makeColumn runs it before
    // returning. The final true asks for the new column to be listed everywhere as well.
    on("Command1", [this, a, b, &ops] { makeColumn([&] { return ops.Addizione(host_.Prompt(), a(), b()); }, true); });
    on("Command2", [this, a, b, &ops] { makeColumn([&] { return ops.Sottrazione(host_.Prompt(), a(), b()); }, true); });
    on("Command3", [this, a, b, &ops] { makeColumn([&] { return ops.prodotto(host_.Prompt(), a(), b()); }, true); });
    on("Command4", [this, a, b, &ops] { makeColumn([&] { return ops.Divisione(host_.Prompt(), a(), b()); }, true); });
    on("Command7", [this] { constantOperation(false); });
    on("Command21", [this] { constantOperation(true); });
    on("Command6", [this, a, b, &ops] { makeColumn([&] { return ops.UnoSuA(host_.Prompt(), a()); }, true); });
    on("Command9", [this, a, b, &ops] { makeColumn([&] { return ops.AxA(host_.Prompt(), a()); }, true); });
    on("Command8", [this, a, b, &ops] { makeColumn([&] { return ops.SqrA(host_.Prompt(), a()); }, true); });
    // The two unit conversions pass false: their column gets its picker caption and grid column,
    // but ListColumnEverywhere is not called for it here.
    on("Command23", [this, a, b, &ops] { makeColumn([&] { return ops.ConvertiPerWt(host_.Prompt(), a()); }, false); });
    on("Command26", [this, a, b, &ops] {
        makeColumn(
            [&] {
                // Both arguments are locals of this call: symbol starts empty and is not read
                // afterwards, and column is a copy of the text in list A.
                QString symbol, column = a();
                return ops.ConvertiPPM(host_.Prompt(), symbol, column);
            },
            false);
    });
    on("Command5", [this] { feoTotal(); });
    on("Command10", [this, a, b, &ops] { makeColumn([&] { return ops.LarsenIndex(host_.Prompt()); }, true); });
    on("Command12", [this, a, b, &ops] { makeColumn([&] { return ops.SolIndex(host_.Prompt()); }, true); });
    on("Command22", [this, a, b, &ops] { makeColumn([&] { return ops.ASI(host_.Prompt()); }, true); });
    on("Command11", [this, a, b, &ops] { makeColumn([&] { return ops.FeMgRatio(host_.Prompt()); }, true); });
    // Mg# and molar list and caption their columns themselves; a failure
    // has said why, and either way OK takes the focus.
    on("Command29", [this, &ops] {
        (void)ops.MgNumber1(host_.Prompt());
        focusOk();
    });
    on("Command14", [this, &ops] {
        (void)ops.molar(host_.Prompt());
        focusOk();
    });
    // The CIPW norm, the REE ratios and the Eu anomaly are the work of other
    // subsystems, which listen to the program's events; until one does these
    // buttons do nothing.
    on("Command15", [this] {
        if (!state_.events.HasListener(&AppEvents::runCipw)) return;
        // The norm sets CipwDone itself, and only when it succeeded.
        emit state_.events.runCipw();
        focusOk();
        if (QWidget* table = host_.Window(kCipwTableForm)) host_.ShowChild(table);
    });
    on("Command13", [this] {
        if (!state_.events.HasListener(&AppEvents::openEuAnomaly)) return;
        // Text typed into the list that names no known table gives no file; the event then carries
        // an empty path, and the listener has to deal with it.
        const auto file = ChondriteTableFile(state_, combo3_->currentText());
        // OK takes the focus first: the dialog opened then comes to the
        // front with the keyboard, instead of going behind this window.
        focusOk();
        emit state_.events.openEuAnomaly(file ? QString::fromStdString(file->string()) : QString());
    });
    // Copied into its three handlers, because this local is gone when they run. It captures only
    // the window pointer, so the copies stay valid.
    auto ratio = [this](const QString& which) {
        if (!state_.events.HasListener(&AppEvents::appendReeRatio)) return;
        const auto file = ChondriteTableFile(state_, combo3_->currentText());
        // The ratio says itself why it appended nothing.
        makeColumn(
            [&] {
                emit state_.events.appendReeRatio(file ? QString::fromStdString(file->string()) : QString(), which);
                // Returned whether or not a column came of it; makeColumn's comparison of
                // ElementCount decides. This needs the listener to append before emit returns.
                return true;
            },
            true);
    };
    on("Command25", [ratio] { ratio(QStringLiteral("LaSm")); });
    on("Command17", [ratio] { ratio(QStringLiteral("LaYb")); });
    on("Command24", [ratio] { ratio(QStringLiteral("TbYb")); });
    on("Command16", [this] {
        // The source of the sample values is a callback that may be unset; the button then does
        // nothing and leaves the focus where it was.
        if (!state_.operations.reeSampleValues) return;
        makeColumn(
            [this] {
                // A full data set is reported by the append itself; a table
                // it could not read was dropped without a word.
                const bool full = state_.ElementCount >= kMaxColumns;
                const QString table = combo3_->currentText();
                if (AppendTotalRee(state_, host_.Prompt(), table)) return true;
                if (!full)
                    host_.Prompt().Message(
                        QStringLiteral(
                            "An Error Occurred: the normalization table \"%1\" cannot be read; no column was added")
                            .arg(table),
                        MsgButtons::Ok, QStringLiteral("Error"));
                return false;
            },
            true);
    });
    on("Command27", [this] {
        focusOk();
        if (QWidget* filters = host_.Window(kFiltersForm)) host_.ShowChild(filters);
    });
    on("Command18", [this] { openPicker(QStringLiteral("Elabora1")); });
    on("Command19", [this] { openPicker(QStringLiteral("Elabora2")); });
    connect(ok_, &QPushButton::clicked, this, &OperationWindow::OkClick);
    setFixedSize(TwipsToPixels(3285), TwipsToPixels(7575) - 30);
}

// The parent owns the button; buttons_ holds only a plain pointer under its name. Names must be
// unique, since a second button of the same name would replace the first in the map.
QPushButton* OperationWindow::addButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Keeps Enter from pressing whichever of these buttons has the focus when the window sits in a
    // dialog.
    b->setAutoDefault(false);
    // Small buttons in rows of three and four: captions such as
    // "PPM-->%WT" and "Larsen  Index" must show whole.
    QFont f = b->font();
    f.setPointSize(7);
    b->setFont(f);
    b->setStyleSheet(QStringLiteral("QPushButton { padding: 2px 1px; }"));
    b->setMinimumWidth(0);
    buttons_[name] = b;
    return b;
}

QPushButton* OperationWindow::Button(const QString& name) const {
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : it->second;
}

void OperationWindow::focusOk() { ok_->setFocus(); }

// FeOtot once more: a column of that name derived after the loaded ones (by
// a diagram, which gives it no grid column, or by this button) is computed
// again in place and shown in the data table, not added a second time.  A
// loaded column of that name is the file's own and is left alone.
void OperationWindow::feoTotal() {
    ElabDati& ops = ElabDatiObj(state_);
    // 0 means that no such column was found, which is unambiguous because columns count from 1.
    int16_t derived = 0;
    // Goes from the newest column down and stops before the loaded ones. With 10 loaded columns
    // out of 12 it looks at 12 and 11 only.
    for (int e = state_.ElementCount; e > state_.ElementCountLoaded && e >= 1; --e)
        if (state_.ElementNames[static_cast<size_t>(e)] == QLatin1String("FeOtot")) {
            derived = static_cast<int16_t>(e);
            break;
        }
    if (derived == 0) {
        makeColumn([&] { return ops.Feototale(host_.Prompt()); }, true);
        return;
    }
    // The values come from the same operation, into a scratch column that
    // then goes again (a full table refuses it with the operation's message).
    const int16_t before = state_.ElementCount;
    if (ops.Feototale(host_.Prompt())) {
        const int16_t scratch = state_.ElementCount;
        for (int s = 1; s <= state_.SampleCount; ++s) state_.SampleValues(s, derived) = state_.SampleValues(s, scratch);
        // The name is cleared along with the count, so the slot past the last column keeps no
        // second "FeOtot".
        state_.ElementNames[static_cast<size_t>(scratch)].clear();
        state_.ElementCount = before;
        // A negative result means the column is not in the grid yet, so it gets its picker caption
        // and grid column now. Otherwise only the cell texts are rewritten.
        const int gc = GridColumnOfElement(state_, derived);
        if (gc < 0) {
            ops.InserisciInForm13(derived);
            ops.InserisciTabella(derived);
        } else {
            for (int s = 1; s <= state_.SampleCount; ++s) {
                // Rounding to 5 decimals affects the displayed text only; SampleValues keeps the
                // full value. A missing value shows as "-".
                const double v = state_.SampleValues(s, derived);
                state_.DataGrid.SetTextMatrix(s, gc,
                                              IsMissing(v) ? QStringLiteral("-") : NumberText(RoundDecimals(v, 5)));
            }
        }
    }
    focusOk();
}

// The operation must append at most one column, since only the last one is published. The focus
// goes to OK on failure too.
void OperationWindow::makeColumn(const std::function<bool()>& op, bool list) {
    const int16_t before = state_.ElementCount;
    // The operation runs first and the count is compared afterwards. Both tests are needed: an
    // operation may report success without having appended anything, as the REE ratios can.
    if (op() && state_.ElementCount > before) {
        const int16_t n = state_.ElementCount;
        ElabDati& ops = ElabDatiObj(state_);
        if (list) ListColumnEverywhere(state_, state_.ElementNames[n]);
        ops.InserisciInForm13(n);
        ops.InserisciTabella(n);
    }
    focusOk();
}

// The answer is checked in steps, and each early return leaves the data and the focus untouched;
// only makeColumn at the end moves the focus to OK.
void OperationWindow::constantOperation(bool divide) {
    const std::optional<QString> answer =
        host_.Prompt().Input(QStringLiteral("Inserire il valore della costante C"), kProgramTitle, QString());
    // Cancel (or no answer at all) ends the command without a change.
    if (!answer || answer->trimmed().isEmpty()) return;
    // An answer that is not wholly a number is refused by name; for A/Cost
    // an answer equal to 0 ends the command.
    const std::optional<double> typed = TypedNumber(*answer);
    if (!typed) {
        host_.Prompt().Message(NotANumberMessage(*answer), MsgButtons::Ok, QStringLiteral("Error"));
        return;
    }
    // The constant is kept in single precision.
    if (!FitsSingle(*typed)) {
        host_.Prompt().Message(
            QStringLiteral("An Error Occurred: the constant C cannot be used: %1.").arg(BeyondSingleText(*typed)),
            MsgButtons::Ok, QStringLiteral("Error"));
        return;
    }
    const float c = static_cast<float>(*typed);
    // Zero is tested on the single-precision value that is really divided by, not on the typed
    // double. For A*Cost a zero constant is allowed and goes through.
    if (divide && c == 0) return;
    ElabDati& ops = ElabDatiObj(state_);
    const QString a = combo1_->currentText();
    makeColumn([&] { return divide ? ops.AsuConst(host_.Prompt(), a, c) : ops.AxConst(host_.Prompt(), a, c); }, true);
}

// The target is stored before the picker is shown, because the columnPicked handler needs it to
// tell list A from list B.
void OperationWindow::openPicker(const QString& target) {
    focusOk();
    state_.operations.ElementPickerTarget = target;
    int left = 0, top = 0;
    ChildPosition(this, left, top);
    MostraForm13(state_, host_, left, top);
}

// The window is hidden, not closed, so the delete-on-close set at its registration does not come
// into play.
void OperationWindow::OkClick() { host_.HideChild(this); }

// Returning true swallows the key: no space is typed into a list, and A x B is not pressed by it.
// Other keys, and the space on other widgets, take the normal path.
bool OperationWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        const bool inList = watched == combo1_ || watched == combo2_ || watched == combo3_ ||
                            watched == combo1_->lineEdit() || watched == combo2_->lineEdit() ||
                            watched == combo3_->lineEdit();
        if (inList || watched == Button(QStringLiteral("Command3"))) {
            OkClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kalvora
