// varnolt-cli compare-sitemap: the table of differences and the exit codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CollectCliRun.h"
#include "SeoSite.h"
#include "TestPaths.h"

namespace varnolt {
namespace {

using test::RunCli;
using test::TempDir;

// True when `line` appears as a whole line, either after a newline or at the start of out (rfind
// at position 0 is a prefix test); both cases need the newline after it.
bool HasLine(const std::string& out, const std::string& line) {
    return out.find("\n" + line + "\n") != std::string::npos || out.rfind(line + "\n", 0) == 0;
}

TEST(CompareSitemapCliTest, TableOfDifferencesAndExitCodes) {
    test::SeoSite site;
    TempDir dir;
    const std::string project = (dir / "seo.vlt").string();
    const std::string list = (dir / "urls.txt").string();
    // Crawls the test site into a project and writes its URL list; the list later serves as a text
    // sitemap that matches the project exactly.
    auto r = RunCli({"crawl", site.URL("/"), "--project", project, "--list-urls", list});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    r = RunCli({"compare-sitemap", site.URL("/published.xml"), "--project", project});
    // Exit code 3 means the published sitemap and the project differ; exit code 0 below means they
    // match.
    EXPECT_EQ(r.exitCode, 3) << r.err;
    const std::string gone = site.URL("/gone.html");
    // The URL column is padded to the longest URL shown plus two spaces; here that is the
    // canonical-other-host URL, so if it had 50 characters and gone 40, gone would be followed by
    // 12 spaces before its reason.
    const std::string width(site.URL("/canonical-other-host.html").size() + 2 - gone.size(), ' ');
    EXPECT_EQ(r.out.rfind("STATUS          URL", 0), 0u) << r.out;
    EXPECT_TRUE(HasLine(r.out, "not-in-project  " + gone + width + "not found (HTTP 404 Not Found)")) << r.out;
    EXPECT_NE(r.out.find("not-in-project  " + site.URL("/moved.html")), std::string::npos);
    EXPECT_TRUE(HasLine(r.out, "not-published   " + site.URL("/orphan.html"))) << r.out;
    // A page whose canonical URL is itself is not reported as not published.
    EXPECT_EQ(r.out.find("not-published   " + site.URL("/canonical-self.html")), std::string::npos);
    EXPECT_NE(r.err.find("11 URLs in the published sitemap, 8 of them not in the project;"), std::string::npos)
        << r.err;

    // The project's own list, as a text sitemap file, matches it exactly.
    r = RunCli({"compare-sitemap", list, "--project", project});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // With no differences, only the header line is written.
    EXPECT_EQ(r.out, "STATUS          URL  WHY\n");

    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    };
    // Failures and their exit codes: 1 when the published sitemap, the sitemap file or the project
    // cannot be read, and 2 when the required --project option is missing; each message is found
    // as part of stderr.
    for (const Case& c : {Case{{"compare-sitemap", site.URL("/none.xml"), "--project", project},
                               1,
                               "The published sitemap could not be read: HTTP 404 Not Found"},
                          Case{{"compare-sitemap", (dir / "none.xml").string(), "--project", project},
                               1,
                               "The sitemap file could not be read"},
                          Case{{"compare-sitemap", list, "--project", (dir / "none.vlt").string()}, 1, "none.vlt"},
                          Case{{"compare-sitemap", list}, 2, "--project"}}) {
        r = RunCli(c.args);
        // The second argument names the case in the failure message.
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args[1];
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

} // namespace
} // namespace varnolt
