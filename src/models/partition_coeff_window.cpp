/*
 * Builds the periodic table and the coefficient grid it opens. A press on an element cell sends
 * its index to CellClick, which has PartitionCoeff load the element's file into state.models and
 * then has the coefficient window copy that store into its grid. The two windows share no
 * pointers: the periodic table finds the other through the host by form name. Loading must come
 * before Fill, since Fill shows whatever the store holds. Both windows are hidden rather than
 * destroyed by their button or the space bar, so they keep their contents.
 */
#include "models/partition_coeff_window.h"

#include "models/partition_coeff.h"
#include "platform/flex_grid_model.h"
#include "platform/flex_grid_widget.h"
#include "platform/prompter.h"
#include "platform/units.h"
#include "platform/window_host.h"
#include "state/app_state.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QStyleOptionHeader>
#include <QStylePainter>

#include <algorithm>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace kalvora {

namespace {

constexpr int kCellTwips = 372;

// Integer division drops the fraction of a pixel. Sizes that must line up, such as the cells and
// their spacing, go through the same call.
int Px(int twips) { return twips / kTwipsPerPixel; }

// The table view leaves its corner (the header of the grid's column 0)
// blank: this paints the corner button as a header section with the
// button's text.
class CornerHeader : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true keeps the button's own paint from running over the header drawn here; other
    // events pass through. The cast is unchecked, so this filter may be installed on a
    // QAbstractButton only.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        auto* button = static_cast<QAbstractButton*>(watched);
        QStylePainter painter(button);
        QStyleOptionHeader opt;
        opt.initFrom(button);
        opt.rect = button->rect();
        opt.text = button->text();
        opt.position = QStyleOptionHeader::OnlyOneSection;
        opt.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        painter.drawControl(QStyle::CE_Header, opt);
        return true;
    }
};

// The cells of the table: symbol, row (1..7 periods, 8 lanthanides, 9
// actinides) and column (group 1..18).
struct CellPlace {
    const char* symbol;
    int row;
    int col;
};

// The order here fixes the index of each cell, which is also its place in cells_ and the number in
// its object name. An entry put in the middle renumbers those after it. There are 93 cells; H
// appears twice, at index 0 in group 1 and at index 1 in group 17.
std::vector<CellPlace> PeriodicCells() {
    std::vector<CellPlace> cells = {{"H", 1, 1}, {"H", 1, 17}, {"He", 1, 18}};
    const char* p2[] = {"Li", "Be", "B", "C", "N", "O", "F", "Ne"};
    const char* p3[] = {"Na", "Mg", "Al", "Si", "P", "S", "Cl", "Ar"};
    // Periods 2 and 3 have no cells in groups 3 to 12, so the third element jumps to column 13.
    const int groups23[] = {1, 2, 13, 14, 15, 16, 17, 18};
    for (int i = 0; i < 8; ++i) cells.push_back({p2[i], 2, groups23[i]});
    for (int i = 0; i < 8; ++i) cells.push_back({p3[i], 3, groups23[i]});
    const char* p4[] = {"K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co",
                        "Ni", "Cu", "Zn", "Ga", "Ge", "As", "Se", "Br", "Kr"};
    const char* p5[] = {"Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru", "Rh",
                        "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe"};
    for (int i = 0; i < 18; ++i) cells.push_back({p4[i], 4, i + 1});
    for (int i = 0; i < 18; ++i) cells.push_back({p5[i], 5, i + 1});
    const char* p6[] = {"Cs", "Ba", "Hf", "Ta", "W",  "Re", "Os", "Ir", "Pt",
                        "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn"};
    // Group 3 is left out because the lanthanides have their own row, 8; Hf therefore follows Ba
    // in column 4.
    const int groups6[] = {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    for (int i = 0; i < 17; ++i) cells.push_back({p6[i], 6, groups6[i]});
    cells.push_back({"Fr", 7, 1});
    cells.push_back({"Ra", 7, 2});
    const char* lan[] = {"La", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu"};
    // The offset of 3 puts La in column 3 and Lu in column 17; the actinides below start in the
    // same column.
    for (int i = 0; i < 15; ++i) cells.push_back({lan[i], 8, i + 3});
    const char* act[] = {"Ac", "Th", "Pa", "U"};
    for (int i = 0; i < 4; ++i) cells.push_back({act[i], 9, i + 3});
    return cells;
}

}  // namespace

QString CoefficientWindowTitle(const QString& element) { return QStringLiteral("Partition coefficent for ") + element; }

// ---------------------------------------------------------------- Form25

CoefficientWindow::CoefficientWindow(AppState& state, WindowHost& host, QWidget* parent)
    : QWidget(parent), state_(state), host_(host) {
    setObjectName(kCoefficientForm);
    setFont(QFont(QStringLiteral("Arial"), 9));
    setFixedSize(Px(10560), Px(4575));
    grid_ = new FlexGridModel(this);
    grid_->SetCols(6);
    grid_->SetRows(1);
    // The Load: column widths and headers.
    grid_->SetColWidth(0, 3000);
    grid_->SetColWidth(1, 2000);
    grid_->SetColWidth(2, 2000);
    const char* headers[] = {"References", "Rock", "Mineral", "Value", "Min", "Max"};
    for (int c = 0; c < 6; ++c) grid_->SetTextMatrix(0, c, QString::fromLatin1(headers[c]));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    view_ = new FlexGridWidget(*grid_, this);
    view_->setObjectName(QStringLiteral("Grid1"));
    view_->ApplyColumnWidths();
    // Kept before any Fill widens a column. Fill measures against these widths, so a column made
    // wide for one element can shrink again for the next.
    for (int c = 0; c < grid_->Cols(); ++c) startWidths_.push_back(grid_->ColWidth(c));
    // The header of column 0, "References", stands in the view's corner.
    if (auto* corner = view_->findChild<QAbstractButton*>()) {
        corner->setText(grid_->TextMatrix(0, 0));
        // The window owns the filter, which is deleted with it.
        corner->installEventFilter(new CornerHeader(this));
    }
    lay->addWidget(view_, 1);
    hide_ = new QPushButton(QStringLiteral("Hide (SpaceBar)"), this);
    hide_->setObjectName(QStringLiteral("Command1"));
    hide_->setAutoDefault(false);
    lay->addWidget(hide_, 0, Qt::AlignHCenter);
    connect(hide_, &QPushButton::clicked, this, &CoefficientWindow::HideClick);
    // With the focus in the grid the space reaches the grid and not the button, so it is forwarded
    // from here.
    connect(view_, &FlexGridWidget::keyTyped, this, [this](QChar ch) {
        if (ch == QLatin1Char(' ')) HideClick();
    });
}

CoefficientWindow::~CoefficientWindow() = default;

void CoefficientWindow::Fill() {
    const ModelsState& m = state_.models;
    const int n = m.CoeffRecordCount;
    // One row more than the records, for the header in row 0. Row r then shows slot r of the
    // store, with no shift between them.
    grid_->SetRows(n + 1);
    for (int r = 1; r <= n; ++r) {
        const size_t i = static_cast<size_t>(r);
        grid_->SetTextMatrix(r, 0, m.CoeffReference[i]);
        grid_->SetTextMatrix(r, 1, m.CoeffRock[i]);
        grid_->SetTextMatrix(r, 2, m.CoeffMineral[i]);
        grid_->SetTextMatrix(r, 3, CoeffText(m.CoeffValue[i]));
        grid_->SetTextMatrix(r, 4, CoeffText(m.CoeffMin[i]));
        grid_->SetTextMatrix(r, 5, CoeffText(m.CoeffMax[i]));
    }
    // Each column as wide as its longest text (never below its width at
    // the start), so that no source is cut.
    const QFontMetrics fm = view_->fontMetrics();
    // Row 0 is measured too, so a header is not cut either. The 12 pixels are room around the
    // text: a widest text of 188 pixels asks for 200 * kTwipsPerPixel twips, and the start width
    // wins if it is larger.
    for (int c = 0; c < grid_->Cols() && c < static_cast<int>(startWidths_.size()); ++c) {
        int widest = 0;
        for (int r = 0; r <= n; ++r) widest = std::max(widest, fm.horizontalAdvance(grid_->TextMatrix(r, c)));
        grid_->SetColWidth(c, std::max(startWidths_[static_cast<size_t>(c)], (widest + 12) * kTwipsPerPixel));
    }
    view_->ApplyColumnWidths();
}

// The store and the column widths stay as they are; the next Fill sets the rows again.
void CoefficientWindow::ClearRows() { grid_->SetRows(1); }

void CoefficientWindow::HideClick() { host_.HideChild(this); }

// ---------------------------------------------------------------- Form24

ElementCell::ElementCell(const QString& symbol, int index, QWidget* parent) : QLabel(symbol, parent), index_(index) {
    setObjectName(QStringLiteral("Label1_%1").arg(index));
    QFont f(QStringLiteral("Arial"), 10);
    f.setPointSizeF(10.5);
    f.setBold(true);
    setFont(f);
    setAlignment(Qt::AlignCenter);
    // A label does not paint its palette's Window colour by itself; without this the pale
    // background would not appear.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 192));
    pal.setColor(QPalette::WindowText, QColor(192, 0, 0));
    setPalette(pal);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setFixedSize(Px(kCellTwips), Px(kCellTwips));
}

// Reacts to the press, not the release, and to the left button only. The event still goes on to
// QLabel.
void ElementCell::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit clicked(index_);
    QLabel::mousePressEvent(e);
}

PeriodicTableWindow::PeriodicTableWindow(AppState& state, WindowHost& host, QWidget* parent)
    : QWidget(parent), state_(state), host_(host) {
    setObjectName(kPeriodicTableForm);
    setWindowTitle(QString());
    setFixedSize(Px(8460), Px(4800));
    // The window itself must be able to hold the focus, or keyPressEvent would not get the space
    // bar.
    setFocusPolicy(Qt::StrongFocus);
    const int cell = Px(kCellTwips);
    const int left = 8;
    const int top = 8;
    int index = 0;
    for (const CellPlace& p : PeriodicCells()) {
        // The index passed on equals the position at which the cell is appended to cells_, which
        // CellClick relies on.
        auto* c = new ElementCell(QString::fromLatin1(p.symbol), index++, this);
        // The lanthanide and actinide rows stand a little apart below.
        const int y = top + (p.row - 1) * cell + (p.row >= 8 ? cell / 2 : 0);
        // Columns and rows count from 1, so H in row 1, column 1 stands at (8, 8). Row 8 starts
        // seven and a half cells below the top margin.
        c->move(left + (p.col - 1) * cell, y);
        connect(c, &ElementCell::clicked, this, &PeriodicTableWindow::CellClick);
        cells_.push_back(c);
    }
    hide_ = new QPushButton(QStringLiteral("Hide (SpaceBar)"), this);
    hide_->setObjectName(QStringLiteral("Command1"));
    hide_->setFont(QFont(QStringLiteral("Arial"), 9));
    hide_->setAutoDefault(false);
    // The button never takes the focus from the window, so the space bar keeps arriving at
    // keyPressEvent.
    hide_->setFocusPolicy(Qt::NoFocus);
    // The button needs its final size first, because its place is reckoned back from the lower
    // right corner.
    hide_->adjustSize();
    hide_->move(width() - hide_->width() - 12, height() - hide_->height() - 12);
    connect(hide_, &QPushButton::clicked, this, &PeriodicTableWindow::HideClick);
}

// Matches the caption exactly, including case. For "H" it gives the cell in group 1, which comes
// first.
ElementCell* PeriodicTableWindow::Cell(const QString& symbol) const {
    for (ElementCell* c : cells_)
        if (c->text() == symbol) return c;
    return nullptr;
}

void PeriodicTableWindow::CellClick(int index) {
    if (index < 0 || index >= static_cast<int>(cells_.size())) return;
    const QString element = cells_[static_cast<size_t>(index)]->text();
    // Without a registered coefficient window the click does nothing, and the store is not
    // touched.
    auto* table = qobject_cast<CoefficientWindow*>(host_.Window(kCoefficientForm));
    if (!table) return;
    QString why;
    // On failure the store still holds the earlier element's records, so the grid is emptied
    // instead of filled from it. The coefficient window is not brought up in that case, but one
    // already open stays open with its header row.
    if (PartitionCoeff(state_, element, &why)) {
        table->Fill();
        host_.ShowChild(table, true);
    } else {
        // The window never shows one element's rows under another's title.
        table->ClearRows();
        host_.Prompt().Message(
            QStringLiteral("An Error Occurred: no partition coefficients for %1 (%2)").arg(element, why),
            MsgButtons::Ok, QStringLiteral("Error"));
    }
    // Set on both paths, so after a failure the empty grid bears the name of the element that was
    // asked for.
    table->setWindowTitle(CoefficientWindowTitle(element));
}

void PeriodicTableWindow::HideClick() { host_.HideChild(this); }

void PeriodicTableWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Space) {
        HideClick();
        e->accept();
        return;
    }
    // Other keys go to the base class, which lets them travel on to the parent.
    QWidget::keyPressEvent(e);
}

}  // namespace kalvora
