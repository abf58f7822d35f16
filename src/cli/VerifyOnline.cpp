/*
 * Runs the live-site tag synchronisation through DriveRun and reports its result, either for
 * chosen positions or for the whole site map after a collection.
 */
#include "VerifyOnline.h"

#include <iostream>

#include "Command.h"
#include "ProgressLine.h"
#include "RunDriver.h"
#include "RunOutput.h"
#include "StopSignal.h"
#include "collect/TagSync.h"
#include "text/Format.h"

namespace varnolt::cli {

int SynchronizeWithLiveSite(DorvaneProject& project, std::vector<std::int32_t> positions, bool updateLastMod) {
    // Counted before the positions move into TagSync, for the "N of M" line.
    const std::int64_t total = static_cast<std::int64_t>(positions.size());
    TagSync sync(project, RunEnvironment::System(), std::move(positions), updateLastMod);
    ProgressLine progress;
    if (const auto refusal = DriveRun(sync, progress, StatusText)) {
        PrintMessage(*refusal);
        return kExitFailed;
    }
    std::cout << sync.Completion()->text << '\n'
              << FormatCount(static_cast<std::int64_t>(sync.Done())) << " of " << FormatCount(total)
              << " URLs synchronized with the live web site.\n";
    return kExitOk;
}

bool VerifyAfterCollection(DorvaneProject& project, bool wanted) {
    if (!wanted || StopSignal::Requested()) return false;
    std::vector<std::int32_t> all;
    // Site map positions count from 1 up to Count; updateLastMod is false so the collection's
    // dates stay.
    for (std::int32_t i = 1; i <= project.SiteMap().Count(); ++i) all.push_back(i);
    if (all.empty()) return false;
    return SynchronizeWithLiveSite(project, std::move(all), false) == kExitOk;
}

} // namespace varnolt::cli
