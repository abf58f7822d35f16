// A live crawl of the indexing fixture site served by a real nginx: what
// its canonical links, X-Robots-Tag headers and sitemaps make of each page.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "CollectTestSupport.h"
#include "SeoSite.h"
#include "collect/LiveSiteCollector.h"

namespace varnolt {
namespace {

// Runs the whole crawl of the fixture site in its constructor; newSettings switches canonical
// handling and sitemap reading on or off together, and obeying robots.txt keeps its default, which
// the sitemap test relies on to block /private/secret.html.
struct Crawled {
    test::SeoSite site;
    DorvaneProject project;
    test::FakeEnvironment fake;
    std::unique_ptr<LiveSiteCollector> live;

    explicit Crawled(bool newSettings = true) {
        project.SetLiveStartURL(site.URL("/"));
        project.SetRespectCanonical(newSettings);
        project.SetLiveReadSitemaps(newSettings);
        live = std::make_unique<LiveSiteCollector>(project, fake.Make());
        EXPECT_FALSE(live->Start().has_value());
        // At most 2000 steps of five items each, stopping early once Step returns true.
        for (int guard = 0; guard < 2000 && !live->Step(StepBudget::Items(5)); ++guard) {}
    }
    SiteMapItemPtr Item(const std::string& path) {
        const std::int32_t at = project.SiteMap().FindURL(site.URL(path), true);
        return at ? project.SiteMap().Items(at) : nullptr;
    }
    // Returns the first note for the URL as kind name, a space and the detail, or an empty string
    // when the page has none.
    std::string Note(const std::string& path) {
        for (const CrawlNote& note : project.CrawlNotes())
            if (note.url == site.URL(path)) return std::string(CrawlNoteKindName(note.kind)) + " " + note.detail;
        return {};
    }
};

TEST(LiveSeoSiteTest, CanonicalLinksOfEveryShape) {
    Crawled c;
    const std::string item = c.site.URL("/products/item.html");
    const std::string target = c.site.URL("/canonical-target.html");
    struct Case {
        const char* path;
        bool listed;
        std::string note; // crawl note of a page left out
    };
    // Listed pages are expected to have no note; the four left out name the canonical they point
    // to.
    const Case cases[] = {
        {"/", true, ""},
        {"/canonical-self.html", true, ""},
        {"/products/item.html", true, ""}, // relative self canonical
        {"/canonical-relative.html", false, "Canonical " + target},
        {"/canonical-other-page.html", false, "Canonical " + item},
        {"/canonical-header.html", false, "Canonical " + target},
        {"/products/item.html?ref=relative", false, "Canonical " + item},
        {"/canonical-target.html", true, ""}, // reached through the canonical links only
        {"/canonical-other-host.html", true, ""},
        {"/canonical-conflict.html", true, ""},
        {"/canonical-body.html", true, ""},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(c.Item(k.path) != nullptr, k.listed) << k.path;
        EXPECT_EQ(c.Note(k.path), k.note) << k.path;
    }
    // canonical-target.html is reached only through a canonical link, and the page credited is
    // canonical-relative.html.
    EXPECT_EQ(c.Item("/canonical-target.html")->LinkFoundOn(), c.site.URL("/canonical-relative.html"));
    // Four pages are left out for a canonical elsewhere; only the other-host one counts in
    // canonicalOtherHost, and it stays listed.
    EXPECT_EQ(c.live->Counters().canonicalElsewhere, 4);
    EXPECT_EQ(c.live->Counters().canonicalOtherHost, 1);
    const std::string report = c.live->GetReport().PlainText();
    EXPECT_NE(report.find(c.site.URL("/canonical-other-host.html") +
                          "\r\nCanonical: https://www.other-host.example/canonical-other-host.html\r\n"),
              std::string::npos);
    EXPECT_NE(report.find(c.site.URL("/canonical-conflict.html") + "\r\nCanonical links (head and header): " + item +
                          " | " + target + "\r\n"),
              std::string::npos)
        << report;
}

TEST(LiveSeoSiteTest, XRobotsTagVariants) {
    Crawled c;
    struct Case {
        const char* path;
        bool listed;
    };
    // Four header variants leave their page out; the one aimed at another robot does not.
    for (const Case& k :
         {Case{"/robots-noindex.html", false}, Case{"/robots-none.html", false}, Case{"/robots-ourbot.html", false},
          Case{"/robots-twice.html", false}, Case{"/robots-otherbot.html", true}, Case{"/behind-robots.html", true}}) {
        EXPECT_EQ(c.Item(k.path) != nullptr, k.listed) << k.path;
        EXPECT_EQ(c.Note(k.path), k.listed ? "" : "NoIndex header") << k.path;
    }
    EXPECT_EQ(c.live->Counters().noindexHeader, 4);
    // behind-robots.html is still reached through the link on the noindex page.
    EXPECT_EQ(c.Item("/behind-robots.html")->LinkFoundOn(), c.site.URL("/robots-noindex.html"));
}

TEST(LiveSeoSiteTest, SitemapsOfRobotsTxtAndTheUsualPlaceLeadToOrphans) {
    Crawled c;
    struct Case {
        const char* path;
        bool listed;
        std::string foundOn;
    };
    // Each orphan is credited to the sitemap that listed it; child.html is credited to the page
    // that links to it.
    const Case cases[] = {
        {"/orphan.html", true, c.site.URL("/sitemaps/pages.xml.gz")},
        {"/orphans/second.html", true, c.site.URL("/sitemaps/pages.xml.gz")},
        {"/orphans/child.html", true, c.site.URL("/orphans/second.html")},
        {"/orphans/third.html", true, c.site.URL("/sitemaps/more.xml")},
        {"/orphans/fourth.html", true, c.site.URL("/sitemap.xml")},
        {"/private/secret.html", false, ""}, // robots.txt closes it
    };
    for (const Case& k : cases) {
        const auto item = c.Item(k.path);
        // ASSERT stops the test at the first mismatch, so a missing item is never dereferenced
        // below.
        ASSERT_EQ(item != nullptr, k.listed) << k.path;
        EXPECT_EQ(item ? item->LinkFoundOn() : std::string(), k.foundOn) << k.path;
    }
    // Four sitemap-only items: orphan.html, second.html, third.html and fourth.html, but not
    // child.html.
    EXPECT_EQ(c.live->Counters().sitemapOnly, 4);
    EXPECT_EQ(c.Note("/private/secret.html"), "Failed Blocked by robots.txt");
    EXPECT_TRUE(c.live->SitemapProblems().empty());
    const std::string report = c.live->GetReport().PlainText();
    EXPECT_NE(report.find("4 items were found only in the site's sitemaps!"), std::string::npos);
    // The blocked page must never be requested from the server, not merely left off the map.
    for (const auto& path : c.site.Web().RequestedPaths()) EXPECT_NE(path, "/private/secret.html");
}

TEST(LiveSeoSiteTest, WithTheNewSettingsOffTheCrawlIsTheOldOne) {
    Crawled c(false);
    EXPECT_TRUE(c.Item("/canonical-relative.html"));
    EXPECT_TRUE(c.Item("/products/item.html?ref=relative"));
    EXPECT_FALSE(c.Item("/canonical-target.html"));
    EXPECT_FALSE(c.Item("/orphan.html"));
    EXPECT_FALSE(c.Item("/robots-noindex.html")); // the header is no setting
    // With both settings off, no request path may contain "sitemap".
    for (const auto& path : c.site.Web().RequestedPaths()) EXPECT_EQ(path.find("sitemap"), std::string::npos) << path;
}

} // namespace
} // namespace varnolt
