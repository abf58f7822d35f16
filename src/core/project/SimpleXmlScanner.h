#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace varnolt {

struct XmlAttribute {
    std::string_view name;
    std::string_view value; // decoded and normalised as XML requires
};

class SimpleXmlHandler {
public:
    virtual ~SimpleXmlHandler() = default;
    // depth 1 is the root. Returning false ends the scan.
    virtual bool StartElement(std::size_t depth, std::string_view name,
                              const std::vector<XmlAttribute>& attributes) = 0;
    virtual void EndElement(std::size_t depth) = 0;
};

// A fast reader for the documents this program writes: UTF-8, an optional
// "<?xml version="1.0" encoding="UTF-8"?>" declaration, elements with
// attributes, comments and white space between elements. It streams from
// fd with a small buffer.
//
// Returns true when the whole file was such a document, well formed, and
// the handler accepted every element. Returns false as soon as it meets
// anything else (a document type, CDATA, text, names with colons or
// non-ASCII letters, another encoding, broken XML, a read error) or the
// handler refuses an element: the caller then reads the file again with a
// complete XML parser, which gives the authoritative result or error.
// Whatever it accepts it decodes exactly as a conforming parser does.
bool ScanSimpleXml(int fd, SimpleXmlHandler& handler);

} // namespace varnolt
