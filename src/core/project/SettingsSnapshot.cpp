/*
 * Copies each setting, in the order ProjectSettingsWriteOrder gives, through the getter its kind
 * selects into a vector of variants, along with the project's changed flag. Restore walks the same
 * order with a running index and calls the matching setter. The two loops therefore must see the
 * same list, and each variant must hold the type its kind picks, or std::get throws.
 */
#include "project/SettingsSnapshot.h"

#include "project/ProjectFields.h"

namespace varnolt {

ProjectSettingsSnapshot::ProjectSettingsSnapshot(const DorvaneProject& project) : dirty_(project.Dirty()) {
    values_.reserve(kProjectSettingCount);
    for (const ProjectSetting& setting : ProjectSettingsWriteOrder()) {
        switch (setting.kind) {
        case ProjectSetting::Kind::Text: values_.emplace_back((project.*setting.getText)()); break;
        case ProjectSetting::Kind::Bool: values_.emplace_back((project.*setting.getBool)()); break;
        case ProjectSetting::Kind::Date: values_.emplace_back((project.*setting.getDate)()); break;
        }
    }
}

void ProjectSettingsSnapshot::Restore(DorvaneProject& project) const {
    std::size_t i = 0;
    for (const ProjectSetting& setting : ProjectSettingsWriteOrder()) {
        const auto& value = values_[i++];
        switch (setting.kind) {
        case ProjectSetting::Kind::Text: (project.*setting.setText)(std::get<std::string>(value)); break;
        case ProjectSetting::Kind::Bool: (project.*setting.setBool)(std::get<bool>(value)); break;
        case ProjectSetting::Kind::Date: (project.*setting.setDate)(std::get<DateTime>(value)); break;
        }
    }
    // Set after every setter has run, so the saved flag is the one that remains.
    project.SetDirty(dirty_);
}

} // namespace varnolt
