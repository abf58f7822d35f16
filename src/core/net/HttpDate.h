#pragma once

#include <ctime>
#include <string>

namespace varnolt {

// Seconds since 1970 (UTC) of an HTTP date header value as libcurl's date
// parser reads it; -1 when it cannot be read. The form servers send today
// ("Sun, 06 Nov 1994 08:49:37 GMT") is read directly, at a fraction of the
// parser's cost; every other form goes to the parser.
std::time_t ParseHttpDate(const std::string& text);

} // namespace varnolt
