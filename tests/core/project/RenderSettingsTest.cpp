// The JavaScript rendering settings in the project file, in files written
// before them, and as a run reads them.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "TestPaths.h"
#include "collect/JavaScriptRendering.h"
#include "model/DorvaneProject.h"
#include "project/ProjectFile.h"

namespace varnolt {
namespace {

// Saves a project with rendering on and checks the written text, then loads it back. It then
// strips the four attributes from the text and loads the result to check the defaults.
TEST(RenderSettingsTest, SavedWithTheProjectAndDefaultedWhenAnOldFileLacksThem) {
    test::TempDir dir;
    DorvaneProject project;
    // A fresh project has rendering off, so the later True can only come from the setter.
    EXPECT_FALSE(project.LiveRenderJavaScript());
    project.SetLiveRenderJavaScript(true);
    project.SetLiveRenderPages("2");
    project.SetLiveRenderQuietMs("800");
    project.SetLiveRenderTimeout("30");
    ASSERT_TRUE(SaveToXML(project, (dir / "new.vlt").string()));
    const std::string text = test::ReadFile(dir / "new.vlt");
    // The search is for one exact run of text, so it also pins the attribute order, the single
    // spaces between them and the True spelling of the flag.
    EXPECT_NE(text.find(" LiveRenderJavaScript=\"True\" LiveRenderPages=\"2\" LiveRenderQuietMs=\"800\""
                        " LiveRenderTimeout=\"30\""),
              std::string::npos);

    DorvaneProject again;
    ASSERT_TRUE(LoadFromXML(again, (dir / "new.vlt").string()));
    EXPECT_TRUE(again.LiveRenderJavaScript());
    EXPECT_EQ(again.LiveRenderPages(), "2");
    EXPECT_EQ(again.LiveRenderQuietMs(), "800");
    EXPECT_EQ(again.LiveRenderTimeout(), "30");

    // The same file as an older version wrote it loads with rendering off.
    const std::string old = std::regex_replace(text, std::regex(" LiveRender[A-Za-z]+=\"[^\"]*\""), "");
    ASSERT_EQ(old.find("LiveRender"), std::string::npos);
    test::WriteFile(dir / "old.vlt", old);
    // Loads into the same object that still holds True, 2, 800 and 30. The checks therefore show
    // that loading sets absent attributes to the defaults 4, 500 and 10, not that it leaves
    // earlier values in place.
    ASSERT_TRUE(LoadFromXML(again, (dir / "old.vlt").string()));
    EXPECT_FALSE(again.LiveRenderJavaScript());
    EXPECT_EQ(again.LiveRenderPages(), "4");
    EXPECT_EQ(again.LiveRenderQuietMs(), "500");
    EXPECT_EQ(again.LiveRenderTimeout(), "10");
}

// With rendering off there are no settings at all. Once it is on, each text setting is parsed, the
// timeout given in seconds and returned in milliseconds. In the table, 99 pages falls to 16, a
// quiet time of 5 or 2 rises to 50, a 9999 s timeout falls to 600000 ms and 1 s gives 1000 ms.
// Empty, zero, negative and non-numeric text all give the defaults 4, 500 and 10000.
TEST(RenderSettingsTest, RunsReadNumbersOutOfRangeAsTheNearestAndOtherTextAsTheDefault) {
    DorvaneProject project;
    EXPECT_FALSE(ProjectRenderSettings(project).has_value());
    project.SetLiveRenderJavaScript(true);
    const struct {
        std::string pages, quiet, timeout;
        int wantPages;
        long wantQuiet, wantTimeoutMs;
    } cases[] = {
        {"4", "500", "10", 4, 500, 10000},
        {"99", "5", "9999", 16, 50, 600000},
        {"0", "-3", "ten", 4, 500, 10000},
        {"", "2", "1", 4, 50, 1000},
    };
    // The same project is reused, so each row overwrites all three settings before they are read.
    for (const auto& c : cases) {
        project.SetLiveRenderPages(c.pages);
        project.SetLiveRenderQuietMs(c.quiet);
        project.SetLiveRenderTimeout(c.timeout);
        const auto settings = ProjectRenderSettings(project);
        ASSERT_TRUE(settings.has_value());
        EXPECT_EQ(settings->pages, c.wantPages) << c.pages;
        EXPECT_EQ(settings->quietMs, c.wantQuiet) << c.quiet;
        EXPECT_EQ(settings->pageTimeoutMs, c.wantTimeoutMs) << c.timeout;
    }
}

} // namespace
} // namespace varnolt
