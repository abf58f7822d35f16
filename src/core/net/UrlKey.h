#pragma once

#include <string>
#include <string_view>

namespace varnolt {

// One spelling of a URL for telling whether two texts name the same page:
// scheme and host in lower case, a default port (80 for http, 443 for
// https) dropped, an empty path written "/", escapes normalised
// (NormalizeEscapes), the fragment dropped. Path and query keep their
// letter case. A text that is no http(s) URL comes back without its
// fragment, otherwise as written.
std::string UrlKey(std::string_view url);

} // namespace varnolt
