/*
 * Keeps the texts, colours, column widths and current cell of a grid whose row 0 and column 0 are
 * headers, and shows the remaining cells to Qt views as a table model. Grid coordinates therefore
 * run one ahead of model coordinates, and every crossing between the two adds or subtracts 1. A
 * cell's text is either stored, in one vector per column, or asked from the column's provider when
 * nothing is stored. Changes go out through a few announcing helpers, which emit at once or,
 * between BeginFill and EndFill, gather what changed so that the outermost EndFill sends it in one
 * go.
 */
#include "platform/flex_grid_model.h"

#include <algorithm>
#include <utility>

namespace kalvora {

namespace {
// A twip is 1/1440 inch, so 960 is two thirds of an inch, or 64 pixels at 96 dpi.
constexpr int kDefaultColWidthTwips = 960;
}

FlexGridModel::FlexGridModel(QObject* parent) : QAbstractTableModel(parent) {}

// ---- change announcements: at once, or gathered until the fill ends ----

void FlexGridModel::beginReset() {
    // Inside a fill the model reset is opened once and stays open until EndFill closes it, however
    // many resets are asked for. Qt needs the begin and end calls to pair up, so endReset does
    // nothing while a fill runs.
    if (fillDepth_ == 0) {
        beginResetModel();
    } else if (!resetPending_) {
        beginResetModel();
        resetPending_ = true;
    }
}

void FlexGridModel::endReset() {
    if (fillDepth_ == 0) endResetModel();
}

// Sections are model numbers, one less than the grid's. While a reset is pending nothing is
// gathered, because the reset makes views read everything again.
void FlexGridModel::headerChanged(Qt::Orientation o, int first, int last) {
    if (fillDepth_ == 0) {
        emit headerDataChanged(o, first, last);
    } else if (!resetPending_) {
        (o == Qt::Horizontal ? hHeader_ : vHeader_).Add(first, last);
    }
}

void FlexGridModel::cellsChanged(int firstRow, int firstCol, int lastRow, int lastCol) {
    if (fillDepth_ == 0) {
        emit dataChanged(index(firstRow, firstCol), index(lastRow, lastCol));
    } else if (!resetPending_) {
        // Rows and columns are gathered as two separate ranges, so a fill ends with one rectangle:
        // changes at model cells (0, 0) and (4, 2) are announced as rows 0 to 4 by columns 0 to 2.
        rowsChanged_.Add(firstRow, lastRow);
        colsChanged_.Add(firstCol, lastCol);
    }
}

void FlexGridModel::emitCurrentCellChanged() {
    if (fillDepth_ == 0) emit currentCellChanged();
    else currentPending_ = true;
}

void FlexGridModel::emitTopRowChanged() {
    if (fillDepth_ == 0) emit topRowChanged(topRow_);
    else topRowPending_ = true;
}

void FlexGridModel::BeginFill() { ++fillDepth_; }

void FlexGridModel::EndFill() {
    // Fills nest and only the outermost end announces; an EndFill without a BeginFill is ignored.
    if (fillDepth_ == 0 || --fillDepth_ > 0) return;
    // The gathered state is taken out and cleared before anything is emitted, so a slot that
    // starts a fill of its own begins with an empty record.
    const Range h = std::exchange(hHeader_, {}), v = std::exchange(vHeader_, {});
    const Range rows = std::exchange(rowsChanged_, {}), cols = std::exchange(colsChanged_, {});
    const bool current = std::exchange(currentPending_, false), top = std::exchange(topRowPending_, false);
    if (std::exchange(resetPending_, false)) {
        endResetModel();  // a reset tells the views everything
    } else {
        // Clamped: the grid may have shrunk after a change was noted.
        const int lastCol = cols_ - 2, lastRow = rows_ - 2;
        if (!h.Empty() && h.first <= lastCol)
            emit headerDataChanged(Qt::Horizontal, h.first, std::min(h.last, lastCol));
        if (!v.Empty() && v.first <= lastRow) emit headerDataChanged(Qt::Vertical, v.first, std::min(v.last, lastRow));
        if (!rows.Empty() && rows.first <= lastRow && cols.first <= lastCol)
            emit dataChanged(index(rows.first, cols.first),
                             index(std::min(rows.last, lastRow), std::min(cols.last, lastCol)));
    }
    // These two are sent after a reset as well, since a model reset says nothing about the current
    // cell or the top row.
    if (current) emit currentCellChanged();
    if (top) emit topRowChanged(topRow_);
}

// ---- size ----

void FlexGridModel::reshape(int rows, int cols) {
    // The grid keeps at least its header row and header column.
    rows = std::max(rows, 1);
    cols = std::max(cols, 1);
    if (rows == rows_ && cols == cols_) return;
    beginReset();
    header_.resize(cols);
    body_.resize(cols);
    // Columns are only cut here, never lengthened: rows added to the grid take no storage until
    // cellSlot writes to them.
    for (auto& body : body_)
        if (body.size() > static_cast<size_t>(rows - 1)) body.resize(static_cast<size_t>(rows - 1));
    providers_.resize(cols);
    colWidths_.resize(cols, kDefaultColWidthTwips);
    colAlign_.resize(cols, Qt::AlignLeft | Qt::AlignVCenter);
    for (auto it = backColors_.begin(); it != backColors_.end();) {
        // Splits the key that SetCellBackColor builds as row * 100000 + column: 300007 is row 3,
        // column 7. The split holds only for columns below 100000.
        const int r = static_cast<int>(it->first / 100000), c = static_cast<int>(it->first % 100000);
        it = (r >= rows || c >= cols) ? backColors_.erase(it) : std::next(it);
    }
    rows_ = rows;
    cols_ = cols;
    // The current cell and the selection may lie in a header, so they clamp to 0, while the top
    // row is a body row and starts at 1.
    row_ = std::clamp(row_, 0, rows_ - 1);
    col_ = std::clamp(col_, 0, cols_ - 1);
    rowSel_ = std::clamp(rowSel_, 0, rows_ - 1);
    colSel_ = std::clamp(colSel_, 0, cols_ - 1);
    topRow_ = std::clamp(topRow_, 1, std::max(1, rows_ - 1));
    endReset();
}

void FlexGridModel::SetRows(int rows) { reshape(rows, cols_ == 0 ? 1 : cols_); }
void FlexGridModel::SetCols(int cols) { reshape(rows_ == 0 ? 1 : rows_, cols); }

// Drops texts, providers and cell colours; the size, column widths, alignments and current cell
// stay.
void FlexGridModel::Clear() {
    beginReset();
    for (auto& s : header_) s.clear();
    for (auto& body : body_) std::vector<QString>().swap(body);  // gives the memory back
    for (auto& p : providers_) p = nullptr;
    backColors_.clear();
    endReset();
}

// ---- cell texts ----

const QString* FlexGridModel::storedCell(int row, int col) const {
    if (row < 0 || col < 0 || row >= rows_ || col >= cols_) return nullptr;
    if (row == 0) return &header_[static_cast<size_t>(col)];
    const std::vector<QString>& body = body_[static_cast<size_t>(col)];
    return static_cast<size_t>(row - 1) < body.size() ? &body[static_cast<size_t>(row - 1)] : nullptr;
}

QString FlexGridModel::TextMatrix(int row, int col) const {
    if (row < 0 || col < 0 || row >= rows_ || col >= cols_) return {};
    const QString* s = storedCell(row, col);
    // A stored text wins over the provider, even an empty one, as long as it is not null. The
    // provider gets the grid row, counted from 1, and is never asked for row 0.
    if (row > 0 && (!s || s->isNull()) && providers_[col]) return providers_[col](row);
    return s ? *s : QString();
}

// Answers the place to write a cell's text, lengthening the column to reach it. Rows skipped on
// the way hold null texts, so they still show the provider's. The pointer is good only until the
// column's vector is resized again.
QString* FlexGridModel::cellSlot(int row, int col) {
    if (row < 0 || col < 0 || row >= rows_ || col >= cols_) return nullptr;
    if (row == 0) return &header_[static_cast<size_t>(col)];
    std::vector<QString>& body = body_[static_cast<size_t>(col)];
    if (body.size() < static_cast<size_t>(row)) {
        // Grows by at least half, so that filling a column row by row
        // stays linear.
        if (body.capacity() < static_cast<size_t>(row))
            body.reserve(std::min<size_t>(static_cast<size_t>(rows_ - 1),
                                          std::max<size_t>(static_cast<size_t>(row), body.capacity() * 3 / 2)));
        body.resize(static_cast<size_t>(row));
    }
    return &body[static_cast<size_t>(row - 1)];
}

void FlexGridModel::noteCellWritten(int row, int col) {
    // Header cells are announced as header sections, the others as model cells: grid cell (3, 2)
    // becomes (2, 1). The corner (0, 0) belongs to no section and announces nothing.
    if (row == 0 || col == 0) {
        if (row == 0 && col > 0) headerChanged(Qt::Horizontal, col - 1, col - 1);
        if (col == 0 && row > 0) headerChanged(Qt::Vertical, row - 1, row - 1);
        return;
    }
    cellsChanged(row - 1, col - 1, row - 1, col - 1);
}

void FlexGridModel::SetTextMatrix(int row, int col, const QString& text) {
    QString* s = cellSlot(row, col);
    if (!s) return;
    // An empty but non-null text marks the cell as stored, so it overrides
    // a provider.
    if (text.isNull()) {
        QString empty(QLatin1Char(' '));
        empty.truncate(0);  // non-null: the cell counts as stored
        *s = empty;
    } else if (!s->isSharedWith(text)) {
        *s = text;
    }
    noteCellWritten(row, col);
}

void FlexGridModel::SetLatin1Text(int row, int col, const char* text, int length) {
    QString* s = cellSlot(row, col);
    if (!s) return;
    length = std::max(length, 0);
    // An empty text goes through SetTextMatrix, which stores the non-null empty string that hides
    // a provider and makes the announcement itself.
    if (length == 0) {
        SetTextMatrix(row, col, QString());
        return;
    }
    AssignLatin1(*s, text, length);
    noteCellWritten(row, col);
}

// Reads exactly length bytes, with no need for a closing zero; length must not be negative, which
// SetLatin1Text ensures for its own calls.
void AssignLatin1(QString& s, const char* text, int length) {
    // A text of the same length that no other string shares is overwritten
    // where it lies: a table computed again allocates nothing.
    if (s.size() != length || !s.isDetached()) s = QString(length, Qt::Uninitialized);
    QChar* d = s.data();
    for (int i = 0; i < length; ++i) d[i] = QLatin1Char(text[i]);
}

// Announces a block of body cells in grid coordinates without writing to them. The block is cut to
// the grid first: in a grid of 5 rows and 3 columns, rows 0 to 5 by columns 0 to 3 become model
// cells (0, 0) to (3, 1).
void FlexGridModel::NoteCellsWritten(int firstRow, int firstCol, int lastRow, int lastCol) {
    firstRow = std::max(firstRow, 1), firstCol = std::max(firstCol, 1);
    lastRow = std::min(lastRow, rows_ - 1), lastCol = std::min(lastCol, cols_ - 1);
    if (firstRow > lastRow || firstCol > lastCol) return;
    cellsChanged(firstRow - 1, firstCol - 1, lastRow - 1, lastCol - 1);
}

void FlexGridModel::DropStoredTexts(int col, int firstRow, int lastRow) {
    if (col < 0 || col >= cols_) return;
    std::vector<QString>& body = body_[static_cast<size_t>(col)];
    firstRow = std::max(firstRow, 1);
    const size_t held = body.size();
    if (firstRow > lastRow || static_cast<size_t>(firstRow - 1) >= held) return;
    // With 10 texts held, dropping rows 6 to 12 shortens the column to 5. A range that ends
    // earlier must keep the rows behind it, so its cells are set to null instead, which lets the
    // provider show again.
    if (static_cast<size_t>(lastRow) >= held) {
        body.resize(static_cast<size_t>(firstRow - 1));  // the column's tail: no longer held
        if (body.empty()) std::vector<QString>().swap(body);
        return;
    }
    for (int r = firstRow; r <= lastRow; ++r) body[static_cast<size_t>(r - 1)] = QString();
}

void FlexGridModel::SetColumnProvider(int col, ColumnProvider provider) {
    if (col < 0 || col >= cols_) return;
    providers_[col] = std::move(provider);
    // The whole column is announced, since any cell without a stored text may now read
    // differently.
    if (rows_ > 1 && col > 0) cellsChanged(0, col - 1, rows_ - 2, col - 1);
}

void FlexGridModel::ClearColumnProviders() {
    for (auto& p : providers_) p = nullptr;
}

void FlexGridModel::SetCurrentCell(int row, int col) {
    // Moving the current cell collapses the selection onto it, so a selection is made by calling
    // this first and SetSelectionEnd after it. The inner max keeps clamp's bounds in order while
    // the grid has no rows.
    row_ = rowSel_ = std::clamp(row, 0, std::max(0, rows_ - 1));
    col_ = colSel_ = std::clamp(col, 0, std::max(0, cols_ - 1));
    emitCurrentCellChanged();
}

void FlexGridModel::SetSelectionEnd(int rowSel, int colSel) {
    rowSel_ = std::clamp(rowSel, 0, std::max(0, rows_ - 1));
    colSel_ = std::clamp(colSel, 0, std::max(0, cols_ - 1));
    emitCurrentCellChanged();
}

// Writes the text into every selected cell, each with its own announcement unless a fill is
// running.
void FlexGridModel::SetText(const QString& text) {
    for (int r = SelTop(); r <= SelBottom(); ++r)
        for (int c = SelLeft(); c <= SelRight(); ++c) SetTextMatrix(r, c, text);
}

// Tabs separate columns and carriage returns separate rows, with none at the end: two by two cells
// give a, tab, b, return, c, tab, d. Texts from providers are included.
QString FlexGridModel::SelectionText() const {
    QString out;
    for (int r = SelTop(); r <= SelBottom(); ++r) {
        if (r > SelTop()) out += u'\r';
        for (int c = SelLeft(); c <= SelRight(); ++c) {
            if (c > SelLeft()) out += u'\t';
            out += TextMatrix(r, c);
        }
    }
    return out;
}

int FlexGridModel::ColWidth(int col) const { return (col >= 0 && col < cols_) ? colWidths_[col] : 0; }

void FlexGridModel::SetColWidth(int col, int twips) {
    if (col < 0 || col >= cols_) return;
    colWidths_[col] = twips;
    // data() has no role for a width, so the change is announced on the column's header section;
    // column 0 has no section.
    if (col > 0) headerChanged(Qt::Horizontal, col - 1, col - 1);
}

Qt::Alignment FlexGridModel::ColAlignment(int col) const {
    return (col >= 0 && col < cols_) ? colAlign_[col] : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void FlexGridModel::SetColAlignment(int col, Qt::Alignment a) {
    if (col >= 0 && col < cols_) colAlign_[col] = a;
}

void FlexGridModel::SetCellBackColor(int row, int col, QColor c) {
    if (row < 0 || col < 0 || row >= rows_ || col >= cols_) return;
    backColors_[static_cast<long long>(row) * 100000 + col] = c;
}

QColor FlexGridModel::CellBackColor(int row, int col) const {
    auto it = backColors_.find(static_cast<long long>(row) * 100000 + col);
    return it == backColors_.end() ? QColor() : it->second;
}

void FlexGridModel::SetTopRow(int row) {
    topRow_ = std::clamp(row, 1, std::max(1, rows_ - 1));
    emitTopRowChanged();
}

// The table is flat: a valid parent is a cell, and cells have no children.
int FlexGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : std::max(0, rows_ - 1); }

int FlexGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(0, cols_ - 1);
}

QVariant FlexGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // Model cell (0, 0) is grid cell (1, 1), the first one past both headers.
    const int r = index.row() + 1, c = index.column() + 1;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return TextMatrix(r, c);
    case Qt::TextAlignmentRole: return QVariant::fromValue(ColAlignment(c));
    case Qt::BackgroundRole: {
        const QColor col = CellBackColor(r, c);
        return col.isValid() ? QVariant(col) : QVariant();
    }
    default: return {};
    }
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Column titles come from grid row 0 and row titles from grid column 0, so a provider on
    // column 0 can supply the row titles.
    return o == Qt::Horizontal ? TextMatrix(0, section + 1) : TextMatrix(section + 1, 0);
}

}  // namespace kalvora
