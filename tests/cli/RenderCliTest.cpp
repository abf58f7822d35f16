// varnolt-cli's rendering options against the single-page application of
// tests/data/render/spa, with the renderer the command line finds by itself
// beside it in the build tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CollectCliRun.h"
#include "NginxServer.h"
#include "ScopedEnv.h"
#include "SpaSite.h"
#include "TestPaths.h"
#include "model/DorvaneProject.h"
#include "project/ProjectFile.h"

namespace varnolt {
namespace {

using test::RunCli;
using test::TempDir;

class RenderCliTest : public ::testing::Test {
protected:
    // Skips when the render helper was not built. The server is started only after that check, so
    // a skipped test starts none.
    void SetUp() override {
        if (test::RenderPath().empty()) GTEST_SKIP() << "varnolt-render was not built (no Qt WebEngine)";
        web_.emplace(test::SinglePageAppSite());
    }
    // Title of the item at 1-based `position` in the saved project. It returns "?" when the
    // project cannot be loaded or has fewer items, so a bad project fails the comparison instead
    // of reading past the list.
    std::string Title(const std::string& project, int position) {
        DorvaneProject saved;
        if (!LoadFromXML(saved, project) || saved.SiteMap().Count() < position) return "?";
        return std::string(saved.SiteMap().Items(position)->Title());
    }
    std::optional<test::NginxServer> web_;
};

TEST_F(RenderCliTest, CrawlAndVerifyRenderAsTheProjectOrTheirOptionsSay) {
    TempDir dir;
    const std::string project = (dir / "spa.vlt").string();
    const std::string site = web_->URL("/");
    // Only the page count and the timeout are given. The quiet time of 500 ms in the first
    // expected line and in the saved project is the default.
    auto r = RunCli({"crawl", site, "--project", project, "--render-js", "--render-pages", "2", "--render-timeout", "4",
                     "--list-urls", (dir / "urls.txt").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* line :
         {"Rendering JavaScript: 2 pages at once, done after 500 ms without requests, at most 4 s a page.\n",
          "8 total pages were spidered!\n", "Pages were rendered with JavaScript: 2 pages failed to render.\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n---\n" << r.out;
    EXPECT_NE(test::ReadFile(dir / "urls.txt").find(site + "products/chair\n"), std::string::npos);
    DorvaneProject saved;
    ASSERT_TRUE(LoadFromXML(saved, project));
    // The render options given for the crawl are saved in the project as text, and the later
    // verify runs fall back on them.
    EXPECT_TRUE(saved.LiveRenderJavaScript());
    EXPECT_EQ(saved.LiveRenderPages(), "2");
    EXPECT_EQ(saved.LiveRenderQuietMs(), "500");
    EXPECT_EQ(saved.LiveRenderTimeout(), "4");
    // The first item is the site root, whose title is set by the scripts.
    ASSERT_EQ(saved.SiteMap().Items(1)->URL(), site);
    EXPECT_EQ(Title(project, 1), "Fixture Shop - Home");

    // Read plainly, the page is the shell; rendered (the project's setting
    // again), it is the page the scripts build.
    r = RunCli({"verify", "--project", project, "--pattern", site, "--no-render-js"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Title(project, 1), "Loading…");
    r = RunCli({"verify", "--project", project, "--pattern", site, "--render-js"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Title(project, 1), "Fixture Shop - Home");

    // Page counts of 0 and 17, a zero timeout and a non-numeric quiet time are each refused as
    // usage errors with exit code 2.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{{"--render-pages", "0"},
                                                                                     {"--render-pages", "17"},
                                                                                     {"--render-timeout", "0"},
                                                                                     {"--render-quiet-ms", "x"}}) {
        std::vector<std::string> args = {"crawl", site};
        args.insert(args.end(), bad.begin(), bad.end());
        EXPECT_EQ(RunCli(args).exitCode, 2) << bad[0] << " " << bad[1];
    }
}

TEST_F(RenderCliTest, MissingRendererStopsTheCrawlBeforeItStartsAndSaysWhy) {
    TempDir dir;
    // Points VARNOLT_RENDER at a path where nothing exists.
    test::ScopedEnv renderer("VARNOLT_RENDER", (dir / "nothing-here").string());
    const auto r = RunCli({"crawl", web_->URL("/"), "--project", (dir / "spa.vlt").string(), "--render-js"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("JavaScript Rendering VARNOLT_RENDER names " + (dir / "nothing-here").string() +
                         ", which is no program that can be run."),
              std::string::npos)
        << r.err;
    // The renderer is checked before crawling, so the server sees no request.
    EXPECT_TRUE(web_->RequestedPaths().empty());
}

} // namespace
} // namespace varnolt
