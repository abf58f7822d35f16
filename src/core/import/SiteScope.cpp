/*
 * Decides whether a URL or a bare path belongs to the site a prefix names, and writes each
 * accepted page's URL in one form. The constructor splits the prefix once into scheme, host,
 * effective port and path, and builds the origin that every placed page is written under. Place
 * splits each candidate the same way with SplitWebURL, compares its host, port and path with the
 * stored parts, and rewrites it under the prefix's origin. Without a prefix, Place only checks for
 * an absolute http(s) URL and lower-cases its scheme and host.
 */
#include "import/SiteScope.h"

#include "text/Case.h"

namespace varnolt {

namespace {

struct Split {
    std::string_view scheme; // "http" or "https", as written
    std::string_view host;
    std::string_view port; // empty when not written
    std::string_view rest; // path, query (fragment cut); may be empty
};

// An absolute http(s) URL split into its parts; false for anything else,
// user information ("user@host") included.
bool SplitWebURL(std::string_view url, Split* out) {
    const std::size_t colon = url.find("://");
    if (colon == std::string_view::npos) return false;
    out->scheme = url.substr(0, colon);
    if (!EqualsNoCase(out->scheme, "http") && !EqualsNoCase(out->scheme, "https")) return false;
    std::string_view after = url.substr(colon + 3);
    const std::size_t hash = after.find('#');
    if (hash != std::string_view::npos) after = after.substr(0, hash);
    const std::size_t end = after.find_first_of("/?");
    const std::string_view authority = after.substr(0, end);
    out->rest = end == std::string_view::npos ? std::string_view() : after.substr(end);
    if (authority.empty() || authority.find('@') != std::string_view::npos) return false;
    // The last ':' splits off a port only when it comes after any ']'. So "[::1]:8080" splits into
    // "[::1]" and "8080", while "[::1]" stays whole as the host.
    const std::size_t bracket = authority.rfind(']');
    const std::size_t portColon = authority.rfind(':');
    if (portColon != std::string_view::npos && (bracket == std::string_view::npos || portColon > bracket)) {
        out->host = authority.substr(0, portColon);
        out->port = authority.substr(portColon + 1);
        // An empty port ("host:") passes this check; EffectivePort then gives the scheme's
        // default.
        for (const char c : out->port)
            if (c < '0' || c > '9') return false;
    } else {
        out->host = authority;
        out->port = {};
    }
    return !out->host.empty();
}

std::string_view DefaultPort(std::string_view scheme) { return EqualsNoCase(scheme, "https") ? "443" : "80"; }

std::string_view EffectivePort(const Split& s) {
    std::string_view port = s.port;
    while (port.size() > 1 && port[0] == '0') port.remove_prefix(1);
    return port.empty() ? DefaultPort(s.scheme) : port;
}

void AppendRest(std::string* out, std::string_view rest) {
    if (rest.empty() || rest[0] != '/') out->push_back('/');
    out->append(rest);
}

void AppendLower(std::string* out, std::string_view text) {
    for (const char c : text) out->push_back(AsciiLower(c));
}

} // namespace

SiteScope::SiteScope(std::string_view prefix) {
    // An empty prefix leaves origin_ empty, so HasSite is false while Valid stays true.
    if (prefix.empty()) return;
    Split s;
    if (!SplitWebURL(prefix, &s)) {
        valid_ = false;
        return;
    }
    scheme_ = AsciiLower(s.scheme);
    host_ = AsciiLower(s.host);
    port_ = std::string(EffectivePort(s));
    origin_ = scheme_ + "://" + host_;
    if (!s.port.empty() && port_ != DefaultPort(scheme_)) origin_ += ":" + port_;
    path_.clear();
    AppendRest(&path_, s.rest.substr(0, s.rest.find('?')));
}

SiteScope::Verdict SiteScope::Place(std::string_view urlOrPath, std::string* out) const {
    out->clear();
    // A leading "//" is left to the URL branch, where SplitWebURL finds no scheme and the result
    // is NotURL.
    if (!urlOrPath.empty() && urlOrPath[0] == '/' && !urlOrPath.starts_with("//")) {
        if (!HasSite()) return Verdict::NotURL;
        const std::string_view path = urlOrPath.substr(0, urlOrPath.find('#'));
        // The path is compared byte for byte, letter case included; its query is kept in the
        // output.
        if (!path.starts_with(path_)) return Verdict::OutsidePrefix;
        out->append(origin_);
        out->append(path);
        return Verdict::Placed;
    }
    Split s;
    if (!SplitWebURL(urlOrPath, &s)) return Verdict::NotURL;
    if (!HasSite()) {
        AppendLower(out, s.scheme);
        out->append("://");
        AppendLower(out, s.host);
        if (!s.port.empty()) {
            out->push_back(':');
            out->append(s.port);
        }
        AppendRest(out, s.rest);
        return Verdict::Placed;
    }
    if (!EqualsNoCase(s.host, host_)) return Verdict::OutsidePrefix;
    // Another scheme on its own default port is the same site moved; any
    // other port must be the prefix's.
    const bool bothDefault =
        EffectivePort(s) == DefaultPort(s.scheme) && std::string_view(port_) == DefaultPort(scheme_);
    if (!bothDefault && EffectivePort(s) != port_) return Verdict::OutsidePrefix;
    const std::string_view rest = s.rest.empty() ? std::string_view("/") : s.rest;
    // A rest that is only a query ("?a=1") sits at the root. It is inside only a prefix whose path
    // is "/", and AppendRest writes it as "/?a=1".
    if (rest[0] == '?' ? path_ != "/" : !rest.starts_with(path_)) return Verdict::OutsidePrefix;
    out->append(origin_);
    AppendRest(out, rest);
    return Verdict::Placed;
}

} // namespace varnolt
