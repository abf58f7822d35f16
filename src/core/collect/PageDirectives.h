#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "net/CurlTransfer.h"

namespace varnolt {

// The crawler's product token, the user agent X-Robots-Tag lines may name.
inline constexpr const char* kCrawlerProductToken = "SiteMapVarnoltBot";

// What a page's canonical link says about it.
enum class CanonicalKind {
    None,        // no canonical link (or none naming an http(s) URL)
    Self,        // it names the page itself
    Elsewhere,   // another URL of the same site: the page is not listed
    OtherHost,   // a URL on another host: listed, but worth telling the owner
    Conflicting, // the head and the Link header (or two links) disagree: ignored
};

// The page decisions about indexing, from what a page says about itself.
struct PageDirectives {
    // "noindex" in the head (the crawl's robots meta rule).
    bool noindexMeta = false;
    // An X-Robots-Tag header with noindex or none, for all robots or ours.
    bool noindexHeader = false;
    CanonicalKind canonical = CanonicalKind::None;
    // The canonical URL (Self, Elsewhere, OtherHost), or the candidates
    // that disagree, joined by " | " (Conflicting).
    std::string canonicalURL;
    // Where it was given: "head", "header" or "head and header".
    std::string canonicalSource;

    bool NoIndex() const { return noindexMeta || noindexHeader; }
};

// Reads the decisions of one page from its document (HTML text, as fetched
// or as rendered) and its response headers. Canonical links come from
// <link rel="canonical" href> in the head (relative ones resolved against
// the head's <base href> or pageURL, as ReadPageLinks gives them) and from
// Link headers with rel="canonical" (resolved against pageURL). Self is
// told by UrlKey; another host is one IsSameSite does not count as the
// page's site. readCanonical false leaves canonical links unread (None).
PageDirectives ReadPageDirectives(std::string_view html, const IndexingHeaders& headers, const std::string& pageURL,
                                  bool readCanonical = true, std::string_view productToken = kCrawlerProductToken);
// The same with the head's canonical links already read (ReadPageLinks's
// canonicals of html and pageURL, as the crawler reads them with the links).
PageDirectives ReadPageDirectives(std::string_view html, const IndexingHeaders& headers, const std::string& pageURL,
                                  const std::vector<std::string>& headCanonicals,
                                  std::string_view productToken = kCrawlerProductToken);

// True when the X-Robots-Tag values forbid indexing to robots named
// productToken: "noindex" or "none", for all robots or under a
// "<agent>:" prefix naming that token (letter case aside). A prefix holds
// for the directives after it up to the next prefix within one value.
bool XRobotsTagNoIndex(const std::vector<std::string>& values, std::string_view productToken);

// The targets of Link header values whose rel holds "canonical", resolved
// against pageURL, in order.
std::vector<std::string> CanonicalLinksOfHeaders(const std::vector<std::string>& values, const std::string& pageURL);

} // namespace varnolt
