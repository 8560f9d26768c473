/*
 * Opens a sheet as a Workbook and turns its cells into displayed and clipboard text. An .xls or
 * .xlsx file is handed to a child process whose answer, in shared memory, backs an AnswerWorkbook;
 * comma-separated text and cells given by a caller are kept as vectors in a MemoryWorkbook. Both
 * answer Cell with rows and columns counted from 1, and the base class builds the displayed and
 * range texts and its fallback searches on that one call. A cell that Cell refuses travels up
 * through DisplayText and RangeText as nullopt with a reason in *error, so it is not taken for an
 * empty one.
 */
#include "platform/spreadsheet.h"

#include "platform/child_process.h"
#include "platform/file_check.h"

#include <QStringList>

#include "platform/cell_format.h"
#include "platform/sheet_answer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace kalvora {

namespace {

constexpr int kMaxSheetColumns = 16384;  // XFD

// The workbook reader, built beside the program.
constexpr const char* kWorkbookReader = "kalvora_reader";

// The text before any clipboard clean-up, so it may still hold TABs and line breaks; OneLine
// removes those for callers that join cells. An empty format code selects the general style.
QString CellDisplay(const SheetCell& c) {
    switch (c.kind) {
    case SheetCell::Kind::Empty: return {};
    case SheetCell::Kind::Number:
        if (c.format.isEmpty()) return GeneralCellText(c.number);
        return QString::fromStdString(FormattedCellText(c.number, c.format.toStdString()));
    case SheetCell::Kind::Text:
    case SheetCell::Kind::Error: return c.text;
    }
    return {};
}

// A cell text inside the clipboard's shape: no TAB or line break of its own.
QString OneLine(QString s) {
    // Most texts hold none: they stay shared, not copied.
    auto breaks = [](QChar ch) { return ch == u'\t' || ch == u'\r' || ch == u'\n'; };
    // Each of the three characters is replaced one for one, so the length stays the same and a CR
    // LF pair gives two blanks.
    if (std::none_of(s.cbegin(), s.cend(), breaks)) return s;
    for (QChar& ch : s)
        if (breaks(ch)) ch = u' ';
    return s;
}

// ------------------------------------------------------ the reader's answer
//
// A workbook is read by the workbook reader, a program of its own run under
// a time and a memory bound (a malformed file that crashes, hangs or leaks
// a reader only fails to open).  Its answer is one block of shared memory,
// used here in place: the grid of cells, their texts and format codes.

QString ErrorCellText(unsigned code) {
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    case 0x2A: return QStringLiteral("#N/A");
    // A code outside the list still gets an error text, so an error cell is never shown as blank.
    default: return QStringLiteral("#N/A");
    }
}

// Two extents are in play: lastRow_ and lastCol_ bound the used sheet, while view_.Rows() and
// view_.Columns() bound the grid the answer carries. A cell outside the first is empty; one inside
// the first but outside the second is an error, since its content is unknown here.
class AnswerWorkbook : public Workbook {
public:
    bool Open(int fd, std::size_t maxBytes, QString* why) {
        std::string reason;
        // The view checks the block against maxBytes first; the extent and the format codes below
        // are read only from a view that opened.
        if (!view_.Open(fd, maxBytes, &reason)) {
            if (why) *why = QString::fromStdString(reason);
            return false;
        }
        // The used extent, within the sheet a workbook can have.
        lastRow_ = static_cast<int>(std::min<std::uint32_t>(view_.LastRow(), 1u << 20));
        lastCol_ = static_cast<int>(std::min<std::uint32_t>(view_.LastColumn(), kMaxSheetColumns));
        // Index 0 is the empty code, the general style, so that a cell's format number indexes
        // formats_ directly. The codes from 1 on are converted once here and then shared by the
        // cells; the first empty code ends the list.
        formats_.emplace_back();
        for (std::uint16_t i = 1; i < 0xFFFF; ++i) {
            const std::string_view code = view_.FormatCode(i);
            if (code.empty()) break;
            formats_.push_back(QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size())));
        }
        return true;
    }

    int LastRow() const override { return lastRow_; }
    int LastColumn() const override { return lastCol_; }

    bool NumberAt(int row, int col, double* number) const override {
        // The unsigned cast makes one comparison enough for both ends: row 0 becomes 4294967295,
        // which fails the test against Rows() just as a row past the grid does.
        const auto r = static_cast<std::uint32_t>(row - 1), c = static_cast<std::uint32_t>(col - 1);
        if (r >= view_.Rows() || c >= view_.Columns()) return false;
        const sheet::AnswerCell& cell = view_.CellAt(r, c);
        if (cell.kind != sheet::AnswerKind::Number) return false;
        *number = cell.number;
        return true;
    }

    std::optional<SheetCell> Cell(int row, int col, QString* error) const override {
        SheetCell cell;
        if (row < 1 || col < 1 || row > lastRow_ || col > lastCol_) return cell;
        const auto r = static_cast<std::uint32_t>(row - 1), c = static_cast<std::uint32_t>(col - 1);
        // Answering with an empty cell here would silently drop data that the sheet does hold, so
        // the caller gets nullopt and the address in letters, such as column 105 as DA.
        if (r >= view_.Rows() || c >= view_.Columns()) {
            if (error)
                *error = QStringLiteral(
                             "the cell %1%2 lies beyond the rows and columns an import reads (rows 1 to "
                             "%3, columns A to %4)")
                             .arg(ColumnLetters(col))
                             .arg(row)
                             .arg(sheet::kAnswerRows)
                             .arg(ColumnLetters(static_cast<int>(sheet::kAnswerColumns)));
            return std::nullopt;
        }
        const sheet::AnswerCell& a = view_.CellAt(r, c);
        switch (a.kind) {
        case sheet::AnswerKind::Number:
            cell.kind = SheetCell::Kind::Number;
            cell.number = a.number;
            // A format number past the list leaves the format empty, and the number is then shown
            // in the general style.
            if (a.format < formats_.size()) cell.format = formats_[a.format];
            break;
        case sheet::AnswerKind::Text:
            // When the view gives no text for the reference, the cell stays Empty; no error is
            // reported for it.
            if (const std::optional<std::string_view> t = view_.TextAt(a.text)) {
                cell.kind = SheetCell::Kind::Text;
                cell.text = QString::fromUtf8(t->data(), static_cast<qsizetype>(t->size()));
            }
            break;
        case sheet::AnswerKind::Error:
            cell.kind = SheetCell::Kind::Error;
            cell.text = ErrorCellText(a.error);
            break;
        default: break;
        }
        return cell;
    }

    // The ends of the answer say where the cells beyond the grid stand.
    int LastFilledRow(int firstCol, int lastCol, int fromRow) const override {
        // Takes the largest of the columns' end rows instead of visiting cells, so it also covers
        // rows that Cell refuses. With ends 5, 12 and 0 and a used extent of 20 rows the result is
        // 12, or 0 when fromRow is 13.
        std::uint32_t last = 0;
        for (int c = std::max(firstCol, 1); c <= std::min(lastCol, lastCol_); ++c)
            last = std::max(last, view_.ColumnEnd(static_cast<std::uint32_t>(c - 1)));
        const int r = static_cast<int>(std::min<std::uint32_t>(last, static_cast<std::uint32_t>(lastRow_)));
        return r >= fromRow && r >= 1 ? r : 0;
    }
    int LastFilledColumn(int row, int fromCol) const override {
        if (row < 1) return 0;
        // The row's end is cut to lastCol_, so the column returned stays within the extent that
        // LastColumn() reports.
        const int c = static_cast<int>(std::min<std::uint32_t>(view_.RowEnd(static_cast<std::uint32_t>(row - 1)),
                                                               static_cast<std::uint32_t>(lastCol_)));
        return c >= fromCol && c >= 1 ? c : 0;
    }

private:
    sheet::AnswerView view_;
    std::vector<QString> formats_;
    int lastRow_ = 0;
    int lastCol_ = 0;
};

// ------------------------------------------------------- cells in memory

class MemoryWorkbook : public Workbook {
public:
    // Trailing rows without any cells are dropped before the width is taken. A last row made of
    // Empty cells is kept and counts in the extent. Rows may differ in length; cols_ is the
    // longest, and Cell answers the gap after a shorter row as empty.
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
    // Quotes decide the kind before the content does: "007" in quotes stays a text with its zeros,
    // while a bare 007 becomes the number 7. A quoted field also keeps the blanks around it.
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
    // The character test turns away 0x10, which strtod reads whole, and the finite test turns away
    // 1e999, which overflows to infinity. Both stay texts as written, as does 12abc, where strtod
    // stops early.
    if (plain && std::isfinite(v)) {
        c.kind = SheetCell::Kind::Number;
        c.number = v;
    } else {
        c.kind = SheetCell::Kind::Text;
        c.text = t;
    }
    return c;
}

// A one-pass scanner over the whole text, not line by line, because a quoted field may hold commas
// and line breaks. The state is the field being built, whether it was quoted, and whether the scan
// is still inside the quotes; endField and endRow reset it.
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
        // A blank line becomes a row without cells, so later rows keep their numbers. The any flag
        // tells it from a line holding just "", which keeps its one Empty cell.
        if (row.size() == 1 && row[0].kind == SheetCell::Kind::Empty && !any) row.clear();
        rows.push_back(std::move(row));
        row.clear();
        any = false;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text[i];
        if (inQuotes) {
            if (ch == u'"') {
                // Inside quotes a doubled quote is one literal quote, and the second is skipped so
                // that it cannot close the field: "a""b" gives a"b.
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
        // A quote opens a quoted field only when nothing but blanks came before it, and those
        // blanks are dropped. After other text it is an ordinary character, so 5" stays as it is.
        if (ch == u'"' && field.trimmed().isEmpty()) {
            field.clear();
            quoted = inQuotes = any = true;
        } else if (ch == u',') {
            any = true;
            endField();
        } else if (ch == u'\r' || ch == u'\n') {
            // CR LF is taken as one line end; otherwise each pair would add a blank row.
            if (ch == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
            endRow();
        } else if (!quoted) {
            // Reached only for unquoted fields, so characters between a closing quote and the next
            // comma are dropped.
            field += ch;
            if (!ch.isSpace()) any = true;
        }
    }
    // Ends a last line that has no line break. After a text that ends in one, nothing is pending
    // and no extra row is added.
    if (!field.isEmpty() || !row.empty() || quoted) endRow();
    // Trailing empty rows are no part of the sheet's extent.
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
}

}  // namespace

// ----------------------------------------------------------- addresses

QString ColumnLetters(int n) {
    // Letters count from 1 with no zero digit, hence the n - 1 in both steps. For 104: 103 % 26 is
    // 25, Z, and 103 / 26 leaves 3; then 2 % 26 is 2, C, giving CZ. An n of 0 or less gives an
    // empty string.
    QString s;
    while (n > 0) {
        const int d = (n - 1) % 26;
        s.prepend(QChar(u'A' + d));
        n = (n - 1) / 26;
    }
    return s;
}

namespace {
// Gives (row, column), the reverse of the order in the address: CZ501 makes the column 3 * 26 + 26
// = 104 and the result (501, 104). The limits are tested after every character, so a long run of
// letters or digits ends before the int can overflow.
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
    // A single address is its own other corner. The corners may come in any order: B5:A2 gives
    // rows 2 to 5 and columns 1 to 2. An address such as A1: fails, because its second half is
    // empty.
    const auto b = ParseCell(parts.size() == 2 ? parts[1] : parts[0]);
    if (!a || !b) return std::nullopt;
    CellRange r;
    r.firstRow = std::min(a->first, b->first);
    r.lastRow = std::max(a->first, b->first);
    r.firstCol = std::min(a->second, b->second);
    r.lastCol = std::max(a->second, b->second);
    return r;
}

QString ClipboardCellText(const SheetCell& cell) { return OneLine(CellDisplay(cell)); }

QString GeneralCellText(double v) { return QString::fromLatin1(GeneralNumberText(v)); }

// ------------------------------------------------------------ opening

std::unique_ptr<Workbook> Workbook::OpenXls(const std::filesystem::path& path, QString* error) {
    // This reason goes out as it is; the later ones pass through refuse, which puts the path in
    // front.
    if (const FileCheck c = CheckRegularFile(path); !c) {
        if (error) *error = c.why;
        return nullptr;
    }
    const std::string p = path.string();
    auto refuse = [&](const QString& why) -> std::unique_ptr<Workbook> {
        if (error) *error = QStringLiteral("%1 cannot be read: %2").arg(QString::fromStdString(p), why);
        return nullptr;
    };
    const ChildLimits limits;
    const int block = ::memfd_create("kalvora-sheet", MFD_CLOEXEC);
    if (block < 0) return refuse(QStringLiteral("the reader could not be started"));
    // Made only after the descriptor is known to be valid, and closes it on every return below,
    // the successful one too. The returned workbook therefore must not need the descriptor itself.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{block};
    const ChildOutcome r =
        RunProgram(HelperProgram(kWorkbookReader),
                   {p, std::to_string(limits.memoryBytes), std::to_string(limits.outputBytes)}, block, limits);
    // The block is looked at only when the child finished properly; a partial answer from a failed
    // run is not opened.
    if (r.status != ChildOutcome::Status::Done) return refuse(r.Reason());
    auto wb = std::make_unique<AnswerWorkbook>();
    QString why;
    if (!wb->Open(block, limits.outputBytes, &why)) return refuse(why);
    return wb;
}

std::unique_ptr<Workbook> Workbook::OpenCommaSeparated(const std::filesystem::path& path, QString* error) {
    const std::optional<std::string> bytes = ReadRegularFile(path, error);
    if (!bytes) return nullptr;
    // Latin-1 maps each byte to one character, so there is no byte sequence that fails to decode.
    return std::make_unique<MemoryWorkbook>(
        ParseCommaSeparated(QString::fromLatin1(bytes->data(), static_cast<qsizetype>(bytes->size()))));
}

std::unique_ptr<Workbook> Workbook::FromCells(std::vector<std::vector<SheetCell>> rows) {
    return std::make_unique<MemoryWorkbook>(std::move(rows));
}

// ------------------------------------------------------------ reading

bool Workbook::NumberAt(int row, int col, double* number) const {
    // An unreadable cell and a cell that is no number both give false, and *number is then left
    // untouched.
    const std::optional<SheetCell> c = Cell(row, col);
    if (!c || c->kind != SheetCell::Kind::Number) return false;
    *number = c->number;
    return true;
}

std::optional<QString> Workbook::DisplayText(int row, int col, QString* error) const {
    const std::optional<SheetCell> c = Cell(row, col, error);
    if (!c) return std::nullopt;
    return CellDisplay(*c);
}

std::optional<QString> Workbook::RangeText(const CellRange& range, QString* error) const {
    QString out;
    for (int r = range.firstRow; r <= range.lastRow; ++r) {
        for (int c = range.firstCol; c <= range.lastCol; ++c) {
            // The TAB comes before the extent test, so cells outside the sheet still hold their
            // place: A1:C1 on a one-column sheet with x in A1 gives x, two TABs and CR LF.
            if (c > range.firstCol) out += u'\t';
            if (r > LastRow() || c > LastColumn()) continue;
            const std::optional<QString> t = DisplayText(r, c, error);
            // One unreadable cell fails the whole range; the text gathered so far is not returned.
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

// Searches upwards from the last row and stops at the first hit. A cell that cannot be read counts
// as filled, so a caller does not stop short of data it cannot see.
int Workbook::LastFilledRow(int firstCol, int lastCol, int fromRow) const {
    for (int r = LastRow(); r >= fromRow && r >= 1; --r)
        for (int c = firstCol; c <= std::min(lastCol, LastColumn()); ++c) {
            const std::optional<SheetCell> cell = Cell(r, c);
            if (!cell || cell->kind != SheetCell::Kind::Empty) return r;
        }
    return 0;
}

int Workbook::LastFilledColumn(int row, int fromCol) const {
    // The same rule as in LastFilledRow: an unreadable cell counts as filled.
    for (int c = LastColumn(); c >= fromCol && c >= 1; --c) {
        const std::optional<SheetCell> cell = Cell(row, c);
        if (!cell || cell->kind != SheetCell::Kind::Empty) return c;
    }
    return 0;
}

}  // namespace kalvora
