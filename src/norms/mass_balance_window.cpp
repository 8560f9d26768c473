/*
 * Builds the main mass balance window and the three dialogs that feed it, and turns their clicks
 * into changes of the shared NormsState and of what the boxes show. The order is fixed: the oxides
 * are confirmed first, and magmas, phases and the calculation are refused until
 * MassBalanceOxidesChosen is kTrue. A dialog stores its choice in the state, then looks up the
 * main window and has it redraw from that state. The calculation takes its numbers from the state
 * and not from the text boxes, but takes the phase labels from the headers on screen. Oxides,
 * phases, samples, rows and columns count from 1, dialog buttons from 0.
 */
#include "norms/mass_balance_window.h"

#include "norms/mass_balance.h"
#include "norms/norm_format.h"
#include "platform/flex_grid_widget.h"
#include "platform/prompter.h"
#include "platform/units.h"
#include "platform/window_host.h"
#include "state/app_state.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

namespace kalvora {

namespace {

QRect Twips(int left, int top, int width, int height) {
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

QFont Arial(double points, bool bold) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The two button colours of the oxide and phase windows: red is not chosen, teal is chosen.
const QString kRed = QStringLiteral("background-color: rgb(255, 0, 0);");
const QString kTeal = QStringLiteral("background-color: rgb(0, 128, 128);");

// Left edges in twips, indexed by box column: 1 is the initial magma, 2 the final magma, and phase
// k stands in column k + 2, so phase 8 uses entry 10. Entry 0 is a filler that keeps the index
// equal to the column number.
constexpr int kColumnLefts[11] = {0, 840, 1620, 2385, 3165, 3930, 4695, 5460, 6225, 6990, 7755};

// Row 1 starts at 1080 twips and row 11 at 3480, which still fits the input frame of 3975.
int RowTop(int r) { return 1080 + 240 * (r - 1); }

// Gives null when the window does not exist or is of another class, so callers test the result
// before they redraw anything.
MassBalanceWindow* FindMassBalanceWindow(WindowHost& host) {
    return qobject_cast<MassBalanceWindow*>(host.ExistingWindow(kMassBalanceForm));
}

// The font, from `base` down to 6 points, at which text shows whole in a box
// of `width` by `height` pixels (wrapped at blanks when `wrap`); 6 points
// when none does.
QFont FittingFont(QFont base, const QString& text, int width, int height, bool wrap) {
    // The size falls by half points while it is above 6: from 8.25 the sizes tried are 8.25, 7.75,
    // 7.25, 6.75 and 6.25, and then the fixed 6 below is taken without measuring.
    const int flags = Qt::AlignCenter | (wrap ? Qt::TextWordWrap : 0);
    for (double pt = base.pointSizeF(); pt > 6; pt -= 0.5) {
        base.setPointSizeF(pt);
        const QRect need = QFontMetrics(base).boundingRect(QRect(0, 0, width, height), flags, text);
        // Both directions are tested because wrapped text can fit the width and still be too high,
        // and a single long word cannot be wrapped to the width.
        if (need.width() <= width && need.height() <= height) return base;
    }
    base.setPointSizeF(6);
    return base;
}

// A label or button that shows a sample name: the name at the largest font
// at which it fits (cut in the middle only when even 6 points do not hold
// it), the whole name in its tooltip.
void ShowNameIn(QLabel* label, const QFont& base, const QString& name) {
    // The label's size decides the font, so its geometry must be set before a name is shown in it.
    const QFont f = FittingFont(base, name, label->width(), label->height(), true);
    label->setFont(f);
    label->setText(name);
    label->setToolTip(name);
}

void ShowNameIn(QPushButton* button, const QFont& base, const QString& name) {
    // Eight pixels are kept free for the button's edges. The same room serves for choosing the
    // font and for cutting the text, so a name that fits is shown uncut.
    const int room = button->width() - 8;
    const QFont f = FittingFont(base, name, room, button->height(), false);
    button->setFont(f);
    button->setText(QFontMetrics(f).elidedText(name, Qt::ElideMiddle, room));
    button->setToolTip(name);
}

// The event type is tested first, since only a key event may be cast to QKeyEvent.
bool IsSpace(QEvent* event) {
    return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
}

}  // namespace

// ------------------------------------------------------------------ Form30 --

MassBalanceWindow::MassBalanceWindow(AppState& state, WindowHost& host, QWidget* parent)
    : QWidget(parent), state_(state), host_(host) {
    // The widgets are made once and afterwards only shown, hidden and refilled. Children of the
    // two group boxes are placed relative to their box, not to the window.
    setObjectName(kMassBalanceForm);
    setWindowTitle(QStringLiteral("Mass Balance: after Stormer & Nicholls, 1978"));
    setFixedSize(TwipsToPixels(9075), TwipsToPixels(8940) - 30);
    const QString frameStyle = QStringLiteral("QGroupBox { color: rgb(0, 128, 0); }");

    auto* input = new QGroupBox(QStringLiteral("INPUT DATA"), this);
    input->setObjectName(QStringLiteral("FrameInput"));
    input->setGeometry(Twips(120, 120, 8655, 3975));
    input->setFont(Arial(9.75, true));
    input->setStyleSheet(frameStyle);
    const char* selectCaptions[] = {"Select Oxides", "Select Magmas", "Select Phases"};
    const int selectLefts[] = {960, 2580, 4230};
    // The button number is also its index in buttons_, so entry 0 stays unused; number 4,
    // Calculate, is added at the end.
    for (int n = 1; n <= 3; ++n) {
        auto* b = new QPushButton(QString::fromLatin1(selectCaptions[n - 1]), input);
        b->setObjectName(QStringLiteral("Command%1").arg(n));
        b->setGeometry(Twips(selectLefts[n - 1], n == 1 ? 285 : 270, 1575, 300));
        b->setFont(Arial(9, true));
        buttons_[static_cast<size_t>(n)] = b;
    }
    connect(buttons_[1], &QPushButton::clicked, this, &MassBalanceWindow::SelectOxidesClick);
    connect(buttons_[2], &QPushButton::clicked, this, &MassBalanceWindow::SelectMagmasClick);
    connect(buttons_[3], &QPushButton::clicked, this, &MassBalanceWindow::SelectPhasesClick);

    // Makes one column header inside the input frame. Word wrap is on because the phase headers
    // later take sample names of any length.
    auto header = [&](const QString& text, const QString& name, int left, int top) {
        auto* l = new QLabel(text, input);
        l->setObjectName(name);
        l->setGeometry(Twips(left, top, 735, 495));
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        l->setFont(Arial(8.25, true));
        return l;
    };
    initialHeader_ = header(QStringLiteral("Initial Magma"), QStringLiteral("Label2"), 840, 645);
    finalHeader_ = header(QStringLiteral("Final Magma"), QStringLiteral("Label3_0"), 1620, 645);
    for (int k = 1; k <= 8; ++k)
        phaseHeaders_[static_cast<size_t>(k)] =
            header(QStringLiteral("Phase"), QStringLiteral("Label4_%1").arg(k), kColumnLefts[k + 2], 720);
    // Eleven rows hold the ten possible oxides and one total, which stands directly below the last
    // chosen oxide and not in a fixed row.
    for (int r = 1; r <= 11; ++r) {
        auto* l = new QLabel(input);
        l->setObjectName(QStringLiteral("Label1_%1").arg(r));
        l->setGeometry(Twips(150, RowTop(r), 735, 255));
        l->setFont(Arial(9.75, true));
        rowLabels_[static_cast<size_t>(r)] = l;
    }
    // Boxes are addressed as column, then row, and exist for every position from the start, so a
    // change of oxides or phases needs no new widgets.
    for (int c = 1; c <= 10; ++c) {
        for (int r = 1; r <= 11; ++r) {
            auto* t = new QLineEdit(input);
            t->setObjectName(QStringLiteral("Text%1_%2").arg(c).arg(r));
            t->setGeometry(Twips(kColumnLefts[c], RowTop(r), 735, 250));
            t->setFont(Arial(6.75, true));
            // The space bar in the boxes of columns 1 to 9 calculates.
            if (c <= 9) t->installEventFilter(this);
            boxes_[static_cast<size_t>(c)][static_cast<size_t>(r)] = t;
        }
    }

    auto* output = new QGroupBox(QStringLiteral("OUTPUT DATA"), this);
    output->setObjectName(QStringLiteral("FrameOutput"));
    output->setGeometry(Twips(120, 4200, 8655, 3735));
    output->setFont(Arial(9.75, true));
    output->setStyleSheet(frameStyle);
    // One row and one column more than the results need: row 0 and column 0 stay free, and
    // CalculateClick writes from row 1, column 1.
    report_.SetRows(kMassBalanceReportRows + 1);
    report_.SetCols(kMassBalanceReportCols + 1);
    grid_ = new FlexGridWidget(report_, output);
    grid_->setObjectName(QStringLiteral("FG1"));
    grid_->setGeometry(Twips(120, 360, 8415, 3255));
    grid_->setFont(font());
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    // The space bar calculates from the grid too. The grid has no event filter here and reports
    // typed characters through its own signal.
    connect(grid_, &FlexGridWidget::keyTyped, this, [this](QChar ch) {
        if (ch == u' ') CalculateClick();
    });
    // The menu is looked up at each click, and nothing opens when the host has none. QMenu::popup
    // expects a position in screen coordinates.
    connect(grid_, &FlexGridWidget::rightButtonReleased, this, [this](QPoint pos) {
        if (QMenu* m = host_.Menu(QStringLiteral("mnupopup3"))) m->popup(pos);
    });

    buttons_[4] = new QPushButton(QStringLiteral("Calculate (SpaceBar)"), this);
    buttons_[4]->setObjectName(QStringLiteral("Command4"));
    buttons_[4]->setGeometry(Twips(5880, 8040, 2895, 375));
    buttons_[4]->setFont(Arial(9.75, true));
    connect(buttons_[4], &QPushButton::clicked, this, &MassBalanceWindow::CalculateClick);
    // This comes last because it touches every label and box made above. It also clears
    // MassBalanceOxidesChosen, so a newly built window starts without a confirmed oxide choice.
    ResetInputArea();
}

// Returning true swallows the space, so it starts the calculation and is not typed into the box.
// Other events go on to the normal handling.
bool MassBalanceWindow::eventFilter(QObject* watched, QEvent* event) {
    if (IsSpace(event) && qobject_cast<QLineEdit*>(watched)) {
        CalculateClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Clearing the flag is what makes the magma, phase and calculate buttons refuse. The counts and
// values in the state are not touched here, only taken off the screen.
void MassBalanceWindow::ResetInputArea() {
    state_.norms.MassBalanceOxidesChosen = 0;
    for (int r = 1; r <= 11; ++r) rowLabels_[static_cast<size_t>(r)]->hide();
    HideValues();
}

// The boxes are only hidden and keep their old text, so whoever shows one again must set its text
// first. The phase headers are also emptied, because CalculateClick passes their text on as labels
// even when they are hidden.
void MassBalanceWindow::HideValues() {
    for (int c = 1; c <= 10; ++c)
        for (int r = 1; r <= 11; ++r) boxes_[static_cast<size_t>(c)][static_cast<size_t>(r)]->hide();
    initialHeader_->hide();
    finalHeader_->hide();
    for (int k = 1; k <= 8; ++k) {
        phaseHeaders_[static_cast<size_t>(k)]->hide();
        phaseHeaders_[static_cast<size_t>(k)]->clear();
    }
}

// Needs the oxides confirmed in the state first. With 3 oxides, rows 1 to 3 carry their names and
// row 4 carries TOT; at most 10 oxides fit, since the total needs row 11 at the latest.
void MassBalanceWindow::ShowOxideRows() {
    const NormsState& nm = state_.norms;
    // All rows are hidden first, because an earlier choice with more oxides would leave its lower
    // labels standing.
    for (int r = 1; r <= 11; ++r) rowLabels_[static_cast<size_t>(r)]->hide();
    const int m = nm.MassBalanceOxideCount;
    for (int r = 1; r <= m; ++r) {
        rowLabels_[static_cast<size_t>(r)]->setText(nm.MassBalanceOxideNames[static_cast<size_t>(r)]);
        rowLabels_[static_cast<size_t>(r)]->show();
    }
    rowLabels_[static_cast<size_t>(m + 1)]->setText(QStringLiteral("TOT"));
    rowLabels_[static_cast<size_t>(m + 1)]->show();
}

// Prepares a magma column for ShowMagmaColumn. All eleven boxes are hidden first, since the old
// total may stand in another row, and then each oxide row shows "nd" until a value replaces it.
// The total row stays hidden.
void MassBalanceWindow::StartMagmaColumn(int col) {
    for (int r = 1; r <= 11; ++r) boxes_[static_cast<size_t>(col)][static_cast<size_t>(r)]->hide();
    for (int r = 1; r <= state_.norms.MassBalanceOxideCount; ++r) {
        QLineEdit* t = boxes_[static_cast<size_t>(col)][static_cast<size_t>(r)];
        t->setText(QStringLiteral("nd"));
        t->show();
    }
}

// Call it after StartMagmaColumn and after the magma is stored: the oxide values come from the
// argument, but the total is read from the state. The column must be 1 or 2, as anything but 1 is
// given the final magma's total and header.
void MassBalanceWindow::ShowMagmaColumn(int col, const OxideValues& values, bool totalAndHeader) {
    const NormsState& nm = state_.norms;
    const int m = nm.MassBalanceOxideCount;
    // A row without a value is skipped and so keeps the "nd" that StartMagmaColumn put there. A
    // value of 0 is a value and is shown.
    for (int r = 1; r <= m; ++r)
        if (values[static_cast<size_t>(r)])
            boxes_[static_cast<size_t>(col)][static_cast<size_t>(r)]->setText(
                GeneralSingleText(*values[static_cast<size_t>(r)]));
    if (!totalAndHeader) return;
    QLineEdit* total = boxes_[static_cast<size_t>(col)][static_cast<size_t>(m + 1)];
    total->setText(GeneralSingleText(col == 1 ? nm.MassBalanceInitialTotal : nm.MassBalanceFinalTotal));
    total->show();
    (col == 1 ? initialHeader_ : finalHeader_)->show();
}

// Redraws all eight phase columns from nothing, so phases released since the last time disappear.
// Names and their number come from the state, values from the argument, where entry k belongs to
// phase k and is drawn in column k + 2.
void MassBalanceWindow::ShowPhases(const std::array<OxideValues, 9>& values) {
    const NormsState& nm = state_.norms;
    const int m = nm.MassBalanceOxideCount;
    for (int c = 3; c <= 10; ++c)
        for (int r = 1; r <= 11; ++r) boxes_[static_cast<size_t>(c)][static_cast<size_t>(r)]->hide();
    for (int k = 1; k <= 8; ++k) {
        phaseHeaders_[static_cast<size_t>(k)]->hide();
        phaseHeaders_[static_cast<size_t>(k)]->clear();
    }
    // Every chosen phase gets its header, even one for which no value was read.
    for (int k = 1; k <= nm.MassBalancePhaseCount; ++k) {
        ShowNameIn(phaseHeaders_[static_cast<size_t>(k)], Arial(8.25, true),
                   nm.MassBalancePhaseNames[static_cast<size_t>(k)]);
        phaseHeaders_[static_cast<size_t>(k)]->show();
    }
    // These boxes are still hidden. Only a row with a value is shown below, so unlike in the magma
    // columns this "nd" stays out of sight.
    for (int r = 1; r <= m; ++r)
        for (int c = 3; c <= 10; ++c)
            boxes_[static_cast<size_t>(c)][static_cast<size_t>(r)]->setText(QStringLiteral("nd"));
    // The total is summed here in single precision from the values shown. With 47.5, a missing
    // value and 1.5, the total box shows 47.5 first and 49 at the end; a phase without any value
    // gets no total box at all.
    for (int k = 1; k <= nm.MassBalancePhaseCount; ++k) {
        float running = 0;
        for (int r = 1; r <= m; ++r) {
            const auto& v = values[static_cast<size_t>(k)][static_cast<size_t>(r)];
            if (!v) continue;
            running = running + *v;
            QLineEdit* box = boxes_[static_cast<size_t>(k + 2)][static_cast<size_t>(r)];
            box->setText(GeneralSingleText(*v));
            box->show();
            QLineEdit* total = boxes_[static_cast<size_t>(k + 2)][static_cast<size_t>(m + 1)];
            total->setText(GeneralSingleText(running));
            total->show();
        }
    }
}

// The common answer of the magma, phase and calculate buttons while no oxides are confirmed.
void MassBalanceWindow::refuseBeforeOxides() {
    host_.Prompt().Message(kMassBalanceError + QStringLiteral(": ") + kMassBalanceNothingChosen, MsgButtons::Ok,
                           kProgramTitle, MsgIcon::Information);
}

// Starts a new oxide choice: the dialog opens with every button red and the oxide count goes to 0.
// OkClick of that window stores the new choice.
void MassBalanceWindow::SelectOxidesClick() {
    // The focus moves to Calculate, so a later space bar calculates and does not press this button
    // again.
    buttons_[4]->setFocus();
    auto* w = qobject_cast<OxideSelectionWindow*>(host_.Window(kOxideSelectionForm));
    if (!w) return;
    w->Reset();
    state_.norms.MassBalanceOxideCount = 0;
    host_.ShowChild(w, true);
}

void MassBalanceWindow::SelectMagmasClick() {
    buttons_[4]->setFocus();
    if (state_.norms.MassBalanceOxidesChosen != kTrue) {
        refuseBeforeOxides();
        return;
    }
    auto* w = qobject_cast<MagmaSelectionWindow*>(host_.Window(kMagmaSelectionForm));
    if (!w) return;
    // Only the dialog's lists are emptied. Magmas taken before stay in the state and on screen
    // until another one replaces them.
    w->Reset();
    host_.ShowChild(w, true);
}

void MassBalanceWindow::SelectPhasesClick() {
    buttons_[4]->setFocus();
    if (state_.norms.MassBalanceOxidesChosen != kTrue) {
        refuseBeforeOxides();
        return;
    }
    auto* w = qobject_cast<PhaseSelectionWindow*>(host_.Window(kPhaseSelectionForm));
    if (!w) return;
    w->Reset();
    // Reset has just turned every phase button back to "Select", so the count must go to 0 as
    // well; otherwise the next phase would be added behind ones that no button shows any more.
    state_.norms.MassBalancePhaseCount = 0;
    host_.ShowChild(w, true);
}

// Reached from the button and from the space bar in the boxes and the grid, so all checks stand
// here and not in the callers.
void MassBalanceWindow::CalculateClick() {
    // Nothing shown in the input area is nothing to balance (the Mass
    // Balance command hides what was chosen before).
    if (state_.norms.MassBalanceOxidesChosen != kTrue) {
        refuseBeforeOxides();
        return;
    }
    // The data set may have been replaced since the oxides were chosen.
    if (QString lacking; !CheckOxideColumns(state_, &lacking)) {
        host_.Prompt().Message(lacking, MsgButtons::Ok, kProgramTitle, MsgIcon::Critical);
        return;
    }
    // The labels are the headers as last drawn, not the names in the state. Unused phases give
    // empty texts, because their headers are cleared whenever they are hidden.
    std::array<QString, 9> labels;
    for (int k = 1; k <= 8; ++k) labels[static_cast<size_t>(k)] = phaseHeaders_[static_cast<size_t>(k)]->text();
    const MassBalanceReport r = CalculateMassBalance(state_.norms, labels, state_.ProgramFolder / "res.txt");
    // Without a new grid the earlier report stays on screen. The message below is tested
    // separately, so a result can bring both a grid and a message.
    if (r.gridBuilt) {
        report_.Clear();
        // The result counts from 0 and the report from 1, hence the shift by one. Empty cells can
        // be skipped because the report was just cleared.
        for (int row = 0; row < kMassBalanceReportRows; ++row)
            for (int col = 0; col < kMassBalanceReportCols; ++col)
                if (!r.grid[static_cast<size_t>(row)][static_cast<size_t>(col)].isEmpty())
                    report_.SetTextMatrix(row + 1, col + 1, r.grid[static_cast<size_t>(row)][static_cast<size_t>(col)]);
        // Each column as wide as its widest text, and no narrower than 1250
        // twips.
        const QFontMetrics fm(grid_->font());
        // The widest text is measured in pixels, gets 12 pixels of margin and is then turned into
        // twips. If a pixel were 15 twips, a text of 100 pixels would give 1680, while one of 50
        // would give 930 and be raised to 1250.
        for (int col = 1; col <= kMassBalanceReportCols; ++col) {
            int px = 0;
            for (int row = 0; row < kMassBalanceReportRows; ++row)
                px = std::max(px, fm.horizontalAdvance(r.grid[static_cast<size_t>(row)][static_cast<size_t>(col - 1)]));
            report_.SetColWidth(col, std::max(1250, (px + 12) * kTwipsPerPixel));
        }
        // Called once, after all columns have their width in the report.
        grid_->ApplyColumnWidths();
    }
    if (!r.message.isEmpty()) host_.Prompt().Message(r.message, MsgButtons::Ok, kProgramTitle, MsgIcon::Critical);
}

// Each run of the command starts with an empty input area, so the oxides have to be confirmed
// again before anything can be calculated.
void RunMassBalanceCommand(AppState& /*state*/, WindowHost& host) {
    auto* w = qobject_cast<MassBalanceWindow*>(host.Window(kMassBalanceForm));
    if (!w) return;
    w->ResetInputArea();
    host.ShowChild(w, true);
}

// The state is cleared whether or not a window exists; only existing windows are then brought in
// line. The magma and phase lists hold sample names of the former data set and must be emptied.
// The oxide window needs no call, as it is reset each time it is opened.
void ForgetMassBalanceChoices(AppState& state, WindowHost& host) {
    ForgetMassBalanceInput(state.norms);
    if (MassBalanceWindow* f = FindMassBalanceWindow(host)) f->ResetInputArea();
    if (auto* w = qobject_cast<MagmaSelectionWindow*>(host.ExistingWindow(kMagmaSelectionForm))) w->Reset();
    if (auto* w = qobject_cast<PhaseSelectionWindow*>(host.ExistingWindow(kPhaseSelectionForm))) w->Reset();
}

// ------------------------------------------------------------------ Form31 --

OxideSelectionWindow::OxideSelectionWindow(AppState& state, WindowHost& host, QWidget* parent)
    : QWidget(parent), state_(state), host_(host) {
    setObjectName(kOxideSelectionForm);
    setWindowTitle(QStringLiteral("Oxides"));
    setFixedSize(TwipsToPixels(5220), TwipsToPixels(1830) - 30);
    // The index b links a button, its caption, its entry in chosen_ and its place in the array
    // given to ConfirmOxides, so the four must keep the same order.
    for (int b = 0; b < 10; ++b) {
        auto* btn = new QPushButton(kMassBalanceOxideButtons[static_cast<size_t>(b)], this);
        btn->setObjectName(QStringLiteral("Command1_%1").arg(b));
        // Five buttons to a row: b = 7 is column 2 of row 1, at left 2120 and top 480.
        btn->setGeometry(Twips(120 + 1000 * (b % 5), 120 + 360 * (b / 5), 960, 330));
        connect(btn, &QPushButton::clicked, this, [this, b] { OxideClick(b); });
        oxides_[static_cast<size_t>(b)] = btn;
    }
    auto* all = new QPushButton(QStringLiteral("Select All"), this);
    all->setObjectName(QStringLiteral("Command3"));
    all->setGeometry(Twips(120, 900, 1200, 330));
    connect(all, &QPushButton::clicked, this, &OxideSelectionWindow::SelectAllClick);
    auto* none = new QPushButton(QStringLiteral("Clear All"), this);
    none->setObjectName(QStringLiteral("Command4"));
    none->setGeometry(Twips(1400, 900, 1200, 330));
    connect(none, &QPushButton::clicked, this, &OxideSelectionWindow::ClearAllClick);
    ok_ = new QPushButton(QStringLiteral("OK (SpBar)"), this);
    ok_->setObjectName(QStringLiteral("Command2"));
    ok_->setGeometry(Twips(3600, 900, 1400, 330));
    connect(ok_, &QPushButton::clicked, this, &OxideSelectionWindow::OkClick);
    Reset();
}

void OxideSelectionWindow::paint(int b) {
    oxides_[static_cast<size_t>(b)]->setStyleSheet(chosen_[static_cast<size_t>(b)] ? kTeal : kRed);
}

// Changes this window only. The confirmed oxides in the state stay until OkClick replaces them.
void OxideSelectionWindow::Reset() {
    for (int b = 0; b < 10; ++b) {
        chosen_[static_cast<size_t>(b)] = false;
        paint(b);
    }
}

void OxideSelectionWindow::OxideClick(int b) {
    // With the focus on OK, the space bar confirms the choice; left on the oxide button, it would
    // switch that oxide back again.
    ok_->setFocus();
    chosen_[static_cast<size_t>(b)] = !chosen_[static_cast<size_t>(b)];
    paint(b);
}

void OxideSelectionWindow::SelectAllClick() {
    ok_->setFocus();
    for (int b = 0; b < 10; ++b) {
        chosen_[static_cast<size_t>(b)] = true;
        paint(b);
    }
}

void OxideSelectionWindow::ClearAllClick() {
    ok_->setFocus();
    Reset();
}

void OxideSelectionWindow::OkClick() {
    // An oxide the data set has no column for would be 0 in every phase:
    // refused, the earlier choice and the window as they were.
    if (QString lacking; !CheckOxideColumns(state_, chosen_, &lacking)) {
        host_.Prompt().Message(lacking, MsgButtons::Ok, kProgramTitle, MsgIcon::Critical);
        return;
    }
    // The state must be filled first, because ShowOxideRows reads the oxide count and names from
    // it.
    ConfirmOxides(state_.norms, chosen_);
    if (MassBalanceWindow* f = FindMassBalanceWindow(host_)) {
        f->ShowOxideRows();
        // The values taken for the earlier oxides are gone with them.
        f->HideValues();
    }
    host_.HideChild(this);
}

// ------------------------------------------------------------------ Form32 --

MagmaSelectionWindow::MagmaSelectionWindow(AppState& state, WindowHost& host, QWidget* parent)
    : QWidget(parent), state_(state), host_(host) {
    setObjectName(kMagmaSelectionForm);
    setWindowTitle(QString());
    setFixedSize(TwipsToPixels(4860), TwipsToPixels(2520) - 30);
    // Builds the two buttons for one magma. The number passed in, 1 for initial and 2 for final,
    // is later used unchanged as the box column in the main window.
    auto frame = [this](const QString& caption, int left, const QString& select, const QString& open, int magma) {
        auto* f = new QGroupBox(caption, this);
        f->setGeometry(Twips(left, 120, 2220, 1500));
        auto* s = new QPushButton(QStringLiteral("Select from Samples"), f);
        s->setObjectName(select);
        s->setGeometry(Twips(120, 360, 1980, 375));
        connect(s, &QPushButton::clicked, this, [this, magma] { SelectFromSamplesClick(magma); });
        auto* o = new QPushButton(QStringLiteral("Open file"), f);
        o->setObjectName(open);
        o->setGeometry(Twips(120, 840, 1980, 375));
        connect(o, &QPushButton::clicked, this, [this, magma] { OpenFileClick(magma); });
    };
    frame(QStringLiteral("Initial Magma"), 120, QStringLiteral("Command1"), QStringLiteral("Command2"), 1);
    frame(QStringLiteral("Final Magma"), 2460, QStringLiteral("Command4"), QStringLiteral("Command3"), 2);
    // Each list has the same place and size as the frame of its magma and covers the two buttons
    // while a sample is being picked.
    for (int magma = 1; magma <= 2; ++magma) {
        auto* l = new QListWidget(this);
        l->setObjectName(QStringLiteral("List%1").arg(magma));
        l->setGeometry(Twips(magma == 1 ? 120 : 2460, 120, 2220, 1500));
        l->installEventFilter(this);
        // The signal also comes when a list is cleared or filled, and with a null item when
        // nothing is current. Without the two tests, such a change could be taken for a pick by
        // the user.
        connect(l, &QListWidget::currentItemChanged, this, [this, magma](QListWidgetItem* item) {
            if (!filling_ && item) Pick(magma, item->text());
        });
        (magma == 1 ? list1_ : list2_) = l;
    }
    ok_ = new QPushButton(QStringLiteral("OK (SpaceBar)"), this);
    ok_->setObjectName(QStringLiteral("Command5"));
    ok_->setGeometry(Twips(2460, 1740, 2220, 375));
    connect(ok_, &QPushButton::clicked, this, &MagmaSelectionWindow::OkClick);
    Reset();
}

// filling_ is set around the clearing so that losing the current item is not treated as a pick.
// Magmas already stored are not affected.
void MagmaSelectionWindow::Reset() {
    filling_ = true;
    list1_->clear();
    list2_->clear();
    filling_ = false;
    list1_->hide();
    list2_->hide();
}

// A list that has the focus would otherwise keep the space for itself; here it closes the window
// like the OK button.
bool MagmaSelectionWindow::eventFilter(QObject* watched, QEvent* event) {
    if (IsSpace(event) && (watched == list1_ || watched == list2_)) {
        OkClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Without a loaded data set there is nothing to list, and only the focus moves. Otherwise the list
// is refilled on every click, so it matches the current samples.
void MagmaSelectionWindow::SelectFromSamplesClick(int magma) {
    if (state_.DataLoaded == kTrue) {
        QListWidget* l = List(magma);
        filling_ = true;
        l->clear();
        for (int s = 1; s <= state_.SampleCount; ++s) l->addItem(state_.SampleNames[static_cast<size_t>(s)]);
        // With no row current, a click on the first sample is a change as well and reaches Pick.
        l->setCurrentRow(-1);
        filling_ = false;
        l->show();
        l->raise();
    }
    ok_->setFocus();
}

// Stores the magma first and then redraws its column. The list is hidden whether the sample is
// accepted or refused, so another try begins with the select button.
void MagmaSelectionWindow::Pick(int magma, const QString& sampleName) {
    MassBalanceWindow* f = FindMassBalanceWindow(host_);
    QString error;
    const std::optional<OxideValues> v = TakeMagmaFromSample(state_, magma == 1, sampleName, &error);
    List(magma)->hide();
    if (!v) {
        // The magma keeps what it had; the message says why the sample was refused.
        host_.Prompt().Message(error, MsgButtons::Ok, QStringLiteral("Error"), MsgIcon::Critical);
        return;
    }
    if (f) {
        // The column is first set to "nd" and then filled; in the other order the values would be
        // overwritten.
        f->StartMagmaColumn(magma);
        f->ShowMagmaColumn(magma, *v, true);
    }
}

void MagmaSelectionWindow::OpenFileClick(int magma) {
    const std::optional<QString> path =
        host_.Prompt().OpenFile({magma == 1 ? QStringLiteral("Open Data file for Initial Magma(.txt) ...")
                                            : QStringLiteral("Open Data file for Final Magma(.txt) ..."),
                                 QStringLiteral("*.txt"), QStringLiteral("*.txt")});
    // No path means the dialog was cancelled, and the magma stays as it is.
    if (!path) {
        if (magma == 1) ok_->setFocus();
        return;
    }
    QString error;
    const std::optional<OxideValues> v = TakeMagmaFromFile(state_.norms, magma == 1, path->toStdString(), &error);
    if (!v) {
        // The magma keeps what it had; the message says why the file was refused.
        host_.Prompt().Message(error, MsgButtons::Ok, QStringLiteral("Error"), MsgIcon::Critical);
        return;
    }
    if (MassBalanceWindow* f = FindMassBalanceWindow(host_)) {
        f->StartMagmaColumn(magma);
        f->ShowMagmaColumn(magma, *v, true);
    }
    ok_->setFocus();
}

// Nothing is left to store here: each magma went into the state when it was picked or its file was
// read.
void MagmaSelectionWindow::OkClick() { host_.HideChild(this); }

// ------------------------------------------------------------------ Form33 --

PhaseSelectionWindow::PhaseSelectionWindow(AppState& state, WindowHost& host, QWidget* parent)
    : QWidget(parent), state_(state), host_(host) {
    setObjectName(kPhaseSelectionForm);
    setWindowTitle(QString());
    setFixedSize(TwipsToPixels(4710), TwipsToPixels(4215) - 30);
    auto* frame = new QGroupBox(QStringLiteral("Custom Phases (Select from samples)"), this);
    frame->setGeometry(Twips(120, 120, 4350, 1500));
    for (int j = 0; j < 8; ++j) {
        auto* b = new QPushButton(QStringLiteral("Select"), frame);
        b->setObjectName(QStringLiteral("Command2_%1").arg(j));
        // Four buttons to a row: j = 5 is column 1 of row 1, at left 1170 and top 840.
        b->setGeometry(Twips(120 + 1050 * (j % 4), 360 + 480 * (j / 4), 1000, 375));
        connect(b, &QPushButton::clicked, this, [this, j] { SelectClick(j); });
        select_[static_cast<size_t>(j)] = b;
    }
    auto* label1 = new QLabel(QStringLiteral("Number of Phases (max. 8):"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(Twips(120, 1800, 2600, 300));
    label1->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
    count_ = new QLabel(QStringLiteral("0"), this);
    count_->setObjectName(QStringLiteral("Label2"));
    count_->setGeometry(Twips(2800, 1800, 600, 300));
    ok_ = new QPushButton(QStringLiteral("OK (SpaceBar)"), this);
    ok_->setObjectName(QStringLiteral("Command3"));
    ok_->setGeometry(Twips(2460, 3300, 2000, 375));
    connect(ok_, &QPushButton::clicked, this, &PhaseSelectionWindow::OkClick);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    // The list lies over the phase buttons and the count while it is open, but ends at 2120, above
    // the OK button at 3300.
    list_->setGeometry(Twips(120, 120, 4350, 2000));
    list_->installEventFilter(this);
    connect(list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (!filling_ && item) Pick(item->text());
    });
    Reset();
}

// The plain caption needs the window's own font and an empty tooltip again, because a name shown
// before may have shrunk the font and left its text in the tooltip.
void PhaseSelectionWindow::showCaption(int j, const QString& text) {
    QPushButton* b = select_[static_cast<size_t>(j)];
    if (text == QStringLiteral("Select")) {
        b->setFont(font());
        b->setText(text);
        b->setToolTip(QString());
    } else {
        ShowNameIn(b, font(), text);
    }
}

void PhaseSelectionWindow::paint(int j) {
    select_[static_cast<size_t>(j)]->setStyleSheet(chosen_[static_cast<size_t>(j)] ? kTeal : kRed);
}

// Clears the buttons and the list but not the phase count in the state, which the callers set back
// themselves so that both agree.
void PhaseSelectionWindow::Reset() {
    for (int j = 0; j < 8; ++j) {
        chosen_[static_cast<size_t>(j)] = false;
        names_[static_cast<size_t>(j)].clear();
        showCaption(j, QStringLiteral("Select"));
        paint(j);
    }
    filling_ = true;
    list_->clear();
    filling_ = false;
    list_->hide();
    count_->setText(QStringLiteral("0"));
}

bool PhaseSelectionWindow::eventFilter(QObject* watched, QEvent* event) {
    if (IsSpace(event) && watched == list_) {
        OkClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// A teal button releases its phase at once; a red one opens the sample list, and Pick finishes the
// choice. Buttons and phase numbers are independent: choosing on button 4 and then on button 0
// gives phases 1 and 2, and releasing button 4 makes the other one phase 1.
void PhaseSelectionWindow::SelectClick(int j) {
    NormsState& nm = state_.norms;
    if (state_.DataLoaded != kTrue) {
        ok_->setFocus();
        return;
    }
    if (chosen_[static_cast<size_t>(j)]) {
        // The name is copied before it is cleared, since ReleasePhase finds the phase by its name.
        const QString name = names_[static_cast<size_t>(j)];
        names_[static_cast<size_t>(j)].clear();
        showCaption(j, QStringLiteral("Select"));
        chosen_[static_cast<size_t>(j)] = false;
        paint(j);
        ReleasePhase(nm, name);
        count_->setText(QString::number(nm.MassBalancePhaseCount));
        return;
    }
    filling_ = true;
    list_->clear();
    for (int s = 1; s <= state_.SampleCount; ++s) list_->addItem(state_.SampleNames[static_cast<size_t>(s)]);
    list_->setCurrentRow(-1);
    filling_ = false;
    list_->show();
    list_->raise();
    // Remembers which button opened the list; the list's signal carries only the item, and Pick
    // reads the button from here.
    nm.MassBalancePhaseButton = static_cast<int16_t>(j);
    ok_->setFocus();
}

void PhaseSelectionWindow::Pick(const QString& sampleName) {
    NormsState& nm = state_.norms;
    const int j = nm.MassBalancePhaseButton;
    list_->hide();
    // The range is tested before j is used as an index. A button already chosen or a full set of
    // phases ends the pick with no message and no file written.
    if (j < 0 || j > 7 || chosen_[static_cast<size_t>(j)] || nm.MassBalancePhaseCount >= kMassBalanceMaxPhases) return;
    int s = 0;
    // The search stops at the first sample of that name, so samples with equal names all lead to
    // the first one. Sample numbers start at 1, which leaves 0 to mean not found.
    for (int i = 1; i <= state_.SampleCount && s == 0; ++i)
        if (state_.SampleNames[static_cast<size_t>(i)] == sampleName) s = i;
    // This text is the message for a name that is not found; WritePhaseFile gets the same string
    // for its own message. It is not called for sample 0.
    QString error = QStringLiteral("An Error Occurred: no sample %1").arg(sampleName);
    if (s == 0 || !WritePhaseFile(state_, s, &error)) {
        // Without its file the phase could not be read back: it is not chosen.
        host_.Prompt().Message(error, MsgButtons::Ok, QStringLiteral("Error"), MsgIcon::Critical);
        return;
    }
    // Button and state change only after the file is written, so a failure leaves the button red
    // and the count as it was. The whole name is kept in names_, because the caption may be
    // shortened.
    chosen_[static_cast<size_t>(j)] = true;
    names_[static_cast<size_t>(j)] = sampleName;
    showCaption(j, sampleName);
    paint(j);
    ChoosePhase(nm, sampleName);
    count_->setText(QString::number(nm.MassBalancePhaseCount));
}

void PhaseSelectionWindow::OkClick() {
    QString error;
    // All values start empty, so if reading stops at phase 3, phases 1 and 2 show their numbers
    // and the later ones only their headers.
    std::array<OxideValues, 9> values;
    const bool read = ReadPhaseFiles(state_, &values, &error);
    // The phases read before a failure show what they hold.
    if (MassBalanceWindow* f = FindMassBalanceWindow(host_)) f->ShowPhases(values);
    if (!read) host_.Prompt().Message(error, MsgButtons::Ok, QStringLiteral("Error"), MsgIcon::Critical);
    // The window closes after a failure too, once the message has been answered.
    host_.HideChild(this);
}

}  // namespace kalvora
