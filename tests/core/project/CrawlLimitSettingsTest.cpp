// The crawl limits in the project file, and files written before them.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "TestPaths.h"
#include "model/DorvaneProject.h"
#include "project/ProjectFile.h"

namespace varnolt {
namespace {

TEST(CrawlLimitSettingsTest, SavedWithTheProjectAndDefaultedWhenAnOldFileLacksThem) {
    test::TempDir dir;
    DorvaneProject project;
    EXPECT_EQ(project.LiveMaxPages(), "1000000");
    EXPECT_EQ(project.LiveMaxDepth(), "100");
    project.SetLiveMaxPages("250");
    project.SetLiveMaxDepth("7");
    ASSERT_TRUE(SaveToXML(project, (dir / "new.vlt").string()));
    const std::string text = test::ReadFile(dir / "new.vlt");
    EXPECT_NE(text.find(" LiveMaxPages=\"250\" LiveMaxDepth=\"7\""), std::string::npos);

    DorvaneProject again;
    ASSERT_TRUE(LoadFromXML(again, (dir / "new.vlt").string()));
    EXPECT_EQ(again.LiveMaxPages(), "250");
    EXPECT_EQ(again.LiveMaxDepth(), "7");

    // The same file as an older version wrote it: loaded into a project
    // with other values, it gives the defaults.
    const std::string old = std::regex_replace(text, std::regex(" LiveMax(Pages|Depth)=\"[0-9]*\""), "");
    ASSERT_EQ(old.find("LiveMaxPages"), std::string::npos);
    ASSERT_EQ(old.find("LiveMaxDepth"), std::string::npos);
    test::WriteFile(dir / "old.vlt", old);
    ASSERT_TRUE(LoadFromXML(again, (dir / "old.vlt").string()));
    EXPECT_EQ(again.LiveMaxPages(), kDefaultLiveMaxPages);
    EXPECT_EQ(again.LiveMaxDepth(), kDefaultLiveMaxDepth);
}

} // namespace
} // namespace varnolt
