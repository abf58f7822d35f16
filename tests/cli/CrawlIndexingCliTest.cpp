// The indexing settings of varnolt-cli crawl and local: --canonical and
// --site-sitemaps (each with its --no- form), kept in the project.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CollectCliRun.h"
#include "SeoSite.h"
#include "TestPaths.h"
#include "model/DorvaneProject.h"
#include "project/ProjectFile.h"

namespace varnolt {
namespace {

using test::RunCli;
using test::TempDir;

// The URL must be followed by a newline, so the list is read as one URL per line, and a URL that
// only begins a longer listed one does not count.
bool Lists(const std::string& list, const std::string& url) { return list.find(url + "\n") != std::string::npos; }

// Each page of the test site has one reason to be left out, so the list shows which rules were
// active.
TEST(CrawlIndexingCliTest, CanonicalAndSiteSitemapFlagsSwitchTheRulesAndStay) {
    test::SeoSite site;
    TempDir dir;
    const std::string project = (dir / "seo.vlt").string();
    const std::string list = (dir / "urls.txt").string();
    // Both indexing rules are turned off on a new project, and the URL list is written to a file
    // that each later run rewrites.
    auto r = RunCli(
        {"crawl", site.URL("/"), "--project", project, "--no-canonical", "--no-site-sitemaps", "--list-urls", list});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string urls = test::ReadFile(list);
    EXPECT_TRUE(Lists(urls, site.URL("/canonical-relative.html")));
    // This page is reached only through the site's sitemaps, so with --no-site-sitemaps it stays
    // out of the list.
    EXPECT_FALSE(Lists(urls, site.URL("/orphan.html")));
    // The noindex header page stays out with both flags off, so neither flag governs that rule.
    EXPECT_FALSE(Lists(urls, site.URL("/robots-noindex.html")));
    EXPECT_EQ(r.out.find("canonical link"), std::string::npos);
    DorvaneProject saved;
    ASSERT_TRUE(LoadFromXML(saved, project));
    // Both --no- choices are saved in the project file, so a later load reads them as off.
    EXPECT_FALSE(saved.RespectCanonical());
    EXPECT_FALSE(saved.LiveReadSitemaps());

    // A fresh project has both on.
    const std::string fresh = (dir / "fresh.vlt").string();
    r = RunCli({"crawl", site.URL("/"), "--project", fresh, "--list-urls", list});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    urls = test::ReadFile(list);
    // The same list file was rewritten by this run, so these checks see only the fresh project's
    // pages.
    EXPECT_FALSE(Lists(urls, site.URL("/canonical-relative.html")));
    EXPECT_TRUE(Lists(urls, site.URL("/orphan.html")));
    EXPECT_NE(r.out.find("4 items were left out for a canonical link to another page!"), std::string::npos);
    EXPECT_NE(r.out.find("4 items were left out by an X-Robots-Tag noindex header!"), std::string::npos);
    EXPECT_NE(r.out.find("4 items were found only in the site's sitemaps!"), std::string::npos);

    // The flags change a stored project back.
    r = RunCli({"crawl", site.URL("/"), "--project", project, "--canonical", "--site-sitemaps"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(LoadFromXML(saved, project));
    EXPECT_TRUE(saved.RespectCanonical());
    EXPECT_TRUE(saved.LiveReadSitemaps());
    // Giving a flag together with its --no- form is a usage error with exit code 2, even without a
    // project.
    EXPECT_EQ(RunCli({"crawl", site.URL("/"), "--canonical", "--no-canonical"}).exitCode, 2);
}

TEST(CrawlIndexingCliTest, LocalFolderRunsReadTheCanonicalOfEachFile) {
    TempDir dir;
    test::WriteFile(dir / "site/a.html", "<html><head><link rel=canonical href=b.html></head></html>");
    test::WriteFile(dir / "site/b.html", "<html><head><title>B</title></head></html>");
    const std::string list = (dir / "urls.txt").string();
    for (const bool respect : {true, false}) {
        const auto r = RunCli({"local", (dir / "site").string(), "--prefix", "http://example.com/",
                               respect ? "--canonical" : "--no-canonical", "--list-urls", list});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // a.html names b.html as its canonical, so a.html is listed only when canonicals are
        // ignored, while b.html has none and is always listed.
        EXPECT_EQ(Lists(test::ReadFile(list), "http://example.com/a.html"), !respect);
        EXPECT_TRUE(Lists(test::ReadFile(list), "http://example.com/b.html"));
    }
}

} // namespace
} // namespace varnolt
