/*
 * Checks text typed into dialog fields. ValidateInput tests blankness and character length first,
 * then applies the test for the field's kind: a date parse, ToNumber with value bounds, a wildcard
 * shape for e-mail, or IsCurrency. ToNumber checks the grammar by hand before converting with
 * std::from_chars, and IsCurrency reuses it to size the amount.
 */
#include "editor/ValidateInput.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

#include "model/DateTime.h"
#include "text/TextUtil.h"
#include "text/Wildcard.h"

namespace varnolt {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Counts UTF-8 code points by skipping continuation bytes (top bits 10), so "é", which is two
// bytes, counts as one.
std::size_t CharacterLength(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// Currency: optional sign, optional "$", digits that may be grouped by
// commas in threes, an optional fraction; within the range of a currency
// amount (about +/- 9.2e14).
bool IsCurrency(std::string_view text) {
    std::string s = TrimSpaces(text);
    std::string_view v = s;
    if (!v.empty() && (v.front() == '-' || v.front() == '+')) v.remove_prefix(1);
    if (!v.empty() && v.front() == '$') v.remove_prefix(1);
    std::string digits;
    std::size_t i = 0;
    std::size_t groupLength = 0;
    bool grouped = false;
    // A comma must follow a digit, and each group after a comma must be exactly three digits.
    // "1,234" passes, while "12,34" and "1,,234" fail. The group before the first comma has no
    // length limit.
    for (; i < v.size() && (IsDigit(v[i]) || v[i] == ','); ++i) {
        if (v[i] == ',') {
            if (digits.empty() || (grouped && groupLength != 3)) return false;
            grouped = true;
            groupLength = 0;
            continue;
        }
        digits += v[i];
        ++groupLength;
    }
    if (grouped && groupLength != 3) return false;
    std::string_view rest = v.substr(i);
    if (!rest.empty()) {
        if (rest.front() != '.') return false;
        rest.remove_prefix(1);
        // A lone "." has no digits on either side and fails, while "5." and ".50" pass.
        if (digits.empty() && rest.empty()) return false;
        for (const char c : rest)
            if (!IsDigit(c)) return false;
    } else if (digits.empty()) {
        return false;
    }
    // Only the integer digits are compared with the limit, and the fraction is ignored. The sign
    // is already removed, so the bound applies to negative amounts too. ".5" converts as "0".
    const std::optional<double> value = ToNumber(digits.empty() ? "0" : digits);
    return value && *value <= 922337203685477.0;
}

bool IsEmail(std::string_view text) { return WildcardMatch(text, "?*@?*.?*"); }

} // namespace

std::optional<double> ToNumber(std::string_view text) {
    const std::string trimmed = TrimSpaces(text);
    std::string_view v = trimmed;
    bool negative = false;
    // std::from_chars does not accept a leading '+', so the sign is removed here and applied to
    // the result.
    if (!v.empty() && (v.front() == '-' || v.front() == '+')) {
        negative = v.front() == '-';
        v.remove_prefix(1);
    }
    // Only plain decimal forms: no "inf", "nan" or hexadecimal.
    std::size_t i = 0;
    std::size_t digits = 0;
    while (i < v.size() && IsDigit(v[i])) ++i, ++digits;
    if (i < v.size() && v[i] == '.') {
        ++i;
        while (i < v.size() && IsDigit(v[i])) ++i, ++digits;
    }
    // digits counts both sides of the point, so "." or "+" alone is refused.
    if (digits == 0) return std::nullopt;
    if (i < v.size() && (v[i] == 'e' || v[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < v.size() && (v[j] == '-' || v[j] == '+')) ++j;
        const std::size_t expStart = j;
        while (j < v.size() && IsDigit(v[j])) ++j;
        // An exponent needs at least one digit, so "1e" and "1e-" are refused.
        if (j == expStart) return std::nullopt;
        i = j;
    }
    if (i != v.size()) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), value);
    if (error != std::errc() || end != v.data() + v.size() || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

bool ValidateInput(std::string_view text, bool required, InputKind kind, int minLength, int maxLength, double minValue,
                   double maxValue) {
    // Blankness is judged on the trimmed text, but the length limits count every character, spaces
    // included. A limit of zero or less is no limit.
    if (required && TrimSpaces(text).empty()) return false;
    const std::size_t length = CharacterLength(text);
    if (minLength > 0 && length < static_cast<std::size_t>(minLength)) return false;
    if (maxLength > 0 && length > static_cast<std::size_t>(maxLength)) return false;
    switch (kind) {
    case InputKind::Date: return DateTime::FromText(TrimSpaces(text)).has_value();
    case InputKind::Number: {
        const std::optional<double> value = ToNumber(text);
        if (!value) return false;
        // A bound equal to kNoBound is skipped, so either side can be open.
        if (minValue != kNoBound && *value < minValue) return false;
        if (maxValue != kNoBound && *value > maxValue) return false;
        return true;
    }
    case InputKind::Email: return IsEmail(text);
    case InputKind::Currency: return IsCurrency(text);
    default: return true;
    }
}

} // namespace varnolt
