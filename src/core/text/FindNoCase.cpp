/*
 * Finds a lower-case needle in text, comparing ASCII letters without regard to case, by scanning
 * the text in place.
 */
#include "text/FindNoCase.h"

#include <cstring>

namespace varnolt {

namespace {
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
} // namespace

std::size_t FindNoCase(std::string_view text, std::string_view lowerNeedle, std::size_t from) {
    // An empty needle matches at from itself, even at text.size(); from beyond the end gives npos.
    if (lowerNeedle.empty()) return from <= text.size() ? from : std::string_view::npos;
    if (from >= text.size() || text.size() - from < lowerNeedle.size()) return std::string_view::npos;
    const char first = lowerNeedle[0];
    const bool letter = first >= 'a' && first <= 'z';
    // last is the final start that leaves room for the whole needle: text of 10 bytes and a needle
    // of 3 give 7.
    const std::size_t last = text.size() - lowerNeedle.size();
    std::size_t i = from;
    while (i <= last) {
        // A non-letter first byte has one form only, so memchr can jump to it; a letter first byte
        // has two cases and is checked one position at a time.
        if (!letter) {
            // Markers mostly start with "<" or a quote: let memchr find it.
            const void* hit = std::memchr(text.data() + i, first, last - i + 1);
            if (!hit) return std::string_view::npos;
            i = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
        } else if (Lower(text[i]) != first) {
            ++i;
            continue;
        }
        std::size_t k = 1;
        while (k < lowerNeedle.size() && Lower(text[i + k]) == lowerNeedle[k]) ++k;
        if (k == lowerNeedle.size()) return i;
        ++i;
    }
    return std::string_view::npos;
}

} // namespace varnolt
