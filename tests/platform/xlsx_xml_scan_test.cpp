// The quick XML scanner of the sheet part, beside libxml2: each document is
// well-formed for both or for neither, and a well-formed one gives the same
// events.

#include "platform/xlsx_xml_scan.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <cstring>
#include <string>

namespace kalvora::sheet {
namespace {

// The events as one text: "<name a=v>", "</name>", "[text]" (texts joined).
class Recorder : public XmlEvents {
public:
    // Pending text is written first, so it stands before the tag that ended it: "<a
    // x="1">t<b/></a>" is recorded as "<a x=1>[t]<b></b></a>". An empty element therefore needs
    // both a Start and an End from either parser.
    void Start(std::string_view n, const Attribute* a, int count) override {
        Flush();
        out += "<" + std::string(n);
        for (int i = 0; i < count; ++i) out += " " + std::string(a[i].name) + "=" + std::string(a[i].value);
        out += ">";
    }
    void End(std::string_view n) override {
        Flush();
        out += "</" + std::string(n) + ">";
    }
    // Text is only gathered here, because two parsers may cut the same run at different places,
    // for instance around "&amp;". Joining the pieces keeps such cuts out of the comparison.
    void Text(std::string_view t) override { text += t; }
    // Start and End call this themselves; whoever runs a parse calls it once more at the end, or
    // trailing text would stay out of the record. Empty text leaves no "[]".
    void Flush() {
        if (!text.empty()) out += "[" + text + "]";
        text.clear();
    }
    std::string out, text;
};

// libxml2's SAX2 parse of the same document, into the same record.
bool LibXml(const std::string& doc, std::string* record) {
    Recorder r;
    xmlSAXHandler sax{};
    // Without this mark libxml2 does not use the namespace-aware element handlers set below.
    sax.initialized = XML_SAX2_MAGIC;
    // The name comes without its prefix, and namespace declarations arrive apart from the
    // attributes, so both are left out of the record. The scanner has to do the same to match:
    // "x:a" is recorded as "a".
    sax.startElementNs = [](void* ctx, const xmlChar* name, const xmlChar*, const xmlChar*, int, const xmlChar**,
                            int count, int, const xmlChar** attrs) {
        std::vector<XmlEvents::Attribute> a;
        // Each attribute takes five pointers: name, prefix, namespace, start of the value and its
        // end. The value has no terminating zero, so its length is the end less the start; for the
        // second attribute these are entries 9 and 8.
        for (int i = 0; i < count; ++i)
            a.push_back({reinterpret_cast<const char*>(attrs[5 * i]),
                         std::string_view(reinterpret_cast<const char*>(attrs[5 * i + 3]),
                                          static_cast<size_t>(attrs[5 * i + 4] - attrs[5 * i + 3]))});
        static_cast<Recorder*>(ctx)->Start(reinterpret_cast<const char*>(name), a.data(), count);
    };
    sax.endElementNs = [](void* ctx, const xmlChar* name, const xmlChar*, const xmlChar*) {
        static_cast<Recorder*>(ctx)->End(reinterpret_cast<const char*>(name));
    };
    sax.characters = [](void* ctx, const xmlChar* t, int n) {
        static_cast<Recorder*>(ctx)->Text(std::string_view(reinterpret_cast<const char*>(t), static_cast<size_t>(n)));
    };
    // Blank text and CDATA go the same way as plain text, so a CDATA section joins the text around
    // it.
    sax.ignorableWhitespace = sax.characters;
    sax.cdataBlock = sax.characters;
    // Many documents are meant to fail, and this handler keeps libxml2 from printing each error.
    // The verdict comes from the return code and wellFormed.
    sax.serror = [](void*, xmlErrorPtr) {};
    xmlParserCtxtPtr ctxt = xmlCreatePushParserCtxt(&sax, &r, nullptr, 0, nullptr);
    xmlCtxtUseOptions(ctxt, XML_PARSE_NONET);
    // The final 1 says that no more data follow, which turns an unfinished document such as "<a>"
    // into an error.
    const int rc = xmlParseChunk(ctxt, doc.data(), static_cast<int>(doc.size()), 1);
    const bool ok = rc == 0 && ctxt->wellFormed;
    xmlFreeParserCtxt(ctxt);
    r.Flush();
    *record = r.out;
    // The record is filled even on failure, with the events up to the fault, so it is worth
    // comparing only when this returns true.
    return ok;
}

// The two headings are for the reader alone: libxml2 gives the verdict at run time, so a new
// document needs no expected result. The entries are read up to their first zero byte and cannot
// contain one.
const char* const kDocuments[] = {
    // well-formed
    "<a/>",
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<a x=\"1\" y='2'>t</a>",
    "\xEF\xBB\xBF<a>t</a>",
    "<x:a xmlns:x=\"urn:x\" xmlns=\"urn:d\" x:r=\"B2\"><x:b/>text &amp; &lt;&gt;&quot;&apos;</x:a>",
    "<a>&#65;&#x42;&#x10FFFF;</a>",
    "<a v=\"&amp;&#x41;\"/>",
    "<!-- c --><?pi data?><a><![CDATA[<not a tag> & ]]></a><!-- after -->\n",
    "<a>\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80</a>",
    "<a >  <b  c = \"1\"  /></a  >",
    "<a>]]</a>",
    "<a b=\">\"/>",
    // not well-formed
    "",
    "   ",
    "<a>",
    "<a></b>",
    "<a><b></a></b>",
    "<a/><b/>",
    "text<a/>",
    "<a/>text",
    "<a x=1/>",
    "<a x=\"1\" x=\"2\"/>",
    "<a x=\"1\"y=\"2\"/>",
    "<a x=\"<\"/>",
    "<a>&unknown;</a>",
    "<a>&amp</a>",
    "<a>&#0;</a>",
    "<a>&#xD800;</a>",
    "<a>&#;</a>",
    "<a>]]></a>",
    "<a>\x01</a>",
    "<a>\xC3</a>",
    "<a>\xC0\x80</a>",
    "<a>\xED\xA0\x80</a>",
    "<a><!-- a -- b --></a>",
    "<a><!-- open</a>",
    "<a><![CDATA[open</a>",
    "<a><?pi open</a>",
    "<a><?xml version=\"1.0\"?></a>",
    "< a/>",
    "<1a/>",
    "<a></ a>",
    "<a",
    "<a x=\"1\"",
    "<a>text",
    "<a><!b></a>",
};

TEST(XlsxXmlScan, AgreesWithLibXml) {
    for (const char* d : kDocuments) {
        const std::string doc(d);
        std::string theirs;
        const bool wellFormed = LibXml(doc, &theirs);
        Recorder ours;
        std::string why;
        const ScanResult r = ScanXml(doc, ours, &why);
        ours.Flush();
        // Any result but Ok counts as not well-formed here, so a document with a type declaration
        // does not belong in this list.
        EXPECT_EQ(r == ScanResult::Ok, wellFormed) << "\"" << doc << "\": " << why;
        if (wellFormed && r == ScanResult::Ok) {
            // libxml2 hands an attribute's "&amp;" on as "&#38;" (for a tree
            // to escape again); the scanner gives the character.
            for (size_t at = theirs.find("&#38;"); at != std::string::npos; at = theirs.find("&#38;"))
                theirs.replace(at, 5, "&");
            EXPECT_EQ(ours.out, theirs) << doc;
        }
        if (r == ScanResult::NotWellFormed) {
            // rfind from position 0 can match only at the start, so the reason must begin with its
            // line.
            EXPECT_EQ(why.rfind("line ", 0), 0u) << why;
        }
    }
}

TEST(XlsxXmlScan, DocumentTypesOtherEncodingsAndStops) {
    struct Case {
        const char* doc;
        ScanResult result;
    };
    // These results are the scanner's own and differ from a verdict on form: the first document is
    // well-formed XML, yet it is turned away for its type declaration. The encoding's name is
    // matched without regard to case.
    const Case kCases[] = {
        {"<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", ScanResult::DocumentType},
        {"<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>", ScanResult::OtherEncoding},
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?><a/>", ScanResult::Ok},
        {"\xFF\xFE<\0a\0/\0>\0", ScanResult::OtherEncoding},
    };
    for (const Case& c : kCases) {
        Recorder r;
        std::string why;
        // The UTF-16 document holds zero bytes, and strlen would end it after three. Its length is
        // 2 bytes of byte order mark and 4 characters of 2 bytes, 10 in all.
        const std::string doc(c.doc, c.doc[0] == '\xFF' ? 10 : std::strlen(c.doc));
        EXPECT_EQ(ScanXml(doc, r, &why), c.result) << c.doc;
    }
    // A handler's stop ends the scan with its reason.
    class Stopper : public Recorder {
    public:
        // The element is recorded before the stop, so "<b>" is the last event; its end tag and
        // "<c>" must not follow.
        void Start(std::string_view n, const Attribute* a, int count) override {
            Recorder::Start(n, a, count);
            if (n == "b") Stop("no b here");
        }
    } stopper;
    std::string why;
    EXPECT_EQ(ScanXml("<a><b/><c/></a>", stopper, &why), ScanResult::Stopped);
    EXPECT_EQ(stopper.StopReason(), "no b here");
    EXPECT_EQ(stopper.out, "<a><b>");
    // The line of the fault.
    Recorder r;
    EXPECT_EQ(ScanXml("<a>\n\n<b></c></a>", r, &why), ScanResult::NotWellFormed);
    EXPECT_EQ(why, "line 3: an end tag that does not match its start");
}

}  // namespace
}  // namespace kalvora::sheet
