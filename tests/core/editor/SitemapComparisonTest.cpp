/*
 * Tests PublishedSitemapCheck, which reads a published sitemap from a URL or a local file,
 * compares its URLs with the project's listed items and explains each published URL the project
 * lacks. The explanation comes either from the crawl's notes or from fetching the page itself. A
 * check is built, Start returns an error only when the source cannot be used at all, and Step is
 * then called until it returns true; Failure and Result hold the outcome. FakeCheck wires the
 * check to in-memory sitemap files and page answers, while the first test uses a fixture site
 * after a real crawl. HighlightMissingFromPublished and ComparisonReport turn a result into item
 * marks and a report.
 */
#include "editor/SitemapComparison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "GzipForTest.h"
#include "SeoSite.h"
#include "TestPaths.h"
#include "collect/LiveSiteCollector.h"

namespace varnolt {
namespace {

// Appends where each reason came from to the reason itself, so one map comparison checks both the
// wording and whether the crawl or a fetch supplied it.
std::map<std::string, std::string> Whys(const SitemapComparison& c) {
    std::map<std::string, std::string> whys;
    for (const auto& entry : c.publishedOnly)
        whys[entry.url] = entry.WhyText() + (entry.fromCollection ? " [crawl]" : " [fetched]");
    return whys;
}

void RunToEnd(PublishedSitemapCheck& check) {
    // Step returns true once the check is done; the guard stops after 10000 one-item steps, so a
    // check that never finishes fails the test instead of hanging it.
    for (int guard = 0; guard < 10000 && !check.Step(StepBudget::Items(1)); ++guard) {}
}

// After a crawl of the fixture site, its published.xml lists pages the
// crawl left out (the crawl knows why) and pages no link reaches (the
// comparison fetches them to tell).
TEST(SitemapComparisonTest, EachPublishedURLTheProjectLacksGetsItsWhy) {
    test::SeoSite site;
    DorvaneProject project;
    project.SetLiveStartURL(site.URL("/"));
    LiveSiteCollector live(project, RunEnvironment::System());
    ASSERT_FALSE(live.Start().has_value());
    // The crawl runs to its end first, so its listed items and crawl notes are in the project
    // before the comparison reads them.
    while (!live.Step(StepBudget::Items(10))) {}

    PublishedSitemapCheck check(project, site.URL("/published.xml"));
    ASSERT_FALSE(check.Start().has_value());
    RunToEnd(check);
    ASSERT_FALSE(check.Failure().has_value()) << check.Failure()->text;
    const SitemapComparison& c = check.Result();
    // Eleven published URLs: the eight explained below plus the three the project already lists.
    EXPECT_EQ(c.publishedCount, 11u);
    const std::map<std::string, std::string> expected = {
        {site.URL("/canonical-relative.html"),
         "canonical elsewhere: " + site.URL("/canonical-target.html") + " [crawl]"},
        {site.URL("/robots-noindex.html"), "noindex (X-Robots-Tag header) [crawl]"},
        {site.URL("/private/secret.html"), "left out by the project's rules: Blocked by robots.txt [crawl]"},
        {site.URL("/gone.html"), "not found (HTTP 404 Not Found) [fetched]"},
        {site.URL("/moved.html"), "redirects to " + site.URL("/canonical-self.html") + " [fetched]"},
        {site.URL("/lonely.html"), "not linked from anywhere the crawl reached [fetched]"},
        {site.URL("/lonely-noindex.html"), "noindex (X-Robots-Tag header) [fetched]"},
        {site.URL("/lonely-canonical.html"), "canonical elsewhere: " + site.URL("/lonely.html") + " [fetched]"},
    };
    EXPECT_EQ(Whys(c), expected);

    // Only what the crawl did not learn was asked for: published.xml,
    // robots.txt and the five pages. (nginx logs a request just after its
    // answer: the crawl's last lines may come late, the comparison's are
    // waited for.)
    std::vector<std::string> paths = site.Web().RequestedPaths();
    // Requests before /published.xml belong to the crawl; its position plus the seven requests
    // listed below gives the count passed to the second read, so that read covers the whole
    // comparison.
    auto start = std::find(paths.begin(), paths.end(), "/published.xml");
    ASSERT_NE(start, paths.end());
    paths = site.Web().RequestedPaths(static_cast<std::size_t>(start - paths.begin()) + 7);
    // The second list is cut again at /published.xml, because it is read anew and may hold more
    // entries than the first.
    std::vector<std::string> asked(std::find(paths.begin(), paths.end(), "/published.xml"), paths.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"/published.xml", "/robots.txt", "/gone.html", "/moved.html",
                                               "/lonely.html", "/lonely-noindex.html", "/lonely-canonical.html"}));

    // Every listed item but the three the sitemap names is missing from it.
    EXPECT_EQ(c.missingFromPublished.size(), static_cast<std::size_t>(project.SiteMap().Count() - 3));
    const HighlightResult marks = HighlightMissingFromPublished(project.SiteMap(), c);
    EXPECT_EQ(marks.count, project.SiteMap().Count() - 3);
    // The root is named in the published sitemap, so it is not marked; /orphan.html is listed in
    // the project but not in the sitemap, so it is.
    EXPECT_FALSE(marks.Marked(project.SiteMap().FindURL(site.URL("/"), true)));
    EXPECT_TRUE(marks.Marked(project.SiteMap().FindURL(site.URL("/orphan.html"), true)));
    // The 8 in the status text is the number of published-only URLs in the expected map above.
    EXPECT_NE(
        marks.statusText.English().find(") highlighted that are missing from your published sitemap.  8 URLs of the "
                                        "published sitemap are not in this list."),
        std::string::npos)
        << marks.statusText;
    const std::string report = ComparisonReport(c, project.SiteMap()).PlainText();
    // Report lines end in CRLF, and each published-only URL is followed by a line starting "Why:"
    // with its reason.
    EXPECT_NE(report.find(site.URL("/gone.html") + "\r\nWhy: not found (HTTP 404 Not Found)\r\n"), std::string::npos);
    EXPECT_NE(report.find("In This Project, Missing from the Published Sitemap:"), std::string::npos);
}

// Builds a sitemaps.org urlset with one url element per entry, in the order given.
std::string UrlSet(const std::vector<std::string>& locs) {
    std::string xml = "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">";
    for (const auto& loc : locs) xml += "<url><loc>" + loc + "</loc></url>";
    return xml + "</urlset>";
}

// Holds a project, sitemap files keyed by URL and page answers keyed by URL; fetched records, in
// order, each page URL the check asked for.
struct FakeCheck {
    DorvaneProject project;
    std::map<std::string, std::string> files;
    std::map<std::string, PageCheck> pages;
    std::vector<std::string> fetched;

    FakeCheck() { project.SetLiveObeyRobots(false); }
    void Item(const std::string& url) {
        auto item = cvSiteMapItem::New();
        item->SetURL(url);
        project.SiteMap().Add(item);
    }
    // The first fetcher serves sitemap files from files and answers 404 for any other URL. The
    // second records the URL and returns the answer from pages, or a "Could not connect" error for
    // a URL with no answer set.
    std::unique_ptr<PublishedSitemapCheck> Make(const std::string& source, ComparisonLimits limits = {}) {
        return std::make_unique<PublishedSitemapCheck>(
            project, source, limits,
            [this](const std::string& url) {
                SitemapFetchResult r;
                if (const auto it = files.find(url); it != files.end()) {
                    r.ok = true;
                    r.bytes = it->second;
                } else {
                    r.status = 404;
                    r.error = "HTTP 404 Not Found";
                }
                return r;
            },
            [this](const std::string& url) {
                fetched.push_back(url);
                const auto it = pages.find(url);
                if (it != pages.end()) return it->second;
                PageCheck none;
                none.error = "Could not connect";
                return none;
            });
    }
};

// Builds an answered page with the given status. A status of 400 or more also carries "HTTP
// <status>" as its error, e.g. 500 gives "could not be fetched: HTTP 500" and 404 gives "not found
// (HTTP 404)".
PageCheck Answer(long status, std::string text = "<html><head></head></html>") {
    PageCheck p;
    p.answered = true;
    p.status = status;
    p.text = std::move(text);
    if (status >= 400) p.error = "HTTP " + std::to_string(status);
    return p;
}

TEST(SitemapComparisonTest, KeysLimitsFilesAndFailures) {
    FakeCheck fx;
    // The host is spelt in capitals here, yet the published e.com:80/ still matches it: only
    // only-here.html ends up missing from the sitemap.
    fx.Item("http://E.com/");
    fx.Item("http://e.com/a.html");
    fx.Item("http://e.com/only-here.html");
    // These notes explain four published URLs without a fetch, and the note's text picks the
    // wording. A 410 reads as "not found", an off-site redirect as "redirects to" its target, a
    // timeout as "could not be fetched", and an exclusion as "left out by the project's rules".
    fx.project.SetCrawlNotes(
        {{"http://e.com/gone", CrawlNoteKind::Failed, "HTTP 410 Gone"},
         {"http://e.com/old", CrawlNoteKind::Failed, "Redirected off the site to http://x.org/"},
         {"http://e.com/slow", CrawlNoteKind::Failed, "Operation timed out after 20000 ms"},
         {"http://e.com/file.zip", CrawlNoteKind::Excluded, "an extension the project does not list"}});
    // With the default port and the fragment dropped, these ten locs name nine pages.
    fx.files["http://e.com/sitemap.xml"] = UrlSet(
        {"http://e.com:80/", "http://e.com/a.html#top", "http://e.com/a.html", "http://e.com/gone", "http://e.com/old",
         "http://e.com/slow", "http://e.com/file.zip", "http://e.com/p1", "http://e.com/p2", "http://e.com/p3"});
    fx.pages["http://e.com/p1"] = Answer(500);
    ComparisonLimits limits;
    // With at most two page fetches allowed, p1 and p2 are fetched in sitemap order and p3 is
    // reported as not checked.
    limits.maxChecks = 2;
    // The spaces around the source are trimmed before the sitemap is looked up in files.
    auto check = fx.Make("  http://e.com/sitemap.xml ", limits);
    ASSERT_FALSE(check->Start().has_value());
    RunToEnd(*check);
    const SitemapComparison& c = check->Result();
    EXPECT_EQ(c.publishedCount, 9u); // the same page spelt three ways counts once
    EXPECT_EQ(Whys(c), (std::map<std::string, std::string>{
                           {"http://e.com/gone", "not found (HTTP 410 Gone) [crawl]"},
                           {"http://e.com/old", "redirects to http://x.org/ [crawl]"},
                           {"http://e.com/slow", "could not be fetched: Operation timed out after 20000 ms [crawl]"},
                           {"http://e.com/file.zip",
                            "left out by the project's rules: an extension the project does not list [crawl]"},
                           {"http://e.com/p1", "could not be fetched: HTTP 500 [fetched]"},
                           {"http://e.com/p2", "could not be fetched: Could not connect [fetched]"},
                           {"http://e.com/p3", "not checked (more than 2 pages to fetch) [fetched]"}}));
    // Only p1 and p2 were fetched: the four URLs with crawl notes and the two the project lists
    // needed no request.
    EXPECT_EQ(fx.fetched, (std::vector<std::string>{"http://e.com/p1", "http://e.com/p2"}));
    EXPECT_EQ(c.missingFromPublished, std::vector<std::int32_t>{3});

    // A sitemap file on disk, gzip-compressed, leads to the same answer.
    test::TempDir dir;
    // The same fetchers are in place, but the source is a filesystem path, so the gzipped file is
    // read from disk and decompressed.
    test::WriteFile(dir / "sitemap.xml.gz", test::Gzip(UrlSet({"http://e.com/", "http://e.com/a.html"})));
    auto fromFile = fx.Make((dir / "sitemap.xml.gz").string());
    ASSERT_FALSE(fromFile->Start().has_value());
    RunToEnd(*fromFile);
    EXPECT_TRUE(fromFile->Result().publishedOnly.empty());
    EXPECT_EQ(fromFile->Result().missingFromPublished, std::vector<std::int32_t>{3});

    // What cannot be compared at all.
    EXPECT_EQ(fx.Make(" ")->Start()->text, kCompareNoSource);
    // A local path that does not exist also fails in Start, whereas a sitemap URL that cannot be
    // fetched only fails during the steps.
    const auto missingFile = fx.Make((dir / "none.xml").string())->Start();
    ASSERT_TRUE(missingFile.has_value());
    EXPECT_NE(missingFile->text.English().find("The sitemap file could not be read"), std::string::npos);
    auto unreadable = fx.Make("http://e.com/missing.xml");
    ASSERT_FALSE(unreadable->Start().has_value());
    RunToEnd(*unreadable);
    ASSERT_TRUE(unreadable->Failure().has_value());
    // The 404 text comes from the files fetcher; a failed read leaves the result with no missing
    // items.
    EXPECT_EQ(unreadable->Failure()->text, "The published sitemap could not be read: HTTP 404 Not Found");
    EXPECT_TRUE(unreadable->Result().missingFromPublished.empty());
}

// The report lists each sitemap that could not be read whole with why; the
// walk's own reasons are marked texts with their values (worded in the
// reader's language), a server's answer stays as it came.
TEST(SitemapComparisonTest, ProblemLinesNameEachSitemapWithItsReason) {
    FakeCheck fx;
    fx.Item("http://e.com/");
    // An index naming three sitemaps: one not http or https, one absent from files, so answered
    // with 404, and one readable. The check still ends without a Failure.
    fx.files["http://e.com/index.xml"] =
        "<sitemapindex xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">"
        "<sitemap><loc>ftp://e.com/a.xml</loc></sitemap><sitemap><loc>http://e.com/gone.xml</loc></sitemap>"
        "<sitemap><loc>http://e.com/s.xml</loc></sitemap></sitemapindex>";
    fx.files["http://e.com/s.xml"] = UrlSet({"http://e.com/"});
    auto check = fx.Make("http://e.com/index.xml");
    ASSERT_FALSE(check->Start().has_value());
    RunToEnd(*check);
    ASSERT_FALSE(check->Failure().has_value());
    const Report report = ComparisonReport(check->Result(), fx.project.SiteMap());
    const std::string english = report.PlainText();
    // Each problem is a URL line followed by a reason line, and the block ends with a blank line.
    const std::string block = "ftp://e.com/a.xml\r\nnot an http or https address; not read\r\n"
                              "http://e.com/gone.xml\r\nHTTP 404 Not Found\r\n\r\n";
    EXPECT_NE(english.find("Problems Reading the Published Sitemap:\r\n"), std::string::npos) << english;
    EXPECT_NE(english.find(block), std::string::npos) << english;

    Wording marked;
    // Only texts whose context is SitemapWalk are wrapped in guillemets. This shows the scheme
    // reason is a marked text, while the 404 reason is server text left as it came.
    marked.pattern = [](const TextId& id, std::int64_t) {
        return std::string(id.context) == "SitemapWalk" ? "«" + std::string(id.source) + "»" : std::string(id.source);
    };
    std::string worded;
    // Joining the text of every run worded with marked gives the whole report in that wording.
    for (const Report::Run& run : report.Runs(marked)) worded += run.text;
    EXPECT_NE(worded.find("ftp://e.com/a.xml\r\n«not an http or https address; not read»\r\n"
                          "http://e.com/gone.xml\r\nHTTP 404 Not Found\r\n"),
              std::string::npos)
        << worded;
}

TEST(SitemapComparisonTest, AStopLeavesTheRestUnchecked) {
    FakeCheck fx;
    fx.files["http://e.com/sitemap.xml"] = UrlSet({"http://e.com/1", "http://e.com/2", "http://e.com/3"});
    fx.pages["http://e.com/1"] = Answer(404);
    auto check = fx.Make("http://e.com/sitemap.xml");
    ASSERT_FALSE(check->Start().has_value());
    ASSERT_FALSE(check->Step(StepBudget::Items(3))); // the sitemap, the comparison, the first page
    check->RequestStop();
    // After RequestStop the next Step ends the check, and the pages not yet fetched are reported
    // as not checked because of the stop.
    EXPECT_TRUE(check->Step(StepBudget::Items(1)));
    EXPECT_EQ(Whys(check->Result()), (std::map<std::string, std::string>{
                                         {"http://e.com/1", "not found (HTTP 404) [fetched]"},
                                         {"http://e.com/2", "not checked (the comparison was stopped) [fetched]"},
                                         {"http://e.com/3", "not checked (the comparison was stopped) [fetched]"}}));
    // Only page 1 was fetched before the stop.
    EXPECT_EQ(fx.fetched.size(), 1u);
}

} // namespace
} // namespace varnolt
