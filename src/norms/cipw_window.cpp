/*
 * Builds the window from the table model kept in AppState and lets the user toggle minerals and
 * append them to the data set. The flags in selected_ hold the choice: a click flips one,
 * paintButton turns it into a colour, and AddClick collects the set ones for AppendCipwMinerals.
 * Closing through CloseClick asks the host to hide the window, whereas destroying it also clears
 * the table. ShowCipwNorm fills the table and then shows the window; RunCipwTableCommand puts a
 * check for loaded data in front of it.
 */
#include "norms/cipw_window.h"
#include "state/form_names.h"

#include "norms/cipw.h"
#include "platform/flex_grid_widget.h"
#include "platform/prompter.h"
#include "platform/units.h"
#include "platform/window_host.h"
#include "state/app_state.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace kalvora {

namespace {

// The narrowest a value column of the table gets.
constexpr int kCipwColumnTwips = 960;

QRect Twips(int left, int top, int width, int height) {
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

}  // namespace

// Both references are kept for the life of the window and state_ is used again in the destructor,
// so the AppState and the host must outlive it.
CipwTableWindow::CipwTableWindow(AppState& state, WindowHost& host, QWidget* parent)
    : QWidget(parent), state_(state), host_(host) {
    setObjectName(kCipwTableForm);
    setWindowTitle(QStringLiteral("CIPW table"));
    setFixedSize(TwipsToPixels(13545), TwipsToPixels(7080));

    // Load: the table gets a row for every sample and its 33 columns.
    FlexGridModel& table = state_.norms.CipwTable;
    FitCipwTableRows(state_, state_.SampleCount);
    table.SetCols(33);
    table.SetColWidth(0, 3000);
    table.SetColAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    grid_ = new FlexGridWidget(table, this);
    grid_->setObjectName(QStringLiteral("Fl2"));
    grid_->setGeometry(Twips(120, 120, 13335, 4215));
    // Every column as wide as its caption (and at least as a value such as
    // "100.00"), so that no caption is cut off.
    const QFontMetrics headerFont = grid_->horizontalHeader()->fontMetrics(), cellFont = grid_->fontMetrics();
    // The style's header margin applies on both sides of a caption, hence the factor 2; the 8 are
    // further pixels. Text is measured in pixels, so the sum goes back through PixelsToTwips
    // before it is compared with the minimum in twips.
    const int margin = 2 * grid_->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid_->horizontalHeader()) + 8;
    for (int c = 1; c <= 32; ++c) {
        const int text = std::max(headerFont.horizontalAdvance(kCipwColumnCaptions[static_cast<size_t>(c)]),
                                  cellFont.horizontalAdvance(QStringLiteral("100.00")));
        table.SetColWidth(c, std::max(kCipwColumnTwips, PixelsToTwips(text + margin)));
    }
    // The captions can be measured only once the widget and its fonts exist, so the widths reach
    // the model after the widget was made and have to be applied to it here.
    grid_->ApplyColumnWidths();
    connect(grid_, &FlexGridWidget::keyTyped, this, [this](QChar ch) {
        if (ch == u' ') CloseClick();
    });
    // The table's name is stored before the menu pops up, so it is already set when a menu entry
    // runs. If the host has no such menu, nothing opens.
    connect(grid_, &FlexGridWidget::rightButtonReleased, this, [this](QPoint pos) {
        state_.PopupTable = QStringLiteral("CIPW");
        if (QMenu* m = host_.Menu(QStringLiteral("mnuPopup1"))) m->popup(pos);
    });

    auto* frame = new QGroupBox(QStringLiteral("CIPW norm minerals"), this);
    frame->setGeometry(Twips(120, 4440, 13335, 2055));
    QFont buttonFont(QStringLiteral("Arial"));
    buttonFont.setPointSizeF(8.25);
    buttonFont.setBold(true);
    // Buttons 0 to 26 fill three rows of nine inside the frame: k = 13 is column 4, row 1, so left
    // 5880 and top 720. Buttons 27 and 28 are children of the window, so their top of 5880 counts
    // from the window's edge; less the frame's 4440 that is 1440, the row just below the other
    // three. Being created after the frame, they lie on top of it.
    for (int k = 0; k < 29; ++k) {
        QWidget* owner = k < 27 ? static_cast<QWidget*>(frame) : this;
        auto* b = new QPushButton(kCipwButtonCaptions[static_cast<size_t>(k)], owner);
        b->setObjectName(QStringLiteral("Command3_%1").arg(k));
        b->setFont(buttonFont);
        if (k < 27) b->setGeometry(Twips(120 + 1440 * (k % 9), 360 + 360 * (k / 9), 1500, 375));
        else b->setGeometry(Twips(k == 27 ? 240 : 1680, 5880, 1500, 375));
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, k] { MineralClick(k); });
        buttons_[static_cast<size_t>(k)] = b;
        // paintButton reads buttons_[k], so the pointer has to be stored first.
        paintButton(k);
    }
    QFont font9(QStringLiteral("Arial"));
    font9.setPointSize(9);
    add_ = new QPushButton(QStringLiteral("Add to data table (SpaceBar)"), frame);
    add_->setObjectName(QStringLiteral("Command2"));
    add_->setFont(font9);
    add_->setGeometry(Twips(10200, 1560, 2895, 375));
    connect(add_, &QPushButton::clicked, this, &CipwTableWindow::AddClick);
    close_ = new QPushButton(QStringLiteral("Close"), this);
    close_->setObjectName(QStringLiteral("Command1"));
    close_->setFont(font9);
    close_->setGeometry(Twips(11760, 6600, 1575, 375));
    connect(close_, &QPushButton::clicked, this, &CipwTableWindow::CloseClick);
}

CipwTableWindow::~CipwTableWindow() {
    // The window closed with its close box takes its table with it: the
    // next window starts from an empty table of the current size.
    ClearCipwTable(state_);
}

void CipwTableWindow::paintButton(int k) {
    QPushButton* b = buttons_[static_cast<size_t>(k)];
    b->setStyleSheet(selected_[static_cast<size_t>(k)] ? QStringLiteral("background-color: rgb(0, 128, 0);")
                                                       : QStringLiteral("background-color: rgb(255, 0, 0);"));
}

// k must be 0..28, as it indexes both arrays unchecked. A second click on the same button takes
// the choice back.
void CipwTableWindow::MineralClick(int k) {
    selected_[static_cast<size_t>(k)] = !selected_[static_cast<size_t>(k)];
    paintButton(k);
}

// The indexes are passed in ascending button order, whatever the order of the clicks. The
// selection stays as it was, so another press passes the same minerals again.
void CipwTableWindow::AddClick() {
    std::vector<int> chosen;
    for (int k = 0; k < 29; ++k)
        if (selected_[static_cast<size_t>(k)]) chosen.push_back(k);
    if (QString message; !AppendCipwMinerals(state_, chosen, &message))
        host_.Prompt().Message(message, MsgButtons::Ok, QStringLiteral("Error"), MsgIcon::Critical);
}

void CipwTableWindow::CloseClick() { host_.HideChild(this); }

bool CipwTableWindow::eventFilter(QObject* watched, QEvent* event) {
    // The space bar on a mineral button adds the chosen minerals once (the
    // key's release then clicks the button as any button).
    if (event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        // Auto-repeat is ignored because a held key would otherwise append the minerals again and
        // again.
        if (ke->key() == Qt::Key_Space && !ke->isAutoRepeat()) {
            for (QPushButton* b : buttons_)
                if (watched == b) {
                    AddClick();
                    break;
                }
        }
    }
    // The key press is passed on, so the button still gets it. The minerals are therefore added
    // with the selection as it stood before the release toggles the focused button.
    return QWidget::eventFilter(watched, event);
}

void ShowCipwNorm(AppState& state, WindowHost& host) {
    // The window is fetched before the norm is computed: should the fetch construct it, the
    // constructor sets up the table before results go in. Without a window the norm is still
    // computed.
    QWidget* w = host.Window(kCipwTableForm);
    // A norm that fails tells the user so itself; the table is shown as it is.
    static_cast<void>(ComputeCipwNorm(state, host.Prompt()));
    if (w) host.ShowChild(w, true);
}

void RunCipwTableCommand(AppState& state, WindowHost& host) {
    if (state.DataLoaded == kFalse) {
        host.Prompt().Message(kCipwNoData, MsgButtons::Ok, QStringLiteral("Error"));
        return;
    }
    ShowCipwNorm(state, host);
}

}  // namespace kalvora
