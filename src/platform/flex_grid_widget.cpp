/*
 * Keeps a table view and its model in step in both directions and turns mouse and key input into
 * signals. Model changes arrive through modelCellChanged and scrollToTopRow, while user changes go
 * back through viewSelectionChanged and viewScrolled. All four share the flag syncing_, so a
 * change passed to one side does not bounce back from the other. Positions shift by one on the
 * way, since the view counts from the first row and column after the headers.
 */
#include "platform/units.h"
#include "platform/flex_grid_widget.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace kalvora {

namespace {
constexpr int kRowHeightPx = 18;
}

FlexGridWidget::FlexGridWidget(FlexGridModel& model, QWidget* parent) : QTableView(parent), model_(model) {
    setModel(&model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    setStyleSheet(QStringLiteral("QTableView { background: white; }"));
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeightPx);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);

    // The selection model exists only once setModel has run, so the connections to it below must
    // stay after that call.
    connect(&model_, &FlexGridModel::currentCellChanged, this, &FlexGridWidget::modelCellChanged);
    connect(&model_, &FlexGridModel::topRowChanged, this, &FlexGridWidget::scrollToTopRow);
    // A reset drops the view's current index and selection, so both are set again from the model,
    // along with the widths.
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] {
        ApplyColumnWidths();
        modelCellChanged();
    });
    connect(&model_, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation o, int, int) {
        if (o == Qt::Horizontal) ApplyColumnWidths();
    });
    // Both signals are needed: the selection can change while the current index is still the old
    // one, and the later signal then runs the handler with both up to date.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { viewSelectionChanged(); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { viewSelectionChanged(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &FlexGridWidget::viewScrolled);
    ApplyColumnWidths();
    modelCellChanged();
}

void FlexGridWidget::ApplyColumnWidths() {
    // The division drops fractions of a pixel. The header column keeps at least 1 pixel, while
    // other columns may shrink to 0.
    verticalHeader()->setFixedWidth(std::max(1, model_.ColWidth(0) / kTwipsPerPixel));
    for (int c = 1; c < model_.Cols(); ++c) {
        const int px = std::max(0, model_.ColWidth(c) / kTwipsPerPixel);
        if (horizontalHeader()->sectionSize(c - 1) != px) setColumnWidth(c - 1, px);
    }
}

// The model's current cell and selection shown in the view.  Column 0 and
// row 0 are headers in the view, so a selection that starts there is shown
// from the first cell column or row on.
void FlexGridWidget::modelCellChanged() {
    if (syncing_) return;
    syncing_ = true;
    const int rows = model_.rowCount(), cols = model_.columnCount();
    // An empty grid has no index to select, and std::clamp needs an upper bound not below the
    // lower one.
    if (rows > 0 && cols > 0) {
        const int r = std::clamp(model_.Row() - 1, 0, rows - 1);
        const int c = std::clamp(model_.Col() - 1, 0, cols - 1);
        // With SelTop 0 and SelBottom 3 in a grid of ten shown rows, top goes from -1 to 0 and
        // bottom becomes 2.
        const int top = std::clamp(model_.SelTop() - 1, 0, rows - 1);
        const int bottom = std::clamp(model_.SelBottom() - 1, 0, rows - 1);
        const int left = std::clamp(model_.SelLeft() - 1, 0, cols - 1);
        const int right = std::clamp(model_.SelRight() - 1, 0, cols - 1);
        QItemSelection sel(model_.index(top, left), model_.index(bottom, right));
        // NoUpdate moves the current index alone; the selection is then replaced as a whole by the
        // next call.
        selectionModel()->setCurrentIndex(model_.index(r, c), QItemSelectionModel::NoUpdate);
        selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
    }
    syncing_ = false;
}

// The user moved the current cell or dragged a selection: the model
// follows.  As in the grid the model stands for, Row/Col stay at the cell
// where the selection started and RowSel/ColSel follow the moving end (the
// view's current index).
void FlexGridWidget::viewSelectionChanged() {
    if (syncing_) return;
    const QModelIndex cur = selectionModel()->currentIndex();
    if (!cur.isValid()) return;
    syncing_ = true;
    const QItemSelection sel = selectionModel()->selection();
    int anchorRow = cur.row(), anchorCol = cur.column();
    if (!sel.isEmpty()) {
        const QItemSelectionRange& range = sel.last();
        if (range.contains(cur)) {
            // The start is the corner opposite the current index. With rows 2..5 selected and the
            // current row 5, it is row 2; with the current row 2, it is row 5. If the range does
            // not hold the current index, that cell alone is selected.
            anchorRow = (cur.row() == range.top()) ? range.bottom() : range.top();
            anchorCol = (cur.column() == range.left()) ? range.right() : range.left();
        }
    }
    // SetCurrentCell shrinks the selection to one cell, so the moving end must be set after it.
    model_.SetCurrentCell(anchorRow + 1, anchorCol + 1);
    model_.SetSelectionEnd(cur.row() + 1, cur.column() + 1);
    syncing_ = false;
}

void FlexGridWidget::scrollToTopRow(int row) {
    if (syncing_) return;
    syncing_ = true;
    // Row 1 corresponds to scroll value 0. The bar may stop short at its maximum, but the model
    // keeps the row asked for because viewScrolled ignores this change.
    if (row >= 1 && row - 1 < model_.rowCount()) verticalScrollBar()->setValue(row - 1);
    syncing_ = false;
}

void FlexGridWidget::viewScrolled(int value) {
    if (syncing_) return;
    syncing_ = true;
    model_.SetTopRow(value + 1);
    syncing_ = false;
}

void FlexGridWidget::keyPressEvent(QKeyEvent* e) {
    const QString text = e->text();
    // Tab moves the focus and Delete types no character.
    const bool navigation = e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab || e->key() == Qt::Key_Delete;
    // Keys without text, such as the arrows, and Ctrl or Alt combinations go to the base class. A
    // typed key stops here, so it does not start the view's keyboard search.
    if (!text.isEmpty() && !navigation && (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
        emit keyTyped(text.front());
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

void FlexGridWidget::mousePressEvent(QMouseEvent* e) {
    // Recorded for the release, which reports a click only if the press hit a cell, even when the
    // mouse has moved to another one since.
    pressedOnCell_ = indexAt(e->position().toPoint()).isValid();
    // The right button keeps the selection, so that its popup menu acts on
    // what the user selected.
    if (e->button() == Qt::RightButton) {
        e->accept();
        return;
    }
    QTableView::mousePressEvent(e);
}

void FlexGridWidget::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) {
        e->accept();
        emit rightButtonReleased(e->globalPosition().toPoint());
        return;
    }
    QTableView::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && pressedOnCell_) {
        emit cellClicked();
    }
}

void FlexGridWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    QTableView::mouseDoubleClickEvent(e);
    // The release that ends a double-click also passes through mouseReleaseEvent, so cellClicked
    // is emitted again after this signal.
    if (e->button() == Qt::LeftButton && indexAt(e->position().toPoint()).isValid()) emit cellDoubleClicked();
}

}  // namespace kalvora
