/*
 * Converts between code points and UTF-8 and checks UTF-8 text. DecodeUtf8At accepts only shortest
 * forms of scalar values and reports a one-byte length on any fault; IsValidUtf8 relies on that to
 * tell a malformed byte from a real U+FFFD.
 */
#include "text/Utf8.h"

#include <cstring>

namespace varnolt {

void AppendUtf8(std::string& out, char32_t c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kReplacementChar;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // Example: U+00E9 takes two bytes: 0xC0 | (0xE9 >> 6) is 0xC3 and 0x80 | (0xE9 & 0x3F) is
        // 0xA9.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Reads text[pos], so pos must be below text.size(). *length is set to 1 first, so every failure
// return leaves it there.
char32_t DecodeUtf8At(std::string_view text, std::size_t pos, std::size_t* length) {
    *length = 1;
    const auto b0 = static_cast<unsigned char>(text[pos]);
    if (b0 < 0x80) return b0;
    std::size_t need = 0;
    char32_t cp = 0;
    char32_t min = 0;
    // Lead bytes 0xC0, 0xC1 and 0xF5 upward are left out, as they could only start overlong forms
    // or values past U+10FFFF; stray continuation bytes also reach the else branch.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        return kReplacementChar;
    }
    // Example: "\xE2\x82" at pos 0 needs two more bytes; 0 + 2 >= 2, so it is cut short and yields
    // U+FFFD.
    if (pos + need >= text.size()) return kReplacementChar;
    for (std::size_t k = 1; k <= need; ++k) {
        const auto b = static_cast<unsigned char>(text[pos + k]);
        if ((b & 0xC0) != 0x80) return kReplacementChar;
        cp = (cp << 6) | (b & 0x3F);
    }
    // min rejects overlong forms: 0xE0 0x80 0x80 decodes to 0, below 0x800.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacementChar;
    *length = need + 1;
    return cp;
}

std::string_view NulsReplaced(std::string_view text, std::string& storage) {
    std::size_t nul = text.find('\0');
    if (nul == std::string_view::npos) return text;
    storage.clear();
    storage.reserve(text.size() + 16);
    std::size_t from = 0;
    // Example: "a\0b" becomes "a", U+FFFD's three bytes, then "b".
    for (; nul != std::string_view::npos; nul = text.find('\0', from)) {
        storage.append(text.substr(from, nul - from));
        AppendUtf8(storage, kReplacementChar);
        from = nul + 1;
    }
    storage.append(text.substr(from));
    return storage;
}

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // Pages are mostly ASCII: eight bytes at a time while no high bit
        // is set.
        while (i + 8 <= text.size()) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + i, sizeof word);
            // The mask holds the high bit of each of the eight bytes, so the test works in either
            // byte order; memcpy reads without alignment demands.
            if (word & 0x8080808080808080u) break;
            i += 8;
        }
        if (i >= text.size()) break;
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        std::size_t len = 0;
        const char32_t cp = DecodeUtf8At(text, i, &len);
        // A well-formed U+FFFD spans three bytes, so only a fault returns it with length 1.
        if (cp == kReplacementChar && len == 1) return false;
        i += len;
    }
    return true;
}

char32_t Cp1252ToCodePoint(unsigned char byte) {
    static constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                           0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    // Bytes outside 0x80 to 0x9F stand for the code point of the same value.
    if (byte >= 0x80 && byte < 0xA0) return kHigh[byte - 0x80];
    return byte;
}

} // namespace varnolt
