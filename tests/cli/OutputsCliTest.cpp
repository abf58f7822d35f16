// What the command line writes besides the project (reports, URL lists,
// sitemaps) is replaced whole or not at all, never over one of its inputs,
// and a full disk, a read-only folder or a file-size limit is said, not
// suffered.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "CliRun.h"
#include "CollectCliRun.h"
#include "ScopedTmpfs.h"
#include "TestPaths.h"
#include "model/DorvaneProject.h"
#include "project/ProjectFile.h"

namespace varnolt {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::RunCli;
using test::TempDir;
using test::WriteFile;

// Saves a project of `items` items with long URLs, so a sitemap made from it grows with the count:
// 2000 items give the text sitemap of about 150 KB used below. A failed save is recorded but does
// not stop the caller.
std::string SaveProject(const fs::path& path, int items) {
    DorvaneProject p;
    for (int i = 1; i <= items; ++i) {
        auto item = cvSiteMapItem::New();
        item->SetURL("http://www.example.com/a-rather-long-page-name-number-" + std::to_string(i) + ".html");
        p.SiteMap().Add(item);
    }
    EXPECT_TRUE(SaveToXML(p, path.string()));
    return path.string();
}

// A site folder of `pages` pages without titles: every URL is listed in the
// report three times (missing title, keywords, description).
std::string MakeSite(const fs::path& folder, int pages) {
    for (int i = 0; i < pages; ++i)
        WriteFile(folder / ("a-page-with-a-long-file-name-" + std::to_string(i) + ".html"), "<html></html>");
    return folder.string();
}

// Lists the entries directly in `folder`, not in subfolders, whose name contains ".tmp-", which
// the tests treat as an output left behind by a failed write. Every test expects none after a
// failed run.
std::vector<std::string> TemporaryFiles(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().find(".tmp-") != std::string::npos) found.push_back(e.path().string());
    return found;
}

// varnolt-cli under a file-size limit of `blocks` 512-byte blocks, with
// SIGXFSZ as this process has it (the default: it ends a program unless
// the program ignores it).
test::CliResult RunCliUnderFileLimit(const std::vector<std::string>& args, int blocks, const TempDir& dir) {
    using test::ShellQuote;
    // exec replaces the shell with the command line, so the limit set by ulimit applies to it and
    // the exit status seen is its own.
    std::string command = "ulimit -f " + std::to_string(blocks) + "; exec " + ShellQuote(test::CliPath().string());
    for (const auto& a : args) command += " " + ShellQuote(a);
    // Output goes to files in `dir`, not to a pipe, so it can be read after the run even if the
    // run ends abruptly.
    command += " 2>" + ShellQuote((dir / "err.txt").string()) + " >" + ShellQuote((dir / "out.txt").string());
    const int status = std::system(command.c_str());
    test::CliResult r;
    // A run ended by a signal, such as SIGXFSZ left at its default, gives -1 here. A test that
    // expects exit code 1 therefore proves the program caught the limit and exited on its own.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadFile(dir / "out.txt");
    r.err = ReadFile(dir / "err.txt");
    return r;
}

TEST(OutputsCliTest, AnOutputThatNamesAnInputIsRefusedBeforeAnythingIsWritten) {
    TempDir dir;
    // The bytes of this 30-item project are kept to compare after all the cases have run.
    const std::string project = SaveProject(dir / "p.vlt", 30);
    const std::string projectBytes = ReadFile(project);
    const std::string site = MakeSite(dir / "site", 2);
    WriteFile(dir / "t.html", "<html><!--REPEATBEGIN--><a href=\"%INDEXEDURL%\">x</a><!--REPEATEND--></html>");
    // Page 2 of Site.html is Site-2.html: a template of that name would be
    // replaced by the second page.
    WriteFile(dir / "Site-2.html", ReadFile(dir / "t.html"));
    WriteFile(dir / "ignore.txt", "*secret*\n");
    // Full path of a file in the test folder.
    const auto path = [&](const char* name) { return (dir / name).string(); };
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string kept; // the input that must stay as it was
        std::string message;
    };
    const Case cases[] = {
        {"text sitemap over the project",
         {"generate", "txt", "--project", project, "--out", project},
         project,
         "is a file this sitemap is made from"},
        {"XML sitemap over the project",
         {"generate", "xml", "--project", project, "--out", project},
         project,
         "is a file this sitemap is made from"},
        {"HTML page over the template",
         {"generate", "html", "--project", project, "--template", path("t.html"), "--out", path("t.html")},
         path("t.html"),
         "is a file this sitemap is made from"},
        {"second HTML page over the template",
         {"generate", "html", "--project", project, "--template", path("Site-2.html"), "--per-page", "10", "--out",
          path("Site.html")},
         path("Site-2.html"),
         "Site-2.html"},
        {"report over the project",
         {"local", site, "--prefix", "http://example.com/", "--project", project, "--report", project},
         project,
         "The --report file \"" + project + "\" is also the --project file"},
        {"URL list over the ignore file",
         {"local", site, "--prefix", "http://example.com/", "--ignore-file", path("ignore.txt"), "--list-urls",
          path("ignore.txt")},
         path("ignore.txt"),
         "is also the --ignore-file file"},
        {"report and URL list in one file",
         {"local", site, "--prefix", "http://example.com/", "--report", path("both.txt"), "--list-urls",
          path("both.txt")},
         "",
         "is also the --list-urls file"},
    };
    // Each case must fail with exit code 1 and its message before collection begins. It must also
    // leave its input byte for byte as it was and leave no temporary file in the folder.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = ReadFile(c.kept);
        const auto r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("Beginning Sitemap Collection"), std::string::npos);
        EXPECT_EQ(ReadFile(c.kept), before);
        EXPECT_TRUE(TemporaryFiles(dir.path()).empty());
    }
    // The case with both outputs in one file has no input to keep; its check is that the shared
    // file was never created.
    EXPECT_FALSE(fs::exists(dir / "both.txt"));
    // The paged HTML case was refused before its first page, Site.html, was written.
    EXPECT_FALSE(fs::exists(dir / "Site.html"));
    // Across all cases, including the report aimed at it, the project keeps its original bytes.
    EXPECT_EQ(ReadFile(project), projectBytes);
}

TEST(OutputsCliTest, AFullOrReadOnlyFileSystemLeavesThePreviousReportAndListWhole) {
    TempDir dir;
    // 300 untitled pages make a report and a URL list far larger than the space left on the small
    // file system.
    const std::string site = MakeSite(dir / "site", 300);
    const fs::path disk = dir / "disk";
    // A 64 KB file system at `disk`; the test is skipped where it cannot be mounted.
    test::ScopedTmpfs tmpfs(disk, 64 * 1024);
    if (!tmpfs.Mounted()) GTEST_SKIP() << tmpfs.whyNot();
    const std::string report = (disk / "crawl.rtf").string();
    const std::string list = (disk / "urls.txt").string();
    WriteFile(report, "the previous report");
    WriteFile(list, "the previous list\n");
    // Leaves about 8 KB: the new report and list need far more.
    WriteFile(disk / "filler", std::string(48 * 1024, 'x'));

    const std::vector<std::string> args = {"local",    site,   "--prefix",    "http://example.com/",
                                           "--report", report, "--list-urls", list};
    auto r = RunCli(args);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    // The system's text for a full device must reach stderr. Both previous files must stay whole,
    // and the partial temporary files must be removed.
    EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(report), "the previous report");
    EXPECT_EQ(ReadFile(list), "the previous list\n");
    EXPECT_TRUE(TemporaryFiles(disk).empty());

    // Read-only: refused before the run, the old files as they were.
    ASSERT_TRUE(tmpfs.MakeReadOnly());
    r = RunCli(args);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("cannot be written in " + disk.string()), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("Beginning Sitemap Collection"), std::string::npos) << r.out;
    EXPECT_EQ(ReadFile(report), "the previous report");
}

TEST(OutputsCliTest, AFileSizeLimitIsToldAndLeavesNoTemporaryFile) {
    TempDir dir;
    const std::string project = SaveProject(dir / "p.vlt", 2000); // a text sitemap of about 150 KB
    const std::string site = MakeSite(dir / "site", 600);         // a report of about 150 KB
    const fs::path out = dir / "out";
    fs::create_directories(out);
    WriteFile(out / "Sitemap.txt", "the previous sitemap\r\n");
    WriteFile(out / "report.rtf", "the previous report");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        fs::path target;
        std::string before;
    };
    const Case cases[] = {
        {"text sitemap",
         {"generate", "txt", "--project", project, "--out", (out / "Sitemap.txt").string()},
         out / "Sitemap.txt",
         "the previous sitemap\r\n"},
        {"collection report",
         {"local", site, "--prefix", "http://example.com/", "--report", (out / "report.rtf").string()},
         out / "report.rtf",
         "the previous report"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A separate folder for each run's stdout and stderr keeps those files out of `out`, whose
        // temporary files are counted.
        TempDir logs;
        // 64 blocks of 512 bytes are 32 KB, well under the roughly 150 KB each output needs.
        const auto r = RunCliUnderFileLimit(c.args, 64, logs); // 32 KB
        EXPECT_EQ(r.exitCode, 1) << r.err;
        // The file-size error text must be reported, and the previous output must be kept as it
        // was.
        EXPECT_NE(r.err.find("File too large"), std::string::npos) << r.err;
        EXPECT_EQ(ReadFile(c.target), c.before);
        EXPECT_TRUE(TemporaryFiles(out).empty());
    }
}

} // namespace
} // namespace varnolt
