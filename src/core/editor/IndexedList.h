#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnolt {

// What an indexed-pages list gave.
struct IndexedList {
    std::vector<std::string> urls; // in file order
    // Lines that could not be read: a quote left open at the line's end, or
    // a row (other than the header) without a URL.
    std::int64_t badLines = 0;
};

// The URLs of an indexed-pages list exported from a search engine's
// webmaster console, in file order: a CSV file (comma, semicolon or tab
// separated, fields optionally in double quotes with "" for a quote) whose
// header row names a column "URL" (any case, or a header containing "url"),
// or a plain list with one URL a line. Without such a header each row gives
// its first field that starts with http:// or https://.
//
// The file is read a line at a time: UTF-8, or UTF-16 with its byte-order
// mark (as spreadsheet programs export), CR LF, LF or CR line ends. A quote
// still open at a line's end ends its field there and the line counts as
// bad, so one stray quote cannot swallow the rest of the file. Empty lines
// are passed over without being kept.
IndexedList ReadIndexedList(std::string_view fileBytes);

} // namespace varnolt
