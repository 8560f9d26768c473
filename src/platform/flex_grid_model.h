#pragma once
// The flexible grid's content: a table of cell texts with one fixed header
// row and one fixed header column, a current cell and a selection, and the
// grid's "repeat fill" behaviour (setting the current cell's text writes it
// into every selected cell).  It is a Qt item model, so a QTableView shows
// it without copying; the widget half lives in flex_grid_widget.
//
// Only the cells that are written hold a text: each column keeps its texts
// up to the last row written in it, so a grid of 5000 rows whose value
// columns are computed stores nothing for them.  A column may take its
// texts from a provider function instead of storing them: the data table
// shows 5000 by 100 values that way without holding half a million strings.
//
// A fill (BeginFill ... EndFill, or a FlexGridFill on the stack) announces
// its changes once at its end: one model reset when the grid was resized or
// cleared, else one change of each header and one of the cells, so a view
// does not lay itself out again for each of thousands of writes.

#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include <algorithm>
#include <climits>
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
    // The same for a Latin-1 text of `length` characters, written straight
    // into the cell's stored text (no string is made for it on the way).
    void SetLatin1Text(int row, int col, const char* text, int length);
    // For a writer of a whole block inside a fill: the stored text of a cell
    // (made to exist; nullptr outside the grid), written without notice,
    // and then the block written announced once with NoteCellsWritten.
    QString* StoredText(int row, int col) { return cellSlot(row, col); }
    void NoteCellsWritten(int firstRow, int firstCol, int lastRow, int lastCol);
    // Drops the stored texts of rows firstRow..lastRow (1..) of a column,
    // without notice as StoredText: its provider shows those cells again.
    void DropStoredTexts(int col, int firstRow, int lastRow);
    // Texts of rows 1.. of a column come from the provider (row 0 stays a
    // stored header).  A stored text written later to such a cell is kept
    // beside it and wins.
    void SetColumnProvider(int col, ColumnProvider provider);
    void ClearColumnProviders();

    // ---- fills ----
    // Fills nest; the outermost EndFill sends what the fill changed.
    void BeginFill();
    void EndFill();
    bool Filling() const { return fillDepth_ > 0; }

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
    // The selection as text: tabs between cells, a carriage return (CR
    // alone) between rows, as the clipboard copies of the tables give it.
    QString SelectionText() const;

    // ---- look ----
    int ColWidth(int col) const;  // twips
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
    // The stored text of a cell, nullptr when it holds none (or is outside).
    const QString* storedCell(int row, int col) const;
    // The stored text of a cell made to exist, nullptr outside the grid.
    QString* cellSlot(int row, int col);
    void noteCellWritten(int row, int col);
    void reshape(int rows, int cols);
    void beginReset();
    void endReset();
    void headerChanged(Qt::Orientation o, int first, int last);
    void cellsChanged(int firstRow, int firstCol, int lastRow, int lastCol);  // model rows/columns
    void emitCurrentCellChanged();
    void emitTopRowChanged();

    int rows_ = 0;
    int cols_ = 0;
    std::vector<QString> header_;             // row 0, cols_ texts
    std::vector<std::vector<QString>> body_;  // body_[c][r - 1]: rows 1.. up to the last written
    std::vector<ColumnProvider> providers_;
    std::vector<int> colWidths_;
    std::vector<Qt::Alignment> colAlign_;
    std::unordered_map<long long, QColor> backColors_;
    int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1;
    int topRow_ = 1;

    // What a fill changed so far.
    struct Range {
        int first = INT_MAX, last = -1;
        void Add(int a, int b) { first = std::min(first, a), last = std::max(last, b); }
        bool Empty() const { return last < first; }
    };
    int fillDepth_ = 0;
    bool resetPending_ = false;
    Range hHeader_, vHeader_, rowsChanged_, colsChanged_;
    bool currentPending_ = false, topRowPending_ = false;
};

// Makes `s` the Latin-1 text of `length` (> 0) characters, overwriting a
// text of the same length that no other string shares where it lies.
void AssignLatin1(QString& s, const char* text, int length);

// Begins a fill of the grid and ends it when it goes out of scope.
class FlexGridFill {
public:
    explicit FlexGridFill(FlexGridModel& g) : g_(g) { g_.BeginFill(); }
    ~FlexGridFill() { g_.EndFill(); }
    FlexGridFill(const FlexGridFill&) = delete;
    FlexGridFill& operator=(const FlexGridFill&) = delete;

private:
    FlexGridModel& g_;
};

}  // namespace kalvora
