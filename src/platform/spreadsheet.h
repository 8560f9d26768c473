#pragma once
// Our spreadsheet: a workbook opened for reading, one sheet of it, its cells
// as values and as the texts a spreadsheet shows and copies.
//
// A workbook (.xls, BIFF5 or BIFF8, or .xlsx) is read by the workbook
// reader, a program of its own (kalvora_reader, beside the program) run in
// a child process bound in time and memory, so that a malformed file that
// crashes, hangs or leaks in a reader only fails to open.  The sheet read is
// the one that was active when the workbook was saved.  The reader's answer
// is a block of shared memory used in place as the workbook; it keeps the
// rows and columns the imports read (rows 1 to 5001, columns A to CZ) and
// says where the cells beyond them stand.  A comma-separated text file
// opens as a workbook of one sheet (one row per line, one cell per field).
//
// Cells are addressed from 1 (row 1, column 1 is A1).  A cell holds nothing,
// a number or a text.  Its displayed text is a number shown by its number
// format (the general style: an integer without a decimal part, up to 15
// significant digits, "." as the decimal point, exponent form below 1E-4
// and from 1E15 on; "000" shows 7 as "007") or the text itself.  A boolean
// is the number 1 or 0, an error cell (#DIV/0!, #N/A, ...) an Error cell
// with that text, a date or time its ISO text.
//
// The text of a range has the clipboard's shape: a TAB between the cells of
// a row, CR LF after every row (the last too).  A line break or TAB inside a
// cell's text becomes one blank there, so the rows and cells of the range
// stay as they are.
//
// The workbook is closed when the object goes away, on every path.

#include <QString>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace kalvora {

struct SheetCell {
    enum class Kind { Empty, Number, Text, Error } kind = Kind::Empty;
    // A number cell's value; a text or error cell's displayed text (an error
    // as "#DIV/0!", "#N/A", ...).
    double number = 0;
    QString text;
    // A number cell's format code as the workbook stores it ("" for the
    // general style).
    QString format;
};

// A cell range in A1 form: "E1", "A2:A5000", "a1:CZ501".
struct CellRange {
    int firstRow = 1, firstCol = 1, lastRow = 1, lastCol = 1;
};
// Parses an A1 address or range (letters in either case, columns A..XFD);
// nullopt when it is not one.
[[nodiscard]] std::optional<CellRange> ParseCellRange(const QString& address);
// The column letters of column n (1 -> "A", 104 -> "CZ").
QString ColumnLetters(int n);

// The general style of a number, as a cell shows it.
QString GeneralCellText(double v);
// The displayed text of a cell as a range's text holds it: a number by its
// format, a text or error as it is, a TAB or line break as one blank.
QString ClipboardCellText(const SheetCell& cell);

class Workbook {
public:
    virtual ~Workbook() = default;

    // Opens a .xls or .xlsx workbook (told by its first bytes) and takes its
    // active sheet.  nullptr (and *error) when the path is not a regular
    // file, the workbook cannot be read or holds no sheet.
    [[nodiscard]] static std::unique_ptr<Workbook> OpenXls(const std::filesystem::path& path, QString* error = nullptr);
    // Opens a comma-separated text file as a one-sheet workbook: a field in
    // double quotes is a text (two double quotes stand for one), an empty
    // field an empty cell, a field that reads whole as a number (blanks
    // around it allowed) a number, any other field a text without the
    // blanks around it.
    [[nodiscard]] static std::unique_ptr<Workbook> OpenCommaSeparated(const std::filesystem::path& path,
                                                                      QString* error = nullptr);
    // A sheet held in memory (rows of cells), for the tests of its readers.
    static std::unique_ptr<Workbook> FromCells(std::vector<std::vector<SheetCell>> rows);

    // The used extent of the sheet: the last row and column that hold a cell
    // (0 for an empty sheet).
    virtual int LastRow() const = 0;
    virtual int LastColumn() const = 0;
    // The cell at (row, col); outside the sheet an empty cell.  nullopt when
    // the cell cannot be read (*error says why).
    [[nodiscard]] virtual std::optional<SheetCell> Cell(int row, int col, QString* error = nullptr) const = 0;
    // True, with *number, when the cell at (row, col) is a number cell: the
    // quick way to a value cell, without building the cell.
    virtual bool NumberAt(int row, int col, double* number) const;

    // The displayed text of a cell: "" for an empty one.
    [[nodiscard]] std::optional<QString> DisplayText(int row, int col, QString* error = nullptr) const;
    // The text of a range in the clipboard's shape.
    [[nodiscard]] std::optional<QString> RangeText(const CellRange& range, QString* error = nullptr) const;
    [[nodiscard]] std::optional<QString> RangeText(const QString& address, QString* error = nullptr) const;
    // The last row at or below `fromRow`, within columns first..last, that
    // holds a non-empty cell; 0 when none does.
    virtual int LastFilledRow(int firstCol, int lastCol, int fromRow) const;
    // The last column at or right of `fromCol`, in row `row`, that holds a
    // non-empty cell; 0 when none does.
    virtual int LastFilledColumn(int row, int fromCol) const;
};

}  // namespace kalvora
