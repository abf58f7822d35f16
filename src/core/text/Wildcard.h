#pragma once

#include <string_view>

namespace varnolt {

// Whole-text wildcard match, both sides lower-cased first: "*" any run, "?"
// one character, "#" one digit, [abc] / [!abc] / [a-z] one character of a
// list; inside brackets "*", "?", "#" and "[" stand for themselves. An
// unclosed "[" matches a literal "[". Runs in O(text x pattern) at worst.
bool WildcardMatch(std::string_view text, std::string_view pattern);

} // namespace varnolt
