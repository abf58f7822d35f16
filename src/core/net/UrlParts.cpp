#include "net/UrlParts.h"

#include <curl/curl.h>

#include <memory>
#include <string_view>

#include "net/CurlGlobal.h"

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
        if (!(alpha || (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))))
            return {};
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

} // namespace

UrlParts SplitURL(const std::string& url) {
    EnsureCurlGlobalInit();
    UrlParts parts;
    UrlHandle h(curl_url());
    if (!h || curl_url_set(h.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return parts;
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
bool WebScheme(const std::string& link) {
    std::string_view scheme = LinkScheme(link);
    if (scheme.empty()) return true;
    std::string s = Lower(std::string(scheme));
    return s == "http" || s == "https";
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

} // namespace

std::optional<std::string> ResolveLinkWithURLAPI(const std::string& base, const std::string& rawLink) {
    std::string link = CleanLink(rawLink);
    if (!WebScheme(link)) return std::nullopt;
    return ResolveCleanLink(base, link);
}

LinkResolver::LinkResolver(std::string base) : base_(std::move(base)), fast_(ReadFastBase(base_)) {}

std::optional<std::string> LinkResolver::Resolve(const std::string& rawLink) const {
    std::string link = CleanLink(rawLink);
    if (!WebScheme(link)) return std::nullopt;
    std::string out;
    if (FastResolve(fast_, link, out)) return out;
    return ResolveCleanLink(base_, link);
}

std::optional<std::string> ResolveLink(const std::string& base, const std::string& link) {
    return LinkResolver(base).Resolve(link);
}

} // namespace varnolt
