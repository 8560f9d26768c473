#include "platform/units.h"
#include "shell/data_table_window.h"

#include "canvas/graph_slots.h"
#include "dataset/data_table.h"
#include "platform/flex_grid_widget.h"
#include "platform/prompter.h"
#include "platform/window_host.h"
#include "shell/change_value_window.h"
#include "state/app_state.h"
#include "symbols/symbol_glyph.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace kalvora {

namespace {

constexpr int kBoxPx = 375 / kTwipsPerPixel;  // 25
// The width of the symbol and colour frames.
constexpr int kPaletteWidthPx = 222;

// Symbol code c of glyph box i.
int GlyphCode(int i) { return i <= 8 ? i + 1 : i - 11; }

}  // namespace

// ---------------------------------------------------------- PaletteBox --

PaletteBox::PaletteBox(AppState& state, int index, QWidget* parent) : QWidget(parent), state_(state), index_(index) {
    setObjectName(QStringLiteral("Picture1_%1").arg(index));
    setFixedSize(kBoxPx, kBoxPx);
}

int PaletteBox::Code() const { return IsSwatch() ? index_ - 8 : GlyphCode(index_); }

void PaletteBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // A swatch shows its palette colour; a glyph box the window colour
    // (which is what colour code 0 names, through box 8).
    const QColor back = IsSwatch() ? QColor(state_.Palette[static_cast<size_t>(Code())]) : QColor(state_.Palette[0]);
    p.fillRect(rect(), back);
    p.setPen(QPen(Qt::gray, 1));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!IsSwatch()) {
        p.setRenderHint(QPainter::Antialiasing);
        DrawGlyph(p, QRectF(rect()), Code(), Qt::black, 0, 10);
    }
}

void PaletteBox::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked(index_);
}

void PaletteBox::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit doubleClicked(index_);
}

// ------------------------------------------------------------ BackGrnd --

BackGrnd::BackGrnd(AppState& state, WindowHost& host, QWidget* parent) : QWidget(parent), state_(state), host_(host) {
    setObjectName(QStringLiteral("BackGrnd"));
    setWindowTitle(QStringLiteral("Data"));
    // The main window's frame gives the window its outer size, 11460 by
    // 7950 twips; this is about what the frame leaves (resizeEvent places
    // the grid and the labels in what it really leaves).
    resize(kDataWindowWidthTwips / kTwipsPerPixel - 8, kDataWindowHeightTwips / kTwipsPerPixel - 30);

    grid_ = new FlexGridWidget(state_.DataGrid, this);
    grid_->setObjectName(QStringLiteral("FG1"));

    auto makeFrame = [this](const QString& caption, int top, bool swatches) {
        auto* frame = new QGroupBox(caption, this);
        frame->setGeometry(width() - kPaletteWidthPx - 4, top, kPaletteWidthPx, 150);
        for (int code = 1; code <= 12; ++code) {
            const int row = (code - 1) / 4, col = (code - 1) % 4;
            const int i = swatches ? code + 8 : (code <= 9 ? code - 1 : code + 11);
            auto* box = new PaletteBox(state_, i, frame);
            box->move(10 + col * 52, 24 + row * 40);
            auto* num = new QLabel(QString::number(code), frame);
            num->move(10 + col * 52 + kBoxPx + 4, 28 + row * 40);
            boxes_[static_cast<size_t>(i)] = box;
            connect(box, &PaletteBox::clicked, this, &BackGrnd::BoxClick);
            connect(box, &PaletteBox::doubleClicked, this, &BackGrnd::BoxDoubleClick);
        }
        return frame;
    };
    frameSymbol_ = makeFrame(QStringLiteral("Symbol (column 1)"), 4, false);
    frameSymbol_->setObjectName(QStringLiteral("FrameSymbol"));
    frameColour_ = makeFrame(QStringLiteral("Color (Column 2)"), 162, true);
    frameColour_->setObjectName(QStringLiteral("FrameColor"));

    hide_ = new QPushButton(QStringLiteral("Hide"), this);
    hide_->setObjectName(QStringLiteral("Stop"));
    hide_->setGeometry(width() - kPaletteWidthPx - 4, 322, 100, 28);
    // Smaller than this, the palette and the Hide button would no longer
    // show whole beside a grid of a few columns.
    setMinimumSize(kPaletteWidthPx + 260, 322 + 28 + 44 + 6);
    connect(hide_, &QPushButton::clicked, this, [this] { host_.HideChild(this); });

    label1_ = new QLabel(QStringLiteral("Double click to change concentration values "), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label2_ = new QLabel(QStringLiteral("Rigth click for options "), this);
    label2_->setObjectName(QStringLiteral("Label2"));
    placeByHeight();

    connect(grid_, &FlexGridWidget::keyTyped, this, &BackGrnd::GridKeyPress);
    connect(grid_, &FlexGridWidget::cellDoubleClicked, this, &BackGrnd::GridDoubleClick);
    connect(grid_, &FlexGridWidget::rightButtonReleased, this, &BackGrnd::GridRightClick);

    createSteps();
}

// The grid fills the window left of the palette and above the two labels
// at the bottom; the palette and the Hide button keep to the right edge.
void BackGrnd::placeByHeight() {
    const int paletteLeft = width() - kPaletteWidthPx - 4;
    grid_->setGeometry(4, 4, paletteLeft - 10, height() - 44);
    frameSymbol_->move(paletteLeft, frameSymbol_->y());
    frameColour_->move(paletteLeft, frameColour_->y());
    hide_->move(paletteLeft, hide_->y());
    label1_->setGeometry(4, height() - 36, width() - 8, 16);
    label2_->setGeometry(4, height() - 18, width() - 8, 16);
}

void BackGrnd::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    placeByHeight();
}

PaletteBox* BackGrnd::GlyphBox(int code) const {
    if (code < 1 || code > 12) return nullptr;
    return Box(code <= 9 ? code - 1 : code + 11);
}

PaletteBox* BackGrnd::SwatchBox(int code) const {
    if (code < 1 || code > 12) return nullptr;
    return Box(code + 8);
}

// The window's creation: a fresh grid of 30 by 10 with its labels, the
// palette as it starts, the glyphs.
void BackGrnd::createSteps() {
    // A window created for a data set that is already installed (a load
    // after the window was closed) shows it with the creation's look (the
    // light-yellow first cell included); otherwise the grid starts empty.
    // The grid holds the samples' symbol, colour and plot codes, so it must
    // never be wiped under a loaded data set.
    if (state_.DataLoaded == kFalse) InitDataGrid(state_);
    else StyleDataGrid(state_.DataGrid);
    state_.ResetPalette();
    grid_->ApplyColumnWidths();
    update();
}

// ------------------------------------------------------------- editing --

void BackGrnd::GridKeyPress(QChar ch) { DataGridKeyPress(state_, ch); }

void BackGrnd::BoxClick(int i) { DataGridBoxClick(state_, i); }

void BackGrnd::BoxDoubleClick(int i) {
    const int16_t code = RecolourableSwatchCode(i);
    if (code == 0) return;
    const std::optional<QColor> c = host_.Prompt().ChooseColour(QColor(state_.Palette[static_cast<size_t>(code)]));
    // A cancelled dialog keeps the swatch's colour.
    if (!c) return;
    state_.Palette[static_cast<size_t>(code)] = c->rgb();
    if (PaletteBox* box = SwatchBox(code)) box->update();
}

void BackGrnd::GridDoubleClick() {
    const FlexGridModel& g = state_.DataGrid;
    auto* w = qobject_cast<ChangeValueWindow*>(host_.Window(kChangeValueForm));
    if (!w || !w->Prepare(g.Row(), g.Col())) return;
    host_.ShowChild(w);
    w->NewValueBox()->setFocus();
}

void BackGrnd::GridRightClick(QPoint globalPos) {
    state_.PopupTable = QStringLiteral("DATI");
    if (QMenu* popup = host_.Menu(QStringLiteral("mnupopup2"))) popup->popup(globalPos);
}

// ------------------------------------------------------------- closing --

bool BackGrnd::SaveQuestion() {
    if (state_.DataLoaded != kTrue) return true;
    const MsgAnswer a = host_.Prompt().Message(
        QStringLiteral("If you close this window you will loose all data! Do you want to save data in a .KVD file?"),
        MsgButtons::YesNoCancel, QStringLiteral("Attenzione!"), MsgIcon::Question);
    if (a == MsgAnswer::Cancel || a == MsgAnswer::Ok) return false;
    // The data are discarded only once they are saved: a save that was
    // cancelled or failed keeps them, as Cancel does.
    return a != MsgAnswer::Yes || (saveDataSet && saveDataSet());
}

bool BackGrnd::confirmClose() {
    if (!SaveQuestion()) return false;
    state_.DataLoaded = kFalse;
    state_.CipwDone = kFalse;
    state_.ReeTableReady = kFalse;
    // Every graph window in use closes (and frees its slot).
    FreeAllGraphSlots(state_.graphs);
    emit state_.events.dataSetClosed();
    return true;
}

void BackGrnd::closeEvent(QCloseEvent* e) {
    if (closed_) {
        e->accept();
        return;
    }
    if (!confirmClose()) {
        e->ignore();
        return;
    }
    closed_ = true;
    // The grid's content and selection go with the window.
    state_.DataGrid.Clear();
    state_.DataGrid.SetCurrentCell(1, 1);
    e->accept();
    emit closedForGood();
}

}  // namespace kalvora
