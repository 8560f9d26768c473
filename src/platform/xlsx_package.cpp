/*
 * Opens a ZIP package through libgsf, finds its parts by their relationships and reads them within
 * fixed bounds. Package::Open checks the declared sizes of all entries before it hands out a
 * package; ByType and ById then yield Parts. A part is read whole, as SAX events or node by node,
 * and each of these ways starts with StartPart and takes its bytes through ReadBounded, which adds
 * to a count shared by the whole package. The read position belongs to the part's input, so one
 * part must not be read in two ways at the same time. Failures are phrases for a caller's
 * sentence, and the first one recorded is kept.
 */
#include "platform/xlsx_package.h"

#include <gsf/gsf-infile-zip.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-open-pkg-utils.h>
#include <gsf/gsf-utils.h>
#include <libxml/parser.h>
#include <libxml/xmlreader.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace kalvora::sheet {

namespace {

// Whole units only, the rest is cut off: 3145728 bytes give 3 MiB, and so do 4000000.
std::string MiB(std::uint64_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// The full name of an entry in the package ("xl/worksheets/sheet1.xml").
std::string EntryName(GsfInput* input) {
    std::string name;
    // Climbs from the entry to the root and puts each name in front: sheet1.xml, then
    // worksheets/sheet1.xml, then xl/worksheets/sheet1.xml. The root has no container, so its own
    // name stays out.
    for (GsfInput* at = input; at; at = GSF_INPUT(gsf_input_container(at))) {
        if (!gsf_input_container(at)) break;  // the package itself
        const char* n = gsf_input_name(at);
        name = std::string(n ? n : "?") + (name.empty() ? "" : "/") + name;
    }
    return name;
}

// Walks the entries below dir, adding their declared sizes; false (and
// *why) when an entry or the sum is beyond its bound.
bool CheckEntries(GsfInfile* dir, std::uint64_t& total, int& entries, std::string* why) {
    // Calls itself for each folder with the same total and entries, so the bounds hold for the
    // whole tree and not for each folder on its own.
    const int n = gsf_infile_num_children(dir);
    for (int i = 0; i < n; ++i) {
        // Counted before the entry is opened, so a directory with far too many entries is given up
        // at the bound.
        if (++entries > kMaxPackageEntries) {
            *why = "it holds more than " + std::to_string(kMaxPackageEntries) + " entries";
            return false;
        }
        GsfInput* child = gsf_infile_child_by_index(dir, i);
        if (!child) {
            *why = "its ZIP directory is damaged";
            return false;
        }
        bool ok = true;
        // In libgsf's ZIP tree a plain file can be an infile too; a child count below 0 tells it
        // from a folder, and an empty folder has 0.
        if (GSF_IS_INFILE(child) && gsf_infile_num_children(GSF_INFILE(child)) >= 0) {
            ok = CheckEntries(GSF_INFILE(child), total, entries, why);
        } else {
            // The size is signed, so a negative one is turned away before the cast. Each part is
            // held to its own bound before it is added, which keeps the sum from jumping far past
            // the package bound.
            const gsf_off_t size = gsf_input_size(child);
            if (size < 0 || static_cast<std::uint64_t>(size) > kMaxPartBytes) {
                *why = "its part " + EntryName(child) + " expands to more than " + MiB(kMaxPartBytes);
                ok = false;
            } else if ((total += static_cast<std::uint64_t>(size)) > kMaxPackageBytes) {
                *why = "its parts expand to more than " + MiB(kMaxPackageBytes) + " together";
                ok = false;
            }
        }
        // Released only now, because the message above still reads the entry's name, and on both
        // outcomes, before the failure is passed up.
        g_object_unref(child);
        if (!ok) return false;
    }
    return true;
}

// The part a relationship's target names, from the folder of the part that
// holds the relationship (or from the package's root for a target that
// starts with "/"), its "." and ".." steps followed; nullptr when there is
// no such part.  (libgsf's own opening asserts on a missing folder.)
GsfInput* OpenTarget(GsfInfile* root, GsfInput* source, const char* target) {
    // On success the caller owns the reference returned; a Part takes it over and releases it.
    // Each nullptr return has already given back what was opened on the way.
    if (!target || !*target) return nullptr;
    std::string t = target;
    GsfInfile* dir = root;
    // For a source xl/workbook.xml and the target worksheets/sheet1.xml the start is the folder
    // xl, and the two steps lead to xl/worksheets/sheet1.xml. Relationships of the package itself
    // start at the root.
    if (t[0] != '/' && source != GSF_INPUT(root)) dir = gsf_input_container(source);
    std::vector<GsfInfile*> path;  // the folders from the root down to dir
    for (GsfInfile* at = dir; at && at != root; at = gsf_input_container(GSF_INPUT(at))) path.insert(path.begin(), at);
    std::size_t from = 0;
    std::vector<std::string> steps;
    // After a closing slash, from equals t.size(); substr then gives an empty step, which is
    // skipped, and the loop ends.
    while (from <= t.size()) {
        const std::size_t slash = t.find('/', from);
        const std::string step = t.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        if (step == "..") {
            if (!path.empty()) path.pop_back();
        } else if (!step.empty() && step != ".") {
            // The empty step in front of a leading slash is not kept, so /xl/workbook.xml gives
            // the steps xl and workbook.xml from the root.
            steps.push_back(step);
        }
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    if (steps.empty()) return nullptr;
    // The entries are opened from the folder reached, one step at a time.
    GsfInfile* at = path.empty() ? root : path.back();
    // The extra reference lets the loop release whatever it holds at each step, the starting
    // folder included, without taking it from the tree.
    g_object_ref(at);
    GsfInput* found = GSF_INPUT(at);
    for (const std::string& step : steps) {
        // Tested before each step down, so a path that runs through a plain file ends as not found
        // instead of asking a file for children.
        if (!GSF_IS_INFILE(found) || gsf_infile_num_children(GSF_INFILE(found)) < 0) {
            g_object_unref(found);
            return nullptr;
        }
        GsfInput* next = gsf_infile_child_by_name(GSF_INFILE(found), step.c_str());
        g_object_unref(found);
        if (!next) return nullptr;
        found = next;
    }
    if (GSF_IS_INFILE(found) && gsf_infile_num_children(GSF_INFILE(found)) >= 0) {  // a folder, no part
        g_object_unref(found);
        return nullptr;
    }
    return found;
}

// The next bytes of a part into buffer (at most len): their count, 0 at
// the part's end, -1 (and *why) past a bound or on damaged data.
int ReadBounded(Package& package, GsfInput* input, const std::string& partName, std::uint64_t partSize,
                std::uint64_t& partRead, char* buffer, int len, std::string* why) {
    // Both the end of the part and an empty buffer give 0, so callers must pass a positive len if
    // they take 0 as the end.
    const gsf_off_t left = gsf_input_remaining(input);
    if (left <= 0 || len <= 0) return 0;
    // gsf_input_read delivers the full amount or fails, so the request is cut to what is left. A
    // part of 300 bytes read into a buffer of 256 gives 256, then 44, then 0.
    const std::size_t n = static_cast<std::size_t>(std::min<gsf_off_t>(left, len));
    // Counted before anything is expanded, so a read that would cross a bound is refused without
    // being done. The package count keeps growing over all parts, and a part read twice counts
    // twice.
    partRead += n;
    package.BytesRead() += n;
    // The declared size bounds what libgsf expands; these counts hold
    // whatever a ZIP entry claims.
    if (partRead > kMaxPartBytes || partRead > partSize) {
        *why = "its part " + partName + " expands past its bound of " + MiB(kMaxPartBytes);
        return -1;
    }
    if (package.BytesRead() > kMaxPackageBytes) {
        *why = "its parts expand to more than " + MiB(kMaxPackageBytes) + " together";
        return -1;
    }
    if (!gsf_input_read(input, n, reinterpret_cast<guint8*>(buffer))) {
        *why = "its part " + partName + " cannot be expanded (damaged ZIP data)";
        return -1;
    }
    return static_cast<int>(n);
}

// The declared size of a part, its input set back to its start; false (and
// *why) when the part declares more than a part may expand to.
bool StartPart(GsfInput* input, const std::string& name, std::uint64_t* partSize, std::string* why) {
    // A size of 0 or less is taken as an empty part, whose first read then gives 0.
    const gsf_off_t size = gsf_input_size(input);
    *partSize = size > 0 ? static_cast<std::uint64_t>(size) : 0;
    if (*partSize > kMaxPartBytes) {
        *why = "its part " + name + " expands to more than " + MiB(kMaxPartBytes);
        return false;
    }
    // An earlier reader may have left the input at its end; without going back, a second reading
    // of the part would find it empty.
    gsf_input_seek(input, 0, G_SEEK_SET);
    return true;
}

// The trailing line break of libxml2's messages is cut, because the text is placed in brackets
// inside a longer sentence. The line number is put in front when there is one.
std::string ParserMessage(const xmlError* e) {
    if (!e || !e->message) return {};
    std::string m = e->message;
    while (!m.empty() && (m.back() == '\n' || m.back() == ' ')) m.pop_back();
    return (e->line > 0 ? "line " + std::to_string(e->line) + ": " : std::string()) + m;
}

}  // namespace

// ------------------------------------------------------------- XmlEvents

void XmlEvents::Stop(std::string why) {
    // Only the first reason counts; later calls, also those made while the parser winds down,
    // change nothing. parser_ is set only while Parse runs, and outside it the reason is just
    // recorded.
    if (!why_.empty()) return;
    why_ = std::move(why);
    if (parser_) xmlStopParser(static_cast<xmlParserCtxtPtr>(parser_));
}

// libxml2's SAX2 callbacks, handing each event to the handler.
struct EventsParser {
    // Attributes come as five pointers each, and the value is not null-terminated: its length is
    // a[4] - a[3]. The value views point into libxml2's memory, so a handler must copy what it
    // keeps past the call. attributes_ is reused from element to element.
    static void OnStart(void* ctx, const xmlChar* localName, const xmlChar*, const xmlChar*, int, const xmlChar**,
                        int count, int, const xmlChar** attrs) {
        auto* e = static_cast<XmlEvents*>(ctx);
        // Events may still arrive after a stop; the handler must not see them.
        if (e->Stopped()) return;
        e->attributes_.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            // localname, prefix, URI, value, end of value
            const xmlChar* const* a = attrs + 5 * i;
            e->attributes_[static_cast<std::size_t>(i)] = {
                reinterpret_cast<const char*>(a[0]),
                std::string_view(reinterpret_cast<const char*>(a[3]), static_cast<std::size_t>(a[4] - a[3]))};
        }
        e->Start(reinterpret_cast<const char*>(localName), e->attributes_.data(), count);
    }
    static void OnEnd(void* ctx, const xmlChar* localName, const xmlChar*, const xmlChar*) {
        auto* e = static_cast<XmlEvents*>(ctx);
        if (!e->Stopped()) e->End(reinterpret_cast<const char*>(localName));
    }
    // Serves plain text, ignorable white space and CDATA alike. libxml2 may deliver one run of
    // text in several calls, for instance where a chunk ends, so a handler has to append.
    static void OnText(void* ctx, const xmlChar* text, int len) {
        auto* e = static_cast<XmlEvents*>(ctx);
        if (!e->Stopped() && len > 0)
            e->Text(std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(len)));
    }
    static void OnDocumentType(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
        // Stops at the declaration itself, before the root element. Parse compares this exact
        // wording to add the part's name, so both places must change together.
        static_cast<XmlEvents*>(ctx)->Stop("a document type declaration");
    }
    static void OnError(void* ctx, xmlErrorPtr error) {
        auto* e = static_cast<XmlEvents*>(ctx);
        // The first error is kept, as later ones often only follow from it; warnings are passed
        // over.
        if (e->parserError_.empty() && error && error->level >= XML_ERR_ERROR) e->parserError_ = ParserMessage(error);
    }

    // Feeds the part to a push parser in chunks of 256 KiB, so memory does not grow with the
    // part's text. events is handed to the callbacks as their context and must live through the
    // call.
    static bool Parse(Package& package, const Part& part, XmlEvents& events, std::string* why) {
        const std::string& name = part.Name();
        GsfInput* input = part.Input();
        std::uint64_t partSize = 0;
        if (!StartPart(input, name, &partSize, why)) return false;
        xmlSAXHandler sax{};
        sax.initialized = XML_SAX2_MAGIC;
        sax.startElementNs = &OnStart;
        sax.endElementNs = &OnEnd;
        sax.characters = &OnText;
        sax.ignorableWhitespace = &OnText;
        sax.cdataBlock = &OnText;
        sax.internalSubset = &OnDocumentType;
        sax.serror = &OnError;
        xmlParserCtxtPtr ctxt = xmlCreatePushParserCtxt(&sax, &events, nullptr, 0, nullptr);
        if (!ctxt) {
            *why = "its part " + name + " cannot be read";
            return false;
        }
        xmlCtxtUseOptions(ctxt, XML_PARSE_NONET);
        // From here on Stop can halt the parser from inside a callback.
        events.parser_ = ctxt;
        std::vector<char> buffer(256u << 10);
        std::uint64_t read = 0;
        std::string readWhy;
        bool failed = false;
        for (;;) {
            const int n = ReadBounded(package, input, name, partSize, read, buffer.data(),
                                      static_cast<int>(buffer.size()), &readWhy);
            // The parser gets no final chunk after a failed read; readWhy already holds the cause.
            if (n < 0) {
                failed = true;
                break;
            }
            // A count of 0 is passed on as the closing call, which makes libxml2 report a document
            // that was cut short. Leaving out that call would let an unclosed root element pass.
            const int rc = xmlParseChunk(ctxt, buffer.data(), n, n == 0);
            if (rc != 0 || events.Stopped() || n == 0) {
                failed = rc != 0 || !ctxt->wellFormed;
                break;
            }
        }
        // Taken before the context is freed. parser_ is cleared before that too, so a later Stop
        // cannot reach a freed parser.
        const bool wellFormed = ctxt->wellFormed;
        events.parser_ = nullptr;
        xmlFreeParserCtxt(ctxt);
        // The order of these tests picks the true cause: a failed read or a stop also leaves the
        // document unfinished, which the last test would call badly formed.
        if (!readWhy.empty()) {
            *why = readWhy;
            return false;
        }
        if (events.Stopped()) {
            *why = events.why_ == "a document type declaration"
                       ? "its part " + name + " holds a document type declaration"
                       : events.why_;
            return false;
        }
        if (failed || !wellFormed) {
            *why = "its part " + name + " is not well-formed XML" +
                   (events.parserError_.empty() ? std::string() : " (" + events.parserError_ + ")");
            return false;
        }
        return true;
    }
};

// On failure *bytes may hold a partly filled buffer, so it is of use only when the result is true.
bool ReadWholePart(Package& package, const Part& part, std::string* bytes, std::string* why) {
    GsfInput* input = part.Input();
    std::uint64_t partSize = 0;
    if (!StartPart(input, part.Name(), &partSize, why)) return false;
    // StartPart has already held this size to the part bound, so an entry's claim alone cannot ask
    // for more memory than that.
    bytes->resize(static_cast<std::size_t>(partSize));
    std::uint64_t read = 0;
    std::size_t at = 0;
    while (at < bytes->size()) {
        // Pieces of at most 1 MiB, which also keeps the count within an int: a part of 2.5 MiB
        // takes three reads, the last of half a MiB.
        const int want = static_cast<int>(std::min<std::size_t>(bytes->size() - at, 1u << 20));
        const int n = ReadBounded(package, input, part.Name(), partSize, read, bytes->data() + at, want, why);
        if (n < 0) return false;
        if (n == 0) break;
        at += static_cast<std::size_t>(n);
    }
    // Cuts off the unfilled end if the part ended early.
    bytes->resize(at);
    return true;
}

bool ParseEvents(Package& package, const Part& part, XmlEvents& events, std::string* why) {
    return EventsParser::Parse(package, part, events, why);
}

// ------------------------------------------------------------------ Part

Part::Part(GsfInput* input, std::string name) : input_(input), name_(std::move(name)) {}
// A Part owns one reference to its input. Moving leaves the other one with nullptr, so the
// reference is released once only.
Part::Part(Part&& other) noexcept : input_(std::exchange(other.input_, nullptr)), name_(std::move(other.name_)) {}
Part& Part::operator=(Part&& other) noexcept {
    // Without this test a move to itself would release the input and then go on using it.
    if (this != &other) {
        if (input_) g_object_unref(input_);
        input_ = std::exchange(other.input_, nullptr);
        name_ = std::move(other.name_);
    }
    return *this;
}
Part::~Part() {
    if (input_) g_object_unref(input_);
}

// --------------------------------------------------------------- Package

Package::~Package() {
    if (zip_) g_object_unref(zip_);
}

// The declared sizes are checked once, here, before any part can be opened; ReadBounded later
// checks what is really read. Both library start-up calls may be repeated, so opening several
// packages is fine.
std::unique_ptr<Package> Package::Open(const std::string& path, std::string* why) {
    gsf_init();
    xmlInitParser();
    GError* err = nullptr;
    GsfInput* file = gsf_input_stdio_new(path.c_str(), &err);
    if (!file) {
        if (err) g_error_free(err);
        *why = "it cannot be opened";
        return nullptr;
    }
    GsfInfile* zip = gsf_infile_zip_new(file, &err);
    // The ZIP object holds its own hold on the source, so this reference is given back whether or
    // not it was made.
    g_object_unref(file);
    if (!zip) {
        if (err) g_error_free(err);
        *why = "its ZIP container is damaged";
        return nullptr;
    }
    std::unique_ptr<Package> p(new Package);
    // Owned by the package from here, so a failed check below frees it with the package.
    p->zip_ = zip;
    std::uint64_t total = 0;
    int entries = 0;
    if (!CheckEntries(zip, total, entries, why)) return nullptr;
    return p;
}

// Looks at the direct children of the root only, by exact name. After the release the pointer is
// just compared with null.
bool Package::HasEntry(const char* name) const {
    GsfInput* e = gsf_infile_child_by_name(zip_, name);
    if (e) g_object_unref(e);
    return e != nullptr;
}

// Tries type first and strictType second, and takes the first that leads to a part inside the
// package. A null from means the package's own relationships. Nothing found gives an empty Part
// without a reason, so the caller decides whether the part was needed.
Part Package::ByType(const Part* from, const char* type, const char* strictType) const {
    GsfInput* source = from ? from->Input() : GSF_INPUT(zip_);
    for (const char* t : {type, strictType}) {
        GsfOpenPkgRel* rel = gsf_open_pkg_lookup_rel_by_type(source, t);
        if (!rel || gsf_open_pkg_rel_is_extern(rel)) continue;
        if (GsfInput* in = OpenTarget(zip_, source, gsf_open_pkg_rel_get_target(rel))) return Part(in, EntryName(in));
    }
    return {};
}

// Unlike ByType, a failure here is explained in *why, with the id and the part that holds the
// relationship; why must therefore not be null. A target outside the package counts as no
// relationship.
Part Package::ById(const Part& from, const std::string& id, std::string* why) const {
    GsfOpenPkgRel* rel = gsf_open_pkg_lookup_rel_by_id(from.Input(), id.c_str());
    if (!rel || gsf_open_pkg_rel_is_extern(rel)) {
        *why = "its part " + from.Name() + " has no relationship " + id;
        return {};
    }
    GsfInput* in = OpenTarget(zip_, from.Input(), gsf_open_pkg_rel_get_target(rel));
    if (!in) {
        const char* target = gsf_open_pkg_rel_get_target(rel);
        *why = "the part " + std::string(target ? target : "?") + " named by relationship " + id + " of " +
               from.Name() + " is missing";
        return {};
    }
    return Part(in, EntryName(in));
}

// ------------------------------------------------------------- XmlReader

XmlReader::XmlReader(Package& package, const Part& part)
    : package_(package), input_(part.Input()), partName_(part.Name()) {
    // A constructor has no result, so a failure is left in why_ and the first Read returns false.
    // The input is borrowed: the destructor frees only reader_, so the part must outlive this
    // object. Its address is given to libxml2 as callback context and must not change.
    if (!StartPart(input_, partName_, &partSize_, &why_)) return;
    // No network, no entity substitution; a document type is refused below.
    reader_ = xmlReaderForIO(&XmlReader::ReadChunk, nullptr, this, nullptr, nullptr, XML_PARSE_NONET);
    if (!reader_) {
        why_ = "its part " + partName_ + " cannot be read";
        return;
    }
    xmlTextReaderSetErrorHandler(reader_, reinterpret_cast<xmlTextReaderErrorFunc>(&XmlReader::OnError), this);
}

XmlReader::~XmlReader() {
    if (reader_) xmlFreeTextReader(reader_);
}

int XmlReader::ReadChunk(void* context, char* buffer, int len) {
    auto* self = static_cast<XmlReader*>(context);
    // After a recorded failure libxml2 gets a read error instead of more data, so it cannot run on
    // with the rest of the part.
    if (!self->why_.empty()) return -1;
    return ReadBounded(self->package_, self->input_, self->partName_, self->partSize_, self->partRead_, buffer, len,
                       &self->why_);
}

void XmlReader::OnError(void* arg, const char* msg, int severity, void* locator) {
    auto* self = static_cast<XmlReader*>(arg);
    // Warnings do not count; of the errors the first is kept for the message that Read builds.
    if (severity != XML_PARSER_SEVERITY_ERROR && severity != XML_PARSER_SEVERITY_VALIDITY_ERROR) return;
    if (!self->parserError_.empty()) return;
    std::string m = msg ? msg : "";
    while (!m.empty() && (m.back() == '\n' || m.back() == ' ')) m.pop_back();
    const int line = locator ? xmlTextReaderLocatorLineNumber(static_cast<xmlTextReaderLocatorPtr>(locator)) : 0;
    self->parserError_ = (line > 0 ? "line " + std::to_string(line) + ": " : std::string()) + m;
}

// False means either the end of the part or a failure, and only why_ tells them apart. Once a
// failure is recorded, further calls return false without touching the parser.
bool XmlReader::Read() {
    if (!reader_ || !why_.empty()) return false;
    const int r = xmlTextReaderRead(reader_);
    if (r == 1) {
        if (xmlTextReaderNodeType(reader_) == XML_READER_TYPE_DOCUMENT_TYPE) {
            why_ = "its part " + partName_ + " holds a document type declaration";
            return false;
        }
        return true;
    }
    // libxml2 gives 0 at the end and a negative value on error. A reason set by ReadChunk during
    // this call is kept, since a bound or damaged data is the real cause of the parse error.
    if (r < 0 && why_.empty())
        why_ = "its part " + partName_ + " is not well-formed XML" +
               (parserError_.empty() ? std::string() : " (" + parserError_ + ")");
    return false;
}

void XmlReader::Fail(std::string why) {
    if (why_.empty()) why_ = std::move(why);
}

bool XmlReader::IsStart() const { return xmlTextReaderNodeType(reader_) == XML_READER_TYPE_ELEMENT; }
bool XmlReader::IsEnd() const { return xmlTextReaderNodeType(reader_) == XML_READER_TYPE_END_ELEMENT; }
// An element written as <v/> has no end node of its own, so a caller that waits for one has to ask
// this first.
bool XmlReader::IsEmpty() const { return xmlTextReaderIsEmptyElement(reader_) == 1; }
// White space counts as text, so blanks between elements are reported too.
bool XmlReader::IsText() const {
    const int t = xmlTextReaderNodeType(reader_);
    return t == XML_READER_TYPE_TEXT || t == XML_READER_TYPE_CDATA || t == XML_READER_TYPE_WHITESPACE ||
           t == XML_READER_TYPE_SIGNIFICANT_WHITESPACE;
}
int XmlReader::Depth() const { return xmlTextReaderDepth(reader_); }

std::string_view XmlReader::Name() const {
    const xmlChar* n = xmlTextReaderConstLocalName(reader_);
    return n ? std::string_view(reinterpret_cast<const char*>(n)) : std::string_view();
}

// The view points into the reader's own memory and holds only until the reader moves on; copy it
// to keep it.
std::string_view XmlReader::Value() const {
    const xmlChar* v = xmlTextReaderConstValue(reader_);
    return v ? std::string_view(reinterpret_cast<const char*>(v)) : std::string_view();
}

// From an element this goes to its first attribute, from an attribute to the next. Namespace
// declarations are skipped: <c xmlns:x="u" r="B2" t="s"> gives r, then t. After false the reader
// may still stand on the last attribute, so BackToElement has to follow.
bool XmlReader::NextAttribute() {
    for (;;) {
        const bool at = xmlTextReaderNodeType(reader_) == XML_READER_TYPE_ATTRIBUTE;
        if ((at ? xmlTextReaderMoveToNextAttribute(reader_) : xmlTextReaderMoveToFirstAttribute(reader_)) != 1)
            return false;
        if (xmlTextReaderIsNamespaceDecl(reader_) != 1) return true;
    }
}

void XmlReader::BackToElement() { xmlTextReaderMoveToElement(reader_); }

// Compares the local name only, so a prefix makes no difference. Call it while on the element;
// from an attribute the search would begin behind it.
std::optional<std::string> XmlReader::Attribute(std::string_view localName) {
    std::optional<std::string> value;
    while (NextAttribute())
        if (Name() == localName) {
            value = std::string(Value());
            break;
        }
    // Done on a miss as well: the next search then starts at the first attribute again, and
    // IsEmpty and the other node tests answer for the element.
    BackToElement();
    return value;
}

// Joins all text below the element, nested elements included: on <si><t>ab</t><t>cd</t></si> it
// gives abcd. It leaves the reader on the element's end node, or on the element itself when that
// is empty.
bool XmlReader::ElementText(std::string* text) {
    text->clear();
    if (IsEmpty()) return true;
    const int depth = Depth();
    while (Read()) {
        // The depth tells the element's own end from that of a nested one. False below means the
        // part ended or failed first, and *text then holds only what came before.
        if (IsEnd() && Depth() == depth) return true;
        if (IsText()) text->append(Value());
    }
    return false;
}

}  // namespace kalvora::sheet
