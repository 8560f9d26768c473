#include "platform/flex_grid_model.h"

#include <algorithm>

namespace kalvora {

namespace {
constexpr int kDefaultColWidthTwips = 960;
}

FlexGridModel::FlexGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void FlexGridModel::reshape(int rows, int cols) {
    rows = std::max(rows, 1);
    cols = std::max(cols, 1);
    if (rows == rows_ && cols == cols_) return;
    beginResetModel();
    std::vector<QString> cells(static_cast<size_t>(rows) * cols);
    const int keepRows = std::min(rows, rows_);
    const int keepCols = std::min(cols, cols_);
    for (int r = 0; r < keepRows; ++r)
        for (int c = 0; c < keepCols; ++c)
            cells[static_cast<size_t>(r) * cols + c] = std::move(cells_[static_cast<size_t>(r) * cols_ + c]);
    cells_ = std::move(cells);
    providers_.resize(cols);
    colWidths_.resize(cols, kDefaultColWidthTwips);
    colAlign_.resize(cols, Qt::AlignLeft | Qt::AlignVCenter);
    for (auto it = backColors_.begin(); it != backColors_.end();) {
        const int r = static_cast<int>(it->first / 100000), c = static_cast<int>(it->first % 100000);
        it = (r >= rows || c >= cols) ? backColors_.erase(it) : std::next(it);
    }
    rows_ = rows;
    cols_ = cols;
    row_ = std::clamp(row_, 0, rows_ - 1);
    col_ = std::clamp(col_, 0, cols_ - 1);
    rowSel_ = std::clamp(rowSel_, 0, rows_ - 1);
    colSel_ = std::clamp(colSel_, 0, cols_ - 1);
    topRow_ = std::clamp(topRow_, 1, std::max(1, rows_ - 1));
    endResetModel();
}

void FlexGridModel::SetRows(int rows) { reshape(rows, cols_ == 0 ? 1 : cols_); }
void FlexGridModel::SetCols(int cols) { reshape(rows_ == 0 ? 1 : rows_, cols); }

void FlexGridModel::Clear() {
    beginResetModel();
    for (auto& s : cells_) s.clear();
    for (auto& p : providers_) p = nullptr;
    backColors_.clear();
    endResetModel();
}

QString* FlexGridModel::storedCell(int row, int col) {
    if (row < 0 || col < 0 || row >= rows_ || col >= cols_) return nullptr;
    return &cells_[static_cast<size_t>(row) * cols_ + col];
}

const QString* FlexGridModel::storedCell(int row, int col) const {
    return const_cast<FlexGridModel*>(this)->storedCell(row, col);
}

QString FlexGridModel::TextMatrix(int row, int col) const {
    const QString* s = storedCell(row, col);
    if (!s) return {};
    if (row > 0 && s->isNull() && providers_[col]) return providers_[col](row);
    return *s;
}

void FlexGridModel::SetTextMatrix(int row, int col, const QString& text) {
    QString* s = storedCell(row, col);
    if (!s) return;
    // An empty but non-null text marks the cell as stored, so it overrides
    // a provider.
    if (text.isNull()) {
        QString empty(QLatin1Char(' '));
        empty.truncate(0);  // non-null: the cell counts as stored
        *s = empty;
    } else {
        *s = text;
    }
    if (row == 0 || col == 0) {
        if (row == 0 && col > 0) emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
        if (col == 0 && row > 0) emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
        return;
    }
    const QModelIndex i = index(row - 1, col - 1);
    emit dataChanged(i, i);
}

void FlexGridModel::SetColumnProvider(int col, ColumnProvider provider) {
    if (col < 0 || col >= cols_) return;
    providers_[col] = std::move(provider);
    if (rows_ > 1 && col > 0) emit dataChanged(index(0, col - 1), index(rows_ - 2, col - 1));
}

void FlexGridModel::ClearColumnProviders() {
    for (auto& p : providers_) p = nullptr;
}

void FlexGridModel::SetCurrentCell(int row, int col) {
    row_ = rowSel_ = std::clamp(row, 0, std::max(0, rows_ - 1));
    col_ = colSel_ = std::clamp(col, 0, std::max(0, cols_ - 1));
    emit currentCellChanged();
}

void FlexGridModel::SetSelectionEnd(int rowSel, int colSel) {
    rowSel_ = std::clamp(rowSel, 0, std::max(0, rows_ - 1));
    colSel_ = std::clamp(colSel, 0, std::max(0, cols_ - 1));
    emit currentCellChanged();
}

void FlexGridModel::SetText(const QString& text) {
    for (int r = SelTop(); r <= SelBottom(); ++r)
        for (int c = SelLeft(); c <= SelRight(); ++c) SetTextMatrix(r, c, text);
}

QString FlexGridModel::SelectionText() const {
    QString out;
    for (int r = SelTop(); r <= SelBottom(); ++r) {
        if (r > SelTop()) out += u"\r\n";
        for (int c = SelLeft(); c <= SelRight(); ++c) {
            if (c > SelLeft()) out += u'\t';
            out += TextMatrix(r, c);
        }
    }
    return out;
}

int FlexGridModel::ColWidth(int col) const {
    return (col >= 0 && col < cols_) ? colWidths_[col] : 0;
}

void FlexGridModel::SetColWidth(int col, int twips) {
    if (col < 0 || col >= cols_) return;
    colWidths_[col] = twips;
    if (col > 0) emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
}

Qt::Alignment FlexGridModel::ColAlignment(int col) const {
    return (col >= 0 && col < cols_) ? colAlign_[col] : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void FlexGridModel::SetColAlignment(int col, Qt::Alignment a) {
    if (col >= 0 && col < cols_) colAlign_[col] = a;
}

void FlexGridModel::SetCellBackColor(int row, int col, QColor c) {
    if (!storedCell(row, col)) return;
    backColors_[static_cast<long long>(row) * 100000 + col] = c;
}

QColor FlexGridModel::CellBackColor(int row, int col) const {
    auto it = backColors_.find(static_cast<long long>(row) * 100000 + col);
    return it == backColors_.end() ? QColor() : it->second;
}

void FlexGridModel::SetTopRow(int row) {
    topRow_ = std::clamp(row, 1, std::max(1, rows_ - 1));
    emit topRowChanged(topRow_);
}

int FlexGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(0, rows_ - 1);
}

int FlexGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(0, cols_ - 1);
}

QVariant FlexGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int r = index.row() + 1, c = index.column() + 1;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return TextMatrix(r, c);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(ColAlignment(c));
    case Qt::BackgroundRole: {
        const QColor col = CellBackColor(r, c);
        return col.isValid() ? QVariant(col) : QVariant();
    }
    default:
        return {};
    }
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole) return {};
    return o == Qt::Horizontal ? TextMatrix(0, section + 1) : TextMatrix(section + 1, 0);
}

}  // namespace kalvora
