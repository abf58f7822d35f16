#include "generate/XmlEscape.h"

#include <cstdint>

namespace varnolt {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// Bytes that can be copied as they are: printable ASCII other than the five
// markup characters, tab, LF and CR.
constexpr bool IsPlain(unsigned char c) {
    if (c >= 0x80) return false;
    if (c < 0x20) return c == '\t' || c == '\n' || c == '\r';
    return c != '&' && c != '<' && c != '>' && c != '"' && c != '\'';
}

struct PlainTable {
    bool plain[256];
    constexpr PlainTable() : plain() {
        for (int c = 0; c < 256; ++c) plain[c] = IsPlain(static_cast<unsigned char>(c));
    }
};
constexpr PlainTable kPlain;

// Length of the valid UTF-8 sequence starting at text[i] (2 to 4), or 0 when
// the bytes there do not form one (overlong forms, surrogates and values past
// U+10FFFF included).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = at(i);
    const std::size_t left = text.size() - i;
    const auto cont = [&](std::size_t k) { return (at(k) & 0xC0) == 0x80; };
    if (c >= 0xC2 && c <= 0xDF) return left >= 2 && cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (left < 3 || !cont(i + 1) || !cont(i + 2)) return 0;
        const unsigned char c1 = at(i + 1);
        if (c == 0xE0 && c1 < 0xA0) return 0;  // overlong
        if (c == 0xED && c1 >= 0xA0) return 0; // surrogate
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (left < 4 || !cont(i + 1) || !cont(i + 2) || !cont(i + 3)) return 0;
        const unsigned char c1 = at(i + 1);
        if (c == 0xF0 && c1 < 0x90) return 0;  // overlong
        if (c == 0xF4 && c1 >= 0x90) return 0; // past U+10FFFF
        return 4;
    }
    return 0;
}

// U+FFFE and U+FFFF are not XML characters.
bool IsNonCharacter(std::string_view seq) {
    return seq.size() == 3 && static_cast<unsigned char>(seq[0]) == 0xEF &&
           static_cast<unsigned char>(seq[1]) == 0xBF &&
           (static_cast<unsigned char>(seq[2]) == 0xBE || static_cast<unsigned char>(seq[2]) == 0xBF);
}

std::string_view EntityFor(char c) {
    switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&apos;";
    default: return {};
    }
}

// Walks `text` and hands every piece of the escaped result to emit.
template <class Emit>
void Escape(std::string_view text, Emit&& emit) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        std::size_t run = i;
        while (run < n && kPlain.plain[static_cast<unsigned char>(text[run])]) ++run;
        if (run > i) emit(text.substr(i, run - i));
        if (run >= n) break;
        i = run;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            emit(EntityFor(static_cast<char>(c))); // empty for dropped controls
            ++i;
            continue;
        }
        const std::size_t len = Utf8SequenceLength(text, i);
        if (len == 0) {
            emit(kReplacement);
            ++i;
            continue;
        }
        const std::string_view seq = text.substr(i, len);
        if (!IsNonCharacter(seq)) emit(seq);
        i += len;
    }
}

} // namespace

void AppendXmlEscaped(std::string& out, std::string_view text) {
    Escape(text, [&](std::string_view piece) { out.append(piece); });
}

std::size_t XmlEscapedSize(std::string_view text) {
    std::size_t size = 0;
    Escape(text, [&](std::string_view piece) { size += piece.size(); });
    return size;
}

std::string XmlEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendXmlEscaped(out, text);
    return out;
}

} // namespace varnolt
