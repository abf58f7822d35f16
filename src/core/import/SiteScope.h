#pragma once

#include <string>
#include <string_view>

namespace varnolt {

// The site an import keeps pages of, given by a URL prefix such as
// "https://www.example.com/" or "https://www.example.com/blog/". A page
// belongs to it when its host (any letter case) and port are the prefix's
// and its path starts with the prefix's path. The scheme does not decide:
// archives and old lists hold the http:// address of a site that moved to
// https://, so every page is written under the prefix's scheme and host.
// Without a prefix every absolute http(s) URL is kept, its scheme and host
// lower-cased.
class SiteScope {
public:
    // An empty prefix: any site. Otherwise an http(s) URL with a host.
    explicit SiteScope(std::string_view prefix = {});

    bool Valid() const { return valid_; }
    bool HasSite() const { return !origin_.empty(); }
    // The prefix's host, lower case, without port; empty without a prefix.
    const std::string& Host() const { return host_; }

    enum class Verdict {
        Placed,        // *out holds the page's URL, without its fragment
        OutsidePrefix, // another host or port, or a path outside the prefix
        NotURL,        // neither an http(s) URL with a host nor (with a prefix) a path
    };
    // urlOrPath: an absolute URL, or a path starting with "/" to be put
    // under the prefix.
    Verdict Place(std::string_view urlOrPath, std::string* out) const;

private:
    std::string origin_; // "https://www.example.com[:port]" as the prefix writes it, lower case
    std::string scheme_; // "http" or "https"
    std::string host_;
    std::string port_; // effective port of the prefix
    std::string path_; // the prefix's path, "/" at least
    bool valid_ = true;
};

} // namespace varnolt
