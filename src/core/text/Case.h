#pragma once

#include <string>
#include <string_view>

namespace varnolt {

// Lower-cases UTF-8 text: ASCII, Latin-1, Latin Extended-A, Greek and
// Cyrillic capitals map to their small letters; every other byte sequence,
// malformed ones included, is copied unchanged. URL comparisons and the
// wildcard rules use this, so it must never throw or change the byte length
// of text it does not understand.
std::string LowerCase(std::string_view text);

// ASCII-only lower-casing for markers and scheme tests where only ASCII matters.
std::string AsciiLower(std::string_view text);
char AsciiLower(char c);

// Case-insensitive (ASCII) equality and search helpers.
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

} // namespace varnolt
