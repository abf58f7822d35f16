/*
 * Checks the verify command, which reads each project item's page from a live site and stores its
 * title, keywords and size. It also checks the option of the local and FTP collectors to do the
 * same after collecting. LiveSite serves two pages from a temporary folder and saves projects
 * whose items point at that server, with a placeholder title and an old date, so any change shows
 * a page was read again. Each test runs the command line, then reloads the project from disk to
 * see what was saved.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "CliRun.h"
#include "FtpTestServer.h"
#include "NginxServer.h"
#include "TestPaths.h"
#include "model/DorvaneProject.h"
#include "project/ProjectFile.h"

namespace varnolt {
namespace {

using test::ShellQuote;

// The title is repeated in the keywords, with "k " in front of it, and in the body, so each field
// read from the page can be traced back to the title.
std::string Page(const std::string& title) {
    return "<html><head><title>" + title + "</title><meta name=\"keywords\" content=\"k " + title + "\"></head><body>" +
           title + "</body></html>";
}

// A live site on nginx and a project whose items point at it.
struct LiveSite {
    // dir is declared before project, whose initializer uses it. Members are initialized in
    // declaration order, so reordering them would read a folder not yet constructed.
    test::TempDir dir;
    std::unique_ptr<test::NginxServer> web;
    std::string project = (dir / "site.vlt").string();

    LiveSite() {
        test::WriteFile(dir / "live/a.html", Page("Alpha"));
        test::WriteFile(dir / "live/b.html", Page("Beta"));
        test::NginxServer::Options o;
        o.root = dir / "live";
        web = std::make_unique<test::NginxServer>(o);
    }
    // Items are added in the order of `paths`, so Items(1) is the first path. ASSERT_TRUE here
    // only returns from this function, and the test goes on.
    void SaveProject(const std::vector<std::string>& paths) {
        DorvaneProject p;
        for (const auto& path : paths) {
            auto item = cvSiteMapItem::New();
            item->SetURL(web->URL(path));
            item->SetTitle("old");
            item->SetLastMod("2006-01-01");
            p.SiteMap().Add(item);
        }
        ASSERT_TRUE(SaveToXML(p, project));
    }
    // A failed load is recorded, but an empty project is still returned.
    std::unique_ptr<DorvaneProject> Load() const {
        auto p = std::make_unique<DorvaneProject>();
        EXPECT_TRUE(LoadFromXML(*p, project));
        return p;
    }
};

TEST(VerifyCliTest, SynchronizesAllOrTheMatchingItemsAndSaves) {
    LiveSite site;
    // gone.html does not exist on the server.
    site.SaveProject({"/a.html", "/b.html", "/gone.html"});
    auto r = test::RunCli("verify --project " + ShellQuote(site.project), site.dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Data Collection Complete!"), std::string::npos) << r.out;
    // The missing page still counts as synchronized; its title holds the 404 error.
    EXPECT_NE(r.out.find("3 of 3 URLs synchronized"), std::string::npos) << r.out;
    auto p = site.Load();
    EXPECT_EQ(p->SiteMap().Items(1)->Title(), "Alpha");
    EXPECT_EQ(p->SiteMap().Items(1)->Keywords(), "k Alpha");
    // PageSize is the byte count of the served file.
    EXPECT_EQ(p->SiteMap().Items(1)->PageSize(), static_cast<std::int32_t>(Page("Alpha").size()));
    // Without --update-lastmod the old date stays.
    EXPECT_EQ(p->SiteMap().Items(1)->LastMod(), "2006-01-01");
    const std::string gone(p->SiteMap().Items(3)->Title());
    EXPECT_NE(gone.find("404"), std::string::npos) << gone;
    EXPECT_NE(gone.find("Error"), std::string::npos) << gone;

    // Only the pages matching the pattern (any letter case) are read again.
    test::WriteFile(site.dir / "live/a.html", Page("Alpha 2"));
    test::WriteFile(site.dir / "live/b.html", Page("Beta 2"));
    // The upper-case pattern matches b.html only. a.html changed on disk too, and its unchanged
    // title proves it was not read.
    r = test::RunCli("verify --project " + ShellQuote(site.project) + " --pattern '*/B.HTML' --update-lastmod",
                     site.dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("1 of 1 URLs synchronized"), std::string::npos) << r.out;
    p = site.Load();
    EXPECT_EQ(p->SiteMap().Items(1)->Title(), "Alpha");
    EXPECT_EQ(p->SiteMap().Items(2)->Title(), "Beta 2");
    EXPECT_EQ(p->SiteMap().Items(2)->LastMod(), TodayText());
    // Only the matched item's date was updated.
    EXPECT_EQ(p->SiteMap().Items(1)->LastMod(), "2006-01-01");
}

TEST(VerifyCliTest, RefusesMissingProjectsAndPatternsThatMatchNothing) {
    LiveSite site;
    site.SaveProject({"/a.html"});
    struct Case {
        std::string args;
        int exitCode;
        std::string message;
    };
    const Case cases[] = {
        {"verify --project " + ShellQuote((site.dir / "none.vlt").string()), 1, "Project file not found"},
        {"verify --project " + ShellQuote(site.project) + " --pattern '*.php'", 1, "*.php"},
        {"verify", 2, "--project"},
    };
    for (const Case& c : cases) {
        const auto r = test::RunCli(c.args, site.dir);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // None of the refused runs saved the project: the title is still the placeholder.
    EXPECT_EQ(site.Load()->SiteMap().Items(1)->Title(), "old");
}

TEST(VerifyCliTest, LocalCollectionVerifiesWhenAskedAndRemembersTheChoice) {
    LiveSite site;
    // The local copy is older than the live site.
    test::WriteFile(site.dir / "local/a.html", Page("Local"));
    const std::string local = "local " + ShellQuote((site.dir / "local").string()) + " --prefix " +
                              ShellQuote(site.web->URL("/")) + " --project " + ShellQuote(site.project);
    // Without --verify the title comes from the local file, and no online step runs.
    auto r = test::RunCli(local, site.dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.find("Data Collection Complete!"), std::string::npos);
    EXPECT_EQ(site.Load()->SiteMap().Items(1)->Title(), "Local");

    r = test::RunCli(local + " --verify", site.dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Data Collection Complete!"), std::string::npos) << r.out;
    auto p = site.Load();
    EXPECT_TRUE(p->LocalVerifyOnline());
    // Verifying adds no items, because the local file and the live page share one URL.
    ASSERT_EQ(p->SiteMap().Count(), 1);
    EXPECT_EQ(p->SiteMap().Items(1)->Title(), "Alpha");
    // The date from the file stays.
    EXPECT_NE(p->SiteMap().Items(1)->LastMod(), "");

    // The project now asks for it; --no-verify turns it off again.
    test::WriteFile(site.dir / "live/a.html", Page("Alpha 3"));
    // With no flag, the saved setting alone makes the run read the live page.
    r = test::RunCli(local, site.dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(site.Load()->SiteMap().Items(1)->Title(), "Alpha 3");
    r = test::RunCli(local + " --no-verify", site.dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(site.Load()->LocalVerifyOnline());
    // With verification off, the title returns to the local file's.
    EXPECT_EQ(site.Load()->SiteMap().Items(1)->Title(), "Local");
}

// The FTP collector's project setting is on by default: the collected
// pages get their titles from the live site.
TEST(VerifyCliTest, FtpCollectionVerifiesByDefault) {
    LiveSite site;
    test::WriteFile(site.dir / "ftp/www/b.html", "no title on the server copy");
    test::FtpTestServer server(site.dir / "ftp");
    // The password is passed through the environment and removed after the run, so later tests do
    // not inherit it.
    setenv("VARNOLT_FTP_PASSWORD", server.options().password.c_str(), 1);
    const auto r = test::RunCli("ftp --project " + ShellQuote(site.project) + " --host 127.0.0.1 --port " +
                                    std::to_string(server.port()) + " --user " + server.options().user +
                                    " --pasv --folder /www --prefix " + ShellQuote(site.web->URL("/")),
                                site.dir);
    unsetenv("VARNOLT_FTP_PASSWORD");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Data Collection Complete!"), std::string::npos) << r.out;
    auto p = site.Load();
    EXPECT_TRUE(p->FTPVerifyOnline());
    ASSERT_EQ(p->SiteMap().Count(), 1);
    // The title comes from the live b.html; the server's copy has none.
    EXPECT_EQ(p->SiteMap().Items(1)->Title(), "Beta");
}

} // namespace
} // namespace varnolt
