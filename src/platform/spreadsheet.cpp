#include "platform/spreadsheet.h"

#include "platform/child_process.h"
#include "platform/file_check.h"
#include "platform/sheet_cells.h"

#include <QStringList>

#include <freexl.h>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace kalvora {

namespace {

constexpr int kMaxSheetColumns = 16384;  // XFD

QString CellDisplay(const SheetCell& c) {
    switch (c.kind) {
    case SheetCell::Kind::Empty: return {};
    case SheetCell::Kind::Number: return GeneralCellText(c.number);
    case SheetCell::Kind::Text:
    case SheetCell::Kind::Error: return c.text;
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
//
// A workbook is read in a child process (FreeXL can crash, hang or leak on a
// malformed file).  The child sends the active sheet back in one buffer:
//   "KXL1", int32 rows, int32 columns (the used extent), then every cell of
//   that extent row by row: one kind byte (0 empty, 1 number, 2 text,
//   3 error), then a number's 8 bytes, a text's uint32 length and UTF-8
//   bytes, or an error's code byte.
// A number cell carries only its number: its text is made where it is asked
// for.

constexpr char kCellEmpty = 0, kCellNumber = 1, kCellText = 2, kCellError = 3;

QString ErrorCellText(unsigned code) {
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    case 0x2A: return QStringLiteral("#N/A");
    default: return QStringLiteral("#N/A");
    }
}

unsigned U16(const unsigned char* p) { return p[0] | (p[1] << 8); }
unsigned long U32(const unsigned char* p) {
    return static_cast<unsigned long>(p[0]) | (static_cast<unsigned long>(p[1]) << 8) |
           (static_cast<unsigned long>(p[2]) << 16) | (static_cast<unsigned long>(p[3]) << 24);
}

// What FreeXL does not say, read from the workbook's own records: which
// sheet was active when it was saved (WINDOW1's itabCur, an index among the
// BOUNDSHEET records) and which cells of that sheet hold an error value
// (BOOLERR with its error flag set, or a formula whose cached result is an
// error), which FreeXL gives as the integers of booleans.
struct BiffFacts {
    int activeTab = 0;
    std::vector<std::string> sheetNames;  // UTF-8, in BOUNDSHEET order
    std::vector<unsigned long> sheetOffsets;
    std::vector<int> sheetTypes;
    std::map<std::pair<int, int>, unsigned> errors;  // (row, col) from 1 -> error code
    std::map<std::pair<int, int>, double> formulas;  // cached number or boolean of a formula
};

std::string Latin1ToUtf8(const unsigned char* p, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        const unsigned c = p[i];
        if (c < 0x80) out += static_cast<char>(c);
        else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string Utf16ToUtf8(const unsigned char* p, size_t n) {
    QString s;
    for (size_t i = 0; i < n; ++i) s += QChar(static_cast<char16_t>(U16(p + 2 * i)));
    return s.toStdString();
}

// The workbook stream of the OLE2 container; nullopt (and *why) when there
// is none.
std::optional<std::vector<unsigned char>> WorkbookStream(const std::string& path, std::string* why) {
    gsf_init();
    GError* err = nullptr;
    GsfInput* file = gsf_input_stdio_new(path.c_str(), &err);
    if (!file) {
        if (err) g_error_free(err);
        *why = "it cannot be opened";
        return std::nullopt;
    }
    GsfInfile* ole = gsf_infile_msole_new(file, &err);
    g_object_unref(file);
    if (!ole) {
        if (err) g_error_free(err);
        *why = "it is not a BIFF5 or BIFF8 workbook (no OLE2 container)";
        return std::nullopt;
    }
    GsfInput* stream = gsf_infile_child_by_name(ole, "Workbook");
    if (!stream) stream = gsf_infile_child_by_name(ole, "Book");
    if (!stream) {
        g_object_unref(ole);
        *why = "it holds no workbook stream";
        return std::nullopt;
    }
    const gsf_off_t size = gsf_input_size(stream);
    std::vector<unsigned char> bytes(size > 0 ? static_cast<size_t>(size) : 0);
    const bool ok = size <= 0 || gsf_input_read(stream, static_cast<size_t>(size), bytes.data()) != nullptr;
    g_object_unref(stream);
    g_object_unref(ole);
    if (!ok) {
        *why = "its workbook stream cannot be read";
        return std::nullopt;
    }
    return bytes;
}

BiffFacts ScanBiff(const std::vector<unsigned char>& s) {
    BiffFacts f;
    bool window1 = false;
    size_t pos = 0;
    // The globals, up to their EOF.
    while (pos + 4 <= s.size()) {
        const unsigned type = U16(&s[pos]), len = U16(&s[pos + 2]);
        const unsigned char* d = &s[pos + 4];
        if (pos + 4 + len > s.size()) break;
        if (type == 0x003D && len >= 12 && !window1) {
            f.activeTab = static_cast<int>(U16(d + 10));
            window1 = true;
        } else if (type == 0x0085 && len >= 7) {
            f.sheetOffsets.push_back(U32(d));
            f.sheetTypes.push_back(d[5]);
            const size_t cch = d[6];
            if (len >= 8 && cch + 8 <= len && (d[7] & 0x01) == 0 && d[7] <= 0x09)  // BIFF8, 8-bit characters
                f.sheetNames.push_back(Latin1ToUtf8(d + 8, cch));
            else if (len >= 8 && 2 * cch + 8 <= len && (d[7] & 0x01))  // BIFF8, 16-bit characters
                f.sheetNames.push_back(Utf16ToUtf8(d + 8, cch));
            else if (cch + 7 <= len)  // BIFF5: a byte string
                f.sheetNames.push_back(Latin1ToUtf8(d + 7, cch));
            else f.sheetNames.emplace_back();
        } else if (type == 0x000A && pos > 0) {
            break;
        }
        pos += 4 + len;
    }
    if (f.activeTab < 0 || f.activeTab >= static_cast<int>(f.sheetOffsets.size())) f.activeTab = 0;
    if (f.sheetOffsets.empty()) return f;
    // The active sheet's records, up to the EOF of its own BOF (an embedded
    // chart has a BOF and EOF of its own).
    pos = f.sheetOffsets[static_cast<size_t>(f.activeTab)];
    int depth = 0;
    while (pos + 4 <= s.size()) {
        const unsigned type = U16(&s[pos]), len = U16(&s[pos + 2]);
        const unsigned char* d = &s[pos + 4];
        if (pos + 4 + len > s.size()) break;
        if (type == 0x0809 || type == 0x0409 || type == 0x0209 || type == 0x0009) {
            ++depth;
        } else if (type == 0x000A) {
            if (--depth <= 0) break;
        } else if (depth == 1 && type == 0x0205 && len >= 8 && d[7] == 1) {
            f.errors[{static_cast<int>(U16(d)) + 1, static_cast<int>(U16(d + 2)) + 1}] = d[6];
        } else if (depth == 1 && type == 0x0006 && len >= 14) {
            // A formula's cached result: a number, or (marked by 0xFFFF in its
            // last two bytes) a string, a boolean or an error.
            const std::pair<int, int> at{static_cast<int>(U16(d)) + 1, static_cast<int>(U16(d + 2)) + 1};
            if (d[12] == 0xFF && d[13] == 0xFF) {
                if (d[6] == 2) f.errors[at] = d[8];
                else if (d[6] == 1) f.formulas[at] = d[8] ? 1.0 : 0.0;
            } else {
                double v;
                std::memcpy(&v, d + 6, 8);
                if (std::isfinite(v)) f.formulas[at] = v;
            }
        }
        pos += 4 + len;
    }
    return f;
}

void PutU32(std::string& out, uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); }

// ---- .xlsx: a ZIP container is read by the .xlsx reader, whose cells are
// laid out in the same answer as a .xls sheet's.

class AnswerSink : public sheet::CellSink {
public:
    bool Extent(std::uint32_t rows, std::uint32_t cols, std::string* why) override {
        if (static_cast<unsigned long long>(rows) * cols > 64ull << 20) {
            *why = "its active sheet is too large";
            return false;
        }
        rows_ = rows;
        cols_ = cols;
        kinds_.assign(static_cast<size_t>(rows) * cols, kCellEmpty);
        values_.assign(kinds_.size(), 0.0);
        return true;
    }
    void Number(std::uint32_t r, std::uint32_t c, double v, std::string_view) override { Put(r, c, kCellNumber, v); }
    void Text(std::uint32_t r, std::uint32_t c, std::string_view t) override {
        Put(r, c, kCellText, static_cast<double>(texts_.size()));
        texts_.emplace_back(t);
    }
    void Error(std::uint32_t r, std::uint32_t c, std::uint8_t code) override { Put(r, c, kCellError, code); }
    void Write(std::string& out) const {
        out.assign("KXL1", 4);
        PutU32(out, rows_);
        PutU32(out, cols_);
        for (size_t i = 0; i < kinds_.size(); ++i) {
            out += kinds_[i];
            if (kinds_[i] == kCellNumber) {
                out.append(reinterpret_cast<const char*>(&values_[i]), 8);
            } else if (kinds_[i] == kCellText) {
                const std::string& t = texts_[static_cast<size_t>(values_[i])];
                PutU32(out, static_cast<uint32_t>(t.size()));
                out += t;
            } else if (kinds_[i] == kCellError) {
                out += static_cast<char>(values_[i]);
            }
        }
    }

private:
    void Put(std::uint32_t r, std::uint32_t c, char kind, double v) {
        const size_t i = static_cast<size_t>(r) * cols_ + c;
        kinds_[i] = kind;
        values_[i] = v;
    }
    std::uint32_t rows_ = 0, cols_ = 0;
    std::vector<char> kinds_;
    std::vector<double> values_;  // a number, a text's index, an error code
    std::vector<std::string> texts_;
};

bool IsZipFile(const std::string& path) {
    char magic[4] = {};
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    const bool zip = std::fread(magic, 1, 4, f) == 4 && std::memcmp(magic, "PK\x03\x04", 4) == 0;
    std::fclose(f);
    return zip;
}

bool ReadXlsxInChild(const std::string& path, std::string& out) {
    AnswerSink sink;
    if (!sheet::ReadXlsxSheet(path, sink, &out)) return false;
    sink.Write(out);
    return true;
}

// ---- end of .xlsx

// The child's work: open the workbook, take its active sheet, send it.
bool ReadXlsInChild(const std::string& path, std::string& out) {
    if (IsZipFile(path)) return ReadXlsxInChild(path, out);
    auto fail = [&](const std::string& why) {
        out = why;
        return false;
    };
    std::string why;
    const std::optional<std::vector<unsigned char>> stream = WorkbookStream(path, &why);
    if (!stream) return fail(why);
    const BiffFacts facts = ScanBiff(*stream);

    const void* handle = nullptr;
    const int rc = freexl_open(path.c_str(), &handle);
    if (rc != FREEXL_OK) return fail("it is not a workbook that can be read (code " + std::to_string(rc) + ")");
    struct Closer {
        const void* h;
        ~Closer() {
            if (h) freexl_close(h);
        }
    } closer{handle};
    unsigned int sheets = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        return fail("it holds no sheet");
    // The active tab, found among FreeXL's sheets by its name (FreeXL may
    // leave out sheets that are not worksheets), else by its place.
    int index = -1;
    const size_t tab = static_cast<size_t>(facts.activeTab);
    if (tab < facts.sheetTypes.size() && facts.sheetTypes[tab] != 0) return fail("its active sheet is not a worksheet");
    if (tab < facts.sheetNames.size() && !facts.sheetNames[tab].empty()) {
        int matches = 0;
        for (unsigned i = 0; i < sheets; ++i) {
            const char* name = nullptr;
            if (freexl_get_worksheet_name(handle, static_cast<unsigned short>(i), &name) == FREEXL_OK && name &&
                facts.sheetNames[tab] == name) {
                if (matches++ == 0) index = static_cast<int>(i);
            }
        }
        if (matches > 1) index = -1;
    }
    if (index < 0) {
        int worksheetsBefore = 0;
        for (size_t i = 0; i < tab && i < facts.sheetTypes.size(); ++i)
            if (facts.sheetTypes[i] == 0) ++worksheetsBefore;
        index = worksheetsBefore;
    }
    if (index >= static_cast<int>(sheets)) index = 0;
    if (freexl_select_active_worksheet(handle, static_cast<unsigned short>(index)) != FREEXL_OK)
        return fail("its active sheet cannot be read");
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_worksheet_dimensions(handle, &rows, &cols) != FREEXL_OK) return fail("its active sheet cannot be read");
    if (static_cast<unsigned long long>(rows) * cols > 64ull << 20) return fail("its active sheet is too large");

    // Every cell of the sheet's dimensions, in one pass; the parent shrinks
    // the extent to the last row and column that hold something.
    out.reserve(12 + static_cast<size_t>(rows) * cols * 9);
    out.append("KXL1", 4);
    PutU32(out, rows);
    PutU32(out, cols);
    for (unsigned r = 0; r < rows; ++r)
        for (unsigned c = 0; c < cols; ++c) {
            FreeXL_CellValue v;
            const int cr = freexl_get_cell_value(handle, r, static_cast<unsigned short>(c), &v);
            if (cr != FREEXL_OK)
                return fail("cell " + ColumnLetters(static_cast<int>(c) + 1).toStdString() + std::to_string(r + 1) +
                            " cannot be read (code " + std::to_string(cr) + ")");
            const std::pair<int, int> at{static_cast<int>(r) + 1, static_cast<int>(c) + 1};
            const bool text = v.type == FREEXL_CELL_TEXT || v.type == FREEXL_CELL_SST_TEXT ||
                              v.type == FREEXL_CELL_DATE || v.type == FREEXL_CELL_DATETIME ||
                              v.type == FREEXL_CELL_TIME;
            const bool number = v.type == FREEXL_CELL_INT || v.type == FREEXL_CELL_DOUBLE;
            if (number || !(text && v.value.text_value && *v.value.text_value)) {
                // An error cell (given as a number by FreeXL), or a formula
                // cell FreeXL leaves empty: its cached result.
                if (!facts.errors.empty())
                    if (const auto e = facts.errors.find(at); e != facts.errors.end()) {
                        out += kCellError;
                        out += static_cast<char>(e->second);
                        continue;
                    }
                double d = 0;
                if (number) {
                    d = v.type == FREEXL_CELL_INT ? v.value.int_value : v.value.double_value;
                } else if (const auto f = facts.formulas.find(at); f != facts.formulas.end()) {
                    d = f->second;
                } else {
                    out += kCellEmpty;
                    continue;
                }
                out += kCellNumber;
                out.append(reinterpret_cast<const char*>(&d), 8);
            } else {
                const char* t = v.value.text_value;
                const size_t n = std::strlen(t);
                out += kCellText;
                PutU32(out, static_cast<uint32_t>(n));
                out.append(t, n);
            }
        }
    return true;
}

// The sheet as the child sent it: a kind per cell and, per cell, its number,
// the index of its text or its error code.
class XlsWorkbook : public Workbook {
public:
    bool Decode(const std::string& b, QString* why) {
        auto bad = [&] {
            if (why) *why = QStringLiteral("the reader gave a malformed answer");
            return false;
        };
        if (b.size() < 12 || b.compare(0, 4, "KXL1") != 0) return bad();
        uint32_t rows = 0, cols = 0;
        std::memcpy(&rows, b.data() + 4, 4);
        std::memcpy(&cols, b.data() + 8, 4);
        if (static_cast<unsigned long long>(rows) * cols > b.size()) return bad();
        rows_ = static_cast<int>(rows);
        cols_ = static_cast<int>(cols);
        const size_t n = static_cast<size_t>(rows) * cols;
        kinds_.resize(n);
        values_.resize(n);
        size_t p = 12;
        for (size_t i = 0; i < n; ++i) {
            if (p >= b.size()) return bad();
            const char k = b[p++];
            kinds_[i] = k;
            if (k == kCellNumber) {
                if (p + 8 > b.size()) return bad();
                std::memcpy(&values_[i], b.data() + p, 8);
                p += 8;
            } else if (k == kCellText) {
                uint32_t len = 0;
                if (p + 4 > b.size()) return bad();
                std::memcpy(&len, b.data() + p, 4);
                p += 4;
                if (len > b.size() - p) return bad();
                values_[i] = static_cast<double>(texts_.size());
                texts_.push_back(QString::fromUtf8(b.data() + p, static_cast<qsizetype>(len)));
                p += len;
            } else if (k == kCellError) {
                if (p >= b.size()) return bad();
                values_[i] = static_cast<unsigned char>(b[p++]);
            } else if (k != kCellEmpty) {
                return bad();
            }
        }
        if (p != b.size()) return bad();
        Shrink();
        return true;
    }

    int LastRow() const override { return rows_; }
    int LastColumn() const override { return cols_; }

    bool NumberAt(int row, int col, double* number) const override {
        if (row < 1 || col < 1 || row > rows_ || col > cols_) return false;
        const size_t i = static_cast<size_t>(row - 1) * static_cast<size_t>(cols_) + static_cast<size_t>(col - 1);
        if (kinds_[i] != kCellNumber) return false;
        *number = values_[i];
        return true;
    }

    std::optional<SheetCell> Cell(int row, int col, QString*) const override {
        SheetCell cell;
        if (row < 1 || col < 1 || row > rows_ || col > cols_) return cell;
        const size_t i = static_cast<size_t>(row - 1) * static_cast<size_t>(cols_) + static_cast<size_t>(col - 1);
        switch (kinds_[i]) {
        case kCellNumber:
            cell.kind = SheetCell::Kind::Number;
            cell.number = values_[i];
            break;
        case kCellText:
            cell.kind = SheetCell::Kind::Text;
            cell.text = texts_[static_cast<size_t>(values_[i])];
            break;
        case kCellError:
            cell.kind = SheetCell::Kind::Error;
            cell.text = ErrorCellText(static_cast<unsigned>(values_[i]));
            break;
        default: break;
        }
        return cell;
    }

private:
    // The extent shrunk to the last row and column that hold a cell.
    void Shrink() {
        int lastRow = 0, lastCol = 0;
        for (int r = 1; r <= rows_; ++r)
            for (int c = 1; c <= cols_; ++c)
                if (kinds_[static_cast<size_t>(r - 1) * static_cast<size_t>(cols_) + static_cast<size_t>(c - 1)] !=
                    kCellEmpty) {
                    lastRow = r;
                    lastCol = std::max(lastCol, c);
                }
        if (lastRow == rows_ && lastCol == cols_) return;
        for (int r = 1; r <= lastRow; ++r)
            for (int c = 1; c <= lastCol; ++c) {
                const size_t from =
                    static_cast<size_t>(r - 1) * static_cast<size_t>(cols_) + static_cast<size_t>(c - 1);
                const size_t to =
                    static_cast<size_t>(r - 1) * static_cast<size_t>(lastCol) + static_cast<size_t>(c - 1);
                kinds_[to] = kinds_[from];
                values_[to] = values_[from];
            }
        rows_ = lastRow;
        cols_ = lastCol;
        kinds_.resize(static_cast<size_t>(rows_) * static_cast<size_t>(cols_));
        values_.resize(kinds_.size());
    }

    int rows_ = 0;
    int cols_ = 0;
    std::vector<char> kinds_;
    std::vector<double> values_;
    std::vector<QString> texts_;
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
    if (const FileCheck c = CheckRegularFile(path); !c) {
        if (error) *error = c.why;
        return nullptr;
    }
    const std::string p = path.string();
    const ChildOutcome r = RunInChild([&p](std::string& out) { return ReadXlsInChild(p, out); });
    if (r.status != ChildOutcome::Status::Done) {
        if (error) *error = QStringLiteral("%1 cannot be read: %2").arg(QString::fromStdString(p), r.Reason());
        return nullptr;
    }
    auto wb = std::make_unique<XlsWorkbook>();
    QString why;
    if (!wb->Decode(r.bytes, &why)) {
        if (error) *error = QStringLiteral("%1 cannot be read: %2").arg(QString::fromStdString(p), why);
        return nullptr;
    }
    return wb;
}

std::unique_ptr<Workbook> Workbook::OpenCommaSeparated(const std::filesystem::path& path, QString* error) {
    const std::optional<std::string> bytes = ReadRegularFile(path, error);
    if (!bytes) return nullptr;
    return std::make_unique<MemoryWorkbook>(
        ParseCommaSeparated(QString::fromLatin1(bytes->data(), static_cast<qsizetype>(bytes->size()))));
}

std::unique_ptr<Workbook> Workbook::FromCells(std::vector<std::vector<SheetCell>> rows) {
    return std::make_unique<MemoryWorkbook>(std::move(rows));
}

// ------------------------------------------------------------ reading

bool Workbook::NumberAt(int row, int col, double* number) const {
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
