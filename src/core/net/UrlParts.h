#pragma once

#include <optional>
#include <string>

namespace varnolt {

// The parts of an absolute URL, read with libcurl's URL parser.
struct UrlParts {
    bool ok = false;        // false when the text is no absolute URL libcurl accepts
    std::string scheme;     // lower case
    std::string host;       // lower case
    std::string port;       // as written, empty when none was given
    std::string path;       // as written ("/" when the URL had none)
    std::string query;      // without "?"
    bool hasQuery = false;
};

UrlParts SplitURL(const std::string& url);

// RFC 3986 resolution of link against base, without its fragment. Only
// http and https results are given; empty for other schemes (mailto:,
// javascript:, tel:, data:, ...) and for text libcurl cannot read.
std::optional<std::string> ResolveLink(const std::string& base, const std::string& link);

} // namespace varnolt
