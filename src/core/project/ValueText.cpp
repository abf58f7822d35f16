/*
 * Turns the project file's text forms of booleans and integers into values, and quotes values for
 * error messages. Parsing trims only space characters and compares letters by ASCII case folding.
 * It answers empty on anything it does not accept.
 */
#include "project/ValueText.h"

namespace varnolt {
namespace {

// Only A to Z are folded, so bytes at or above 0x80 must match exactly; texts of different lengths
// never match.
bool EqualsAsciiNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Only the space character is trimmed, so a tab or line break left at either end makes parsing
// fail.
std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

} // namespace

std::optional<bool> ParseBool(std::string_view text) {
    text = TrimSpaces(text);
    if (EqualsAsciiNoCase(text, "true")) return true;
    if (EqualsAsciiNoCase(text, "false")) return false;
    return std::nullopt;
}

std::optional<std::int64_t> ParseInteger(std::string_view text, std::int64_t min, std::int64_t max) {
    text = TrimSpaces(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    // Accumulate as a negative number so the full range is reachable; stop
    // as soon as the magnitude leaves any range a caller can ask for.
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // Example: "-12" gives 0, -1, -12 and stays negative; "+7" gives -7, which is turned into
        // 7 at the end.
        value = value * 10 - (c - '0');
        // A magnitude above 2^40 answers empty before min and max are even looked at.
        if (value < -(std::int64_t{1} << 40)) return std::nullopt;
    }
    if (!negative) value = -value;
    if (value < min || value > max) return std::nullopt;
    return value;
}

std::string QuoteForMessage(std::string_view value) {
    constexpr std::size_t kMax = 40;
    // Example: with a 50-byte value, n starts at 40; while value[40] is a UTF-8 continuation byte
    // (10xxxxxx), n steps back, so the quotation ends before that character's lead byte.
    std::size_t n = value.size() < kMax ? value.size() : kMax;
    // Do not cut a UTF-8 sequence in two.
    while (n > 0 && n < value.size() && (static_cast<unsigned char>(value[n]) & 0xC0) == 0x80) --n;
    std::string out = "\"";
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        // Control bytes and DEL become '?' so the message stays printable.
        out.push_back(c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c));
    }
    if (n < value.size()) out += "...";
    out.push_back('"');
    return out;
}

} // namespace varnolt
