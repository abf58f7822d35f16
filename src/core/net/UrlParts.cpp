#include "net/UrlParts.h"

#include <curl/curl.h>

#include <memory>
#include <string_view>

#include "net/CurlGlobal.h"
#include "text/Case.h"
#include "text/UrlText.h"

namespace varnolt {

namespace {

struct UrlDeleter {
    void operator()(CURLU* h) const { curl_url_cleanup(h); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool Get(CURLU* h, CURLUPart part, std::string& out, unsigned flags = 0) {
    char* text = nullptr;
    if (curl_url_get(h, part, &text, flags) != CURLUE_OK || !text) return false;
    out = text;
    curl_free(text);
    return true;
}

// The scheme of a link ("mailto" for "mailto:x"), empty when it has none.
std::string_view LinkScheme(std::string_view link) {
    for (std::size_t i = 0; i < link.size(); ++i) {
        char c = link[i];
        bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (c == ':') return i == 0 ? std::string_view() : link.substr(0, i);
        if (!(alpha || (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')))) return {};
    }
    return {};
}

// Browsers drop leading and trailing blanks and any tab or line break
// inside a link before resolving it, and send spaces, control characters
// and non-ASCII bytes (UTF-8) percent-encoded.
std::string CleanLink(std::string_view link) {
    static const char kHex[] = "0123456789ABCDEF";
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; };
    while (!link.empty() && blank(link.front())) link.remove_prefix(1);
    while (!link.empty() && blank(link.back())) link.remove_suffix(1);
    std::string out;
    out.reserve(link.size());
    for (char ch : link) {
        auto c = static_cast<unsigned char>(ch);
        if (c == '\t' || c == '\n' || c == '\r') continue;
        if (c <= 0x20 || c >= 0x7F) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

// True when CleanLink leaves link as it is: no blank, control character or
// non-ASCII byte anywhere (as nearly every link of a page), so it needs no
// copy.
bool IsClean(std::string_view link) {
    for (const char ch : link) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7F) return false;
    }
    return true;
}

} // namespace

namespace {

// Splits a URL of the plain form (LinkFastPath) by string work: what the
// resolver gives for ordinary links. False for anything else.
bool SplitPlainURL(std::string_view url, UrlParts& parts) {
    const std::size_t originEnd = PlainOriginLength(url);
    if (originEnd == 0) return false;
    const std::string_view rest = url.substr(originEnd);
    if (rest.find("/.") != std::string_view::npos) return false; // dot segments may need removing
    for (char c : rest)
        if (!(IsPlainChar(c) || c == '%' || c == ':' || c == '?')) return false;
    const std::size_t q = rest.find('?');
    if (q + 1 == rest.size()) return false; // an empty query is left to the URL API
    const std::size_t schemeEnd = url.find(':');
    parts.scheme.assign(url.substr(0, schemeEnd));
    const std::string_view authority = url.substr(schemeEnd + 3, originEnd - schemeEnd - 3);
    const std::size_t colon = authority.find(':');
    parts.host.assign(authority.substr(0, colon));
    if (colon != std::string_view::npos) parts.port.assign(authority.substr(colon + 1));
    const std::string_view path = rest.substr(0, q);
    parts.path.assign(path.empty() ? std::string_view("/") : path);
    parts.hasQuery = q != std::string_view::npos;
    if (parts.hasQuery) parts.query.assign(rest.substr(q + 1));
    parts.ok = true;
    return true;
}

} // namespace

UrlParts SplitURL(const std::string& url) {
    UrlParts parts;
    if (SplitPlainURL(url, parts)) return parts;
    return SplitURLWithURLAPI(url);
}

std::string UrlHost(const std::string& url) {
    if (const std::size_t originEnd = PlainOriginLength(url)) {
        const std::size_t start = url.find("://") + 3;
        const std::string_view authority = std::string_view(url).substr(start, originEnd - start);
        return std::string(authority.substr(0, authority.find(':')));
    }
    return SplitURL(url).host;
}

UrlParts SplitURLWithURLAPI(const std::string& url) {
    EnsureCurlGlobalInit();
    UrlParts parts;
    UrlHandle h(curl_url());
    if (!h || curl_url_set(h.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) return parts;
    parts.ok = Get(h.get(), CURLUPART_SCHEME, parts.scheme) && Get(h.get(), CURLUPART_HOST, parts.host);
    parts.scheme = Lower(parts.scheme);
    parts.host = Lower(parts.host);
    Get(h.get(), CURLUPART_PORT, parts.port);
    Get(h.get(), CURLUPART_PATH, parts.path);
    parts.hasQuery = Get(h.get(), CURLUPART_QUERY, parts.query);
    return parts;
}

namespace {

// A cleaned link's scheme, when it has one, is http or https.
bool WebScheme(std::string_view link) {
    const std::string_view scheme = LinkScheme(link);
    return scheme.empty() || EqualsNoCase(scheme, "http") || EqualsNoCase(scheme, "https");
}

std::optional<std::string> ResolveCleanLink(const std::string& base, const std::string& link) {
    EnsureCurlGlobalInit();
    UrlHandle h(curl_url());
    if (!h || curl_url_set(h.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK) return std::nullopt;
    // An empty link or a bare fragment stands for the base page itself
    // (libcurl would drop the base's file name for "#x").
    if (!link.empty() && link[0] != '#' && curl_url_set(h.get(), CURLUPART_URL, link.c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    curl_url_set(h.get(), CURLUPART_FRAGMENT, nullptr, 0);
    std::string resolvedScheme;
    if (!Get(h.get(), CURLUPART_SCHEME, resolvedScheme)) return std::nullopt;
    resolvedScheme = Lower(resolvedScheme);
    if (resolvedScheme != "http" && resolvedScheme != "https") return std::nullopt;
    std::string out;
    if (!Get(h.get(), CURLUPART_URL, out)) return std::nullopt;
    return out;
}

// True when the path of an absolute URL holds a "." or ".." segment.
bool HasDotSegment(std::string_view url) {
    const std::size_t scheme = url.find("://");
    std::size_t pathStart = url.find('/', scheme == std::string_view::npos ? 0 : scheme + 3);
    if (pathStart == std::string_view::npos) return false;
    std::string_view path = url.substr(pathStart, url.find_first_of("?#", pathStart) - pathStart);
    for (std::size_t i = 0; i < path.size();) {
        std::size_t end = path.find('/', i + 1);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view segment = path.substr(i + 1, end - i - 1);
        if (segment == "." || segment == "..") return true;
        i = end;
    }
    return false;
}

// Resolved URLs take one spelling of their escapes; an escaped dot that
// becomes a dot segment is then removed as a written one would have been.
std::optional<std::string> Normalized(std::string url) {
    if (!HasEscapesToNormalize(url)) return url;
    url = NormalizeEscapes(url);
    if (HasDotSegment(url)) return ResolveCleanLink(url, "");
    return url;
}

} // namespace

bool HasOtherScheme(const std::string& link) { return !WebScheme(CleanLink(link)); }

std::optional<std::string> ResolveLinkWithURLAPI(const std::string& base, const std::string& rawLink) {
    std::string link = CleanLink(rawLink);
    if (!WebScheme(link)) return std::nullopt;
    if (auto out = ResolveCleanLink(base, link)) return Normalized(std::move(*out));
    return std::nullopt;
}

LinkResolver::LinkResolver(std::string base)
    : base_(std::move(base)), fast_(ReadFastBase(base_)), webBase_(!HasOtherScheme(base_)) {}

std::optional<std::string> LinkResolver::Resolve(std::string_view rawLink) const {
    const bool clean = IsClean(rawLink);
    const std::string cleaned = clean ? std::string() : CleanLink(rawLink);
    const std::string_view link = clean ? rawLink : cleaned;
    if (!WebScheme(link)) return std::nullopt;
    // Under a base of another scheme only absolute http(s) links stay.
    if (!webBase_) {
        if (LinkScheme(link).empty()) return std::nullopt;
        const std::string absolute(link);
        if (auto out = ResolveCleanLink(absolute, absolute)) return Normalized(std::move(*out));
        return std::nullopt;
    }
    std::string out;
    if (FastResolve(fast_, link, out)) return Normalized(std::move(out));
    if (auto resolved = ResolveCleanLink(base_, std::string(link))) return Normalized(std::move(*resolved));
    return std::nullopt;
}

std::optional<std::string> ResolveLink(const std::string& base, const std::string& link) {
    return LinkResolver(base).Resolve(link);
}

} // namespace varnolt
