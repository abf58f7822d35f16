// The import settings in the project file, and files written before them.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "TestPaths.h"
#include "model/DorvaneProject.h"
#include "project/ProjectFile.h"

namespace varnolt {
namespace {

// Every import setting is saved and read back, and a file without any Import attribute loads as a
// new project's.
TEST(ImportSettingsTest, SavedWithTheProjectAndDefaultedWhenAnOldFileLacksThem) {
    test::TempDir dir;
    DorvaneProject project;
    // Each setting gets a value other than its default, so both the save and the later reset can
    // be seen.
    project.SetImportSource("/var/log/access.log");
    project.SetImportSourceFormat("cdx");
    project.SetImportURLPrefix("https://www.example.com/");
    project.SetImportUpdateFreq("Daily");
    project.SetImportMaxURLLength("500");
    project.SetImportIgnoreDynamic(true);
    project.SetImportVerifyOnline(true);
    ASSERT_TRUE(SaveToXML(project, (dir / "new.vlt").string()));
    const std::string text = test::ReadFile(dir / "new.vlt");
    // The attributes must appear side by side in this order, with the booleans written as True.
    EXPECT_NE(text.find(" ImportSource=\"/var/log/access.log\" ImportSourceFormat=\"cdx\" ImportURLPrefix=\"https://"
                        "www.example.com/\" ImportUpdateFreq=\"Daily\" ImportMaxURLLength=\"500\" "
                        "ImportIgnoreDynamic=\"True\" ImportVerifyOnline=\"True\""),
              std::string::npos);

    // The same file as an older version wrote it: loaded into a project
    // with other values, it gives a new project's.
    const std::string old = std::regex_replace(text, std::regex(" Import[A-Za-z]+=\"[^\"]*\""), "");
    // The pattern takes any attribute whose name starts with Import, whatever its value, and this
    // check proves none is left anywhere in the text.
    ASSERT_EQ(old.find("Import"), std::string::npos);
    test::WriteFile(dir / "old.vlt", old);
    DorvaneProject again;
    // again gets values other than the defaults first, so the load has to reset them and not
    // merely leave them alone.
    again.SetImportSource("x");
    again.SetImportIgnoreDynamic(true);
    again.SetImportVerifyOnline(true);
    ASSERT_TRUE(LoadFromXML(again, (dir / "old.vlt").string()));
    // The loaded values are compared with a freshly built project; the source and format are also
    // pinned to their literal defaults.
    const DorvaneProject fresh;
    EXPECT_EQ(again.ImportSource(), "");
    EXPECT_EQ(again.ImportSourceFormat(), fresh.ImportSourceFormat());
    EXPECT_EQ(again.ImportSourceFormat(), "auto");
    EXPECT_EQ(again.ImportURLPrefix(), fresh.ImportURLPrefix());
    EXPECT_EQ(again.ImportUpdateFreq(), fresh.ImportUpdateFreq());
    EXPECT_EQ(again.ImportMaxURLLength(), fresh.ImportMaxURLLength());
    EXPECT_FALSE(again.ImportIgnoreDynamic());
    EXPECT_FALSE(again.ImportVerifyOnline());
}

} // namespace
} // namespace varnolt
