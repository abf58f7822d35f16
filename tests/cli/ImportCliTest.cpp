/*
 * Runs the import subcommand, which reads a web server access log (plain or gzip) or an XML
 * sitemap into a project, prints counts on stdout and saves the import settings in the project, so
 * a later run without them reuses them. One test round-trips a crawl of an nginx-served fixture
 * site through generate xml and back through import, comparing every item. The last test pairs bad
 * inputs with their exit codes and stderr texts. Arguments go to RunCli as a vector, one element
 * for each argument.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CollectCliRun.h"
#include "GzipForTest.h"
#include "NginxServer.h"
#include "TestPaths.h"
#include "model/DorvaneProject.h"
#include "project/ProjectFile.h"

namespace varnolt {
namespace {

using test::RunCli;
using test::TempDir;
using test::WriteFile;

std::string LogLine(const std::string& path, int status) {
    // One log line in common/combined form where only the request path and status vary.
    return "192.0.2.1 - - [01/Feb/2024:08:00:01 +0000] \"GET " + path + " HTTP/1.1\" " + std::to_string(status) +
           " 10 \"-\" \"agent\"\n";
}

TEST(ImportCliTest, ImportsAGzipLogIntoANewProjectAndTheSavedSettingsServeTheNextRun) {
    TempDir dir;
    // Four requests: /, a.php with two different query strings (one answered 304) and a 404.
    WriteFile(dir / "access.log.gz", test::Gzip(LogLine("/", 200) + LogLine("/a.php?id=1", 200) +
                                                LogLine("/a.php?id=2", 304) + LogLine("/gone.html", 404)));
    const std::string project = (dir / "site.vlt").string();
    const std::string list = (dir / "urls.txt").string();
    // --ignore-dynamic drops query strings, so the two a.php requests become one URL: 3 successful
    // requests, the 404 counted as unsuccessful, and 2 URLs listed.
    auto r = RunCli({"import", (dir / "access.log.gz").string(), "--prefix", "https://www.example.com", "--project",
                     project, "--ignore-dynamic", "--change-freq", "daily", "--list-urls", list});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("(Web Server Access Log (Common or Combined), detected)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("3 total pages were spidered!"), std::string::npos);
    EXPECT_NE(r.out.find("1 requests were not successful GET requests!"), std::string::npos);
    EXPECT_EQ(test::ReadFile(list), "https://www.example.com/\nhttps://www.example.com/a.php\n");

    DorvaneProject saved;
    ASSERT_TRUE(LoadFromXML(saved, project));
    EXPECT_EQ(saved.ImportSource(), (dir / "access.log.gz").string());
    // The prefix given without a trailing slash is saved with one.
    EXPECT_EQ(saved.ImportURLPrefix(), "https://www.example.com/");
    EXPECT_TRUE(saved.ImportIgnoreDynamic());
    // The lower-case option value is saved as "Daily".
    EXPECT_EQ(saved.ImportUpdateFreq(), "Daily");
    ASSERT_EQ(saved.SiteMap().Count(), 2);
    // Items is indexed from 1, so this is the second item, a.php.
    EXPECT_EQ(saved.SiteMap().Items(2)->ChangeFreq(), "Daily");

    // Again from the saved settings, keeping the query strings this time.
    r = RunCli(
        {"import", (dir / "access.log.gz").string(), "--project", project, "--no-ignore-dynamic", "--format", "log"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("2 new and unique URLs mapped!"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1 duplicate items were found!"), std::string::npos);
    DorvaneProject again;
    ASSERT_TRUE(LoadFromXML(again, project));
    EXPECT_EQ(again.SiteMap().Count(), 4);
    // An explicit --format is saved too.
    EXPECT_EQ(again.ImportSourceFormat(), "log");
}

// A crawl of the fixture site, its sitemap written and imported into a new
// project: the same pages with the same dates, change frequencies and
// priorities.
TEST(ImportCliTest, TheSitemapOfACrawlImportsBackToTheSamePages) {
    test::NginxServer::Options o;
    o.root = test::DataDir() / "collect" / "site";
    test::NginxServer web(o);
    TempDir dir;
    const std::string crawled = (dir / "crawled.vlt").string();
    // The crawl's project is the reference that the imported one must match.
    auto r = RunCli({"crawl", web.URL("/"), "--project", crawled, "--change-freq", "monthly", "--no-robots"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string sitemap = (dir / "sitemap.xml").string();
    r = RunCli({"generate", "xml", "--project", crawled, "--out", sitemap, "--include-modified", "--include-changefreq",
                "--include-priority"});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const std::string imported = (dir / "imported.vlt").string();
    // Although never is given, each item keeps the Monthly read from the sitemap, as the loop
    // checks.
    r = RunCli({"import", sitemap, "--project", imported, "--change-freq", "never"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("(XML Sitemap or Sitemap Index, detected)"), std::string::npos) << r.out;

    DorvaneProject before;
    DorvaneProject after;
    ASSERT_TRUE(LoadFromXML(before, crawled));
    ASSERT_TRUE(LoadFromXML(after, imported));
    // More than five pages, so the comparison covers several items.
    ASSERT_GT(before.SiteMap().Count(), 5);
    ASSERT_EQ(after.SiteMap().Count(), before.SiteMap().Count());
    // Both site maps are compared position by position, so the import must keep the sitemap's
    // order.
    for (std::int32_t i = 1; i <= before.SiteMap().Count(); ++i) {
        const auto& was = *before.SiteMap().Items(i);
        const auto& is = *after.SiteMap().Items(i);
        SCOPED_TRACE(was.URL());
        EXPECT_EQ(is.URL(), was.URL());
        EXPECT_EQ(is.LastMod(), was.LastMod());
        EXPECT_EQ(is.ChangeFreq(), "Monthly");
        EXPECT_EQ(is.Priority(), was.Priority());
    }
}

TEST(ImportCliTest, RefusesBadInputWithTheRightExitCode) {
    TempDir dir;
    WriteFile(dir / "access.log", LogLine("/", 200));
    WriteFile(dir / "urls.txt", "https://www.example.com/\n");
    const std::string log = (dir / "access.log").string();
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string message; // part of stderr
    };
    for (const Case& c : {
             Case{{"import", log, "--format", "csv"}, 2, "Unknown format: csv"},
             Case{{"import", (dir / "missing.log").string()}, 1, "The file could not be read"},
             Case{{"import", log}, 1, "Please enter the full URL Prefix of your site"},
             Case{{"import", (dir / "urls.txt").string(), "--format", "cdx"},
                  1,
                  "is not a Web Archive Index (CDX or CDXJ)."},
             Case{{"import"}, 2, ""},
         }) {
        const auto r = RunCli(c.args);
        // The last argument labels which case failed.
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.back() << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

} // namespace
} // namespace varnolt
