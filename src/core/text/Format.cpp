#include "text/Format.h"

#include <charconv>
#include <cmath>

namespace varnolt {
namespace {

// Inserts thousands separators into a run of digits.
std::string Group(std::string_view digits) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

// "###,###,##0.0" (grouped) or "0.0" of a finite value; non-finite values
// count as 0.
std::string OneDecimal(double value, bool grouped) {
    if (!std::isfinite(value)) value = 0.0;
    // to_chars always writes a '.', whatever the C library's locale (a
    // program that follows the user's locale may have set a decimal comma).
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
    std::string sign;
    if (!text.empty() && text.front() == '-') {
        text.remove_prefix(1);
        if (text != "0.0") sign = "-"; // -0.04 shows as 0.0
    }
    const std::size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    return sign + (grouped ? Group(whole) : std::string(whole)) + std::string(text.substr(dot));
}

} // namespace

std::string FormatCount(std::int64_t n) {
    const bool negative = n < 0;
    // Work in unsigned so that the smallest value has a magnitude too.
    std::uint64_t magnitude = negative ? (~static_cast<std::uint64_t>(n) + 1u) : static_cast<std::uint64_t>(n);
    const std::string digits = std::to_string(magnitude);
    return (negative ? "-" : "") + Group(digits);
}

std::string FormatPercent(double ratio) { return OneDecimal(ratio * 100.0, false) + "%"; }

std::string FormatDecimal1(double value) { return OneDecimal(value, true); }

} // namespace varnolt
