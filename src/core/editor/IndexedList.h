#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnolt {

// The URLs of an indexed-pages list exported from a search engine's
// webmaster console, in file order: a CSV file (comma, semicolon or tab
// separated, fields optionally in double quotes with "" for a quote) whose
// header row names a column "URL" (any case, or a header containing "url"),
// or a plain list with one URL a line. Without such a header each row gives
// its first field that starts with http:// or https://. A UTF-8 byte order
// mark, CR LF or CR line ends, blank rows and rows without a URL are
// accepted and passed over.
std::vector<std::string> ReadIndexedList(std::string_view fileText);

} // namespace varnolt
