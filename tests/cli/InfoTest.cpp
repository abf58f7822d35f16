/*
 * Runs the command line's info command on saved projects and checks its text output. Each setting
 * appears as a "Name: value" line, multi-line values are shown with escaped CR LF, and counts of
 * items, alternates and images are given. The password is shown only as set or empty. Unreadable
 * or missing files end with exit code 1, the load error on stderr and nothing on stdout.
 */
#include <gtest/gtest.h>

#include <string>

#include "CliRun.h"
#include "TestPaths.h"
#include "model/DorvaneProject.h"
#include "project/ProjectFile.h"

using namespace varnolt;
using namespace varnolt::test;

TEST(CliInfo, PrintsSettingsAndItemCountButNeverThePassword) {
    TempDir dir;
    DorvaneProject p;
    p.SetFTPHost("ftp.example.com");
    p.SetFTPPassword("hunter2-secret");
    p.SetLiveObeyRobots(false);
    p.SetLastReport("two\r\nlines");
    for (int i = 0; i < 3; ++i) {
        auto item = cvSiteMapItem::New();
        item->SetURL("http://example.com/" + std::to_string(i));
        p.SiteMap().Add(item);
    }
    // Items is 1-based, so this is the second of the three items. It alone has alternates, hence
    // "Items with language alternates: 1", and its two images give "Images: 2".
    p.SiteMap().Items(2)->SetAlternates({{"de", "http://example.com/de/1"}});
    p.SiteMap().Items(2)->SetImages({"http://example.com/a.png", "http://example.com/b.png"});
    p.SetIndexNowLastSubmission("2024-06-15");
    const auto file = dir / "site.vlt";
    ASSERT_TRUE(SaveToXML(p, file.string()));

    const CliRun run = RunCli("info '" + file.string() + "'", dir);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Settings left at their defaults print as well: the default ignore list with its line breaks
    // escaped, an index time never set, and port 21.
    for (const char* line :
         {"FTPHost: ftp.example.com\n", "FTPPassword: (set)\n", "LiveObeyRobots: False\n",
          "IgnoreURLs: *.php*sid=*\\r\\n*posting.php?mode=*\n", "LastGoogleIndex: 00:00:00 (never)\n", "FTPPort: 21\n",
          "Items: 3\n", "Items with language alternates: 1\n", "Images: 2\n", "IndexNowLastSubmission: 2024-06-15\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    // The password text must appear nowhere in stdout, not merely be absent from its own line.
    EXPECT_EQ(run.out.find("hunter2"), std::string::npos);

    p.SetFTPPassword("");
    ASSERT_TRUE(SaveToXML(p, ""));
    EXPECT_NE(RunCli("info '" + file.string() + "'", dir).out.find("FTPPassword: (empty)\n"), std::string::npos);
}

TEST(CliInfo, BadFilesExitOneWithTheLoadError) {
    TempDir dir;
    WriteFile(dir / "bad.vlt", "<SiteMapVarnoltProject LastYahooIndex=\"soon\"/>");
    const struct {
        std::string file;
        std::string expected;
    } cases[] = {
        {(dir / "bad.vlt").string(), "\"LastYahooIndex\" is not a date"},
        {(dir / "missing.vlt").string(), "No such file"},
        {(DataDir() / "project" / "broken" / "binary-junk.vlt").string(), "binary-junk.vlt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const CliRun run = RunCli("info '" + c.file + "'", dir);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // With no file argument the run is a usage error with exit code 2, not a load failure.
    EXPECT_EQ(RunCli("info", dir).exitCode, 2) << "the file is required";
}
