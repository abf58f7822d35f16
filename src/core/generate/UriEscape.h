#pragma once

#include <string>
#include <string_view>

namespace varnolt {

// Appends `url` with every byte that a URI cannot hold literally
// percent-encoded: controls, space, non-ASCII bytes (so UTF-8 text becomes
// its %XX form), " < > \ ^ ` { | }, "[" and "]" outside the host, a "#"
// after the first one, and a "%" that does not start a %XX escape. Every
// other character, existing escapes included, is kept as written, so a
// well-formed URL comes back unchanged.
void AppendUriEscaped(std::string& out, std::string_view url);
std::string UriEscaped(std::string_view url);

} // namespace varnolt
