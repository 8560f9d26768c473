#pragma once
// An Office Open XML package (the ZIP container of an .xlsx workbook) opened
// for reading, without Qt: its parts found through their relationships
// (libgsf's open-package helpers) and read as a stream of XML nodes
// (libxml2's text reader), under bounds.
//
// A ZIP's entries say how large they expand to; every entry is checked
// against a bound before any is read, the parts read are counted again as
// their bytes arrive, and their sum is bounded too, so a small file that
// expands without end (a zip bomb) is refused with a reason instead of
// filling the memory or the time of the reader.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

typedef struct _GsfInput GsfInput;
typedef struct _GsfInfile GsfInfile;
typedef struct _xmlTextReader xmlTextReader;

namespace kalvora::sheet {

// The most one part of a package may expand to, and all its entries
// together.
inline constexpr std::uint64_t kMaxPartBytes = 256ull << 20;
inline constexpr std::uint64_t kMaxPackageBytes = 1ull << 30;
// The most entries a package may hold.
inline constexpr int kMaxPackageEntries = 10000;

// The relationship types the reader follows (transitional and strict).
inline constexpr const char* kRelOfficeDocument =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr const char* kRelOfficeDocumentStrict =
    "http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument";
inline constexpr const char* kRelSharedStrings =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings";
inline constexpr const char* kRelSharedStringsStrict =
    "http://purl.oclc.org/ooxml/officeDocument/relationships/sharedStrings";
inline constexpr const char* kRelStyles = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
inline constexpr const char* kRelStylesStrict = "http://purl.oclc.org/ooxml/officeDocument/relationships/styles";

// A part of the package, open for reading (a GsfInput reference).
class Part {
public:
    Part() = default;
    Part(GsfInput* input, std::string name);
    Part(Part&& other) noexcept;
    Part& operator=(Part&& other) noexcept;
    Part(const Part&) = delete;
    Part& operator=(const Part&) = delete;
    ~Part();

    explicit operator bool() const { return input_ != nullptr; }
    GsfInput* Input() const { return input_; }
    // The part's name in the package, for messages ("xl/workbook.xml").
    const std::string& Name() const { return name_; }

private:
    GsfInput* input_ = nullptr;
    std::string name_;
};

class Package {
public:
    ~Package();
    // Opens the ZIP at path and checks the sizes its entries declare.
    // nullptr, with *why, when it is not a ZIP or an entry is beyond a bound.
    static std::unique_ptr<Package> Open(const std::string& path, std::string* why);

    // True when the package has an entry of that name ("mimetype").
    bool HasEntry(const char* name) const;
    // The target of from's relationship of that type (from: nullptr for the
    // package itself); an empty Part when there is none.
    Part ByType(const Part* from, const char* type, const char* strictType) const;
    // The target of from's relationship rId; empty (and *why) when there is
    // none or its target is missing.
    Part ById(const Part& from, const std::string& id, std::string* why) const;

    // Bytes of the package read so far (the parts' sum is bounded).
    std::uint64_t& BytesRead() { return bytesRead_; }

private:
    Package() = default;
    GsfInfile* zip_ = nullptr;
    std::uint64_t bytesRead_ = 0;
};

// A part parsed as a stream of events (libxml2's SAX2 push parser), the
// quick road through a large part: a handler is told of every element's
// start (its local name and attributes) and end and of every piece of text
// (a text may come in several pieces).
class XmlEvents {
public:
    struct Attribute {
        std::string_view name;  // local name, without its prefix
        std::string_view value;
    };
    virtual ~XmlEvents() = default;
    virtual void Start(std::string_view name, const Attribute* attributes, int count) = 0;
    virtual void End(std::string_view name) = 0;
    virtual void Text(std::string_view text) = 0;
    // Stops the parse with a reason of the handler's.
    void Stop(std::string why);
    bool Stopped() const { return !why_.empty(); }
    const std::string& StopReason() const { return why_; }

private:
    friend struct EventsParser;
    void* parser_ = nullptr;
    std::string why_;
    std::string parserError_;
    std::vector<Attribute> attributes_;
};

// Parses the part, telling events; false, with *why, when the part is not
// well-formed, cannot be expanded, goes past a bound or the handler stopped.
bool ParseEvents(Package& package, const Part& part, XmlEvents& events, std::string* why);

// The whole of a part, expanded into *bytes under the bounds; false, with
// *why, past a bound or on damaged data.
bool ReadWholePart(Package& package, const Part& part, std::string* bytes, std::string* why);

// A part read as XML nodes, element by element.  Every method but Read is
// about the node the reader stands on.
class XmlReader {
public:
    XmlReader(Package& package, const Part& part);
    ~XmlReader();
    XmlReader(const XmlReader&) = delete;
    XmlReader& operator=(const XmlReader&) = delete;

    // The next node: true while there is one; false at the end or on an
    // error (Failed() tells them apart; Why() says what was wrong).
    bool Read();
    bool Failed() const { return !why_.empty(); }
    const std::string& Why() const { return why_; }
    // Stops the reading with a reason of the caller's ("shared string 7 of
    // 5 ...").
    void Fail(std::string why);

    bool IsStart() const;  // an element's start (or an empty element)
    bool IsEnd() const;    // an element's end (an empty element has none)
    bool IsEmpty() const;  // an empty element (<x/>)
    bool IsText() const;   // text, CDATA or white space
    int Depth() const;
    // The element's local name (without its prefix).
    std::string_view Name() const;
    // The node's text (for a text node).
    std::string_view Value() const;
    // The element's attributes one by one (namespace declarations left
    // out): NextAttribute moves to the first, then to each next, and Name()
    // and Value() are the attribute's local name and value; false after the
    // last.  BackToElement returns to the element.
    bool NextAttribute();
    void BackToElement();
    // The value of the element's attribute of that local name ("r", "id"),
    // or nullopt; the reader stays on the element.
    std::optional<std::string> Attribute(std::string_view localName);
    // Reads on to the end of the element it stands on (a start), gathering
    // its text nodes into *text; false when the part ends before.
    bool ElementText(std::string* text);

private:
    static int ReadChunk(void* context, char* buffer, int len);
    static void OnError(void* arg, const char* msg, int severity, void* locator);

    Package& package_;
    GsfInput* input_;
    std::string partName_;
    std::uint64_t partRead_ = 0;
    std::uint64_t partSize_ = 0;
    std::string why_;
    std::string parserError_;
    xmlTextReader* reader_ = nullptr;
};

}  // namespace kalvora::sheet
