/*
 * Checks an XML document for well-formedness in one forward pass and reports its elements and text
 * to an XmlEvents handler on the way. Document settles the encoding and checks the bytes first,
 * then walks from construct to construct; StartTag, EndTag and Instruction take the position by
 * reference and move it past what they read. The stack of open names ties end tags to start tags
 * and tells text inside the root from text outside. Events go out before the rest of the structure
 * is checked, so a handler may have seen elements of a document that is rejected later.
 */
#include "platform/xlsx_xml_scan.h"

#include "platform/sheet_cells.h"

#include <cstring>
#include <vector>

namespace kalvora::sheet {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// Bytes from 0x80 up pass without decoding, which relies on FirstBadChar having checked the UTF-8
// before any name is read.
bool IsNameStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}
bool IsNameChar(unsigned char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// An XML character (Char production).
bool IsXmlChar(unsigned long u) {
    // Leaves out the surrogates D800-DFFF, FFFE, FFFF and the controls below 0x20 other than tab,
    // line feed and carriage return. Numeric references are held to the same set.
    return u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF) || (u >= 0xE000 && u <= 0xFFFD) ||
           (u >= 0x10000 && u <= 0x10FFFF);
}

// The offset of the first byte that is not part of a valid UTF-8 XML
// character, or npos.
std::size_t FirstBadChar(std::string_view d) {
    const auto* p = reinterpret_cast<const unsigned char*>(d.data());
    const std::size_t n = d.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c >= 0x20 && c < 0x80) {
            ++i;
            continue;
        }
        if (c < 0x20) {
            if (c != '\t' && c != '\n' && c != '\r') return i;
            ++i;
            continue;
        }
        int len = 0;
        unsigned long u = 0;
        if ((c & 0xE0) == 0xC0) len = 2, u = c & 0x1F;
        else if ((c & 0xF0) == 0xE0) len = 3, u = c & 0x0F;
        else if ((c & 0xF8) == 0xF0) len = 4, u = c & 0x07;
        else return i;
        // Tested before the continuation bytes are read, so a sequence cut off at the end is not
        // read past the buffer.
        if (i + static_cast<std::size_t>(len) > n) return i;
        for (int k = 1; k < len; ++k) {
            if ((p[i + static_cast<std::size_t>(k)] & 0xC0) != 0x80) return i;
            // E2 82 AC starts with u = 2, becomes 0x82 and then 0x20AC.
            u = (u << 6) | (p[i + static_cast<std::size_t>(k)] & 0x3F);
        }
        // The least value for each length refuses overlong forms: C0 80 decodes to 0, which is
        // under 0x80.
        const unsigned long least = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
        if (u < least || !IsXmlChar(u)) return i;
        i += static_cast<std::size_t>(len);
    }
    return std::string_view::npos;
}

// State for a single run: the fields are not reset, so a second document needs a new Scanner. The
// handler gets views into the document or into values_ and text_, which later tags and texts
// overwrite, so it must copy what it wants to keep.
class Scanner {
public:
    Scanner(std::string_view doc, XmlEvents& events) : d_(doc), events_(events) {}

    ScanResult Run(std::string* why) {
        const ScanResult r = Document();
        if (r == ScanResult::NotWellFormed) {
            std::size_t line = 1;
            for (std::size_t i = 0; i < error_.at && i < d_.size(); ++i) line += d_[i] == '\n';
            *why = "line " + std::to_string(line) + ": " + error_.what;
        }
        return r;
    }

private:
    struct Error {
        std::size_t at = 0;
        std::string what;
    };

    ScanResult Bad(std::size_t at, const char* what) {
        error_.at = at;
        error_.what = what;
        return ScanResult::NotWellFormed;
    }

    ScanResult Document() {
        std::size_t i = 0;
        // A UTF-16 byte order mark, or a zero among the first two bytes as in UTF-16 without a
        // mark, is reported as another encoding rather than as an error in the text.
        if (d_.size() >= 2 && ((d_[0] == '\xFE' && d_[1] == '\xFF') || (d_[0] == '\xFF' && d_[1] == '\xFE')))
            return ScanResult::OtherEncoding;
        if (d_.size() >= 2 && (d_[0] == '\0' || d_[1] == '\0')) return ScanResult::OtherEncoding;
        if (d_.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
        // The white space test keeps an xml-stylesheet instruction from being taken for the
        // declaration.
        if (d_.compare(i, 5, "<?xml") == 0 && i + 5 < d_.size() && IsSpace(d_[i + 5])) {
            const std::size_t end = d_.find("?>", i);
            if (end == std::string_view::npos) return Bad(i, "an XML declaration that is not closed");
            const std::string_view decl = d_.substr(i, end - i);
            if (const std::size_t e = decl.find("encoding"); e != std::string_view::npos) {
                std::size_t q = decl.find_first_of("\"'", e);
                if (q == std::string_view::npos) return Bad(i, "an encoding declaration without its value");
                const std::size_t qe = decl.find(decl[q], q + 1);
                if (qe == std::string_view::npos) return Bad(i, "an encoding declaration without its value");
                std::string enc(decl.substr(q + 1, qe - q - 1));
                // Setting bit 0x20 lowers the letters and leaves the hyphen and the digits as they
                // are: UTF-8 becomes utf-8.
                for (char& c : enc) c = static_cast<char>(c | 0x20);
                if (enc != "utf-8" && enc != "utf8") return ScanResult::OtherEncoding;
            }
            i = end + 2;
        }
        // Covers the whole rest before the first event, so no raw bytes of invalid UTF-8 reach the
        // handler. The offset found is relative to i, hence the sum.
        if (const std::size_t bad = FirstBadChar(d_.substr(i)); bad != std::string_view::npos)
            return Bad(i + bad, "a byte that is no UTF-8 XML character");
        bool rootSeen = false;
        while (i < d_.size()) {
            if (d_[i] != '<') {
                const std::size_t lt = d_.find('<', i);
                const std::size_t end = lt == std::string_view::npos ? d_.size() : lt;
                if (stack_.empty()) {
                    for (std::size_t k = i; k < end; ++k)
                        if (!IsSpace(d_[k])) return Bad(k, "text outside the root element");
                } else {
                    if (const ScanResult r = Text(i, end); r != ScanResult::Ok) return r;
                }
                i = end;
                continue;
            }
            ScanResult r = ScanResult::Ok;
            const char next = i + 1 < d_.size() ? d_[i + 1] : '\0';
            if (next != '!' && next != '?' && next != '/') {
                // An empty stack after a root was seen means the root is closed. A self-closing
                // root counts too, since it sets rootSeen but does not enter the stack.
                if (stack_.empty() && rootSeen) return Bad(i, "a second root element");
                rootSeen = true;
                r = StartTag(i);
            } else if (next == '/') {
                r = EndTag(i);
            } else if (d_.compare(i, 4, "<!--") == 0) {
                const std::size_t end = d_.find("--", i + 4);
                if (end == std::string_view::npos) return Bad(i, "a comment that is not closed");
                if (end + 2 >= d_.size() || d_[end + 2] != '>') return Bad(end, "\"--\" inside a comment");
                i = end + 3;
            } else if (next == '?') {
                r = Instruction(i);
            } else if (d_.compare(i, 9, "<![CDATA[") == 0) {
                if (stack_.empty()) return Bad(i, "a CDATA section outside the root element");
                const std::size_t end = d_.find("]]>", i + 9);
                if (end == std::string_view::npos) return Bad(i, "a CDATA section that is not closed");
                // The section goes out as it stands, without References, and as an event of its
                // own: text before it, the section and text after it arrive as three events, so a
                // handler that wants the whole has to join them.
                events_.Text(d_.substr(i + 9, end - i - 9));
                i = end + 3;
            } else if (d_.compare(i, 9, "<!DOCTYPE") == 0) {
                // Ending at a DOCTYPE means that no entity can be declared, which is why
                // References knows just the five predefined ones.
                return ScanResult::DocumentType;
            } else {
                return Bad(i, "a \"<!\" that starts no comment, CDATA section or declaration");
            }
            if (r != ScanResult::Ok) return r;
            // Asked after each construct; a stopped scan leaves the rest of the document, and the
            // two checks below, undone.
            if (events_.Stopped()) return ScanResult::Stopped;
        }
        if (!stack_.empty()) return Bad(d_.size(), "the document ends inside an element");
        if (!rootSeen) return Bad(d_.size(), "the document has no root element");
        return ScanResult::Ok;
    }

    // A name at i; its end, or i when there is none.
    std::size_t Name(std::size_t i) const {
        if (i >= d_.size() || !IsNameStart(static_cast<unsigned char>(d_[i]))) return i;
        ++i;
        while (i < d_.size() && IsNameChar(static_cast<unsigned char>(d_[i]))) ++i;
        return i;
    }
    std::size_t SkipSpace(std::size_t i) const {
        while (i < d_.size() && IsSpace(d_[i])) ++i;
        return i;
    }
    static std::string_view Local(std::string_view qname) {
        const std::size_t colon = qname.find(':');
        return colon == std::string_view::npos ? qname : qname.substr(colon + 1);
    }

    ScanResult Instruction(std::size_t& i) {
        const std::size_t nameEnd = Name(i + 2);
        if (nameEnd == i + 2) return Bad(i, "a processing instruction without a target");
        std::string target(d_.substr(i + 2, nameEnd - i - 2));
        for (char& c : target) c = static_cast<char>(c | 0x20);
        // The target is compared in lower case, so XML and Xml are refused too, as is a bare xml
        // target at the very start with no white space after it.
        if (target == "xml") return Bad(i, "an XML declaration not at the start");
        const std::size_t end = d_.find("?>", nameEnd);
        if (end == std::string_view::npos) return Bad(i, "a processing instruction that is not closed");
        i = end + 2;
        return ScanResult::Ok;
    }

    // The references of text or of an attribute value from b to e: false at
    // one that does not exist.  *out gets the text with them replaced when
    // it holds any (else it is left alone and *plain is true).
    bool References(std::size_t b, std::size_t e, std::string* out, bool* plain) {
        const std::size_t amp = Find('&', b, e);
        if (amp == e) {
            *plain = true;
            return true;
        }
        *plain = false;
        out->assign(d_.data() + b, amp - b);
        std::size_t i = amp;
        while (i < e) {
            if (d_[i] != '&') {
                const std::size_t stop = Find('&', i, e);
                out->append(d_.data() + i, stop - i);
                i = stop;
                continue;
            }
            const std::size_t semi = Find(';', i, e);
            if (semi == e) return Fail(i, "an entity reference without its \";\"");
            const std::string_view ref = d_.substr(i + 1, semi - i - 1);
            if (ref == "lt") *out += '<';
            else if (ref == "gt") *out += '>';
            else if (ref == "amp") *out += '&';
            else if (ref == "apos") *out += '\'';
            else if (ref == "quot") *out += '"';
            else if (ref.size() >= 2 && ref[0] == '#') {
                const bool hex = ref[1] == 'x';
                const std::string_view digits = ref.substr(hex ? 2 : 1);
                // At most eight digits keep u within 32 bits, FFFFFFFF being the largest; a longer
                // number is refused even when the extra digits are leading zeros.
                if (digits.empty() || digits.size() > 8) return Fail(i, "a character reference that is no character");
                unsigned long u = 0;
                for (char c : digits) {
                    int v = -1;
                    if (c >= '0' && c <= '9') v = c - '0';
                    else if (hex && (c | 0x20) >= 'a' && (c | 0x20) <= 'f') v = (c | 0x20) - 'a' + 10;
                    if (v < 0) return Fail(i, "a character reference that is no character");
                    // &#x41; runs through 4 and then 4 * 16 + 1 = 65, the letter A.
                    u = u * (hex ? 16 : 10) + static_cast<unsigned long>(v);
                }
                if (!IsXmlChar(u)) return Fail(i, "a character reference that is no character");
                AppendUtf8(*out, static_cast<std::uint32_t>(u));
            } else {
                return Fail(i, "a reference to an entity that is not declared");
            }
            // Goes on after the ";" in the source and does not read *out again, so &amp;lt; gives
            // the text &lt; and not a "<".
            i = semi + 1;
        }
        return true;
    }
    // The first c in [b, e), or e.
    std::size_t Find(char c, std::size_t b, std::size_t e) const {
        const void* p = std::memchr(d_.data() + b, c, e - b);
        return p ? static_cast<std::size_t>(static_cast<const char*>(p) - d_.data()) : e;
    }
    bool Fail(std::size_t at, const char* what) {
        Bad(at, what);
        return false;
    }

    ScanResult Text(std::size_t b, std::size_t e) {
        const std::string_view t = d_.substr(b, e - b);
        // Looks at the raw text, so ]]&gt; is allowed while a literal ]]> is not.
        if (t.find("]]>") != std::string_view::npos) return Bad(b + t.find("]]>"), "\"]]>\" in text");
        bool plain = true;
        if (!References(b, e, &text_, &plain)) return ScanResult::NotWellFormed;
        events_.Text(plain ? t : std::string_view(text_));
        return ScanResult::Ok;
    }

    ScanResult StartTag(std::size_t& i) {
        const std::size_t nameEnd = Name(i + 1);
        if (nameEnd == i + 1) return Bad(i, "a \"<\" that starts no tag");
        const std::string_view qname = d_.substr(i + 1, nameEnd - i - 1);
        std::size_t p = nameEnd;
        int count = 0;
        for (;;) {
            const std::size_t s = SkipSpace(p);
            if (s >= d_.size()) return Bad(i, "a tag that is not closed");
            if (d_[s] == '>' || (d_[s] == '/' && s + 1 < d_.size() && d_[s + 1] == '>')) {
                p = s;
                break;
            }
            // s == p means that nothing separates this attribute from the name or value before it,
            // as in a="1"b="2".
            if (s == p) return Bad(s, "an attribute not set off by white space");
            const std::size_t an = Name(s);
            if (an == s) return Bad(s, "a character that starts no attribute");
            std::size_t eq = SkipSpace(an);
            if (eq >= d_.size() || d_[eq] != '=') return Bad(an, "an attribute without \"=\"");
            const std::size_t q = SkipSpace(eq + 1);
            if (q >= d_.size() || (d_[q] != '"' && d_[q] != '\'')) return Bad(q, "an attribute value without quotes");
            // The value ends at the same kind of quote that opened it, so the other kind may stand
            // inside.
            const std::size_t qe = d_.find(d_[q], q + 1);
            if (qe == std::string_view::npos) return Bad(q, "an attribute value that is not closed");
            if (std::memchr(d_.data() + q + 1, '<', qe - q - 1)) return Bad(q, "a \"<\" in an attribute value");
            const std::string_view aq = d_.substr(s, an - s);
            // Names are compared with their prefixes, so id and r:id can stand together, and both
            // reach the handler as id. Entries past count are left over from earlier tags.
            for (int k = 0; k < count; ++k)
                if (names_[static_cast<std::size_t>(k)] == aq) return Bad(s, "an attribute given twice");
            if (static_cast<std::size_t>(count) >= names_.size()) {
                names_.resize(static_cast<std::size_t>(count) + 8);
                values_.resize(names_.size());
                attrs_.resize(names_.size());
            }
            const std::size_t k = static_cast<std::size_t>(count++);
            names_[k] = aq;
            bool plain = true;
            if (!References(q + 1, qe, &values_[k], &plain)) return ScanResult::NotWellFormed;
            attrs_[k].name = aq;
            attrs_[k].value = plain ? d_.substr(q + 1, qe - q - 1) : std::string_view(values_[k]);
            p = qe + 1;
        }
        // Namespace declarations are no attributes of the element; the
        // others go by their local names.
        int n = 0;
        for (int k = 0; k < count; ++k) {
            const std::string_view an = attrs_[static_cast<std::size_t>(k)].name;
            if (an == "xmlns" || an.substr(0, 6) == "xmlns:") continue;
            // passed_ grows and does not shrink, so entries past n are leftovers: the handler must
            // go by n, and with n at 0 the pointer may be null.
            passed_.resize(std::max<std::size_t>(passed_.size(), static_cast<std::size_t>(n) + 1));
            passed_[static_cast<std::size_t>(n)] = {Local(an), attrs_[static_cast<std::size_t>(k)].value};
            ++n;
        }
        const bool empty = d_[p] == '/';
        i = p + (empty ? 2 : 1);
        const std::string_view local = Local(qname);
        events_.Start(local, passed_.data(), n);
        if (empty) {
            // A self-closing tag gets its End here and is not pushed, so Start and End still pair
            // up; a handler that stops in Start gets no End.
            if (!events_.Stopped()) events_.End(local);
        } else {
            stack_.push_back(qname);
        }
        return ScanResult::Ok;
    }

    ScanResult EndTag(std::size_t& i) {
        const std::size_t nameEnd = Name(i + 2);
        if (nameEnd == i + 2) return Bad(i, "an end tag without a name");
        const std::string_view qname = d_.substr(i + 2, nameEnd - i - 2);
        const std::size_t gt = SkipSpace(nameEnd);
        if (gt >= d_.size() || d_[gt] != '>') return Bad(i, "an end tag that is not closed");
        // Full names are compared, prefix included: an end tag b does not close a start tag a:b.
        if (stack_.empty() || stack_.back() != qname) return Bad(i, "an end tag that does not match its start");
        stack_.pop_back();
        i = gt + 1;
        events_.End(Local(qname));
        return ScanResult::Ok;
    }

    std::string_view d_;
    XmlEvents& events_;
    Error error_;
    // The full names of the open elements, innermost last, as views of the document.
    std::vector<std::string_view> stack_;
    std::vector<std::string_view> names_;
    std::vector<std::string> values_;
    std::vector<XmlEvents::Attribute> attrs_;
    std::vector<XmlEvents::Attribute> passed_;
    std::string text_;
};

}  // namespace

ScanResult ScanXml(std::string_view doc, XmlEvents& events, std::string* why) { return Scanner(doc, events).Run(why); }

}  // namespace kalvora::sheet
