/*
 * Builds a comparison key for http(s) URLs by lowering the scheme and host, dropping the fragment
 * and any default port, and normalising escapes.
 */
#include "net/UrlKey.h"

#include "text/Case.h"
#include "text/UrlText.h"

namespace varnolt {

std::string UrlKey(std::string_view url) {
    const std::size_t hash = url.find('#');
    if (hash != std::string_view::npos) url = url.substr(0, hash);
    std::size_t schemeEnd = 0;
    if (StartsWithNoCase(url, "http://"))
        schemeEnd = 4;
    else if (StartsWithNoCase(url, "https://"))
        schemeEnd = 5;
    else
        return std::string(url);
    const std::string scheme = AsciiLower(url.substr(0, schemeEnd));
    const std::size_t hostStart = schemeEnd + 3;
    const std::size_t hostEnd = std::min(url.find_first_of("/?", hostStart), url.size());
    std::string authority = AsciiLower(url.substr(hostStart, hostEnd - hostStart));
    const std::string defaultPort = scheme == "http" ? ":80" : ":443";
    // The size check keeps an authority that is nothing but the port suffix.
    if (authority.size() > defaultPort.size() &&
        authority.compare(authority.size() - defaultPort.size(), defaultPort.size(), defaultPort) == 0)
        authority.resize(authority.size() - defaultPort.size());
    std::string rest(url.substr(hostEnd));
    if (rest.empty() || rest.front() == '?') rest.insert(rest.begin(), '/');
    return scheme + "://" + authority + NormalizeEscapes(rest);
}

} // namespace varnolt
