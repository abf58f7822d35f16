/*
 * Escapes text for HTML content and attribute values in a single pass. Unchanged stretches are
 * copied in bulk, and an entity goes in at each special character. An "&" is left alone when
 * StartsReference finds a complete named or numeric reference after it.
 */
#include "generate/HtmlEscape.h"

namespace varnolt {
namespace {

bool IsAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// True when text[amp] ("&") begins a complete character reference.
bool StartsReference(std::string_view text, std::size_t amp) {
    std::size_t i = amp + 1;
    const std::size_t n = text.size();
    // A lone "&" at the end of the text is not a reference.
    if (i >= n) return false;
    std::size_t first = i;
    if (text[i] == '#') {
        ++i;
        // "&#x" or "&#X" switches to hex digits; first moves past the prefix, so "&#x;" with no
        // digits fails.
        const bool hex = i < n && (text[i] == 'x' || text[i] == 'X');
        if (hex) ++i;
        first = i;
        while (i < n && (hex ? IsHexDigit(text[i]) : IsDigit(text[i]))) ++i;
    } else {
        // A name must start with a letter, so "&1abc;" is escaped.
        if (!IsAsciiAlpha(text[i])) return false;
        while (i < n && (IsAsciiAlpha(text[i]) || IsDigit(text[i]))) ++i;
    }
    // At least one character after the prefix and a closing ";" are needed: "&amp;" and "&#233;"
    // pass, while "&amp" and "&#;" do not.
    return i > first && i < n && text[i] == ';';
}

} // namespace

void AppendHtmlEscaped(std::string& out, std::string_view text) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::string_view entity;
        switch (text[i]) {
        case '<': entity = "&lt;"; break;
        case '>': entity = "&gt;"; break;
        case '"': entity = "&quot;"; break;
        case '\'': entity = "&#39;"; break;
        case '&':
            if (!StartsReference(text, i)) entity = "&amp;";
            break;
        default: break;
        }
        if (entity.empty()) continue;
        // The ordinary characters since the last entity are copied at once, before the entity.
        out.append(text.substr(start, i - start));
        out.append(entity);
        start = i + 1;
    }
    // Copies the tail after the last entity, or the whole text when none was needed.
    out.append(text.substr(start));
}

std::string HtmlEscaped(std::string_view text) {
    std::string out;
    // The 16 extra bytes leave room for a few entities before the string must grow.
    out.reserve(text.size() + 16);
    AppendHtmlEscaped(out, text);
    return out;
}

} // namespace varnolt
