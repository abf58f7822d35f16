#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varnolt {

// Appends `text` as XML 1.0 character data that is also safe inside a
// double- or single-quoted attribute: & < > " ' become entity references,
// control characters XML 1.0 forbids (below 0x20 except tab, LF, CR, and the
// code points U+FFFE and U+FFFF) are dropped, and bytes that are not valid
// UTF-8 become U+FFFD, so the result is always well-formed UTF-8.
void AppendXmlEscaped(std::string& out, std::string_view text);

// The number of bytes AppendXmlEscaped would append for `text`.
std::size_t XmlEscapedSize(std::string_view text);

std::string XmlEscaped(std::string_view text);

} // namespace varnolt
