#pragma once
// A quick scanner of a whole XML document held in memory, for the largest
// part of a workbook (its sheet): it checks the document is well-formed as
// it goes (one root element, tags that nest and match, attributes quoted and
// not repeated, character and entity references that exist, text and names
// of valid UTF-8 characters, comments, CDATA sections and processing
// instructions closed) and tells an XmlEvents handler of every element and
// text, entity references replaced.  A document type declaration is refused
// (a part of a package has none).  Only UTF-8 documents are scanned here;
// another encoding is left to libxml2.

#include "platform/xlsx_package.h"

#include <string>
#include <string_view>

namespace kalvora::sheet {

enum class ScanResult {
    Ok,
    NotWellFormed,  // *why: where and what ("line 3: a tag that does not match")
    DocumentType,   // a document type declaration
    Stopped,        // the handler stopped the scan (its own reason)
    OtherEncoding,  // declared or marked in an encoding other than UTF-8
};

ScanResult ScanXml(std::string_view doc, XmlEvents& events, std::string* why);

}  // namespace kalvora::sheet
