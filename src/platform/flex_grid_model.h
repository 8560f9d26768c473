#pragma once
// The flexible grid's content: a table of cell texts with one fixed header
// row and one fixed header column, a current cell and a selection, and the
// grid's "repeat fill" behaviour (setting the current cell's text writes it
// into every selected cell).  It is a Qt item model, so a QTableView shows
// it without copying; the widget half lives in flex_grid_widget.
//
// A column may take its texts from a provider function instead of storing
// them: the data table shows 5000 by 100 values that way without holding
// half a million strings.

#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include <functional>
#include <unordered_map>
#include <vector>

namespace kalvora {

class FlexGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using ColumnProvider = std::function<QString(int row)>;

    explicit FlexGridModel(QObject* parent = nullptr);

    // ---- size ----
    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    // Resizing keeps the texts of the cells that stay inside the grid.
    void SetRows(int rows);
    void SetCols(int cols);
    void Clear();  // every stored text empty, providers removed

    int FixedRows() const { return 1; }
    int FixedCols() const { return 1; }

    // ---- cell texts ----
    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);
    // Texts of rows 1.. of a column come from the provider (row 0 stays a
    // stored header).  A stored text written later to such a cell is kept
    // beside it and wins.
    void SetColumnProvider(int col, ColumnProvider provider);
    void ClearColumnProviders();

    // ---- current cell and selection (Row/Col, RowSel/ColSel) ----
    int Row() const { return row_; }
    int Col() const { return col_; }
    int RowSel() const { return rowSel_; }
    int ColSel() const { return colSel_; }
    // Makes (row, col) the current cell; the selection shrinks to it.
    void SetCurrentCell(int row, int col);
    // Extends the selection from the current cell to (rowSel, colSel).
    void SetSelectionEnd(int rowSel, int colSel);
    int SelTop() const { return std::min(row_, rowSel_); }
    int SelBottom() const { return std::max(row_, rowSel_); }
    int SelLeft() const { return std::min(col_, colSel_); }
    int SelRight() const { return std::max(col_, colSel_); }

    // Repeat fill: the text goes into every cell of the selection.
    void SetText(const QString& text);
    // The selection as text: tabs between cells, CR LF between rows.
    QString SelectionText() const;

    // ---- look ----
    int ColWidth(int col) const;            // twips
    void SetColWidth(int col, int twips);
    Qt::Alignment ColAlignment(int col) const;
    void SetColAlignment(int col, Qt::Alignment a);
    void SetCellBackColor(int row, int col, QColor c);
    QColor CellBackColor(int row, int col) const;
    // The first row shown below the header (scrolling).
    int TopRow() const { return topRow_; }
    void SetTopRow(int row);

    // ---- QAbstractTableModel: the view shows rows and columns 1.. and uses
    // row 0 and column 0 as its headers ----
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

signals:
    void currentCellChanged();
    void topRowChanged(int row);

private:
    QString* storedCell(int row, int col);
    const QString* storedCell(int row, int col) const;
    void reshape(int rows, int cols);

    int rows_ = 0;
    int cols_ = 0;
    std::vector<QString> cells_;           // row-major, rows_ * cols_
    std::vector<ColumnProvider> providers_;
    std::vector<int> colWidths_;
    std::vector<Qt::Alignment> colAlign_;
    std::unordered_map<long long, QColor> backColors_;
    int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1;
    int topRow_ = 1;
};

}  // namespace kalvora
