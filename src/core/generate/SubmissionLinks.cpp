/*
 * Builds the addresses a site owner uses to submit a sitemap: the site's root from the first
 * usable item URL, search-engine pages that carry that root as a query value, a sitemap file's
 * public address, and its robots.txt line.
 */
#include "generate/SubmissionLinks.h"

#include "generate/OutputPaths.h"
#include "generate/SitemapUrl.h"
#include "text/Case.h"
#include "text/FileUrlPath.h"
#include "text/PageTags.h"

namespace varnolt {

namespace {

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

} // namespace

std::string SiteRootAddress(const cvSiteMap& siteMap) {
    for (const auto& item : siteMap.All()) {
        const std::string_view url = item->URL();
        if (!IsSitemapUrl(url)) continue;
        // The scheme is written in lower case whatever case the item uses; the host is the text
        // GetHostName returns.
        const char* scheme = StartsWithNoCase(url, "https://") ? "https://" : "http://";
        const std::string host = GetHostName(url);
        if (host.empty()) continue;
        return scheme + host + "/";
    }
    return {};
}

std::string SubmissionPage(std::string_view page, std::string_view parameter, std::string_view siteRoot) {
    std::string out(page);
    if (siteRoot.empty()) return out;
    out += '?';
    out += parameter;
    out += '=';
    for (const char ch : siteRoot) {
        const auto c = static_cast<unsigned char>(ch);
        // Only RFC 3986 unreserved characters stay literal, so the root's ':' and '/' are
        // percent-encoded as well.
        if (Unreserved(c))
            out += ch;
        else
            AppendPercentEncoded(out, c);
    }
    return out;
}

std::string SitemapAddress(std::string_view webFolder, std::string_view localPath) {
    if (webFolder.empty()) return {};
    std::string out(webFolder);
    // Exactly one '/' is ensured between the parts: "maps" with "out/sitemap-2.xml" gives
    // "maps/sitemap-2.xml".
    if (out.back() != '/') out += '/';
    return out + OutputFileName(localPath);
}

std::string RobotsSitemapLine(std::string_view sitemapAddress) { return "Sitemap: " + std::string(sitemapAddress); }

} // namespace varnolt
