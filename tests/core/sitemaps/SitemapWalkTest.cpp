/*
 * Tests SitemapWalk, which starts from addresses or content in hand and is driven by calling Step
 * with a fetch callback until it returns false. It reads each file, follows index entries, and
 * gathers page URLs with the sitemap each came from, plus problems tied to a sitemap address.
 * FakeWeb serves files by exact URL and records each fetch. The tests check fetch order, repeated
 * addresses, nesting depth, file and URL caps, and releasing URLs mid-walk.
 */
#include "sitemaps/SitemapWalk.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GzipForTest.h"

namespace varnolt {
namespace {

// Builds a 0.9-namespace URL set from the given locs without escaping them, so locs must already
// be XML-safe; Index below does the same for an index.
std::string UrlSet(const std::vector<std::string>& locs) {
    std::string xml = "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">";
    for (const auto& loc : locs) xml += "<url><loc>" + loc + "</loc></url>";
    return xml + "</urlset>";
}

std::string Index(const std::vector<std::string>& locs) {
    std::string xml = "<sitemapindex xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">";
    for (const auto& loc : locs) xml += "<sitemap><loc>" + loc + "</loc></sitemap>";
    return xml + "</sitemapindex>";
}

// A web of sitemap files; fetches are recorded.
struct FakeWeb {
    std::map<std::string, std::string> files;
    std::vector<std::string> fetched;

    // The fetcher captures this, so the FakeWeb must outlive it. An unknown URL gives a failed
    // result with status 404 and the error text the walk then reports.
    SitemapFetcher Fetcher() {
        return [this](const std::string& url) {
            fetched.push_back(url);
            SitemapFetchResult r;
            const auto it = files.find(url);
            if (it == files.end()) {
                r.status = 404;
                r.error = "HTTP 404 Not Found";
                return r;
            }
            r.ok = true;
            r.status = 200;
            r.bytes = it->second;
            return r;
        };
    }
};

void Walk(SitemapWalk& walk, FakeWeb& web) {
    const SitemapFetcher fetch = web.Fetcher();
    // Stops after 999 steps even if Step keeps returning true, so a walk that never ends fails the
    // checks instead of hanging.
    int guard = 0;
    while (walk.Step(fetch) && ++guard < 1000) {}
}

std::vector<std::string> Found(const SitemapWalk& walk) {
    std::vector<std::string> found;
    for (const auto& u : walk.Urls()) found.push_back(u.entry.loc + " <- " + u.sitemap);
    return found;
}

std::vector<std::string> Problems(const SitemapWalk& walk) {
    std::vector<std::string> problems;
    for (const auto& p : walk.Problems()) problems.push_back(p.sitemap + ": " + p.text);
    return problems;
}

// The gzipped index lists a.xml twice and itself, and the sub-index points back to it. Each
// address is fetched once, in the order found: index, a.xml, sub-index, b.xml. The file and
// relative entries are never fetched, and each gives one problem.
TEST(SitemapWalkTest, IndexesLeadToTheirSitemapsEachReadOnce) {
    FakeWeb web;
    web.files["http://e.com/index.xml.gz"] =
        test::Gzip(Index({"http://e.com/a.xml", "http://e.com/sub-index.xml", "http://e.com/a.xml",
                          "http://e.com/index.xml.gz", "file:///etc/passwd", "/relative.xml"}));
    web.files["http://e.com/sub-index.xml"] = Index({"http://e.com/b.xml", "http://e.com/index.xml.gz"});
    web.files["http://e.com/a.xml"] = UrlSet({"http://e.com/1", "http://e.com/2"});
    web.files["http://e.com/b.xml"] = UrlSet({"http://e.com/3"});
    SitemapWalk walk;
    walk.AddLocation("http://e.com/index.xml.gz");
    Walk(walk, web);

    EXPECT_EQ(web.fetched, (std::vector<std::string>{"http://e.com/index.xml.gz", "http://e.com/a.xml",
                                                     "http://e.com/sub-index.xml", "http://e.com/b.xml"}));
    EXPECT_EQ(Found(walk),
              (std::vector<std::string>{"http://e.com/1 <- http://e.com/a.xml", "http://e.com/2 <- http://e.com/a.xml",
                                        "http://e.com/3 <- http://e.com/b.xml"}));
    EXPECT_EQ(Problems(walk), (std::vector<std::string>{"file:///etc/passwd: not an http or https address; not read",
                                                        "/relative.xml: not an http or https address; not read"}));
    // FilesRead counts the four files fetched, not the entries skipped.
    EXPECT_EQ(walk.FilesRead(), 4u);
}

// i1 holds i2, which holds i3, so i3 is nested in two indexes and deep.xml is never read.
// broken.xml keeps the entry read before its fault, and the missing file gives the 404 text. The
// guessed sitemap.xml, also missing, adds no problem.
TEST(SitemapWalkTest, LimitsAndFailuresAreNamed) {
    FakeWeb web;
    web.files["http://e.com/i1.xml"] = Index({"http://e.com/i2.xml"});
    web.files["http://e.com/i2.xml"] = Index({"http://e.com/i3.xml"});
    web.files["http://e.com/i3.xml"] = Index({"http://e.com/deep.xml"});
    web.files["http://e.com/deep.xml"] = UrlSet({"http://e.com/deep"});
    web.files["http://e.com/broken.xml"] = "<urlset><url><loc>http://e.com/kept</loc></url><url>";
    SitemapWalk walk;
    walk.AddLocation("http://e.com/i1.xml");
    walk.AddLocation("http://e.com/broken.xml");
    walk.AddLocation("http://e.com/missing.xml");
    walk.AddLocation("http://e.com/sitemap.xml", true); // guessed: its absence is no problem
    Walk(walk, web);
    EXPECT_EQ(Found(walk), std::vector<std::string>{"http://e.com/kept <- http://e.com/broken.xml"});
    const auto problems = Problems(walk);
    ASSERT_EQ(problems.size(), 3u);
    // Only the start of the broken-XML message is fixed; rfind from position 0 tests for that
    // prefix.
    EXPECT_EQ(problems[0].rfind("http://e.com/broken.xml: the XML is broken", 0), 0u) << problems[0];
    EXPECT_EQ(problems[1], "http://e.com/missing.xml: HTTP 404 Not Found");
    EXPECT_EQ(problems[2],
              "http://e.com/i3.xml: an index nested in more than 1 other index; its sitemaps were not read");

    FakeWeb many;
    std::vector<std::string> locs;
    for (int i = 0; i < 5; ++i) {
        locs.push_back("http://e.com/s" + std::to_string(i) + ".xml");
        many.files[locs.back()] =
            UrlSet({"http://e.com/p" + std::to_string(i) + "a", "http://e.com/p" + std::to_string(i) + "b"});
    }
    many.files["http://e.com/index.xml"] = Index(locs);
    SitemapWalkLimits limits;
    // With at most 3 files and 3 URLs, the index, s0.xml and s1.xml are fetched. s0 gives 2 URLs
    // and s1 only 1 of its 2, which is the first problem. s2 would be a fourth file, which is the
    // second problem; s3 and s4 add none.
    limits.maxFiles = 3;
    limits.maxUrls = 3;
    SitemapWalk capped(limits);
    capped.AddLocation("http://e.com/index.xml");
    Walk(capped, many);
    EXPECT_EQ(many.fetched.size(), 3u);
    EXPECT_EQ(capped.Urls().size(), 3u);
    EXPECT_EQ(Problems(capped),
              (std::vector<std::string>{"http://e.com/s1.xml: more than 3 URLs; the rest were not kept",
                                        "http://e.com/s2.xml: more than 3 sitemap files; this one and those after "
                                        "it were not read"}));

    // A reader that lets go of the URLs it took meets the same limit over
    // the whole walk, not over what it still holds.
    many.fetched.clear();
    SitemapWalk released(limits);
    released.AddLocation("http://e.com/index.xml");
    std::size_t taken = 0;
    // Each step's URLs are counted and then released. UrlsFound keeps the running total of 3, and
    // the problems match the capped walk's.
    while (released.Step(many.Fetcher())) {
        taken += released.Urls().size();
        released.ReleaseUrls();
    }
    EXPECT_EQ(taken, 3u);
    EXPECT_EQ(released.UrlsFound(), 3u);
    EXPECT_EQ(Problems(released), Problems(capped));
}

TEST(SitemapWalkTest, ContentInHandIsReadAndItsIndexFollowed) {
    FakeWeb web;
    web.files["http://e.com/a.xml"] = UrlSet({"http://e.com/1"});
    SitemapWalk walk;
    // The content is read under its path name without a fetch. Its http entry is fetched, while
    // its local-path entry is reported like any other non-http address.
    walk.AddContent("/home/me/sitemap.xml", Index({"http://e.com/a.xml", "/home/me/other.xml"}));
    Walk(walk, web);
    EXPECT_EQ(web.fetched, std::vector<std::string>{"http://e.com/a.xml"});
    EXPECT_EQ(Found(walk), std::vector<std::string>{"http://e.com/1 <- http://e.com/a.xml"});
    EXPECT_EQ(Problems(walk), std::vector<std::string>{"/home/me/other.xml: not an http or https address; not read"});
}

} // namespace
} // namespace varnolt
