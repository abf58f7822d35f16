// The settings added after the first project files (crawl, folder and index
// check limits) in the project file, and files written before them.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>

#include "TestPaths.h"
#include "model/DorvaneProject.h"
#include "project/ProjectFile.h"

namespace varnolt {
namespace {

// Each setting is checked at its default, set, saved and read back. It is then cut from the saved
// text to imitate an older file, and that file must load as the defaults.
TEST(CrawlLimitSettingsTest, SavedWithTheProjectAndDefaultedWhenAnOldFileLacksThem) {
    using P = DorvaneProject;
    // One setting, with its attribute name, its text in a new project and once set, and a setter
    // and getter that deal in that same text.
    struct Setting {
        const char* attribute;
        std::string defaultText; // as the attribute reads for a new project
        std::string setText;     // the value set, as written
        std::function<void(P&)> set;
        std::function<std::string(const P&)> get;
    };
    // Builds the setter and getter for a text setting from member pointers; the lambdas capture
    // the pointers and the value by copy, so the pair outlives this call.
    const auto text = [](auto getter, auto setter, const char* value) {
        return std::make_pair(std::function<void(P&)>([=](P& p) { (p.*setter)(value); }),
                              std::function<std::string(const P&)>([=](const P& p) { return (p.*getter)(); }));
    };
    // LocalFollowLinks is a boolean, so its pair is written by hand: the setter turns it on and
    // the getter renders it as "True" or "False", as the file does.
    const auto flag = std::make_pair(std::function<void(P&)>([](P& p) { p.SetLocalFollowLinks(true); }),
                                     std::function<std::string(const P&)>([](const P& p) {
                                         return std::string(p.LocalFollowLinks() ? "True" : "False");
                                     }));
    const auto pages = text(&P::LiveMaxPages, &P::SetLiveMaxPages, "250");
    const auto depth = text(&P::LiveMaxDepth, &P::SetLiveMaxDepth, "7");
    const auto variants = text(&P::LiveMaxQueryVariants, &P::SetLiveMaxQueryVariants, "12");
    const auto results = text(&P::GoogleMaxResults, &P::SetGoogleMaxResults, "300");
    const auto pause = text(&P::GooglePagePause, &P::SetGooglePagePause, "4");
    // Every set value differs from its default, so an attribute lost on save or load shows as a
    // wrong value.
    const Setting settings[] = {
        {"LiveMaxPages", "1000000", "250", pages.first, pages.second},
        {"LiveMaxDepth", "100", "7", depth.first, depth.second},
        {"LiveMaxQueryVariants", "100", "12", variants.first, variants.second},
        {"LocalFollowLinks", "False", "True", flag.first, flag.second},
        {"GoogleMaxResults", "1000", "300", results.first, results.second},
        {"GooglePagePause", "1", "4", pause.first, pause.second},
    };
    test::TempDir dir;
    DorvaneProject project;
    for (const Setting& s : settings) {
        // The default is checked before the setter runs, on the same fresh project.
        EXPECT_EQ(s.get(project), s.defaultText) << s.attribute;
        s.set(project);
    }
    ASSERT_TRUE(SaveToXML(project, (dir / "new.vlt").string()));
    const std::string file = test::ReadFile(dir / "new.vlt");
    DorvaneProject again;
    ASSERT_TRUE(LoadFromXML(again, (dir / "new.vlt").string()));
    std::string old = file;
    for (const Setting& s : settings) {
        // The leading space and the quotes make this match only the whole attribute with its set
        // value, not a longer name that ends the same way.
        EXPECT_NE(file.find(std::string(" ") + s.attribute + "=\"" + s.setText + "\""), std::string::npos)
            << s.attribute;
        EXPECT_EQ(s.get(again), s.setText) << s.attribute;
        // Removes the attribute whatever its value (letters and digits cover both numbers and
        // True/False), building up a text that lacks every setting.
        old = std::regex_replace(old, std::regex(std::string(" ") + s.attribute + "=\"[A-Za-z0-9]*\""), "");
        ASSERT_EQ(old.find(s.attribute), std::string::npos);
    }

    // The same file as an older version wrote it: loaded into a project
    // with other values, it gives the defaults.
    test::WriteFile(dir / "old.vlt", old);
    // again still holds the set values from the first load, so reading the defaults shows a
    // missing attribute resets the setting rather than leaving it as it was.
    ASSERT_TRUE(LoadFromXML(again, (dir / "old.vlt").string()));
    for (const Setting& s : settings) EXPECT_EQ(s.get(again), s.defaultText) << s.attribute;
}

} // namespace
} // namespace varnolt
