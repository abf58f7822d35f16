#pragma once

#include <cstddef>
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

// True when the whole text is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

// The code point a Windows-1252 byte stands for (the five unassigned bytes
// map to the C1 control of the same value).
char32_t Cp1252ToCodePoint(unsigned char byte);

} // namespace varnolt
