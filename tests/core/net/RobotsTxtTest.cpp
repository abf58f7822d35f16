// robots.txt reading: groups, agent choice, longest match, wildcards,
// percent-encoding, and what a missing or failing robots.txt means.
#include <gtest/gtest.h>

#include "NginxServer.h"
#include "TestPaths.h"
#include "net/RobotsTxt.h"

namespace varnolt {
namespace {

// The tests expect groups to be matched on the part before the slash, without regard to case, so
// both "sitemapvarnoltbot" and "SiteMapVarnoltBot/2.0" select this agent.
constexpr const char* kAgent = "SiteMapVarnoltBot/1.2";

struct PathCase {
    const char* path;
    bool allowed;
    int line; // deciding line, 0 when no rule matched
};

// Runs every case and labels any failure with its path via SCOPED_TRACE; v.line, the text of the
// deciding line, is printed so a wrong verdict shows which rule produced it.
void ExpectPaths(const RobotsTxt& robots, std::initializer_list<PathCase> cases) {
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.path);
        RobotsVerdict v = robots.Check(c.path);
        EXPECT_EQ(v.allowed, c.allowed) << v.line;
        EXPECT_EQ(v.lineNumber, c.line) << v.line;
    }
}

TEST(RobotsTxtTest, OwnGroupWinsAndGroupsForSameAgentMerge) {
    const char* text = "# comment line\n"                       // 1
                       "Disallow: /orphan\n"                    // 2 before any group: ignored
                       "User-agent: *\n"                        // 3
                       "Disallow: /\n"                          // 4
                       "\n"                                     // 5
                       "User-agent: otherbot\n"                 // 6
                       "User-agent: sitemapvarnoltbot\n"        // 7 shares the group with otherbot
                       "Disallow: /private   # trailing note\n" // 8
                       "Sitemap: http://x/sitemap.xml\n"        // 9
                       "Allow: /private/open\n"                 // 10
                       "User-agent: SiteMapVarnoltBot/2.0\n"    // 11 same product token: merged
                       "Disallow: /tmp\n"                       // 12
                       "Crawl-delay: 2.5\n";                    // 13
    RobotsTxt r = RobotsTxt::Parse(text, kAgent);
    ExpectPaths(r, {
                       {"/", true, 0},
                       {"/index.html", true, 0},
                       {"/orphan", true, 0},
                       {"/private", false, 8},
                       {"/private/x.html", false, 8},
                       {"/private/open/y.html", true, 10},
                       {"/tmp/a", false, 12},
                       {"/robots.txt", true, 0},
                   });
    // Matching uses only "/private", but the reported line is the raw text, including the spacing
    // and the trailing comment.
    EXPECT_EQ(r.Check("/private/x").line, "Disallow: /private   # trailing note");
    ASSERT_TRUE(r.CrawlDelay().has_value());
    EXPECT_DOUBLE_EQ(*r.CrawlDelay(), 2.5);
}

TEST(RobotsTxtTest, StarGroupAppliesWhenNoGroupNamesUs) {
    const char* text = "User-agent: googlebot\r\n"
                       "Disallow: /\r\n"
                       "User-agent: *\r\n"
                       "Disallow: /cgi-bin/\r\n"
                       "Disallow:\r\n"; // empty: allows, no rule
    RobotsTxt r = RobotsTxt::Parse(text, kAgent);
    // "/cgi-bin" is shorter than the rule "/cgi-bin/", so the prefix does not match and no rule
    // decides.
    ExpectPaths(r, {{"/", true, 0}, {"/cgi-bin/run", false, 4}, {"/cgi-bin", true, 0}});
    // No group in the text has a Crawl-delay line, so the optional stays empty.
    EXPECT_FALSE(r.CrawlDelay().has_value());

    // A token that merely starts like ours does not select the group.
    RobotsTxt prefix = RobotsTxt::Parse("User-agent: SiteMapVarnoltBotExtra\nDisallow: /\n", kAgent);
    // No group names us and there is no star group, so no rule applies and every path is allowed.
    EXPECT_TRUE(prefix.IsAllowed("/page"));
}

TEST(RobotsTxtTest, LongestMatchWinsAndAllowWinsTies) {
    const char* text = "User-agent: *\n"
                       "Allow: /p\n"                 // 2
                       "Disallow: /\n"               // 3
                       "Disallow: /folder/\n"        // 4
                       "Allow: /folder/\n"           // 5 tie with line 4: allow
                       "Disallow: /folder/page\n"    // 6
                       "Allow: /folder/page.htm$\n"; // 7
    RobotsTxt r = RobotsTxt::Parse(text, kAgent);
    ExpectPaths(r, {
                       {"/page", true, 2},
                       {"/other", false, 3},
                       {"/folder/", true, 5},
                       {"/folder/pages", false, 6},
                       {"/folder/page.htm", true, 7},
                       {"/folder/page.html", false, 6},
                   });
}

TEST(RobotsTxtTest, WildcardsAndEndAnchor) {
    const char* text = "User-agent: *\n"
                       "Disallow: /*.gif$\n"     // 2
                       "Disallow: /*/secret/\n"  // 3
                       "Disallow: /search?*q=\n" // 4
                       "Disallow: *.php\n"       // 5 no leading slash
                       "Disallow: /a$b\n";       // 6 "$" inside stays literal
    RobotsTxt r = RobotsTxt::Parse(text, kAgent);
    ExpectPaths(r, {
                       {"/img/x.gif", false, 2},
                       {"/img/x.gif?size=2", true, 0},
                       {"/x/y/secret/z", false, 3},
                       {"/secret/z", true, 0},
                       {"/search?lang=en&q=x", false, 4},
                       {"/search?lang=en", true, 0},
                       {"/dir/index.php?x", false, 5},
                       {"/a$b", false, 6},
                       {"/ab", true, 0},
                   });
}

// Escapes and raw bytes are brought to one form before comparison, so hex case and the choice
// between "~" and "%7E" do not affect a match.
TEST(RobotsTxtTest, PercentEncodingIsNormalisedOnBothSides) {
    const char* text = "User-agent: *\n"
                       "Disallow: /%7Ejoe/\n"     // 2 %7E is "~"
                       "Disallow: /caf\xC3\xA9\n" // 3 raw UTF-8 in the file
                       "Disallow: /a%2fb\n";      // 4 encoded "/" stays encoded
    RobotsTxt r = RobotsTxt::Parse(text, kAgent);
    ExpectPaths(r, {
                       {"/~joe/page", false, 2},
                       {"/%7ejoe/page", false, 2},
                       {"/caf%C3%A9/menu", false, 3},
                       {"/caf%c3%a9", false, 3},
                       {"/a%2Fb", false, 4},
                       {"/a/b", true, 0},
                   });
    // Per the expected output, "%41" becomes "A", "%2f" is uppercased, "%20" is kept, and the raw
    // space and the raw UTF-8 bytes are percent-encoded in uppercase hex.
    EXPECT_EQ(NormaliseRobotsPath("/%41b%2f%20c d\xC3\xA9"), "/Ab%2F%20c%20d%C3%A9");
}

TEST(RobotsTxtTest, UrlHelpers) {
    // The scheme and host are lowercased, a non-default port is kept, and the path and query are
    // dropped; a mailto address has no robots.txt and gives an empty string.
    EXPECT_EQ(RobotsURLFor("http://Example.COM:8080/a/b?c"), "http://example.com:8080/robots.txt");
    EXPECT_EQ(RobotsURLFor("https://example.com"), "https://example.com/robots.txt");
    EXPECT_EQ(RobotsURLFor("mailto:x@y"), "");
    // The path keeps its query unchanged; an address with no path gives "/".
    EXPECT_EQ(RobotsPathOf("http://h/a/b.html?x=1&y"), "/a/b.html?x=1&y");
    EXPECT_EQ(RobotsPathOf("http://h"), "/");
}

// Sitemap lines are collected whatever group they appear in. The key ignores case and may have
// space before the colon, a trailing "# index" comment and tabs are trimmed, an empty value is
// skipped, a lone "\r" ends a line, and "Not-a-sitemap" is not a sitemap key.
TEST(RobotsTxtTest, SitemapLinesBelongToNoGroup) {
    EXPECT_EQ(RobotsSitemapLines("User-agent: other\r\nDisallow: /\r\nSitemap: http://e.com/s.xml.gz # index\r\n"
                                 "sitemap:http://e.com/b.xml\nSITEMAP :  \nNot-a-sitemap: http://e.com/x\n"
                                 "User-agent: *\rSitemap:\thttps://cdn.e.com/c.xml\t"),
              (std::vector<std::string>{"http://e.com/s.xml.gz", "http://e.com/b.xml", "https://cdn.e.com/c.xml"}));
}

// What a robots.txt answer of a real server means.
TEST(RobotsTxtTest, FetchOutcomes) {
    test::TempDir root;
    test::WriteFile(root / "robots.txt", "User-agent: *\nDisallow: /private/\n");
    std::string big = "User-agent: *\nDisallow: /early\n";
    while (big.size() < 600 * 1024) big += "# filler filler filler filler filler filler filler\n";
    big += "Disallow: /late\n";
    test::WriteFile(root / "big" / "robots.txt", big);
    test::NginxServer::Options o;
    o.root = root.path();
    // Each location gives one server answer: not found, forbidden, unavailable, a redirect to the
    // real file, and a redirect to itself.
    o.serverConfig = R"(
        location = /gone/robots.txt { return 404; }
        location = /forbidden/robots.txt { return 403; }
        location = /down/robots.txt { return 503; }
        location = /moved/robots.txt { return 301 /robots.txt; }
        location = /loop/robots.txt { return 302 /loop/robots.txt; }
    )";
    test::NginxServer web(o);

    struct Case {
        std::string url;
        bool privateAllowed;
        bool pageAllowed;
    };
    // The expected meanings are: a file or a followed redirect applies its rules; 404, 403 and a
    // redirect loop allow everything; a 503 or a failed connection disallows everything.
    std::vector<Case> cases = {
        {web.URL("/robots.txt"), false, true},           {web.URL("/moved/robots.txt"), false, true},
        {web.URL("/gone/robots.txt"), true, true},       {web.URL("/forbidden/robots.txt"), true, true},
        {web.URL("/loop/robots.txt"), true, true},       {web.URL("/down/robots.txt"), false, false},
        {"http://127.0.0.1:1/robots.txt", false, false},
    };
    TransferOptions options;
    options.userAgent = kAgent;
    options.timeoutMs = 5000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        RobotsTxt r = LoadRobotsTxt(c.url, kAgent, options);
        // The deciding line is printed so a wrong verdict shows whether a rule or the fallback
        // decided.
        EXPECT_EQ(r.IsAllowed("/private/x"), c.privateAllowed) << r.Check("/private/x").line;
        EXPECT_EQ(r.IsAllowed("/page.html"), c.pageAllowed) << r.Check("/page.html").line;
    }

    // Only the first 500 KiB of an oversized file count.
    RobotsTxt r = LoadRobotsTxt(web.URL("/big/robots.txt"), kAgent, options);
    EXPECT_FALSE(r.IsAllowed("/early"));
    EXPECT_TRUE(r.IsAllowed("/late"));
}

} // namespace
} // namespace varnolt
