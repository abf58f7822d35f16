#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnolt {

// Text forms of the project file's non-text values.

// "True" or "False".
inline const char* BoolText(bool v) { return v ? "True" : "False"; }
// "True"/"False" in any letter case; empty on anything else (empty text too).
std::optional<bool> ParseBool(std::string_view text);
// Decimal digits with an optional sign, spaces around allowed; empty when
// the text is not a number or lies outside [min, max].
std::optional<std::int64_t> ParseInteger(std::string_view text, std::int64_t min, std::int64_t max);

// A short, printable quotation of a value for error messages.
std::string QuoteForMessage(std::string_view value);

} // namespace varnolt
