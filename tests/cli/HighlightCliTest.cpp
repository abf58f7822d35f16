/*
 * Runs the highlight subcommand on a fixed four-item project and checks that each rule prints the
 * URLs it marks on stdout, one a line, while a status sentence opens stderr. With four items, each
 * percentage is out of 4: two marked gives 50.0% and one gives 25.0%. SaveProject takes the last
 * Google index time, and only the not-indexed rule depends on it: a default DateTime means no
 * data, and an early date draws a warning.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CliRun.h"
#include "TestPaths.h"
#include "model/DorvaneProject.h"
#include "project/ProjectFile.h"

using namespace varnolt;
using namespace varnolt::test;

namespace {

// Saves a project of four items to dir/site.vlt and returns its path.
std::string SaveProject(const TempDir& dir, DateTime lastGoogleIndex) {
    DorvaneProject project;
    const struct {
        const char* url;
        const char* title;
        bool onGoogle;
    } items[] = {
        {"http://www.example.com/", "Home", true},
        {"http://www.example.com/gone.html", "HTTP 404 Error", false},
        {"http://shop.example.com/", "Untitled Document", true},
        {"http://www.example.com/missing.html", "The page cannot be found", false},
    };
    // Items 2 and 4 carry error-page titles and are off Google, and item 3 is the only one on
    // another host; the expected URL lists follow from this.
    for (const auto& i : items) {
        auto item = cvSiteMapItem::New();
        item->SetURL(i.url);
        item->SetTitle(i.title);
        item->SetOnGoogle(i.onGoogle);
        project.SiteMap().Add(item);
    }
    // The time the not-indexed rule checks for the presence and age of index data.
    project.SetLastGoogleIndex(lastGoogleIndex);
    const std::string file = (dir / "site.vlt").string();
    EXPECT_TRUE(SaveToXML(project, file));
    return file;
}

} // namespace

TEST(CliHighlight, PrintsMarkedUrlsAndTheStatusText) {
    TempDir dir;
    // A current time keeps not-indexed from failing or warning here.
    const std::string file = SaveProject(dir, DateTime::Now());
    const struct {
        const char* rule;
        std::vector<std::string> urls;
        const char* status;
    } cases[] = {
        {"404-errors",
         {"http://www.example.com/gone.html", "http://www.example.com/missing.html"},
         "2 item(s) (50.0%) highlighted that may be HTTP 404 Errors.  2 items are not as of last site scan.\n"},
        {"missing-title", {"http://shop.example.com/"}, "1 item(s) (25.0%) highlighted that do not have HTML"},
        {"other-hosts", {"http://shop.example.com/"}, "1 item(s) (25.0%) highlighted that do not match domain"},
        {"not-indexed",
         {"http://www.example.com/gone.html", "http://www.example.com/missing.html"},
         "2 item(s) (50.0%) highlighted that are unindexed on Google.  2 items are known to be indexed.\n"},
        {"google-ignored", {}, "0 item(s) (0.0%) highlighted that may ignored by Google due to their URL.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        // Each rule runs as a separate process against the same saved file.
        const CliRun run = RunCli(std::string("highlight ") + c.rule + " --project " + ShellQuote(file), dir);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // Compared in order; the empty list means nothing may reach stdout.
        EXPECT_EQ(run.Lines(), c.urls);
        // The position must be 0, so the status line comes first on stderr.
        EXPECT_EQ(run.err.find(c.status), 0u) << run.err;
    }
}

TEST(CliHighlight, NotIndexedNeedsIndexDataAndWarnsWhenOld) {
    TempDir dir;
    // A default DateTime saves a project with no index time; not-indexed must then fail with exit
    // 1 and print no URLs.
    const std::string never = SaveProject(dir, DateTime());
    CliRun run = RunCli("highlight not-indexed --project " + ShellQuote(never), dir);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("No Google Index Data"), std::string::npos) << run.err;

    // Overwrites the same site.vlt with a 2006 index time: the rule still runs and prints its two
    // URLs, with a warning on stderr.
    const std::string old = SaveProject(dir, DateTime::FromCivil(2006, 3, 1));
    run = RunCli("highlight not-indexed --project " + ShellQuote(old), dir);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.Lines().size(), 2u);
    EXPECT_NE(run.err.find("Old Google Index Data"), std::string::npos) << run.err;
}

TEST(CliHighlight, BadRuleOrProjectFails) {
    TempDir dir;
    const std::string file = SaveProject(dir, DateTime::Now());
    // An unknown rule and a missing --project are usage errors (exit 2); a project path that does
    // not exist gives exit 1 and the system's message.
    EXPECT_EQ(RunCli("highlight nonsense --project " + ShellQuote(file), dir).exitCode, 2);
    EXPECT_EQ(RunCli("highlight 404-errors", dir).exitCode, 2) << "the project is required";
    const CliRun missing = RunCli("highlight 404-errors --project " + ShellQuote((dir / "none.vlt").string()), dir);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("No such file"), std::string::npos) << missing.err;
}
