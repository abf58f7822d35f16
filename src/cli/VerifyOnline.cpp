#include "VerifyOnline.h"

#include <iostream>

#include "Command.h"
#include "ProgressLine.h"
#include "StopSignal.h"
#include "collect/TagSync.h"
#include "text/Format.h"

namespace varnolt::cli {

int SynchronizeWithLiveSite(DorvaneProject& project, std::vector<std::int32_t> positions, bool updateLastMod) {
    const std::int64_t total = static_cast<std::int64_t>(positions.size());
    TagSync sync(project, RunEnvironment::System(), std::move(positions), updateLastMod);
    if (const auto refusal = sync.Start()) {
        std::cerr << refusal->title << ' ' << refusal->text << '\n';
        return kExitFailed;
    }
    ProgressLine progress;
    while (!sync.Step(StepBudget::Items(1))) {
        if (StopSignal::Requested()) sync.RequestStop();
        const ProgressSnapshot now = sync.Progress();
        std::string estimate = now.timeRemaining;
        while (!estimate.empty() && (estimate.back() == '\n' || estimate.back() == '\r')) estimate.pop_back();
        progress.Show(now.collected + "  " + estimate);
    }
    progress.Close();
    std::cout << sync.Completion()->text << '\n'
              << FormatCount(static_cast<std::int64_t>(sync.Done())) << " of " << FormatCount(total)
              << " URLs synchronized with the live web site.\n";
    return kExitOk;
}

bool VerifyAfterCollection(DorvaneProject& project, bool wanted) {
    if (!wanted || StopSignal::Requested()) return false;
    std::vector<std::int32_t> all;
    for (std::int32_t i = 1; i <= project.SiteMap().Count(); ++i) all.push_back(i);
    if (all.empty()) return false;
    return SynchronizeWithLiveSite(project, std::move(all), false) == kExitOk;
}

} // namespace varnolt::cli
