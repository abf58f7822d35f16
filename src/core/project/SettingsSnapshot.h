#pragma once

#include <string>
#include <variant>
#include <vector>

#include "model/DateTime.h"
#include "model/DorvaneProject.h"

namespace varnolt {

// Every stored setting of a project (not its site map, not its file name)
// and its changed flag, as they were at one moment. A collector window
// hands its settings to a run through the project; when the run refuses to
// start, Restore() leaves the project as it was before, unchanged and
// not marked changed.
class ProjectSettingsSnapshot {
public:
    explicit ProjectSettingsSnapshot(const DorvaneProject& project);
    void Restore(DorvaneProject& project) const;

private:
    std::vector<std::variant<std::string, bool, DateTime>> values_;
    bool dirty_ = false;
};

} // namespace varnolt
