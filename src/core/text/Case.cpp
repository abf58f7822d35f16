/*
 * Lower-cases text: LowerCodePoint maps capitals in a few fixed ranges to small letters, and
 * LowerCase walks UTF-8 decoding only well-formed two-byte sequences, copying every other byte
 * unchanged. The ASCII helpers compare byte by byte, so non-ASCII bytes must match exactly.
 */
#include "text/Case.h"

#include <cstdint>

#include "text/Utf8.h"

namespace varnolt {
namespace {

// Small letter for a code point, or the code point itself.
char32_t LowerCodePoint(char32_t c) {
    if (c < 0x80) {
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    }
    // 0xD7 is not a letter and 0xDF has no capital form, so both stay as they are.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32; // Latin-1
    if (c >= 0x100 && c <= 0x17F) {                           // Latin Extended-A
        if (c == 0x130) return 'i';
        if (c == 0x178) return 0xFF;
        // In these two runs capitals sit at odd code points (U+0139 -> U+013A); elsewhere in the
        // block they are even (U+0100 -> U+0101).
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
            return (c % 2 == 1) ? c + 1 : c;
        }
        // These are kept as they are; 0x138 is even and would otherwise be raised to 0x139.
        if (c == 0x149 || c == 0x17F || c == 0x138) return c;
        return (c % 2 == 0) ? c + 1 : c;
    }
    // 0x3A2 is left out because it holds no capital; U+0391 -> U+03B1.
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32; // Greek
    if (c >= 0x410 && c <= 0x42F) return c + 32;               // Cyrillic
    // U+0400..U+040F map to U+0450..U+045F, 80 places on.
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

} // namespace

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

std::string AsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = AsciiLower(c);
    return out;
}

std::string LowerCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        if (b0 < 0x80) {
            out.push_back(AsciiLower(static_cast<char>(b0)));
            ++i;
            continue;
        }
        // Only two-byte sequences hold letters this routine changes
        // (U+0080..U+07FF covers Latin-1, Extended-A, Greek, Cyrillic).
        if ((b0 & 0xE0) == 0xC0 && i + 1 < n && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            const char32_t cp =
                (static_cast<char32_t>(b0 & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F);
            // A value below 0x80 is an overlong form such as C1 81; it falls through and its bytes
            // are copied one at a time.
            if (cp >= 0x80) {
                const char32_t lower = LowerCodePoint(cp);
                if (lower < 0x80 || lower >= 0x800) {
                    // Would change the sequence length (U+0130 -> 'i'): keep text as is.
                    out.append(text.substr(i, 2));
                } else {
                    AppendUtf8(out, lower);
                }
                i += 2;
                continue;
            }
        }
        // Lead bytes of longer sequences, stray continuation bytes and cut-off pairs all pass here
        // unchanged, one byte each.
        out.push_back(static_cast<char>(b0));
        ++i;
    }
    return out;
}

// Only ASCII letters fold, so "É" and "é" compare unequal.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

} // namespace varnolt
