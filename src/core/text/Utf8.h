#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace varnolt {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Appends the UTF-8 form of a code point; surrogates and values beyond
// U+10FFFF are written as U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

// Decodes the UTF-8 sequence starting at text[pos]: returns its code point
// and sets *length to the bytes it spans. A malformed or truncated sequence
// gives U+FFFD with *length 1, so a caller always makes progress.
char32_t DecodeUtf8At(std::string_view text, std::size_t pos, std::size_t* length);

// The text with every NUL byte made U+FFFD, as browsers read pages: the
// HTML parser takes a NUL for the end of the document and would lose all
// that follows it. The text itself when it holds no NUL (no copy made);
// otherwise the copy is built in `storage`.
std::string_view NulsReplaced(std::string_view text, std::string& storage);

// True when the whole text is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

// The code point a Windows-1252 byte stands for (the five unassigned bytes
// map to the C1 control of the same value).
char32_t Cp1252ToCodePoint(unsigned char byte);

// Length of the UTF-8 sequence starting at s[i] (s[i] >= 0x80) when it is
// well formed and encodes a character XML 1.0 allows; 0 otherwise (stray or
// cut bytes, overlong forms, surrogates, U+FFFE, U+FFFF, beyond U+10FFFF).
inline std::size_t XmlUtf8Length(std::string_view s, std::size_t i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t len;
    std::uint32_t cp;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1Fu;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        cp = b0 & 0x0Fu;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07u;
    } else {
        return 0;
    }
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3Fu);
    }
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return 0;
    if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
    if (cp == 0xFFFE || cp == 0xFFFF) return 0;
    return len;
}

} // namespace varnolt
