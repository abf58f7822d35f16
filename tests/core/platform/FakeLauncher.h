/*
 * Stands in for ProcessLauncher in tests. Launch records argv and the wait flag in calls and
 * returns exitStatus, while HasProgram answers from the programs set. Tests fill programs and
 * exitStatus before use and read calls afterwards.
 */
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/ProcessLauncher.h"

namespace varnolt::test {

// Records what would be started instead of starting it.
class FakeLauncher final : public ProcessLauncher {
public:
    struct Call {
        std::vector<std::string> argv;
        bool wait;
    };
    int Launch(const std::vector<std::string>& argv, bool wait) override {
        calls.push_back({argv, wait});
        return exitStatus;
    }
    bool HasProgram(const std::string& name) const override { return programs.count(name) > 0; }

    std::set<std::string> programs;
    std::vector<Call> calls;
    int exitStatus = 0;
};

} // namespace varnolt::test
