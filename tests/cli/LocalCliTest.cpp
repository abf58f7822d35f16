/*
 * Drives the local command, which maps the files of a folder to URLs under a prefix and saves them
 * in a project. The first test runs it with every option and checks the summary, URL list, report
 * and saved settings. It then reruns with only the project, so the saved prefix and options are
 * reused and pages already mapped count as duplicates. The second test checks that bad input ends
 * before any collection: exit code 1 for values the command refuses, and 2 for options that fail
 * to parse.
 */
#include <gtest/gtest.h>

#include <string>

#include "CollectCliRun.h"
#include "TestPaths.h"
#include "model/DorvaneProject.h"
#include "project/ProjectFile.h"

namespace varnolt {
namespace {

using test::RunCli;
using test::TempDir;
using test::WriteFile;

// Minimal page with a title; the CR LF at its end is part of the file.
std::string Page(const std::string& title) {
    return "<html><head><title>" + title + "</title></head><body></body></html>\r\n";
}

TEST(LocalCliTest, CollectsAFolderIntoANewProjectAndUpdatesItOnTheNextRun) {
    TempDir dir;
    WriteFile(dir / "site/index.html", Page("Home"));
    WriteFile(dir / "site/docs/a.html", Page("A"));
    WriteFile(dir / "site/docs/skip.html", Page("Skip"));
    WriteFile(dir / "site/img.png", "png");
    WriteFile(dir / "ignore.txt", "*skip*\n");
    const std::string project = (dir / "site.vlt").string();
    const std::string report = (dir / "report.rtf").string();
    const std::string list = (dir / "urls.txt").string();

    // The ignore file's "*skip*" drops docs/skip.html, which leaves index.html and docs/a.html as
    // the two pages. The prefix has no trailing slash here.
    auto r = RunCli({"local", (dir / "site").string(), "--prefix", "http://example.com", "--project", project,
                     "--change-freq", "monthly", "--no-set-lastmod", "--ignore-file", (dir / "ignore.txt").string(),
                     "--report", report, "--list-urls", list});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Collection Summary:"), std::string::npos);
    EXPECT_NE(r.out.find("2 total pages were spidered!"), std::string::npos);
    EXPECT_NE(r.out.find("1 items were ignored based on advanced options settings!"), std::string::npos);
    // index.html is listed as the folder URL, with its default document name removed.
    EXPECT_EQ(test::ReadFile(list), "http://example.com/\nhttp://example.com/docs/a.html\n");
    // rfind from position 0 only tests whether the report starts with the RTF header.
    EXPECT_EQ(test::ReadFile(report).rfind("{\\rtf", 0), 0u);

    DorvaneProject saved;
    ASSERT_TRUE(LoadFromXML(saved, project));
    ASSERT_EQ(saved.SiteMap().Count(), 2);
    // The lower-case --change-freq value is stored capitalized. Even with lastmod from files
    // turned off, the item gets today's date.
    EXPECT_EQ(saved.SiteMap().Items(1)->ChangeFreq(), "Monthly");
    EXPECT_EQ(saved.SiteMap().Items(1)->LastMod(), TodayText());
    // The saved prefix has gained the trailing slash the option lacked.
    EXPECT_EQ(saved.LocalURLPrefix(), "http://example.com/");
    EXPECT_FALSE(saved.LocalSetLastMod());
    EXPECT_FALSE(saved.LastReport().empty());

    // Second run from the saved settings: the same pages are duplicates.
    WriteFile(dir / "site/new.html", Page("New"));
    // Without --prefix this run must take the prefix from the project; new.html is the only new
    // URL.
    r = RunCli({"local", (dir / "site").string(), "--project", project});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("1 new and unique URLs mapped!"), std::string::npos);
    EXPECT_NE(r.out.find("2 duplicate items were found!"), std::string::npos);
    DorvaneProject again;
    ASSERT_TRUE(LoadFromXML(again, project));
    EXPECT_EQ(again.SiteMap().Count(), 3);
}

TEST(LocalCliTest, RefusesBadInputWithTheRightExitCode) {
    TempDir dir;
    WriteFile(dir / "site/index.html", Page("Home"));
    const std::string site = (dir / "site").string();
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string message; // part of stderr
    };
    for (const Case& c : {
             // A negative --max-length is refused while parsing, with exit code 2, while a missing
             // folder or a bare or missing prefix fails later with exit code 1.
             Case{{"local", (dir / "nowhere").string(), "--prefix", "http://example.com/"}, 1, "nowhere"},
             Case{{"local", site, "--prefix", "http://"},
                  1,
                  "Please enter a full URL Prefix for your files (include http:// and trailing /)"},
             Case{{"local", site}, 1, "Please enter a full URL Prefix"},
             Case{{"local", site, "--prefix", "http://example.com/", "--change-freq", "sometimes"}, 2, "sometimes"},
             Case{{"local", site, "--prefix", "http://example.com/", "--max-length", "-5"}, 2, ""},
             Case{{"local"}, 2, ""},
         }) {
        const auto r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.back() << "\n" << r.err;
        // An empty message is found at position 0 in any stderr, so the cases with "" check only
        // the exit code.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // No refused run may reach the collection summary.
        EXPECT_EQ(r.out.find("Collection Summary:"), std::string::npos);
    }
}

} // namespace
} // namespace varnolt
