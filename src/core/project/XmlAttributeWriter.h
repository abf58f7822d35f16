#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varnolt {

class AtomicFile;

// Writes an XML document of elements with attributes to an AtomicFile
// through a large buffer.
//
// Attribute values are escaped so that any text reads back unchanged: "&",
// "<", ">" and '"' as entities, tab, carriage return and line feed as
// character references (a reader would otherwise turn them into spaces).
// What XML cannot carry at all is mended rather than written into a file
// that could never be read again: control characters other than tab, CR and
// LF (and NUL) are left out, and bytes that are not valid UTF-8 are taken as
// Latin-1 characters.
class XmlAttributeWriter {
public:
    explicit XmlAttributeWriter(AtomicFile& file);

    void Raw(std::string_view text);
    // Writes ` name="escaped value"`.
    void Attribute(std::string_view name, std::string_view value);
    // Sends buffered text to the file; false with *error when writing failed
    // (then or at an earlier flush).
    bool Flush(std::string* error);
    bool Failed() const { return failed_; }

    static void AppendEscaped(std::string& out, std::string_view value);

private:
    void MaybeFlush();

    AtomicFile& file_;
    std::string buffer_;
    bool failed_ = false;
    std::string error_;
};

} // namespace varnolt
