// The .xlsx reader: the workbook part found through the package's
// officeDocument relationship, its active sheet (workbookView activeTab)
// through the sheet's r:id, the shared strings and the cell styles through
// the workbook's own relationships, then the sheet's cells streamed to the
// sink in one pass.
#include "platform/sheet_cells.h"
#include "platform/xlsx_package.h"
#include "platform/xlsx_styles.h"
#include "platform/xlsx_xml_scan.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace kalvora::sheet {

namespace {

// Both limits are counts, so a 0-based row or column is inside the sheet while it is below them.
// ParseRef compares its 1-based numbers and therefore tests with > instead.
constexpr std::uint32_t kMaxRows = 1048576;
constexpr std::uint32_t kMaxCols = 16384;  // XFD

// Column letters are base 26 without a zero digit, so 1 is taken off before each remainder and
// division. Column 25 gives n = 26, hence "Z"; column 27 gives n = 28, hence 'B' and then 'A' put
// in front: "AB".
std::string ColumnName(std::uint32_t col) {
    std::string s;
    for (std::uint32_t n = col + 1; n > 0; n = (n - 1) / 26) s.insert(s.begin(), static_cast<char>('A' + (n - 1) % 26));
    return s;
}

// Takes 0-based numbers and gives the form a user sees: row 6, column 1 is "B7".
std::string CellName(std::uint32_t row, std::uint32_t col) { return ColumnName(col) + std::to_string(row + 1); }

// Beyond is kept apart from NotARef so that Cell can word the two refusals differently; Dimension
// and ExtentEvents treat both as no usable reference.
enum class RefParse { Ok, NotARef, Beyond };

// An A1 reference ("B7", "xfd1048576"), 0-based.
RefParse ParseRef(std::string_view s, std::uint32_t* row, std::uint32_t* col) {
    std::size_t i = 0;
    std::uint64_t c = 0, r = 0;
    while (i < s.size() && ((s[i] >= 'A' && s[i] <= 'Z') || (s[i] >= 'a' && s[i] <= 'z'))) {
        // Setting bit 0x20 folds capitals to small letters. The number is 1-based: "XFD" runs 24,
        // 24 * 26 + 6 = 630, 630 * 26 + 4 = 16384.
        c = c * 26 + static_cast<std::uint64_t>((s[i] | 0x20) - 'a' + 1);
        // Tested at each letter, so a long run of letters cannot overflow c. The rest of the text
        // is not looked at by then: "ABCDE!" is Beyond, not NotARef.
        if (c > kMaxCols) return RefParse::Beyond;
        ++i;
    }
    // Letters alone or digits alone are no reference, nor is an empty text.
    if (i == 0 || i == s.size()) return RefParse::NotARef;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return RefParse::NotARef;
        r = r * 10 + static_cast<std::uint64_t>(s[i] - '0');
        if (r > kMaxRows) return RefParse::Beyond;
    }
    // Row 0 does not exist, and r - 1 below would wrap around. The outputs are written on success
    // alone, so a caller's defaults survive a failure.
    if (r < 1) return RefParse::NotARef;
    *row = static_cast<std::uint32_t>(r - 1);
    *col = static_cast<std::uint32_t>(c - 1);
    return RefParse::Ok;
}

// The whole text must be digits: a sign, a space, an empty text or a number past 64 bits gives
// false. *v counts only when the result is true, since "12x" stores 12 before it is refused.
bool ParseUnsigned(std::string_view s, std::uint64_t* v) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), *v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
}

// Strips the four white space characters of XML. The result is a view into s, so it must not
// outlive the text behind it.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// A text as the workbook stores it, with its "_xHHHH_" escapes (a
// character XML cannot hold) put back; UTF-16 code units as UTF-8.
void Unescape(std::string* s) {
    // Most texts hold no escape and are left as they are, without a copy.
    if (s->find("_x") == std::string::npos) return;
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f') return (c | 0x20) - 'a' + 10;
        return -1;
    };
    std::string out;
    out.reserve(s->size());
    for (std::size_t i = 0; i < s->size(); ++i) {
        // An escape is seven characters long, so the seventh, at i + 6, must still lie inside the
        // text.
        if (i + 6 < s->size() + 0 && (*s)[i] == '_' && (*s)[i + 1] == 'x' && (*s)[i + 6] == '_') {
            int v = 0;
            bool ok = true;
            for (std::size_t k = 2; k < 6; ++k) {
                const int h = hex((*s)[i + k]);
                ok = ok && h >= 0;
                v = v * 16 + (h < 0 ? 0 : h);
            }
            // When one of the four is no hex digit, nothing is replaced and the text is copied on
            // character by character.
            if (ok) {
                // The code is written as one, two or three bytes by its size: "_x00E9_" gives
                // 0xE9, stored as 0xC3 0xA9.
                const unsigned u = static_cast<unsigned>(v);
                if (u < 0x80) {
                    out += static_cast<char>(u);
                } else if (u < 0x800) {
                    out += static_cast<char>(0xC0 | (u >> 6));
                    out += static_cast<char>(0x80 | (u & 0x3F));
                } else {
                    out += static_cast<char>(0xE0 | (u >> 12));
                    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
                    out += static_cast<char>(0x80 | (u & 0x3F));
                }
                // With the loop's own step this passes all seven characters, so what an escape
                // yields is not read again: "_x005F_x0041_" becomes the literal text "_x0041_".
                i += 6;
                continue;
            }
        }
        out += (*s)[i];
    }
    *s = std::move(out);
}

// Turns an error's text into the one-byte BIFF code handed to the sink. The match is exact after
// trimming, so an empty text or one in small letters takes the last line's code.
std::uint8_t ErrorCode(std::string_view text) {
    static const struct {
        const char* text;
        std::uint8_t code;
    } kCodes[] = {{"#NULL!", 0x00}, {"#DIV/0!", 0x07}, {"#VALUE!", 0x0F}, {"#REF!", 0x17},
                  {"#NAME?", 0x1D}, {"#NUM!", 0x24},   {"#N/A", 0x2A}};
    text = Trimmed(text);
    for (const auto& c : kCodes)
        if (text == c.text) return c.code;
    return 0x2A;  // the errors BIFF has no code for (#SPILL!, ...)
}

// The text of a rich or plain string element (<si>, <is>) the reader stands
// on: its <t> texts joined, its phonetic runs (<rPh>) left out.
bool StringItem(XmlReader& x, std::string* text) {
    text->clear();
    // An empty element has no end node; without this return the loop would run on into the
    // following strings.
    if (x.IsEmpty()) return true;
    const int depth = x.Depth();
    int phonetic = 0;  // the depth of an open <rPh>, 0 outside
    std::string t;
    while (x.Read()) {
        if (x.IsEnd()) {
            // An end node has the same depth as its start, so this is the end of the element
            // itself and not of something nested in it.
            if (x.Depth() == depth) {
                Unescape(text);
                return true;
            }
            if (x.Depth() == phonetic && x.Name() == "rPh") phonetic = 0;
        } else if (x.IsStart()) {
            const std::string_view n = x.Name();
            // 0 can mean "none open" because an <rPh> lies below the string element and so has a
            // depth above 0.
            if (n == "rPh" && !x.IsEmpty() && phonetic == 0) phonetic = x.Depth();
            else if (n == "t" && phonetic == 0) {
                if (!x.ElementText(&t)) return false;
                text->append(t);
            }
        }
    }
    // The part ended or failed inside the element; the caller asks the reader for the reason.
    return false;
}

struct SheetEntry {
    std::string name;
    std::string rid;
};

struct WorkbookFacts {
    std::vector<SheetEntry> sheets;
    std::size_t activeTab = 0;
    bool date1904 = false;
};

bool ReadWorkbookPart(Package& package, const Part& part, WorkbookFacts* f, std::string* why) {
    XmlReader x(package, part);
    bool activeSeen = false;
    while (x.Read()) {
        if (!x.IsStart()) continue;
        const std::string_view n = x.Name();
        if (n == "workbookPr") {
            // Without the attribute date1904 stays false; the flag later decides how
            // SerialDateText turns serial numbers into dates.
            if (const auto v = x.Attribute("date1904")) f->date1904 = *v == "1" || *v == "true";
        } else if (n == "workbookView" && !activeSeen) {
            // A workbook may have several views; the first one decides the active sheet, even when
            // it names no tab or an unreadable one, which leaves tab 0.
            activeSeen = true;
            std::uint64_t tab = 0;
            if (const auto v = x.Attribute("activeTab"); v && ParseUnsigned(*v, &tab)) f->activeTab = tab;
        } else if (n == "sheet") {
            SheetEntry& e = f->sheets.emplace_back();
            // Names are compared without their prefix, so "id" matches r:id whatever prefix the
            // file binds, while sheetId is a different name.
            while (x.NextAttribute()) {
                if (x.Name() == "name") e.name = x.Value();
                else if (x.Name() == "id") e.rid = x.Value();
            }
            x.BackToElement();
            // Fail ends the reading, and the check after the loop passes its reason on.
            if (f->sheets.size() > 65535) x.Fail("its workbook part lists too many sheets");
        }
    }
    // Read gives false both at the end and on an error, so the facts gathered count only after
    // this check.
    if (x.Failed()) {
        *why = x.Why();
        return false;
    }
    if (f->sheets.empty()) {
        *why = "it holds no sheet";
        return false;
    }
    // A tab past the list falls back to the first sheet. With the check for an empty list above,
    // this lets ReadXlsxSheet index sheets without a test of its own.
    if (f->activeTab >= f->sheets.size()) f->activeTab = 0;
    return true;
}

// The shared strings, one buffer and where each starts.
struct SharedStrings {
    std::string bytes;
    // The extra last entry is where the final string ends. For "ab", "" and "c" the bytes are
    // "abc" and the starts 0, 2, 2, 3.
    std::vector<std::size_t> starts;  // one more than the strings
    std::size_t Count() const { return starts.empty() ? 0 : starts.size() - 1; }
    // i must be below Count(), which Emit checks first. The view points into bytes and holds while
    // that buffer is unchanged.
    std::string_view At(std::size_t i) const {
        return std::string_view(bytes).substr(starts[i], starts[i + 1] - starts[i]);
    }
};

bool ReadSharedStrings(Package& package, const Part& part, SharedStrings* out, std::string* why) {
    // The single 0 makes Count() 0 when no string follows. A workbook without this part is
    // accepted; a cell that names a shared string is then refused in Emit.
    out->starts.assign(1, 0);
    if (!part) return true;
    XmlReader x(package, part);
    std::string text;
    while (x.Read()) {
        // Each <si> adds one entry, even an empty one, because cells name strings by their
        // position.
        if (!x.IsStart() || x.Name() != "si") continue;
        if (!StringItem(x, &text)) break;
        out->bytes += text;
        out->starts.push_back(out->bytes.size());
    }
    if (x.Failed()) {
        *why = x.Why();
        return false;
    }
    return true;
}

// The used extent a first pass finds: the last row and column that hold a
// cell, for a sheet without a dimension of its own.
class ExtentEvents : public XmlEvents {
public:
    // Places rows and cells by the same counting as SheetReader's Row and Cell. The two must stay
    // alike, or a cell could fall outside the extent found here and stop the second pass.
    void Start(std::string_view n, const Attribute* a, int count) override {
        ++depth_;
        if (depth_ == 2) inData_ = n == "sheetData";
        if (!inData_) return;
        if (depth_ == 3 && n == "row") {
            ++r_;
            c_ = -1;
            for (int i = 0; i < count; ++i) {
                std::uint64_t k = 0;
                // A bad number is passed over and the counted row kept; the second pass refuses it
                // with a reason.
                if (a[i].name == "r" && ParseUnsigned(a[i].value, &k) && k >= 1 && k <= kMaxRows)
                    r_ = static_cast<std::int64_t>(k - 1);
            }
        } else if (depth_ == 4 && n == "c") {
            ++c_;
            for (int i = 0; i < count; ++i) {
                std::uint32_t row = 0, col = 0;
                if (a[i].name == "r" && ParseRef(a[i].value, &row, &col) == RefParse::Ok) {
                    r_ = row;
                    c_ = col;
                }
            }
            // Every <c> counts, with or without a value. r_ + 1 turns an index into a count, and
            // the clamp keeps it in range for the cast, also when no row was seen and r_ is still
            // -1.
            rows = std::max(rows, static_cast<std::uint32_t>(std::clamp<std::int64_t>(r_ + 1, 0, kMaxRows)));
            cols = std::max(cols, static_cast<std::uint32_t>(std::clamp<std::int64_t>(c_ + 1, 0, kMaxCols)));
        }
    }
    void End(std::string_view) override {
        // Compares the depth of the element that is ending, then steps out of it.
        if (depth_-- == 2) inData_ = false;
    }
    void Text(std::string_view) override {}

    std::uint32_t rows = 0, cols = 0;

private:
    int depth_ = 0;
    bool inData_ = false;
    // Signed and starting at -1, so that the first step forward gives index 0.
    std::int64_t r_ = -1, c_ = -1;
};

// The sheet part's events: its dimension, then its rows and cells, each
// cell handed to the sink at its end.
class SheetReader : public XmlEvents {
public:
    // reopen: the sheet part opened again, for a first pass.
    SheetReader(Package& package, std::function<Part()> reopen, const SharedStrings& strings,
                const std::vector<CellStyle>& styles, bool date1904, CellSink& sink)
        : package_(package),
          reopen_(std::move(reopen)),
          strings_(strings),
          styles_(styles),
          date1904_(date1904),
          sink_(sink) {}

    // The part is read whole and scanned quickly; a part in another
    // encoding than UTF-8 goes to libxml2.
    bool Run(const Part& part, std::string* why) {
        std::string bytes;
        if (!ReadWholePart(package_, part, &bytes, why)) return false;
        // Set before the scan, because StartCells may need these bytes from within it. It is a
        // view of the local above and is of use only while Run is at work.
        bytes_ = bytes;
        std::string where;
        switch (ScanXml(bytes, *this, &where)) {
        case ScanResult::Ok: break;
        case ScanResult::NotWellFormed:
            *why = "its part " + part.Name() + " is not well-formed XML (" + where + ")";
            return false;
        case ScanResult::DocumentType:
            *why = "its part " + part.Name() + " holds a document type declaration";
            return false;
        case ScanResult::Stopped: *why = StopReason(); return false;
        case ScanResult::OtherEncoding:
            // An empty bytes_ tells StartCells to open the part again for its first pass; the text
            // itself is released before libxml2 reads.
            bytes_ = std::string_view();
            bytes = std::string();
            if (!ParseEvents(package_, part, *this, why)) return false;
            break;
        }
        // A sheet without <sheetData> has not announced its extent yet, so the sink is told here.
        return extentGiven_ || StartCells(why);
    }

    void Start(std::string_view n, const Attribute* a, int count) override {
        // The depth selects the element's role: 1 the root, 2 its children, 3 a row, 4 a cell, 5 a
        // cell's <v> or <is>. Deeper levels matter inside an <is> alone.
        ++depth_;
        if (depth_ == 1) {
            if (n != "worksheet") Stop("its active sheet is not a worksheet");
        } else if (depth_ == 2) {
            if (n == "dimension") {
                Dimension(a, count);
            } else if (n == "sheetData") {
                std::string why;
                // Must come before the first row: Cell checks against rows_ and cols_, and the
                // sink learns the extent before any cell.
                if (!StartCells(&why)) Stop(why);
                inData_ = true;
            }
        } else if (!inData_) {
        } else if (depth_ == 3 && n == "row") {
            Row(a, count);
        } else if (depth_ == 4 && n == "c") {
            Cell(a, count);
        } else if (depth_ == 5 && inCell_) {
            // A formula's <f> raises no flag, so its text never mixes with the value.
            if (n == "v") {
                inValue_ = haveValue_ = true;
            } else if (n == "is") {
                inInline_ = haveValue_ = true;
            }
        } else if (inInline_) {
            // Phonetic readings are left out, as in StringItem; the <t> texts of all other runs
            // join in value_.
            if (n == "rPh" && phonetic_ == 0) phonetic_ = depth_;
            else if (n == "t" && phonetic_ == 0) inValue_ = true;
        }
    }

    void End(std::string_view n) override {
        if (inData_) {
            // depth_ is lowered at the very end, so here it is still that of the closing element.
            if (depth_ == 4 && inCell_) {
                inCell_ = false;
                // A cell with a style alone, or a formula without a stored result, gives the sink
                // nothing.
                if (haveValue_) Emit();
            } else if (depth_ == 5) {
                inValue_ = inInline_ = false;
            } else if (inInline_) {
                if (depth_ == phonetic_) phonetic_ = 0;
                else if (n == "t") inValue_ = false;
            } else if (depth_ == 2) {
                inData_ = false;
            }
        }
        --depth_;
    }

    void Text(std::string_view t) override {
        // A text may arrive in pieces, so it is appended; Cell empties value_ for each new cell.
        if (inValue_) value_.append(t);
    }

private:
    void Dimension(const Attribute* a, int count) {
        for (int i = 0; i < count; ++i) {
            if (a[i].name != "ref") continue;
            const std::string_view s = a[i].value;
            const std::size_t colon = s.find(':');
            std::uint32_t r0 = 0, c0 = 0, r1 = 0, c1 = 0;
            // Leaving without haveDimension_ makes StartCells measure the sheet in a first pass;
            // an unreadable range does the same.
            if (colon == std::string_view::npos) return;  // one cell, often the default "A1": not trusted
            if (ParseRef(s.substr(0, colon), &r0, &c0) != RefParse::Ok ||
                ParseRef(s.substr(colon + 1), &r1, &c1) != RefParse::Ok)
                return;
            dimension_ = s;
            // The extent is counted from A1, not from the range's own corner: "B2:D10" gives 10
            // rows and 4 columns. Taking the larger end also accepts corners in reverse order.
            rows_ = std::max(r0, r1) + 1;
            cols_ = std::max(c0, c1) + 1;
            haveDimension_ = true;
        }
    }

    bool StartCells(std::string* why) {
        // Called at <sheetData> and perhaps again at the end of Run; the sink hears the extent
        // once.
        if (extentGiven_) return true;
        if (!haveDimension_) {
            // A first pass over the part read whole, or over the part opened
            // again when libxml2 reads it.
            ExtentEvents extent;
            // This runs in the middle of the main pass, with a handler of its own, so the state of
            // this reader is not disturbed.
            if (!bytes_.empty()) {
                std::string where;
                if (ScanXml(bytes_, extent, &where) != ScanResult::Ok) {
                    *why = "its sheet part is not well-formed XML (" + where + ")";
                    return false;
                }
            } else {
                // A separate Part is needed because the main parse is still partway through the
                // first.
                const Part again = reopen_();
                if (!again) {
                    *why = "its sheet part cannot be read again";
                    return false;
                }
                if (!ParseEvents(package_, again, extent, why)) return false;
            }
            rows_ = extent.rows;
            cols_ = extent.cols;
        }
        extentGiven_ = true;
        return sink_.Extent(rows_, cols_, why);
    }

    void Row(const Attribute* a, int count) {
        // A row without a number follows the one before it; a number given replaces this count.
        ++row_;
        col_ = -1;
        for (int i = 0; i < count; ++i) {
            if (a[i].name != "r") continue;
            const std::string v(a[i].value);
            std::uint64_t k = 0;
            if (!ParseUnsigned(v, &k) || k < 1) return Stop("row number \"" + v + "\" is not a row number");
            if (k > kMaxRows) return Stop("row " + v + " lies beyond row " + std::to_string(kMaxRows));
            row_ = static_cast<std::int64_t>(k - 1);
        }
    }

    // A <c> element's start: its place, its style and type.
    void Cell(const Attribute* a, int count) {
        // A cell without a reference takes the next column: after "C5" it is D5. A reference given
        // moves row_ and col_ too, so later cells count on from it.
        ++col_;
        std::uint32_t r = static_cast<std::uint32_t>(std::max<std::int64_t>(row_, 0));
        std::uint32_t c = static_cast<std::uint32_t>(col_);
        style_ = 0;
        type_ = 'n';
        for (int i = 0; i < count; ++i) {
            const std::string_view n = a[i].name;
            const std::string_view v = a[i].value;
            if (n == "r") {
                const RefParse p = ParseRef(v, &r, &c);
                if (p == RefParse::Beyond)
                    return Stop("cell reference " + std::string(v) + " lies beyond XFD" + std::to_string(kMaxRows));
                if (p != RefParse::Ok) return Stop("\"" + std::string(v) + "\" is not a cell reference");
                row_ = r;
                col_ = c;
            } else if (n == "s") {
                std::uint64_t st = 0;
                // An unreadable style number leaves style 0.
                if (ParseUnsigned(v, &st)) style_ = st;
            } else if (n == "t") {
                // One letter stands for each type; 'f' is a formula's text result, and a missing
                // or unknown type is read as a number.
                type_ = v == "s"           ? 's'
                        : v == "str"       ? 'f'
                        : v == "inlineStr" ? 'i'
                        : v == "b"         ? 'b'
                        : v == "e"         ? 'e'
                        : v == "d"         ? 'd'
                                           : 'n';
            }
        }
        // ParseRef has bounded written references already; this catches places reached by
        // counting.
        if (c >= kMaxCols || r >= kMaxRows)
            return Stop("cell " + CellName(r, c) + " lies beyond XFD" + std::to_string(kMaxRows));
        // The sink was told this extent, so a cell outside a dimension that is too small is
        // refused rather than passed on.
        if (r >= rows_ || c >= cols_)
            return Stop("cell " + CellName(r, c) + " lies outside the sheet's extent" +
                        (dimension_.empty() ? std::string() : " " + dimension_));
        cellRow_ = r;
        cellCol_ = c;
        // Set after all checks, so a refused cell is not emitted at its end.
        inCell_ = true;
        haveValue_ = inValue_ = inInline_ = false;
        phonetic_ = 0;
        value_.clear();
    }

    void Emit() {
        const std::uint32_t r = cellRow_, c = cellCol_;
        switch (type_) {
        case 's': {
            std::uint64_t i = 0;
            if (!ParseUnsigned(Trimmed(value_), &i))
                return Stop("cell " + CellName(r, c) + " names no shared string (\"" + value_ + "\")");
            // Keeps At within its precondition; with 5 strings the last valid index is 4.
            if (i >= strings_.Count())
                return Stop("cell " + CellName(r, c) + " names shared string " + std::to_string(i) +
                            ", but the workbook holds " + std::to_string(strings_.Count()));
            // An empty string is not reported, so the cell looks the same to the sink as one
            // without a value.
            if (const std::string_view t = strings_.At(static_cast<std::size_t>(i)); !t.empty()) sink_.Text(r, c, t);
            return;
        }
        // Inline strings carry the same escapes as shared ones, which StringItem has already
        // replaced; the two types below are passed on as stored.
        case 'i': Unescape(&value_); [[fallthrough]];
        case 'f':
        case 'd':
            if (!value_.empty()) sink_.Text(r, c, value_);
            return;
        case 'e': sink_.Error(r, c, ErrorCode(value_)); return;
        case 'b': {
            const std::string_view v = Trimmed(value_);
            sink_.Number(r, c, v == "1" || v == "true" ? 1.0 : 0.0, std::string_view());
            return;
        }
        default: break;
        }
        const std::string_view v = Trimmed(value_);
        double d = 0;
        const auto res = std::from_chars(v.data(), v.data() + v.size(), d);
        // The whole text must be a number, so an empty <v> is refused too. from_chars also accepts
        // "inf" and "nan", hence the test for a finite value.
        if (res.ec != std::errc() || res.ptr != v.data() + v.size() || !std::isfinite(d))
            return Stop("cell " + CellName(r, c) + " holds no number (\"" + value_ + "\")");
        static const CellStyle kGeneral;
        // A style number past the table counts as a style with default settings instead of an
        // error.
        const CellStyle& st = style_ < styles_.size() ? styles_[style_] : kGeneral;
        if (st.date != DateKind::None)
            if (const std::optional<std::string> t = SerialDateText(d, st.date, date1904_)) {
                sink_.Text(r, c, *t);
                return;
            }
        sink_.Number(r, c, d, st.formatCode);
    }

    Package& package_;
    std::function<Part()> reopen_;
    // This and the other references are borrowed; what they name must outlive the reader.
    const SharedStrings& strings_;
    const std::vector<CellStyle>& styles_;
    const bool date1904_;
    CellSink& sink_;
    std::string_view bytes_;  // the part read whole, for a first pass
    std::string dimension_;
    bool haveDimension_ = false;
    bool extentGiven_ = false;
    std::uint32_t rows_ = 0, cols_ = 0;
    // Where the parse stands.
    int depth_ = 0;
    bool inData_ = false;    // inside <sheetData>
    bool inCell_ = false;    // inside a <c>
    bool inValue_ = false;   // inside a <v>, or a <t> of an inline string
    bool inInline_ = false;  // inside an <is>
    bool haveValue_ = false;
    int phonetic_ = 0;  // the depth of an open <rPh>, 0 outside
    // The place of the latest row and cell, -1 before the first; cellRow_ and cellCol_ hold the
    // checked place that Emit uses.
    std::int64_t row_ = -1, col_ = -1;
    std::uint32_t cellRow_ = 0, cellCol_ = 0;
    std::size_t style_ = 0;
    char type_ = 'n';
    std::string value_;
};

// Why a ZIP that is no .xlsx workbook is refused.
std::string NotAWorkbook(const Package& package) {
    // OpenDocument packages carry an entry named "mimetype", which lets the message say more than
    // "a ZIP file".
    const char* what = package.HasEntry("mimetype") ? "an OpenDocument file (.ods or another)" : "a ZIP file";
    return std::string("it is ") + what +
           ", not an .xlsx workbook; the workbooks read are .xls (BIFF5, BIFF8) and .xlsx";
}

}  // namespace

bool ReadXlsxSheet(const std::string& path, CellSink& sink, std::string* why) {
    std::string local;
    // A caller may pass no why; the steps below can then write their reason without testing for
    // null.
    if (!why) why = &local;
    // Declared before the parts, so it is destroyed after them.
    const std::unique_ptr<Package> package = Package::Open(path, why);
    if (!package) return false;
    const Part workbook = package->ByType(nullptr, kRelOfficeDocument, kRelOfficeDocumentStrict);
    if (!workbook) {
        *why = NotAWorkbook(*package);
        return false;
    }
    WorkbookFacts facts;
    if (!ReadWorkbookPart(*package, workbook, &facts, why)) return false;
    const SheetEntry& active = facts.sheets[facts.activeTab];
    if (active.rid.empty()) {
        *why = "its active sheet \"" + active.name + "\" names no relationship";
        return false;
    }
    const Part sheet = package->ById(workbook, active.rid, why);
    if (!sheet) return false;

    SharedStrings strings;
    // Strings and styles are complete before the sheet is read, since each cell is resolved at its
    // end tag.
    if (!ReadSharedStrings(*package, package->ByType(&workbook, kRelSharedStrings, kRelSharedStringsStrict), &strings,
                           why))
        return false;
    std::vector<CellStyle> styles;
    if (!ReadCellStyles(*package, package->ByType(&workbook, kRelStyles, kRelStylesStrict), &styles, why)) return false;
    // Captures by reference, which holds because the reader runs and ends within this call. The
    // reason is dropped since StartCells words its own.
    const auto reopen = [&] {
        std::string ignored;
        return package->ById(workbook, active.rid, &ignored);
    };
    return SheetReader(*package, reopen, strings, styles, facts.date1904, sink).Run(sheet, why);
}

}  // namespace kalvora::sheet
