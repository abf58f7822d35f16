// A snapshot of a project's settings puts every one of them back, and the
// changed flag, without touching the site map.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/DorvaneProject.h"
#include "project/ProjectFields.h"
#include "project/SettingsSnapshot.h"

namespace varnolt {
namespace {

// Turns any setting into text through the member-pointer getter for its kind, so one comparison
// loop covers text, flags and dates. Dates compare by their seconds value.
std::string ValueText(const DorvaneProject& project, const ProjectSetting& setting) {
    switch (setting.kind) {
    case ProjectSetting::Kind::Text: return (project.*setting.getText)();
    case ProjectSetting::Kind::Bool: return (project.*setting.getBool)() ? "true" : "false";
    case ProjectSetting::Kind::Date: return std::to_string((project.*setting.getDate)().Seconds());
    }
    return {};
}

TEST(SettingsSnapshotTest, RestoresEverySettingAndTheChangedFlag) {
    // Runs once with the changed flag clear and once with it set, so Restore must bring back the
    // earlier value, not force either state.
    for (const bool dirtyBefore : {false, true}) {
        DorvaneProject project;
        project.SetLiveStartURL("http://www.example.com/");
        project.SetLastGoogleIndex(DateTime::FromCivil(2006, 3, 5));
        project.SetDirty(dirtyBefore);
        // Taken after two settings differ from the defaults, so the checks below can tell a
        // restored value from one merely reset to its default.
        const ProjectSettingsSnapshot snapshot(project);

        // Changes every listed setting: text to "changed", each flag to its opposite and each date
        // to 2020-01-01. Afterwards no setting still holds its snapshot value.
        for (const ProjectSetting& setting : ProjectSettingsWriteOrder()) {
            switch (setting.kind) {
            case ProjectSetting::Kind::Text: (project.*setting.setText)("changed"); break;
            case ProjectSetting::Kind::Bool: (project.*setting.setBool)(!(project.*setting.getBool)()); break;
            case ProjectSetting::Kind::Date: (project.*setting.setDate)(DateTime::FromCivil(2020, 1, 1)); break;
            }
        }
        // Adds a site map entry after the snapshot. The count of 1 checked at the end shows that
        // Restore leaves the site map alone.
        auto item = cvSiteMapItem::New();
        item->SetURL("http://www.example.com/new.html");
        project.SiteMap().Add(item);

        snapshot.Restore(project);
        const DorvaneProject fresh;
        // Every setting must equal a fresh project's default, except the two set before the
        // snapshot.
        for (const ProjectSetting& setting : ProjectSettingsWriteOrder()) {
            std::string expected = ValueText(fresh, setting);
            if (std::string(setting.name) == "LiveStartURL") expected = "http://www.example.com/";
            if (std::string(setting.name) == "LastGoogleIndex")
                expected = std::to_string(DateTime::FromCivil(2006, 3, 5).Seconds());
            EXPECT_EQ(ValueText(project, setting), expected) << setting.name;
        }
        EXPECT_EQ(project.Dirty(), dirtyBefore);
        EXPECT_EQ(project.SiteMap().Count(), 1);
    }
}

} // namespace
} // namespace varnolt
