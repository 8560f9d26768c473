#include "platform/spreadsheet.h"

#include <freexl.h>

#include <QFile>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kalvora {

namespace {

constexpr int kMaxSheetColumns = 16384;  // XFD

QString CellDisplay(const SheetCell& c) {
    switch (c.kind) {
    case SheetCell::Kind::Empty: return {};
    case SheetCell::Kind::Number: return GeneralCellText(c.number);
    case SheetCell::Kind::Text: return c.text;
    }
    return {};
}

// A cell text inside the clipboard's shape: no TAB or line break of its own.
QString OneLine(QString s) {
    for (QChar& ch : s)
        if (ch == u'\t' || ch == u'\r' || ch == u'\n') ch = u' ';
    return s;
}

// ---------------------------------------------------------------- FreeXL

class XlsWorkbook : public Workbook {
public:
    ~XlsWorkbook() override {
        if (handle_) freexl_close(handle_);
    }

    bool Open(const std::filesystem::path& path, QString* error) {
        auto fail = [&](const QString& why) {
            if (error) *error = why;
            return false;
        };
        const std::string p = path.string();
        const int rc = freexl_open(p.c_str(), &handle_);
        if (rc != FREEXL_OK)
            return fail(QStringLiteral("%1 is not a workbook that can be read (code %2)")
                            .arg(QString::fromStdString(p))
                            .arg(rc));
        unsigned int sheets = 0;
        if (freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
            return fail(QStringLiteral("%1 holds no sheet").arg(QString::fromStdString(p)));
        if (freexl_select_active_worksheet(handle_, 0) != FREEXL_OK)
            return fail(QStringLiteral("the first sheet of %1 cannot be read").arg(QString::fromStdString(p)));
        unsigned int rows = 0;
        unsigned short cols = 0;
        if (freexl_worksheet_dimensions(handle_, &rows, &cols) != FREEXL_OK)
            return fail(QStringLiteral("the first sheet of %1 cannot be read").arg(QString::fromStdString(p)));
        rows_ = static_cast<int>(rows);
        cols_ = static_cast<int>(cols);
        // The extent counts the rows and columns that the sheet's records
        // cover; shrink it to the last cell that holds something.
        while (rows_ > 0 && LastFilledColumn(rows_, 1) == 0) --rows_;
        int last = 0;
        for (int r = 1; r <= rows_; ++r) last = std::max(last, LastFilledColumn(r, 1));
        cols_ = last;
        return true;
    }

    int LastRow() const override { return rows_; }
    int LastColumn() const override { return cols_; }

    std::optional<SheetCell> Cell(int row, int col, QString* error) const override {
        SheetCell cell;
        if (row < 1 || col < 1 || col > 65535) return cell;
        FreeXL_CellValue v;
        const int rc = freexl_get_cell_value(handle_, static_cast<unsigned int>(row - 1),
                                             static_cast<unsigned short>(col - 1), &v);
        if (rc == FREEXL_ILLEGAL_CELL_ROW_COL) return cell;
        if (rc != FREEXL_OK) {
            if (error)
                *error = QStringLiteral("cell %1%2 cannot be read (code %3)").arg(ColumnLetters(col)).arg(row).arg(rc);
            return std::nullopt;
        }
        switch (v.type) {
        case FREEXL_CELL_INT:
            cell.kind = SheetCell::Kind::Number;
            cell.number = v.value.int_value;
            break;
        case FREEXL_CELL_DOUBLE:
            cell.kind = SheetCell::Kind::Number;
            cell.number = v.value.double_value;
            break;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
            cell.text = QString::fromUtf8(v.value.text_value ? v.value.text_value : "");
            cell.kind = cell.text.isEmpty() ? SheetCell::Kind::Empty : SheetCell::Kind::Text;
            break;
        default: break;  // FREEXL_CELL_NULL
        }
        return cell;
    }

private:
    const void* handle_ = nullptr;
    int rows_ = 0;
    int cols_ = 0;
};

// ------------------------------------------------------- cells in memory

class MemoryWorkbook : public Workbook {
public:
    explicit MemoryWorkbook(std::vector<std::vector<SheetCell>> rows) : rows_(std::move(rows)) {
        while (!rows_.empty() && rows_.back().empty()) rows_.pop_back();
        for (const auto& r : rows_) cols_ = std::max(cols_, static_cast<int>(r.size()));
    }
    int LastRow() const override { return static_cast<int>(rows_.size()); }
    int LastColumn() const override { return cols_; }
    std::optional<SheetCell> Cell(int row, int col, QString*) const override {
        if (row < 1 || col < 1 || row > static_cast<int>(rows_.size())) return SheetCell{};
        const auto& r = rows_[static_cast<size_t>(row - 1)];
        if (col > static_cast<int>(r.size())) return SheetCell{};
        return r[static_cast<size_t>(col - 1)];
    }

private:
    std::vector<std::vector<SheetCell>> rows_;
    int cols_ = 0;
};

// A field of a comma-separated file as a cell.
SheetCell FieldCell(const QString& field, bool quoted) {
    SheetCell c;
    if (quoted) {
        c.text = field;
        c.kind = field.isEmpty() ? SheetCell::Kind::Empty : SheetCell::Kind::Text;
        return c;
    }
    const QString t = field.trimmed();
    if (t.isEmpty()) return c;
    const QByteArray b = t.toLatin1();
    char* end = nullptr;
    const double v = std::strtod(b.constData(), &end);
    // Only a decimal number is a number (strtod also takes hex, inf, nan).
    bool plain = end == b.constData() + b.size();
    for (char ch : b)
        if (!(std::isdigit(static_cast<unsigned char>(ch)) || ch == '.' || ch == '-' || ch == '+' || ch == 'e' ||
              ch == 'E'))
            plain = false;
    if (plain && std::isfinite(v)) {
        c.kind = SheetCell::Kind::Number;
        c.number = v;
    } else {
        c.kind = SheetCell::Kind::Text;
        c.text = t;
    }
    return c;
}

std::vector<std::vector<SheetCell>> ParseCommaSeparated(const QString& text) {
    std::vector<std::vector<SheetCell>> rows;
    std::vector<SheetCell> row;
    QString field;
    bool quoted = false;  // the field started with a double quote
    bool inQuotes = false;
    bool any = false;  // the line holds something
    const qsizetype n = text.size();
    auto endField = [&] {
        row.push_back(FieldCell(field, quoted));
        field.clear();
        quoted = false;
    };
    auto endRow = [&] {
        endField();
        if (row.size() == 1 && row[0].kind == SheetCell::Kind::Empty && !any) row.clear();
        rows.push_back(std::move(row));
        row.clear();
        any = false;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text[i];
        if (inQuotes) {
            if (ch == u'"') {
                if (i + 1 < n && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                field += ch;
            }
            continue;
        }
        if (ch == u'"' && field.trimmed().isEmpty()) {
            field.clear();
            quoted = inQuotes = any = true;
        } else if (ch == u',') {
            any = true;
            endField();
        } else if (ch == u'\r' || ch == u'\n') {
            if (ch == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
            endRow();
        } else if (!quoted) {
            field += ch;
            if (!ch.isSpace()) any = true;
        }
    }
    if (!field.isEmpty() || !row.empty() || quoted) endRow();
    // Trailing empty rows are no part of the sheet's extent.
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
}

}  // namespace

// ----------------------------------------------------------- addresses

QString ColumnLetters(int n) {
    QString s;
    while (n > 0) {
        const int d = (n - 1) % 26;
        s.prepend(QChar(u'A' + d));
        n = (n - 1) / 26;
    }
    return s;
}

namespace {
std::optional<std::pair<int, int>> ParseCell(const QString& a) {
    int i = 0, col = 0, row = 0;
    const int n = static_cast<int>(a.size());
    while (i < n && a[i].isLetter() && a[i].unicode() < 128) {
        col = col * 26 + (a[i].toUpper().unicode() - u'A' + 1);
        if (col > kMaxSheetColumns) return std::nullopt;
        ++i;
    }
    if (i == 0 || i == n) return std::nullopt;
    for (; i < n; ++i) {
        if (!a[i].isDigit() || a[i].unicode() >= 128) return std::nullopt;
        row = row * 10 + (a[i].unicode() - u'0');
        if (row > 1048576) return std::nullopt;
    }
    if (row < 1) return std::nullopt;
    return std::make_pair(row, col);
}
}  // namespace

std::optional<CellRange> ParseCellRange(const QString& address) {
    const QStringList parts = address.split(u':');
    if (parts.size() < 1 || parts.size() > 2) return std::nullopt;
    const auto a = ParseCell(parts[0]);
    const auto b = ParseCell(parts.size() == 2 ? parts[1] : parts[0]);
    if (!a || !b) return std::nullopt;
    CellRange r;
    r.firstRow = std::min(a->first, b->first);
    r.lastRow = std::max(a->first, b->first);
    r.firstCol = std::min(a->second, b->second);
    r.lastCol = std::max(a->second, b->second);
    return r;
}

QString GeneralCellText(double v) {
    if (!std::isfinite(v)) return QStringLiteral("#NUM!");
    if (v == 0) return QStringLiteral("0");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15G", v);
    return QString::fromLatin1(buf);
}

// ------------------------------------------------------------ opening

std::unique_ptr<Workbook> Workbook::OpenXls(const std::filesystem::path& path, QString* error) {
    auto wb = std::make_unique<XlsWorkbook>();
    if (!wb->Open(path, error)) return nullptr;
    return wb;
}

std::unique_ptr<Workbook> Workbook::OpenCommaSeparated(const std::filesystem::path& path, QString* error) {
    QFile f(QString::fromStdString(path.string()));
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("%1 cannot be opened").arg(QString::fromStdString(path.string()));
        return nullptr;
    }
    const QByteArray bytes = f.readAll();
    return std::make_unique<MemoryWorkbook>(ParseCommaSeparated(QString::fromLatin1(bytes)));
}

std::unique_ptr<Workbook> Workbook::FromCells(std::vector<std::vector<SheetCell>> rows) {
    return std::make_unique<MemoryWorkbook>(std::move(rows));
}

// ------------------------------------------------------------ reading

std::optional<QString> Workbook::DisplayText(int row, int col, QString* error) const {
    const std::optional<SheetCell> c = Cell(row, col, error);
    if (!c) return std::nullopt;
    return CellDisplay(*c);
}

std::optional<QString> Workbook::RangeText(const CellRange& range, QString* error) const {
    QString out;
    for (int r = range.firstRow; r <= range.lastRow; ++r) {
        for (int c = range.firstCol; c <= range.lastCol; ++c) {
            if (c > range.firstCol) out += u'\t';
            if (r > LastRow() || c > LastColumn()) continue;
            const std::optional<QString> t = DisplayText(r, c, error);
            if (!t) return std::nullopt;
            out += OneLine(*t);
        }
        out += QStringLiteral("\r\n");
    }
    return out;
}

std::optional<QString> Workbook::RangeText(const QString& address, QString* error) const {
    const std::optional<CellRange> r = ParseCellRange(address);
    if (!r) {
        if (error) *error = QStringLiteral("%1 is not a cell range").arg(address);
        return std::nullopt;
    }
    return RangeText(*r, error);
}

int Workbook::LastFilledRow(int firstCol, int lastCol, int fromRow) const {
    for (int r = LastRow(); r >= fromRow && r >= 1; --r)
        for (int c = firstCol; c <= std::min(lastCol, LastColumn()); ++c) {
            const std::optional<SheetCell> cell = Cell(r, c);
            if (!cell || cell->kind != SheetCell::Kind::Empty) return r;
        }
    return 0;
}

int Workbook::LastFilledColumn(int row, int fromCol) const {
    for (int c = LastColumn(); c >= fromCol && c >= 1; --c) {
        const std::optional<SheetCell> cell = Cell(row, c);
        if (!cell || cell->kind != SheetCell::Kind::Empty) return c;
    }
    return 0;
}

}  // namespace kalvora
