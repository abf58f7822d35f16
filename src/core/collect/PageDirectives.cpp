/*
 * Derives a page's indexing decisions: noindex from the robots meta rule or from X-Robots-Tag
 * values, and a canonical kind from canonical links in the head and in Link headers.
 * XRobotsTagNoIndex and CanonicalLinksOfHeaders parse raw header values. The second
 * ReadPageDirectives overload merges head and header canonicals, drops duplicates by UrlKey and
 * classifies the result. The first overload only gathers the head canonicals, or leaves them out,
 * before handing off to it.
 */
#include "collect/PageDirectives.h"

#include <algorithm>

#include "net/HtmlLinks.h"
#include "net/UrlKey.h"
#include "net/UrlParts.h"
#include "text/Case.h"
#include "text/UrlText.h"

namespace varnolt {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Directives of X-Robots-Tag that carry a value after ":" (so are no
// user-agent prefix).
bool IsValuedDirective(std::string_view name) {
    // These names take a value, so "max-snippet: 50" is read as a directive, not as a user-agent
    // prefix, and leaves the current agent unchanged.
    return name == "unavailable_after" || name == "max-snippet" || name == "max-image-preview" ||
           name == "max-video-preview";
}

// Appends url unless a candidate with the same UrlKey is there.
void AddCandidate(std::vector<std::string>& candidates, std::vector<std::string>& keys, const std::string& url) {
    // Keys are compared rather than URLs, so two spellings that UrlKey maps to one key count as
    // one candidate; the first spelling is the one kept.
    std::string key = UrlKey(url);
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) return;
    keys.push_back(std::move(key));
    candidates.push_back(url);
}

} // namespace

bool XRobotsTagNoIndex(const std::vector<std::string>& values, std::string_view productToken) {
    const std::string ours = AsciiLower(productToken);
    for (const std::string& value : values) {
        // Example: "otherbot: noindex, SiteMapVarnoltBot: none" passes over noindex (agent
        // "otherbot"), then returns true on none, because the lowercased prefix equals ours.
        std::string agent; // empty: all robots
        std::string_view rest = value;
        while (!rest.empty()) {
            const std::size_t comma = rest.find(',');
            std::string_view token = Trim(rest.substr(0, comma));
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            const std::size_t colon = token.find(':');
            if (colon != std::string_view::npos) {
                const std::string name = AsciiLower(Trim(token.substr(0, colon)));
                if (!IsValuedDirective(name)) {
                    agent = name == "*" ? std::string() : name;
                    token = Trim(token.substr(colon + 1));
                }
            }
            if (!agent.empty() && agent != ours) continue;
            if (EqualsNoCase(token, "noindex") || EqualsNoCase(token, "none")) return true;
        }
    }
    return false;
}

std::vector<std::string> CanonicalLinksOfHeaders(const std::vector<std::string>& values, const std::string& pageURL) {
    std::vector<std::string> targets;
    for (const std::string& value : values) {
        const std::string_view v = value;
        std::size_t i = 0;
        while (i < v.size()) {
            // link-value = "<" URI-Reference ">" *( ";" link-param ), separated by ",".
            while (i < v.size() && (IsSpace(v[i]) || v[i] == ',')) ++i;
            // Text that does not open with "<" is passed over up to the next comma outside quotes,
            // so a malformed element does not swallow the rest of the value.
            if (i >= v.size() || v[i] != '<') {
                // Not a link value: skip to the next "," outside quotes.
                bool quoted = false;
                for (; i < v.size() && (quoted || v[i] != ','); ++i)
                    if (v[i] == '"') quoted = !quoted;
                continue;
            }
            const std::size_t close = v.find('>', i + 1);
            // An unclosed "<" ends parsing of this value; targets found before it are kept.
            if (close == std::string_view::npos) break;
            const std::string target(Trim(v.substr(i + 1, close - i - 1)));
            i = close + 1;
            bool canonical = false;
            // Parameters up to the next "," outside a quoted string.
            while (i < v.size() && v[i] != ',') {
                if (v[i] != ';') {
                    ++i;
                    continue;
                }
                ++i;
                const std::size_t nameStart = i;
                while (i < v.size() && v[i] != '=' && v[i] != ';' && v[i] != ',') ++i;
                const std::string_view name = Trim(v.substr(nameStart, i - nameStart));
                std::string paramValue;
                if (i < v.size() && v[i] == '=') {
                    ++i;
                    while (i < v.size() && IsSpace(v[i])) ++i;
                    if (i < v.size() && v[i] == '"') {
                        for (++i; i < v.size() && v[i] != '"'; ++i) {
                            // A backslash inside a quoted value escapes the next character, which
                            // is kept without the backslash.
                            if (v[i] == '\\' && i + 1 < v.size()) ++i;
                            paramValue.push_back(v[i]);
                        }
                        if (i < v.size()) ++i;
                    } else {
                        const std::size_t valueStart = i;
                        while (i < v.size() && v[i] != ';' && v[i] != ',') ++i;
                        paramValue = std::string(Trim(v.substr(valueStart, i - valueStart)));
                    }
                }
                if (EqualsNoCase(name, "rel") && HasRelToken(paramValue, "canonical")) canonical = true;
            }
            if (!canonical || target.empty()) continue;
            if (auto url = ResolveLink(pageURL, target)) targets.push_back(std::move(*url));
        }
    }
    return targets;
}

PageDirectives ReadPageDirectives(std::string_view html, const IndexingHeaders& headers, const std::string& pageURL,
                                  bool readCanonical, std::string_view productToken) {
    // With readCanonical, the head canonicals are read here and the call goes to the overload
    // below. Otherwise only the two noindex flags are set and canonical stays None.
    if (readCanonical)
        return ReadPageDirectives(html, headers, pageURL, ReadPageExtrasAndCanonicals(html, pageURL).canonicals,
                                  productToken);
    PageDirectives d;
    d.noindexMeta = IsNoIndexPage(html);
    d.noindexHeader = XRobotsTagNoIndex(headers.robotsTags, productToken);
    return d;
}

PageDirectives ReadPageDirectives(std::string_view html, const IndexingHeaders& headers, const std::string& pageURL,
                                  const std::vector<std::string>& headCanonicals, std::string_view productToken) {
    PageDirectives d;
    d.noindexMeta = IsNoIndexPage(html);
    d.noindexHeader = XRobotsTagNoIndex(headers.robotsTags, productToken);

    std::vector<std::string> candidates;
    std::vector<std::string> keys;
    bool inHead = false;
    bool inHeader = false;
    // Head links are added before header links, so on a duplicate the head's spelling is the one
    // kept.
    for (const std::string& url : headCanonicals) {
        AddCandidate(candidates, keys, url);
        inHead = true;
    }
    for (const std::string& url : CanonicalLinksOfHeaders(headers.links, pageURL)) {
        AddCandidate(candidates, keys, url);
        // inHeader is set even when a header URL duplicates a head URL, so one agreeing URL given
        // in both places yields source "head and header" with a single candidate.
        inHeader = true;
    }
    if (candidates.empty()) return d;
    d.canonicalSource = inHead && inHeader ? "head and header" : inHead ? "head" : "header";
    // Two or more distinct keys make the result Conflicting, with every candidate listed in the
    // order it was added.
    if (candidates.size() > 1) {
        d.canonical = CanonicalKind::Conflicting;
        for (const std::string& c : candidates) d.canonicalURL += (d.canonicalURL.empty() ? "" : " | ") + c;
        return d;
    }
    d.canonicalURL = candidates.front();
    // Self is decided on keys, so a canonical that differs from pageURL only in what UrlKey leaves
    // out still counts as Self.
    if (keys.front() == UrlKey(pageURL))
        d.canonical = CanonicalKind::Self;
    else if (IsSameSite(d.canonicalURL, pageURL))
        d.canonical = CanonicalKind::Elsewhere;
    else
        d.canonical = CanonicalKind::OtherHost;
    return d;
}

} // namespace varnolt
