/*
 * Drives the explain subcommand and checks its exit code and the steps it prints in stdout:
 * robots.txt, ignore patterns, maximum length, dynamic URLs and extension, then a verdict. Exit
 * code 0 means admitted, 3 means refused and 2 means bad arguments. The first test takes each
 * case's flags and expected text from a table and reads a local robots.txt. The second test
 * fetches robots.txt from a live nginx server and takes its filters from a saved project.
 */
#include <gtest/gtest.h>

#include <string>

#include "CollectCliRun.h"
#include "NginxServer.h"
#include "TestPaths.h"
#include "model/DorvaneProject.h"
#include "project/ProjectFile.h"

namespace varnolt {
namespace {

using test::RunCli;
using test::TempDir;

TEST(ExplainCliTest, NamesTheRuleAndTheLineThatDecided) {
    TempDir dir;
    test::WriteFile(
        dir / "robots.txt",
        "User-agent: *\nDisallow: /\n\nUser-agent: SiteMapVarnoltBot\nDisallow: /private/\nAllow: /private/ok.html\n");
    const std::string robots = (dir / "robots.txt").string();
    // A case passes only when the exit code matches and each expected part appears somewhere in
    // stdout.
    struct Case {
        std::vector<std::string> extra;
        std::string url;
        int exitCode;
        std::vector<std::string> expect; // parts of stdout
    };
    const std::string host = "http://example.com";
    for (const Case& c : {
             Case{{"--robots", robots},
                  host + "/about.html",
                  0,
                  {"1. robots.txt: passed", "2. ignore patterns: passed", "5. extension: passed",
                   "\"html\" matches the entry \"html\"", "Verdict: admitted"}},
             Case{{"--robots", robots},
                  host + "/private/x.html",
                  3,
                  {"1. robots.txt: REFUSED", "line 5: \"Disallow: /private/\"", "Verdict: refused by robots.txt"}},
             Case{{"--robots", robots}, host + "/private/ok.html", 0, {"line 6: \"Allow: /private/ok.html\""}},
             Case{{"--robots", robots, "--agent", "OtherBot"},
                  host + "/about.html",
                  3,
                  {"disallowed for \"OtherBot\"", "line 2: \"Disallow: /\""}},
             Case{{},
                  host + "/forum/view.php?t=1&sid=42",
                  3,
                  {"robots.txt: passed - not checked", "2. ignore patterns: REFUSED",
                   "matches the pattern \"*.php*sid=*\""}},
             Case{{"--max-length", "20"},
                  host + "/about.html",
                  3,
                  {"3. maximum length: REFUSED - 29 characters, at most 20 admitted",
                   "Verdict: refused by maximum length"}},
             Case{{"--ignore-dynamic"}, host + "/list?page=2", 3, {"4. dynamic URLs: REFUSED"}},
             Case{{}, host + "/list?page=2", 0, {"the last segment has no \".\""}},
             Case{{},
                  host + "/file.zip",
                  3,
                  {"5. extension: REFUSED", "\"zip\" matches none", "Verdict: refused by extension"}},
             Case{{"--extensions", "zip"}, host + "/file.zip", 0, {"matches the entry \"zip\""}},
         }) {
        // The case's flags are appended after the URL, so explain must accept options after its
        // positional argument.
        std::vector<std::string> args{"explain", c.url};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const auto r = RunCli(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.url << "\n" << r.out << r.err;
        for (const auto& part : c.expect) EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
    }
}

TEST(ExplainCliTest, FetchesTheSitesRobotsTxtAndReadsProjectFilters) {
    TempDir site;
    test::WriteFile(site / "robots.txt", "User-agent: *\nDisallow: /closed/\n");
    test::NginxServer::Options o;
    o.root = site.path();
    // The server's root is the temporary folder, so its /robots.txt is the file written just
    // above.
    test::NginxServer web(o);
    auto r = RunCli({"explain", web.URL("/closed/a.html"), "--fetch-robots"});
    EXPECT_EQ(r.exitCode, 3) << r.out << r.err;
    EXPECT_NE(r.out.find("line 2: \"Disallow: /closed/\""), std::string::npos) << r.out;
    // The report names the robots.txt URL it fetched, on the same host as the explained URL.
    EXPECT_NE(r.out.find(web.URL("/robots.txt")), std::string::npos) << r.out;
    r = RunCli({"explain", web.URL("/open/a.html"), "--fetch-robots"});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;

    // The project's own filters and live settings apply.
    DorvaneProject project;
    // These project values replace the defaults: only "*secret*" is ignored, only "xyz" is a valid
    // extension, the limit is 200 and dynamic URLs are ignored.
    project.SetIgnoreURLs("*secret*");
    project.SetValidExtensions("xyz");
    project.SetLiveMaxURLLength("200");
    project.SetLiveIgnoreDynamic(true);
    const std::string file = (site / "p.vlt").string();
    ASSERT_TRUE(SaveToXML(project, file));
    // This URL fails the ignore pattern and dynamic URL steps but passes length and extension, so
    // the verdict lists both refusing steps, separated by a comma.
    r = RunCli({"explain", "http://example.com/secret/a.xyz?x=1", "--project", file});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.out.find("matches the pattern \"*secret*\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("at most 200 admitted"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("4. dynamic URLs: REFUSED"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("matches the entry \"xyz\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Verdict: refused by ignore patterns, dynamic URLs"), std::string::npos) << r.out;

    // Bad arguments.
    EXPECT_EQ(RunCli({"explain"}).exitCode, 2);
    // A --robots file that does not exist is a usage error with code 2, not a refusal.
    EXPECT_EQ(RunCli({"explain", "http://x/", "--robots", (site / "none.txt").string()}).exitCode, 2);
    // --robots and --fetch-robots cannot be combined.
    EXPECT_EQ(RunCli({"explain", "http://x/", "--robots", (site / "robots.txt").string(), "--fetch-robots"}).exitCode,
              2);
}

} // namespace
} // namespace varnolt
