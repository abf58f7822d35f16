/*
 * Percent-encodes the bytes of a URL that a URI cannot hold literally, copying the unchanged runs
 * between escapes whole.
 */
#include "generate/UriEscape.h"

namespace varnolt {
namespace {

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool AlwaysEscaped(unsigned char c) {
    // Covers controls, space, DEL and every byte from 0x80 up, so each UTF-8 byte of a non-ASCII
    // character becomes its own %XX.
    if (c <= 0x20 || c >= 0x7F) return true;
    switch (c) {
    case '"':
    case '<':
    case '>':
    case '\\':
    case '^':
    case '`':
    case '{':
    case '|':
    case '}': return true;
    default: return false;
    }
}

// End of the authority (host and port) of "scheme://host/...", or 0.
std::size_t AuthorityEnd(std::string_view url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return 0;
    const std::size_t end = url.find_first_of("/?#", scheme + 3);
    return end == std::string_view::npos ? url.size() : end;
}

} // namespace

void AppendUriEscaped(std::string& out, std::string_view url) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const std::size_t hostEnd = AuthorityEnd(url);
    bool fragment = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < url.size(); ++i) {
        const char ch = url[i];
        const auto c = static_cast<unsigned char>(ch);
        bool escape = AlwaysEscaped(c);
        // Without "://", hostEnd is 0, so every bracket is escaped.
        if (!escape && (ch == '[' || ch == ']')) escape = i >= hostEnd;
        if (!escape && ch == '#') {
            // The first '#' starts the fragment and stays; any later one becomes %23.
            escape = fragment;
            fragment = true;
        }
        // "%2F" stays as it is, while "100%" or "%G1" has its '%' turned into %25.
        if (!escape && ch == '%') escape = !(i + 2 < url.size() && IsHex(url[i + 1]) && IsHex(url[i + 2]));
        if (!escape) continue;
        out.append(url.substr(start, i - start));
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
        start = i + 1;
    }
    out.append(url.substr(start));
}

std::string UriEscaped(std::string_view url) {
    std::string out;
    out.reserve(url.size());
    AppendUriEscaped(out, url);
    return out;
}

} // namespace varnolt
