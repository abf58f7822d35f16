// What pages say about their own indexing (canonical links, X-Robots-Tag)
// and the site's own sitemaps, in a live run over a scripted crawler.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CollectTestSupport.h"
#include "FakeCrawler.h"
#include "GzipForTest.h"
#include "collect/LiveSiteCollector.h"

namespace varnolt {
namespace {

using test::FakeCrawler;

// The trailing slash lets paths be appended directly, so Item("") looks up the start page itself.
const std::string kSite = "http://example.com/";

// Every page carries the same keywords and description meta, so pages differ only in their title
// and the extra head markup passed in.
std::string Html(const std::string& title, const std::string& head = "") {
    return "<html><head><title>" + title + "</title>" + head +
           "<meta name=\"keywords\" content=\"k\"><meta name=\"description\" content=\"d\"></head><body></body></html>";
}

// The href goes in verbatim, so relative, root-relative and absolute forms can all be scripted.
std::string Canonical(const std::string& href) { return "<link rel=\"canonical\" href=\"" + href + "\">"; }

// One scripted crawl: pages and files feed the FakeCrawler, calls collects the log of what it was
// asked to do, and live exists only after Crawl, so Report must not be called before it.
struct IndexingRun {
    DorvaneProject project;
    test::FakeEnvironment fake;
    std::map<std::string, FakeCrawler::Page> pages;
    std::map<std::string, std::string> files;
    std::vector<std::string> calls;
    std::unique_ptr<LiveSiteCollector> live;

    // Obeying robots.txt is off; the sitemap test below still expects the Sitemap line of
    // robots.txt to be read.
    IndexingRun() {
        project.SetLiveStartURL(kSite);
        project.SetLiveObeyRobots(false);
    }
    // Registering a URL again replaces its page, because the map entry is assigned; every page
    // gets the same fixed date.
    void Page(const std::string& url, const std::string& text, std::vector<std::string> links = {},
              IndexingHeaders headers = {}) {
        pages[url] = FakeCrawler::Page{text, std::move(links), DateTime::FromCivil(2020, 1, 1), std::move(headers)};
    }
    // Start must report no error; the loop then steps one item at a time until Step returns true
    // or 10000 steps have passed. The last constructor argument answers every string with an empty
    // one.
    LiveSiteCollector& Crawl() {
        auto crawler = std::make_unique<FakeCrawler>(pages, calls);
        crawler->files = files;
        live = std::make_unique<LiveSiteCollector>(project, fake.Make(), std::move(crawler),
                                                   [](const std::string&) -> std::string { return {}; });
        EXPECT_FALSE(live->Start().has_value());
        for (int guard = 0; guard < 10000 && !live->Step(StepBudget::Items(1)); ++guard) {}
        return *live;
    }
    // A FindURL result of 0 is treated as not found, so a found item's index is never 0.
    SiteMapItemPtr Item(const std::string& path) {
        const std::int32_t at = project.SiteMap().FindURL(kSite + path, true);
        return at ? project.SiteMap().Items(at) : nullptr;
    }
    std::string Report() const { return live->GetReport().PlainText(); }
};

// Builds headers with one X-Robots-Tag value, passed as written, for example "noindex, follow".
IndexingHeaders RobotsTag(const std::string& value) {
    IndexingHeaders h;
    h.robotsTags = {value};
    return h;
}

// Builds headers with one Link header value, passed as written.
IndexingHeaders LinkHeader(const std::string& value) {
    IndexingHeaders h;
    h.links = {value};
    return h;
}

// One site with a page for every rule; the setting decides the canonical ones.
void CanonicalSite(IndexingRun& run) {
    // The home page links all eight of these; main.html, after-dup.html and behind-hdr.html are
    // reachable only through a canonical link or through a page below.
    const std::vector<std::string> paths = {"self.html", "dup.html",  "other.html",  "hdr.html",
                                            "bot.html",  "conf.html", "header.html", "both.html"};
    std::vector<std::string> links;
    for (const auto& p : paths) links.push_back(kSite + p);
    run.Page(kSite, Html("Home"), links);
    run.Page(kSite + "self.html", Html("Self", Canonical("self.html")));
    // A root-relative canonical to main.html, which no page links to; dup.html's own link to
    // after-dup.html is expected to be followed even though dup.html is left out.
    run.Page(kSite + "dup.html", Html("Dup", Canonical("/main.html")), {kSite + "after-dup.html"});
    run.Page(kSite + "main.html", Html("Main", Canonical("http://example.com/main.html")));
    run.Page(kSite + "after-dup.html", Html("After dup"));
    run.Page(kSite + "other.html", Html("Other", Canonical("https://other.example/other.html")));
    // "noindex, follow" in the header: the page is left out, but behind-hdr.html must still be
    // reached through it.
    run.Page(kSite + "hdr.html", Html("Header tag"), {kSite + "behind-hdr.html"}, RobotsTag("noindex, follow"));
    run.Page(kSite + "behind-hdr.html", Html("Behind"));
    // A noindex scoped to googlebot only; the test expects this page to stay listed.
    run.Page(kSite + "bot.html", Html("Other robot"), {}, RobotsTag("googlebot: noindex"));
    // The head canonical names the page itself while the Link header names main.html; with the two
    // disagreeing, the page stays listed and is reported as a conflict.
    run.Page(kSite + "conf.html", Html("Conflict", Canonical("/conf.html")), {},
             LinkHeader("</main.html>; rel=\"canonical\""));
    // A canonical given only in the Link header, with an unquoted rel value.
    run.Page(kSite + "header.html", Html("Header canonical"), {},
             LinkHeader("<http://example.com/main.html>; rel=canonical"));
    // Both a robots meta noindex and an X-Robots-Tag "none"; the expected note is the meta one,
    // and noindexHeader does not count it.
    run.Page(kSite + "both.html", Html("Meta and header", "<meta name=\"robots\" content=\"noindex\">"), {},
             RobotsTag("none"));
}

TEST(LiveIndexingTest, CanonicalAndHeaderNoindexDecideWhatIsListed) {
    IndexingRun run;
    CanonicalSite(run);
    LiveSiteCollector& live = run.Crawl();

    struct Expect {
        const char* path;
        bool listed;
    };
    // Exactly four pages are left out: dup.html and header.html for canonicals elsewhere, hdr.html
    // and both.html for noindex.
    for (const Expect& e : {Expect{"", true}, Expect{"self.html", true}, Expect{"dup.html", false},
                            Expect{"main.html", true}, Expect{"after-dup.html", true}, Expect{"other.html", true},
                            Expect{"hdr.html", false}, Expect{"behind-hdr.html", true}, Expect{"bot.html", true},
                            Expect{"conf.html", true}, Expect{"header.html", false}, Expect{"both.html", false}}) {
        EXPECT_EQ(run.Item(e.path) != nullptr, e.listed) << e.path;
    }
    // The canonical page no link reaches is queued as a link of the page naming it.
    EXPECT_EQ(run.Item("main.html")->LinkFoundOn(), kSite + "dup.html");

    // noindexHeader 1 is hdr.html alone; canonicalElsewhere 2 is dup.html and header.html, not the
    // conflicting conf.html; canonicalOtherHost 1 is other.html, which is still listed.
    const auto& n = live.Counters();
    EXPECT_EQ(n.noindexHeader, 1); // both.html is left out by its head, counted nowhere as before
    EXPECT_EQ(n.canonicalElsewhere, 2);
    EXPECT_EQ(n.canonicalOtherHost, 1);
    const std::string report = run.Report();
    // Report sections put a 150-dash line under each heading and end every line with CRLF.
    const std::string dashes(150, '-');
    EXPECT_NE(report.find("1 items were left out by an X-Robots-Tag noindex header!"), std::string::npos);
    EXPECT_NE(report.find("2 items were left out for a canonical link to another page!"), std::string::npos);
    EXPECT_NE(report.find("1 items have a canonical link to another host!"), std::string::npos);
    EXPECT_NE(report.find("X-Robots-Tag Noindex Summary:\r\n" + dashes + "\r\n" + kSite + "hdr.html\r\n"),
              std::string::npos);
    // Entries are separated by a blank line, and dup.html is expected before header.html.
    EXPECT_NE(report.find(dashes + "\r\n" + kSite + "dup.html\r\nCanonical: " + kSite + "main.html\r\n\r\n" + kSite +
                          "header.html\r\nCanonical: " + kSite + "main.html\r\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("Canonical Links to Other Hosts Summary:\r\n" + dashes + "\r\n" + kSite +
                          "other.html\r\nCanonical: https://other.example/other.html\r\n"),
              std::string::npos);
    // The head canonical is listed first, then the header one, joined by " | ".
    EXPECT_NE(report.find(kSite + "conf.html\r\nCanonical links (head and header): " + kSite + "conf.html | " + kSite +
                          "main.html\r\n"),
              std::string::npos);

    // Notes are keyed by URL, so a later note for the same URL would replace an earlier one in
    // this map.
    std::map<std::string, std::string> notes;
    for (const CrawlNote& note : run.project.CrawlNotes())
        notes[note.url] = std::string(CrawlNoteKindName(note.kind)) + " " + note.detail;
    EXPECT_EQ(notes[kSite + "dup.html"], "Canonical " + kSite + "main.html");
    EXPECT_EQ(notes[kSite + "hdr.html"], "NoIndex header");
    EXPECT_EQ(notes[kSite + "both.html"], "NoIndex meta");
}

TEST(LiveIndexingTest, WithoutTheCanonicalSettingPagesAreListedAsBefore) {
    IndexingRun run;
    run.project.SetRespectCanonical(false);
    CanonicalSite(run);
    LiveSiteCollector& live = run.Crawl();
    EXPECT_TRUE(run.Item("dup.html"));
    EXPECT_TRUE(run.Item("header.html"));
    EXPECT_FALSE(run.Item("main.html")); // no link reaches it
    EXPECT_FALSE(run.Item("hdr.html"));  // the header's noindex is no setting
    EXPECT_EQ(live.Counters().canonicalElsewhere, 0);
    // find is case-sensitive, so this checks that no lowercase "canonical" text, such as the count
    // lines, appears at all.
    EXPECT_EQ(run.Report().find("canonical"), std::string::npos);
}

TEST(LiveIndexingTest, OrphansListedInTheSitesSitemapsAreCrawledOnceLinksRunOut) {
    IndexingRun run;
    // The only route to the sitemap index is this Sitemap line, and the index is gzip-compressed.
    run.files[kSite + "robots.txt"] = "User-agent: *\r\nDisallow:\r\nSitemap: " + kSite + "index.xml.gz\r\n";
    run.files[kSite + "index.xml.gz"] =
        test::Gzip("<sitemapindex xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\"><sitemap><loc>" + kSite +
                   "pages.xml</loc></sitemap><sitemap><loc>" + kSite + "broken.xml</loc></sitemap></sitemapindex>");
    // Six URLs: the start page and a.html are reachable through links, orphan.html and
    // orphan2.html are not, x.html is on another host, and gone.html has no scripted page.
    run.files[kSite + "pages.xml"] = "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">"
                                     "<url><loc>" +
                                     kSite + "</loc></url><url><loc>" + kSite +
                                     "a.html</loc></url>"
                                     "<url><loc>" +
                                     kSite +
                                     "orphan.html</loc></url>"
                                     "<url><loc>http://other.example/x.html</loc></url>"
                                     "<url><loc>" +
                                     kSite +
                                     "orphan2.html</loc></url>"
                                     "<url><loc>" +
                                     kSite + "gone.html</loc></url></urlset>";
    // An HTML document where a sitemap is expected, to be reported as a sitemap problem.
    run.files[kSite + "broken.xml"] = "<html><body>Not a sitemap</body></html>";
    run.Page(kSite, Html("Home"), {kSite + "a.html"});
    run.Page(kSite + "a.html", Html("A"));
    run.Page(kSite + "orphan.html", Html("Orphan"));
    // deeper.html is linked from an orphan, so it is expected to count as found through a link
    // rather than through the sitemap.
    run.Page(kSite + "orphan2.html", Html("Orphan 2"), {kSite + "deeper.html"});
    run.Page(kSite + "deeper.html", Html("Deeper"));
    run.Page("http://other.example/x.html", Html("Elsewhere"));
    LiveSiteCollector& live = run.Crawl();

    ASSERT_TRUE(run.Item("orphan.html"));
    EXPECT_EQ(run.Item("orphan.html")->LinkFoundOn(), kSite + "pages.xml");
    ASSERT_TRUE(run.Item("deeper.html"));
    EXPECT_EQ(run.Item("deeper.html")->LinkFoundOn(), kSite + "orphan2.html");
    EXPECT_EQ(run.project.SiteMap().FindURL("http://other.example/x.html", true), 0);
    // sitemapOnly 2 is orphan.html and orphan2.html; gone.html fails instead, and deeper.html came
    // through a link.
    EXPECT_EQ(live.Counters().sitemapOnly, 2);
    EXPECT_EQ(live.Counters().failed, 1); // gone.html
    int queuedFromSitemaps = 0;
    // rfind with position 0 only matches at the start, so this counts the calls that begin with
    // "AddSitemapURL ": orphan.html, orphan2.html and gone.html.
    for (const auto& call : run.calls) queuedFromSitemaps += call.rfind("AddSitemapURL ", 0) == 0;
    EXPECT_EQ(queuedFromSitemaps, 3);
    // The usual /sitemap.xml is also tried, even though robots.txt names a different sitemap.
    EXPECT_NE(std::find(run.calls.begin(), run.calls.end(), "FetchFile " + kSite + "sitemap.xml"), run.calls.end());

    const std::string report = run.Report();
    const std::string dashes(150, '-');
    EXPECT_NE(report.find("Reading the site's sitemaps...\r\n6 URLs read from 3 sitemap files; 3 of them were not "
                          "reached through links and were queued.\r\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("2 items were found only in the site's sitemaps!"), std::string::npos);
    EXPECT_NE(report.find("Found Only in the Site's Sitemaps Summary:\r\n" + dashes + "\r\n" + kSite +
                          "orphan.html\r\nListed In: " + kSite + "pages.xml\r\n\r\n" + kSite +
                          "orphan2.html\r\nListed In: " + kSite + "pages.xml\r\n"),
              std::string::npos);
    EXPECT_NE(report.find("Site Sitemap Problems:\r\n" + dashes + "\r\n" + kSite +
                          "broken.xml\r\nit is not a sitemap (its root element is \"html\")\r\n"),
              std::string::npos);
    // The reason is worded in the reader's language (here every marked text
    // in brackets), the sitemap's address as it is.
    Wording bracketed;
    // id.context is tested by its first character, so only texts with a non-empty context get
    // brackets; the numeric argument is ignored.
    bracketed.pattern = [](const TextId& id, std::int64_t) {
        return *id.context ? "[" + std::string(id.source) + "]" : std::string(id.source);
    };
    const std::string worded = run.live->GetReport().Worded(bracketed).PlainText();
    EXPECT_NE(worded.find("\r\n" + kSite + "broken.xml\r\n[it is not a sitemap (its root element is \"html\")]\r\n"),
              std::string::npos)
        << worded;
    // The guessed /sitemap.xml is missing: no problem worth a line.
    EXPECT_EQ(report.find(kSite + "sitemap.xml\r\n"), std::string::npos);

    // A separate run with the same files and pages but sitemap reading off; it has its own call
    // log.
    IndexingRun off;
    off.project.SetLiveReadSitemaps(false);
    off.files = run.files;
    off.pages = run.pages;
    LiveSiteCollector& plain = off.Crawl();
    EXPECT_FALSE(off.Item("orphan.html"));
    // With robots.txt not obeyed and sitemaps off, no FetchFile call at all is expected.
    for (const auto& call : off.calls) EXPECT_NE(call.rfind("FetchFile", 0), 0u) << call;
    EXPECT_EQ(off.Report().find("sitemaps"), std::string::npos);
    EXPECT_EQ(plain.Counters().sitemapOnly, 0);
}

} // namespace
} // namespace varnolt
