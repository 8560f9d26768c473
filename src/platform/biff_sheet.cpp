/*
 * Turns the bytes of an .xls workbook into calls on a CellSink. The container's stream is copied
 * into memory, then BiffReader walks it twice: Globals collects the settings, formats and shared
 * strings, and Sheet walks the active sheet's records and sends out its cells. The order matters,
 * since cells refer to formats and shared strings by index only. Records cuts the stream into
 * records and Continued joins the ones that were split, both by pointers into the caller's bytes,
 * so these must outlive the read. Structural failures return false with a reason, while a single
 * malformed cell record is passed over.
 */
#include "platform/biff_sheet.h"

#include "platform/cell_format.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-utils.h>
#include <iconv.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

namespace kalvora::sheet {

namespace {

// Record types.
constexpr unsigned kBof = 0x0809, kEof = 0x000A, kContinue = 0x003C, kCodepage = 0x0042, kDatemode = 0x0022,
                   kWindow1 = 0x003D, kBoundsheet = 0x0085, kFormat = 0x041E, kFormatBiff4 = 0x001E, kXf = 0x00E0,
                   kSst = 0x00FC, kNumber = 0x0203, kRk = 0x027E, kMulRk = 0x00BD, kLabelSst = 0x00FD, kLabel = 0x0204,
                   kRString = 0x00D6, kBoolErr = 0x0205, kFormula = 0x0006, kString = 0x0207, kDimensions = 0x0200;

// BIFF stores its integers low byte first: the bytes 34 12 give 0x1234. The caller checks that the
// bytes are there.
unsigned U16(const unsigned char* p) { return p[0] | (p[1] << 8); }
std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
// Copied with memcpy because a record's fields have no alignment. The bytes are taken in the
// host's order, so this relies on a little-endian machine.
double F64(const unsigned char* p) {
    double v;
    std::memcpy(&v, p, 8);
    return v;
}

// UTF-16 code units to UTF-8: pairs joined, a lone surrogate as U+FFFD.
class Utf16 {
public:
    explicit Utf16(std::string& out) : out_(out) {}
    // A string may end on a high surrogate that still waits for its partner; the destructor writes
    // it as U+FFFD. The output is therefore complete only once this object is gone.
    ~Utf16() { Flush(); }
    void Put(unsigned u) {
        if (high_) {
            if (u >= 0xDC00 && u <= 0xDFFF) {
                // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                AppendUtf8(out_, 0x10000 + ((high_ - 0xD800) << 10) + (u - 0xDC00));
                high_ = 0;
                return;
            }
            // The waiting high surrogate got no partner. It is written as U+FFFD, and the present
            // unit is then handled on its own below.
            Flush();
        }
        if (u >= 0xD800 && u <= 0xDBFF) high_ = u;
        else if (u >= 0xDC00 && u <= 0xDFFF) AppendUtf8(out_, 0xFFFD);
        else AppendUtf8(out_, u);
    }

private:
    void Flush() {
        if (high_) AppendUtf8(out_, 0xFFFD);
        high_ = 0;
    }
    std::string& out_;
    unsigned high_ = 0;
};

// The upper half of Windows code page 1252 (0x80 to 0x9F; the rest is
// Latin-1); 0 where the code page has no character.
constexpr std::uint16_t kCp1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                       0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0};

// A byte string of a BIFF5 workbook in its code page, as UTF-8.
std::string CodepageText(const unsigned char* p, size_t n, unsigned codepage) {
    std::string out;
    out.reserve(n);
    // These code pages are converted without iconv, each byte standing for the code point of the
    // same value, except for the 0x80 to 0x9F range of 1252. There 0x80 becomes U+20AC, while
    // 0x81, which has no entry, stays U+0081.
    if (codepage == 1252 || codepage == 28591 || codepage == 367 || codepage == 1200 || codepage == 0) {
        for (size_t i = 0; i < n; ++i) {
            const unsigned c = p[i];
            if (codepage == 1252 && c >= 0x80 && c < 0xA0) AppendUtf8(out, kCp1252[c - 0x80] ? kCp1252[c - 0x80] : c);
            else AppendUtf8(out, c);
        }
        return out;
    }
    const std::string from = codepage == 10000 || codepage == 0x8000 ? "MACINTOSH" : "CP" + std::to_string(codepage);
    iconv_t cd = iconv_open("UTF-8", from.c_str());
    // A code page iconv does not know is read as 1252. The recursion stops there, because 1252
    // takes the branch above.
    if (cd == reinterpret_cast<iconv_t>(-1)) return CodepageText(p, n, 1252);
    // Room for four UTF-8 bytes per input byte, plus a little for an empty string.
    std::string buf(4 * n + 4, '\0');
    char* in = const_cast<char*>(reinterpret_cast<const char*>(p));
    size_t inLeft = n, outLeft = buf.size();
    char* o = buf.data();
    while (inLeft > 0) {
        // iconv moves in and o forward itself. On an error they stand at the offending byte, so
        // the loop can replace that byte and resume with the text already converted kept.
        if (iconv(cd, &in, &inLeft, &o, &outLeft) != static_cast<size_t>(-1)) break;
        if (outLeft < 3) break;
        // A byte the code page does not map: U+FFFD, and on.
        *o++ = '\xEF', *o++ = '\xBF', *o++ = '\xBD';
        outLeft -= 3;
        ++in;
        --inLeft;
    }
    iconv_close(cd);
    // outLeft is the unused tail of the buffer, so this cuts the result to the bytes written.
    buf.resize(buf.size() - outLeft);
    return buf;
}

// One record of the stream.
struct Record {
    unsigned type = 0;
    unsigned len = 0;
    const unsigned char* data = nullptr;
};

// Walks the records from a given offset: two bytes of type, two of length, then the data. The
// pointers it hands out lead into the stream itself.
class Records {
public:
    Records(const unsigned char* p, size_t n, size_t at) : p_(p), n_(n), pos_(at) {}
    bool Next(Record& r) {
        // The second test catches a position so large that adding 4 wraps around to a small
        // number.
        if (pos_ + 4 > n_ || pos_ + 4 < pos_) return false;
        r.type = U16(p_ + pos_);
        r.len = U16(p_ + pos_ + 2);
        // A record that claims more bytes than remain ends the walk just as the end of the stream
        // does. The position stays put, but r already has its new type and length, so r is valid
        // only when Next returns true.
        if (pos_ + 4 + r.len > n_) return false;
        r.data = p_ + pos_ + 4;
        pos_ += 4 + r.len;
        return true;
    }
    // The record that Next would give, without taking it.
    bool Peek(Record& r) const {
        Records copy = *this;
        return copy.Next(r);
    }

private:
    const unsigned char* p_;
    size_t n_;
    size_t pos_;
};

// The bytes of a record and the CONTINUE records after it, read across
// their boundaries; a BIFF8 string's characters begin each continuation
// with a byte that says whether they are 8 or 16 bits wide.
class Continued {
public:
    // Keeps the pointer and not the bytes; parts must be added in stream order.
    void Add(const unsigned char* p, size_t n) { parts_.push_back({p, n}); }
    // Crosses into the next part without expecting a width byte there. That suits the numbers and
    // the formatting data, whereas characters need the boundary handling in Chars.
    bool Byte(unsigned& b) {
        if (!Ready()) return false;
        b = parts_[part_].first[off_++];
        return true;
    }
    bool U16(unsigned& v) {
        unsigned a, b;
        if (!Byte(a) || !Byte(b)) return false;
        v = a | (b << 8);
        return true;
    }
    bool U32(std::uint32_t& v) {
        unsigned a, b;
        if (!U16(a) || !U16(b)) return false;
        v = a | (static_cast<std::uint32_t>(b) << 16);
        return true;
    }
    // Works on a 64-bit count because the extension size comes straight from the file as 32 bits.
    // Running out of parts gives false, even if some bytes were skipped.
    bool Skip(std::uint64_t n) {
        while (n > 0) {
            if (!Ready()) return false;
            const size_t take = static_cast<size_t>(std::min<std::uint64_t>(n, parts_[part_].second - off_));
            off_ += take;
            n -= take;
        }
        return true;
    }
    // A BIFF8 unicode string: cch, flags, runs, extension, characters.
    bool UnicodeString(std::string& out) {
        // Flag 0x08 announces formatting runs, 0x04 an extension block and 0x01 16-bit characters.
        // The two sizes stand before the characters but their data after them, so both must be
        // skipped for the next string of the table to start at the right place.
        unsigned cch = 0, flags = 0;
        if (!U16(cch) || !Byte(flags)) return false;
        unsigned runs = 0;
        std::uint32_t ext = 0;
        if ((flags & 0x08) && !U16(runs)) return false;
        if ((flags & 0x04) && !U32(ext)) return false;
        if (!Chars(cch, flags & 0x01, out)) return false;
        return Skip(4ull * runs) && Skip(ext);
    }
    // Reads cch units, counting a surrogate pair as two. On failure out holds the part read so
    // far, so callers use it only on true.
    bool Chars(unsigned cch, bool wide, std::string& out) {
        out.clear();
        Utf16 u(out);
        for (unsigned i = 0; i < cch; ++i) {
            // Tested before each character and before Ready can step over the boundary, since
            // otherwise the width byte would be taken for text. With 10 narrow characters of which
            // 4 fit, the fifth turn reads the new width byte and the remaining 6 may be wide.
            if (part_ < parts_.size() && off_ >= parts_[part_].second) {
                // The string goes on in the next CONTINUE record, with its
                // width byte.
                if (++part_ >= parts_.size()) return false;
                off_ = 0;
                unsigned f;
                if (!Byte(f)) return false;
                wide = f & 0x01;
            }
            unsigned c;
            if (wide) {
                if (!U16(c)) return false;
            } else if (!Byte(c)) {
                return false;
            }
            u.Put(c);
        }
        return true;
    }

private:
    // A loop and not a single step, so that empty CONTINUE records are passed over. After true, at
    // least one byte can be read at off_.
    bool Ready() {
        while (part_ < parts_.size() && off_ >= parts_[part_].second) {
            ++part_;
            off_ = 0;
        }
        return part_ < parts_.size();
    }
    std::vector<std::pair<const unsigned char*, size_t>> parts_;
    size_t part_ = 0, off_ = 0;
};

// The built-in number formats of BIFF, by index.
const char* BuiltinFormat(unsigned i) {
    // Used only for indexes without a FORMAT record in the workbook. Index 0 and the unlisted ones
    // give an empty code.
    switch (i) {
    case 1: return "0";
    case 2: return "0.00";
    case 3: return "#,##0";
    case 4: return "#,##0.00";
    case 5: return "\"$\"#,##0_);(\"$\"#,##0)";
    case 6: return "\"$\"#,##0_);[Red](\"$\"#,##0)";
    case 7: return "\"$\"#,##0.00_);(\"$\"#,##0.00)";
    case 8: return "\"$\"#,##0.00_);[Red](\"$\"#,##0.00)";
    case 9: return "0%";
    case 10: return "0.00%";
    case 11: return "0.00E+00";
    case 12: return "# ?/?";
    case 13:
        return "# ?"
               "?/?"
               "?";
    case 14: return "m/d/yyyy";
    case 15: return "d-mmm-yy";
    case 16: return "d-mmm";
    case 17: return "mmm-yy";
    case 18: return "h:mm AM/PM";
    case 19: return "h:mm:ss AM/PM";
    case 20: return "h:mm";
    case 21: return "h:mm:ss";
    case 22: return "m/d/yyyy h:mm";
    case 37: return "#,##0_);(#,##0)";
    case 38: return "#,##0_);[Red](#,##0)";
    case 39: return "#,##0.00_);(#,##0.00)";
    case 40: return "#,##0.00_);[Red](#,##0.00)";
    case 45: return "mm:ss";
    case 46: return "[h]:mm:ss";
    case 47: return "mm:ss.0";
    case 48: return "##0.0E+0";
    case 49: return "@";
    default: return "";
    }
}

// Holds what the first pass learns for the second. One object serves one Read, as the tables are
// filled by appending and are not cleared.
class BiffReader {
public:
    BiffReader(const unsigned char* p, size_t n, CellSink& sink) : p_(p), n_(n), sink_(sink) {}

    bool Read(std::string* why) {
        if (!Globals(why)) return false;
        return Sheet(why);
    }

private:
    bool Fail(std::string* why, const char* text) {
        if (why) *why = text;
        return false;
    }

    // A BIFF5 byte string or a BIFF8 unicode string within one record:
    // its length in `lengthBytes` (1 or 2) at p.
    bool RecordString(const unsigned char* p, size_t n, unsigned lengthBytes, std::string& out) const {
        // Every length is checked against n before use, and false means the caller drops that
        // string.
        if (n < lengthBytes) return false;
        const unsigned cch = lengthBytes == 1 ? p[0] : U16(p);
        if (!biff8_) {
            if (n < lengthBytes + cch) return false;
            out = CodepageText(p + lengthBytes, cch, codepage_);
            return true;
        }
        Continued c;
        c.Add(p + lengthBytes, n - lengthBytes);
        unsigned flags = 0;
        if (!c.Byte(flags)) return false;
        unsigned runs = 0;
        std::uint32_t ext = 0;
        if ((flags & 0x08) && !c.U16(runs)) return false;
        if ((flags & 0x04) && !c.U32(ext)) return false;
        // Within one record a string has no width bytes of its own.
        const size_t width = (flags & 0x01) ? 2 : 1;
        Continued chars;
        // The characters start after the flags byte and the optional sizes. A wide string of 5
        // characters with runs and a 2-byte length needs 2 + 3 + 10 = 15 bytes. The runs and
        // extension that follow are not read, as nothing else is taken from this record.
        const size_t head = 1 + ((flags & 0x08) ? 2 : 0) + ((flags & 0x04) ? 4 : 0);
        if (n < lengthBytes + head + width * cch) return false;
        chars.Add(p + lengthBytes + head, width * cch);
        return chars.Chars(cch, flags & 0x01, out);
    }

    bool Globals(std::string* why) {
        Records recs(p_, n_, 0);
        Record r;
        // Comparing the low byte alone accepts the BOF types of several BIFF generations; the
        // version field then decides which are supported.
        if (!recs.Next(r) || (r.type & 0xFF) != 0x09 || r.len < 4)
            return Fail(why, "its workbook stream holds no workbook");
        const unsigned version = U16(r.data);
        biff8_ = version == 0x0600;
        if (!biff8_ && version != 0x0500) return Fail(why, "it is not a BIFF5 or BIFF8 workbook");
        bool window1 = false;
        std::vector<std::uint32_t> offsets;
        std::vector<unsigned> types;
        std::vector<unsigned> xfFormats;
        std::map<unsigned, std::string> formats;
        while (recs.Next(r)) {
            const unsigned char* d = r.data;
            if (r.type == kEof) break;
            // Applies to the byte strings decoded from here on; until such a record comes, 1252
            // holds.
            if (r.type == kCodepage && r.len >= 2) {
                codepage_ = U16(d);
            } else if (r.type == kDatemode && r.len >= 2) {
                // Selects the 1904 date system, which DateTimeText needs to turn a day number into
                // a date.
                date1904_ = U16(d) == 1;
            } else if (r.type == kWindow1 && r.len >= 12 && !window1) {
                activeTab_ = U16(d + 10);
                window1 = true;
            } else if (r.type == kBoundsheet && r.len >= 6) {
                // The offset counts from the start of the stream, and byte 5 is the sheet type, 0
                // for a worksheet. The two vectors grow together, so the tab number indexes both.
                offsets.push_back(U32(d));
                types.push_back(d[5]);
            } else if ((r.type == kFormat || r.type == kFormatBiff4) && r.len >= 3) {
                std::string code;
                // The length takes two bytes in BIFF8 and one in BIFF5. A later record with the
                // same index replaces the earlier code.
                if (RecordString(d + 2, r.len - 2, biff8_ ? 2 : 1, code)) formats[U16(d)] = std::move(code);
            } else if (r.type == kXf && r.len >= 4) {
                // Cells name their XF by its position among these records, so each one is kept in
                // order, even if its format is never found.
                xfFormats.push_back(U16(d + 2));
            } else if (r.type == kSst && biff8_ && r.len >= 8) {
                // recs is passed along because ReadSst also consumes the CONTINUE records that
                // follow.
                ReadSst(r, recs);
            }
        }
        if (offsets.empty()) return Fail(why, "it holds no sheet");
        // A tab number beyond the sheet list falls back to the first sheet, which keeps the
        // indexing below in range.
        if (activeTab_ >= offsets.size()) activeTab_ = 0;
        if (types[activeTab_] != 0) return Fail(why, "its active sheet is not a worksheet");
        sheetAt_ = offsets[activeTab_];
        // Each XF's format code and whether it shows a date or time.
        xfCodes_.reserve(xfFormats.size());
        // Resolved after the loop, so the order of FORMAT and XF records does not matter. The
        // workbook's own code wins over the built-in one of the same index.
        for (unsigned f : xfFormats) {
            const auto it = formats.find(f);
            xfCodes_.push_back(it != formats.end() ? it->second : std::string(BuiltinFormat(f)));
        }
        for (const std::string& code : xfCodes_) xfDates_.push_back(FormatDateTimeKind(code));
        return true;
    }

    void ReadSst(const Record& first, Records& recs) {
        Continued c;
        c.Add(first.data, first.len);
        Record r;
        // Peeking first leaves the record after the last CONTINUE for the loop in Globals.
        while (recs.Peek(r) && r.type == kContinue) {
            recs.Next(r);
            c.Add(r.data, r.len);
        }
        std::uint32_t total = 0, unique = 0;
        if (!c.U32(total) || !c.U32(unique)) return;
        // Each string takes at least three bytes: no more are reserved.
        sst_.reserve(std::min<std::uint32_t>(unique, static_cast<std::uint32_t>(n_ / 3)));
        std::string s;
        for (std::uint32_t i = 0; i < unique; ++i) {
            // The length of a broken string is unknown, so the next one cannot be located. The
            // strings before it keep their indexes and stay usable.
            if (!c.UnicodeString(s)) break;
            sst_.push_back(s);
        }
    }

    // The view leads into xfCodes_, which no longer changes once Globals is done. An unknown XF
    // gives an empty code.
    std::string_view FormatOf(unsigned xf) const {
        return xf < xfCodes_.size() ? std::string_view(xfCodes_[xf]) : std::string_view();
    }

    void PutNumber(unsigned row, unsigned col, unsigned xf, double v) {
        // A date format turns the number into text. If DateTimeText returns nothing for the value,
        // the cell is still delivered as a plain number with its format code.
        if (xf < xfDates_.size() && xfDates_[xf] != DateTimeKind::None) {
            const std::string t = DateTimeText(v, xfDates_[xf], date1904_);
            if (!t.empty()) return sink_.Text(row, col, t);
        }
        sink_.Number(row, col, v, FormatOf(xf));
    }
    void PutText(unsigned row, unsigned col, std::string_view t) {
        // An empty text produces no call, so the sink does not hear of that cell.
        if (!t.empty()) sink_.Text(row, col, t);
    }

    // Unpacks a number stored in 32 bits. Bit 1 marks a 30-bit signed integer, otherwise the upper
    // 30 bits are the top of a double; bit 0 divides by 100. 0x134B has both bits set: 0x134B >> 2
    // is 1234, giving 12.34. 0x3FF00000 has neither and gives 1.0.
    static double RkValue(std::uint32_t rk) {
        double v;
        if (rk & 0x02) {
            // Made signed before the shift so that negative values keep their sign: 0xFFFFFFFE
            // gives -1.
            v = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
        } else {
            const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
            std::memcpy(&v, &bits, 8);
        }
        return (rk & 0x01) ? v / 100 : v;
    }

    static bool IsCell(unsigned type) {
        return type == kNumber || type == kRk || type == kMulRk || type == kLabelSst || type == kLabel ||
               type == kRString || type == kBoolErr || type == kFormula;
    }

    bool Sheet(std::string* why) {
        // The active sheet's records, up to the EOF of its own BOF (an
        // embedded chart has a BOF and EOF of its own).  The extent given
        // to the sink is the one DIMENSIONS claims (the sink bounds it, and
        // makes room for a cell beyond it).
        if (sheetAt_ >= n_) return Fail(why, "its active sheet cannot be read");
        {
            Records first(p_, n_, sheetAt_);
            Record r;
            // The offset comes from the BOUNDSHEET record and may point anywhere, so a BOF must
            // stand there before the walk starts.
            if (!first.Peek(r) || (r.type & 0xFF) != 0x09) return Fail(why, "its active sheet cannot be read");
        }
        bool extent = false;
        // extent is set even when the sink refuses. That lets the DIMENSIONS branch tell a
        // refusal, which ends the read, from a record too short to use, which is passed over.
        auto giveExtent = [&](std::uint32_t rows, std::uint32_t cols) {
            extent = true;
            return sink_.Extent(rows, cols, why);
        };
        Records recs(p_, n_, sheetAt_);
        Record r;
        // The sheet's own BOF raises this to 1, and an embedded chart's to 2. Records count only
        // at depth 1, and the EOF that brings it back to 0 ends the sheet.
        int depth = 0;
        // A formula whose cached result is a string: the STRING record
        // after it holds the text.
        bool pendingString = false;
        unsigned pendingRow = 0, pendingCol = 0;
        std::string text;
        while (recs.Next(r)) {
            const unsigned char* d = r.data;
            if (r.type == kBof || r.type == 0x0409 || r.type == 0x0209 || r.type == 0x0009) {
                ++depth;
                continue;
            }
            if (r.type == kEof) {
                if (--depth <= 0) break;
                continue;
            }
            if (depth != 1) continue;
            if (!extent) {
                if (r.type == kDimensions) {
                    // BIFF8 has the row bound as 32 bits at offset 4 and the column bound at 10;
                    // BIFF5 has 16-bit fields at 2 and 6.
                    const bool ok = biff8_ ? r.len >= 12 && giveExtent(U32(d + 4), U16(d + 10))
                                           : r.len >= 8 && giveExtent(U16(d + 2), U16(d + 6));
                    if (!ok && extent) return false;
                    continue;
                }
                // A cell that comes before any usable DIMENSIONS makes the extent 0 by 0, so the
                // sink gets Extent ahead of its first cell. A DIMENSIONS record after that is
                // ignored.
                if (IsCell(r.type) && !giveExtent(0, 0)) return false;
            }
            // Any other record breaks the link between a formula and its text, so a stray STRING
            // cannot land in an old cell.
            if (r.type != kString && r.type != kContinue) pendingString = false;
            switch (r.type) {
            case kNumber:
                if (r.len >= 14) PutNumber(U16(d), U16(d + 2), U16(d + 4), F64(d + 6));
                break;
            case kRk:
                if (r.len >= 10) PutNumber(U16(d), U16(d + 2), U16(d + 4), RkValue(U32(d + 6)));
                break;
            case kMulRk:
                if (r.len >= 6) {
                    const unsigned row = U16(d), first = U16(d + 2);
                    // Besides the entries of 6 bytes (XF, then RK value) the record has 6 bytes:
                    // row and first column before them, last column after. A length of 18 gives 2
                    // cells; the count comes from the length, and the last column is not
                    // consulted.
                    const unsigned count = (r.len - 6) / 6;
                    for (unsigned k = 0; k < count; ++k)
                        PutNumber(row, first + k, U16(d + 4 + 6 * k), RkValue(U32(d + 6 + 6 * k)));
                }
                break;
            case kLabelSst:
                if (r.len >= 10) {
                    const std::uint32_t i = U32(d + 6);
                    // An index past the table, as after a shared string table cut short, leaves
                    // the cell out.
                    if (i < sst_.size()) PutText(U16(d), U16(d + 2), sst_[i]);
                }
                break;
            case kLabel:
            case kRString:
                if (r.len >= 8 && RecordString(d + 6, r.len - 6, 2, text)) PutText(U16(d), U16(d + 2), text);
                break;
            case kBoolErr:
                if (r.len >= 8) {
                    // Byte 7 tells whether byte 6 is an error code or a boolean.
                    if (d[7] == 1) sink_.Error(U16(d), U16(d + 2), d[6]);
                    else sink_.Number(U16(d), U16(d + 2), d[6] ? 1.0 : 0.0, {});
                }
                break;
            case kFormula:
                if (r.len >= 14) {
                    const unsigned row = U16(d), col = U16(d + 2);
                    // The cached result fills bytes 6 to 13. Two 0xFF bytes at its end would make
                    // a double a NaN, so they can mark a result that is no number without clashing
                    // with a finite one. Byte 6 then gives the kind; kinds other than 0, 1 and 2
                    // send nothing.
                    if (d[12] == 0xFF && d[13] == 0xFF) {
                        if (d[6] == 0) pendingString = true, pendingRow = row, pendingCol = col;
                        else if (d[6] == 1) sink_.Number(row, col, d[8] ? 1.0 : 0.0, {});
                        else if (d[6] == 2) sink_.Error(row, col, d[8]);
                    } else if (const double v = F64(d + 6); std::isfinite(v)) {
                        PutNumber(row, col, U16(d + 4), v);
                    }
                }
                break;
            case kString:
                if (pendingString) {
                    bool ok = false;
                    if (biff8_) {
                        Continued c;
                        c.Add(d, r.len);
                        Record next;
                        // A long text runs on in CONTINUE records, taken here so that Chars can
                        // cross into them. The BIFF5 branch reads the one record only.
                        while (recs.Peek(next) && next.type == kContinue) {
                            recs.Next(next);
                            c.Add(next.data, next.len);
                        }
                        unsigned cch = 0, flags = 0;
                        ok = c.U16(cch) && c.Byte(flags) && c.Chars(cch, flags & 0x01, text);
                    } else {
                        ok = RecordString(d, r.len, 2, text);
                    }
                    // The position is the formula's, since the STRING record has none. The view
                    // leads into text, which the next string overwrites.
                    if (ok) PutText(pendingRow, pendingCol, text);
                    pendingString = false;
                }
                break;
            default: break;
            }
        }
        // A sheet with neither DIMENSIONS nor cells is a valid empty one, but the sink must still
        // be given an extent and may refuse it.
        return extent || giveExtent(0, 0);
    }

    const unsigned char* p_;
    size_t n_;
    CellSink& sink_;
    bool biff8_ = true;
    bool date1904_ = false;
    unsigned codepage_ = 1252;
    unsigned activeTab_ = 0;
    std::uint32_t sheetAt_ = 0;
    // xfCodes_ and xfDates_ run in parallel, both indexed by the XF number in a cell record.
    std::vector<std::string> xfCodes_;
    std::vector<DateTimeKind> xfDates_;
    std::vector<std::string> sst_;
};

// The workbook stream of the OLE2 container; nullopt (and *why) when there
// is none.
std::optional<std::vector<unsigned char>> WorkbookStream(const std::string& path, std::string* why) {
    gsf_init();
    GError* err = nullptr;
    // Mapped rather than read: the container's sectors are copied once, into
    // the stream.
    GsfInput* file = gsf_input_mmap_new(path.c_str(), &err);
    if (!file) {
        if (err) g_error_free(err);
        // GLib expects the error pointer to be null when a call starts, so it is reset before the
        // second attempt.
        err = nullptr;
        file = gsf_input_stdio_new(path.c_str(), &err);
    }
    if (!file) {
        if (err) g_error_free(err);
        *why = "it cannot be opened";
        return std::nullopt;
    }
    GsfInfile* ole = gsf_infile_msole_new(file, &err);
    // The container keeps its own hold on the input, so this reference can go at once, whether or
    // not opening succeeded.
    g_object_unref(file);
    if (!ole) {
        if (err) g_error_free(err);
        *why = "it is not a BIFF5 or BIFF8 workbook (no OLE2 container)";
        return std::nullopt;
    }
    GsfInput* stream = gsf_infile_child_by_name(ole, "Workbook");
    // BIFF8 workbooks name the stream Workbook and BIFF5 ones Book; in a file with both, the first
    // is read.
    if (!stream) stream = gsf_infile_child_by_name(ole, "Book");
    if (!stream) {
        g_object_unref(ole);
        *why = "it holds no workbook stream";
        return std::nullopt;
    }
    const gsf_off_t size = gsf_input_size(stream);
    std::vector<unsigned char> bytes(size > 0 ? static_cast<size_t>(size) : 0);
    // An empty stream counts as read and gives an empty vector, which Globals then rejects for
    // lack of a BOF.
    const bool ok = size <= 0 || gsf_input_read(stream, static_cast<size_t>(size), bytes.data()) != nullptr;
    // Both objects are released before the result is tested, so the failing path frees them too.
    g_object_unref(stream);
    g_object_unref(ole);
    if (!ok) {
        *why = "its workbook stream cannot be read";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

// Cells already sent stay with the sink when this returns false, for a failure can come after some
// of them.
bool ReadBiffStream(const unsigned char* data, std::size_t size, CellSink& sink, std::string* why) {
    BiffReader reader(data, size, sink);
    return reader.Read(why);
}

bool ReadXlsSheet(const std::string& path, CellSink& sink, std::string* why) {
    // WorkbookStream writes its reason without testing the pointer; this local string lets callers
    // pass a null why.
    std::string reason;
    const std::optional<std::vector<unsigned char>> stream = WorkbookStream(path, &reason);
    if (!stream) {
        if (why) *why = reason;
        return false;
    }
    return ReadBiffStream(stream->data(), stream->size(), sink, why);
}

}  // namespace kalvora::sheet
