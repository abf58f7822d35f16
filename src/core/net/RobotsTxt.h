#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/CurlTransfer.h"
#include "net/UrlParts.h"
#include "text/UserText.h"

namespace varnolt {

// Which robots.txt line decided about a path.
struct RobotsVerdict {
    bool allowed = true;
    std::string line;   // the deciding rule as written; empty when no rule decided
    int lineNumber = 0; // 1-based line of that rule; 0 when no rule decided
    UserText note;      // why, when no rule decided
};

// The rules of one site's robots.txt for one crawler (RFC 9309): the groups
// whose user-agent matches the crawler's product token, merged, or else the
// "*" groups; the longest matching Allow/Disallow pattern decides, Allow
// wins a tie, "*" matches any run and a final "$" anchors the end; paths and
// patterns are compared after percent-encoding normalisation.
class RobotsTxt {
public:
    // Everything allowed (no robots.txt, or a 4xx answer).
    RobotsTxt();
    static RobotsTxt AllowAll(UserText note);
    // Everything disallowed (a 5xx answer or no answer).
    static RobotsTxt DisallowAll(UserText note);
    // Parses the file for the crawler whose product token is given
    // ("SiteMapVarnoltBot"; a user-agent text "Name/1.0" may be passed).
    static RobotsTxt Parse(std::string_view text, std::string_view productToken);

    // pathAndQuery as in a request line ("/a/b.html?x=1"); the empty path is "/".
    RobotsVerdict Check(std::string_view pathAndQuery) const;
    bool IsAllowed(std::string_view pathAndQuery) const { return Check(pathAndQuery).allowed; }
    // Crawl-delay of the chosen groups in seconds (the largest when several).
    std::optional<double> CrawlDelay() const { return crawlDelay_; }

private:
    struct Rule {
        bool allow = false;
        std::string pattern; // normalised
        std::string text;    // the line as written
        int lineNumber = 0;
    };
    std::vector<Rule> rules_;
    std::optional<double> crawlDelay_;
    int everything_ = 0; // +1 all allowed, -1 all disallowed, 0 rules decide
    UserText note_;
};

// The values of the file's "Sitemap:" lines, in order (the key in any
// letter case; they belong to no group). At most kMaxRobotsSitemaps.
inline constexpr std::size_t kMaxRobotsSitemaps = 1000;
std::vector<std::string> RobotsSitemapLines(std::string_view text);

// Normalises a path or pattern for comparison: %XX of unreserved characters
// decoded, other %XX upper-cased, bytes outside printable ASCII encoded.
std::string NormaliseRobotsPath(std::string_view path);

// The URL of the robots.txt that governs url ("scheme://host[:port]/robots.txt"),
// empty when url is not an http(s) URL.
std::string RobotsURLFor(const std::string& url);
// The path and query of url as robots rules see them ("/" when empty).
std::string RobotsPathOf(const std::string& url);
// The same from a URL already split (SplitURL).
std::string RobotsURLFor(const UrlParts& parts);
std::string RobotsPathOf(const UrlParts& parts);

// Fetches and reads robotsURL: a 2xx answer is parsed (only the first 500
// KiB), 4xx allows everything, 5xx or no answer disallows everything;
// redirects are followed up to 5 times (more: treated as missing). A stop
// request of options.stop ends the fetch; everything is disallowed then,
// and the caller, seeing its stop, should not keep the rules.
RobotsTxt LoadRobotsTxt(const std::string& robotsURL, std::string_view productToken, TransferOptions options);

} // namespace varnolt
