#include "net/LinkFastPath.h"

#include <vector>

namespace varnolt {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlnum(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

} // namespace

// Characters taken as they are in paths and queries. '%' and ':' are left
// to the URL API, as are all characters it would have to escape.
bool IsPlainChar(char c) {
    if (IsAlnum(c)) return true;
    switch (c) {
    case '-':
    case '.':
    case '_':
    case '~':
    case '!':
    case '$':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case ';':
    case '=':
    case '@':
    case '/': return true;
    default: return false;
    }
}

namespace {

bool AllPlain(std::string_view s) {
    for (char c : s)
        if (!IsPlainChar(c)) return false;
    return true;
}

// A dotted-quad IPv4 address in canonical form (no leading zeros, each part
// at most 255); other all-numeric host forms are rewritten by the URL API.
bool IsCanonicalIPv4(std::string_view host) {
    int parts = 0;
    std::size_t i = 0;
    while (i <= host.size()) {
        std::size_t end = host.find('.', i);
        if (end == std::string_view::npos) end = host.size();
        std::string_view part = host.substr(i, end - i);
        if (part.empty() || part.size() > 3 || (part.size() > 1 && part[0] == '0')) return false;
        int value = 0;
        for (char c : part) {
            if (!IsDigit(c)) return false;
            value = value * 10 + (c - '0');
        }
        if (value > 255) return false;
        ++parts;
        i = end + 1;
    }
    return parts == 4;
}

// A lower-case host name of letters, digits, dots and hyphens without
// empty labels, or a canonical IPv4 address.
bool IsPlainHost(std::string_view host) {
    if (host.empty() || host.front() == '.' || host.back() == '.') return false;
    bool allLabelsNumeric = true;
    bool labelStart = true;
    char previous = 0;
    for (char c : host) {
        bool ok = IsDigit(c) || (c >= 'a' && c <= 'z') || c == '-' || c == '.';
        if (!ok || (c == '.' && previous == '.')) return false;
        if (labelStart && !IsDigit(c)) allLabelsNumeric = false;
        labelStart = c == '.';
        previous = c;
    }
    return !allLabelsNumeric || IsCanonicalIPv4(host);
}

bool IsPlainPort(std::string_view port) {
    if (port.empty() || port.size() > 5 || port[0] == '0') return false;
    long value = 0;
    for (char c : port) {
        if (!IsDigit(c)) return false;
        value = value * 10 + (c - '0');
    }
    return value <= 65535;
}

bool IsDotSegment(std::string_view s) { return s == "." || s == ".."; }

// "../", "./" and the like: nothing but dot segments.
bool OnlyDotSegments(std::string_view path) {
    std::size_t i = 0;
    while (i < path.size()) {
        std::size_t end = path.find('/', i);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(i, end - i);
        if (!segment.empty() && !IsDotSegment(segment)) return false;
        i = end + 1;
    }
    return true;
}

// RFC 3986 remove_dot_segments for a path starting with "/", appended to out.
// False for a path with both dot and empty segments: the URL API also drops
// empty segments next to dot segments ("..//x"), so it resolves those.
bool AppendWithoutDots(std::string_view path, std::string& out) {
    if (path.find("/.") == std::string_view::npos) {
        out.append(path);
        return true;
    }
    if (path.find("//") != std::string_view::npos) return false;
    std::vector<std::string_view> kept;
    std::size_t i = 1;
    while (true) {
        std::size_t end = path.find('/', i);
        bool last = end == std::string_view::npos;
        if (last) end = path.size();
        std::string_view segment = path.substr(i, end - i);
        if (segment == "..") {
            if (!kept.empty()) kept.pop_back();
            if (last) kept.push_back({});
        } else if (segment == ".") {
            if (last) kept.push_back({});
        } else {
            kept.push_back(segment);
        }
        if (last) break;
        i = end + 1;
    }
    if (kept.empty()) {
        out += '/';
        return true;
    }
    for (std::string_view segment : kept) {
        out += '/';
        out.append(segment);
    }
    return true;
}

} // namespace

// Reads "http://authority" or "https://authority" at the start of url;
// gives the length of that origin, or 0 when it is not of the plain form.
std::size_t PlainOriginLength(std::string_view url) {
    std::size_t start;
    if (url.substr(0, 7) == "http://")
        start = 7;
    else if (url.substr(0, 8) == "https://")
        start = 8;
    else
        return 0;
    std::size_t end = url.find_first_of("/?#", start);
    if (end == std::string_view::npos) end = url.size();
    std::string_view authority = url.substr(start, end - start);
    std::size_t colon = authority.find(':');
    if (colon != std::string_view::npos) {
        if (!IsPlainPort(authority.substr(colon + 1))) return 0;
        authority = authority.substr(0, colon);
    }
    return IsPlainHost(authority) ? end : 0;
}

FastBase ReadFastBase(std::string_view base) {
    FastBase fast;
    std::size_t originEnd = PlainOriginLength(base);
    if (originEnd == 0) return fast;
    // The base's query plays no part: the links taken here all have a path
    // of their own (a link of a query or fragment alone goes to the URL
    // API). A base whose fragment holds a "/", "?" or "#" is left to the
    // URL API, which reads those as part of the path.
    const std::size_t hash = base.find('#');
    if (hash != std::string_view::npos && base.find_first_of("/?#", hash + 1) != std::string_view::npos) return fast;
    std::string_view path = base.substr(originEnd);
    path = path.substr(0, path.find_first_of("?#"));
    if (path.empty()) path = "/";
    // Empty segments are left to the URL API too: it drops some of them.
    if (path.find("//") != std::string_view::npos) return fast;
    for (char c : path)
        if (!(IsPlainChar(c) || c == '%' || c == ':')) return fast;
    // Dot segments in the base are left to the URL API.
    for (std::size_t i = 0; i < path.size();) {
        std::size_t end = path.find('/', i + 1);
        if (end == std::string_view::npos) end = path.size();
        if (IsDotSegment(path.substr(i + 1, end - i - 1))) return fast;
        i = end;
    }
    fast.origin.assign(base.substr(0, originEnd));
    fast.dir.assign(path.substr(0, path.rfind('/') + 1));
    fast.usable = true;
    return fast;
}

bool FastResolve(const FastBase& base, std::string_view link, std::string& out) {
    std::string_view body = link.substr(0, link.find('#'));
    std::size_t q = body.find('?');
    std::string_view path = body.substr(0, q);
    std::string_view query;
    if (q != std::string_view::npos) {
        query = body.substr(q + 1);
        if (query.empty()) return false;
        for (char c : query)
            if (!(IsPlainChar(c) || c == '?')) return false;
    }
    out.clear();
    out.reserve(base.origin.size() + base.dir.size() + link.size() + 1);
    if (std::size_t originEnd = PlainOriginLength(path)) {
        std::string_view rest = path.substr(originEnd);
        if (!AllPlain(rest)) return false;
        out.append(path.substr(0, originEnd));
        if (rest.empty())
            out += '/';
        else if (!AppendWithoutDots(rest, out))
            return false;
    } else {
        if (!base.usable || path.empty() || !AllPlain(path) || path.substr(0, 2) == "//") return false;
        out.append(base.origin);
        if (path[0] == '/') {
            if (!AppendWithoutDots(path, out)) return false;
        } else {
            // The URL API resolves "../?q" without the final "/".
            if (q != std::string_view::npos && OnlyDotSegments(path)) return false;
            if (path[0] != '.' && path.find("/.") == std::string_view::npos) {
                // No dot segment in the merged path (the base's has none).
                out.append(base.dir);
                out.append(path);
            } else {
                std::string merged = base.dir;
                merged.append(path);
                if (!AppendWithoutDots(merged, out)) return false;
            }
        }
    }
    if (q != std::string_view::npos) {
        out += '?';
        out.append(query);
    }
    return true;
}

} // namespace varnolt
