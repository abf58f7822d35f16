#pragma once

#include <string_view>

#include "import/ImportEntry.h"

namespace varnolt {

// One line of a web server access log in the common or the combined format
//   host ident user [date] "request" status bytes ["referer" "agent" ...]
// (a leading virtual host field, "host:port", as some servers write it, is
// allowed). A GET answered 200, or 304 (the visitor's copy is still good,
// so the page is there), is a page; its target is a path or, for a request
// through a proxy, an absolute URL. Other methods and statuses are
// NotSuccessful. With `siteHost` given (lower case, no port), a line whose
// virtual host field names another host is OtherSite.
ImportEntry ParseAccessLogLine(std::string_view line, std::string_view siteHost = {});

} // namespace varnolt
