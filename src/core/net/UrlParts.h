#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/LinkFastPath.h"

namespace varnolt {

// The parts of an absolute URL, read with libcurl's URL parser.
struct UrlParts {
    bool ok = false;    // false when the text is no absolute URL libcurl accepts
    std::string scheme; // lower case
    std::string host;   // lower case
    std::string port;   // as written, empty when none was given
    std::string path;   // as written ("/" when the URL had none)
    std::string query;  // without "?"
    bool hasQuery = false;
};

UrlParts SplitURL(const std::string& url);
// The same as SplitURL, done always through libcurl's URL API; SplitURL
// splits URLs of the plain form (LinkFastPath.h) by string work instead.
UrlParts SplitURLWithURLAPI(const std::string& url);
// SplitURL(url).host, without building the other parts for plain URLs.
std::string UrlHost(const std::string& url);

// RFC 3986 resolution of link against base, without its fragment. Only
// http and https results are given; empty for other schemes (mailto:,
// javascript:, tel:, data:, ...) and for text libcurl cannot read. Escapes
// are normalised (NormalizeEscapes), so URLs that differ only in them come
// out as one text. A base of another scheme resolves only absolute http(s)
// links.
std::optional<std::string> ResolveLink(const std::string& base, const std::string& link);

// True when the link names a scheme other than http or https.
bool HasOtherScheme(const std::string& link);

// The same as ResolveLink, done always through libcurl's URL API; ResolveLink
// takes a shortcut for plain links that gives the same text.
std::optional<std::string> ResolveLinkWithURLAPI(const std::string& base, const std::string& link);

// Resolves many links against one base, as ResolveLink does.
class LinkResolver {
public:
    explicit LinkResolver(std::string base);
    std::optional<std::string> Resolve(std::string_view link) const;

private:
    std::string base_;
    FastBase fast_;
    bool webBase_;
};

} // namespace varnolt
