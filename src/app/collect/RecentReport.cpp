#include "app/collect/RecentReport.h"

#include <optional>

namespace varnolt::app {

namespace {

struct KeptReport {
    Report report;
    std::string storedRtf;
};

// Windows run on one thread: the kept report needs no lock.
std::optional<KeptReport>& Kept() {
    static std::optional<KeptReport> kept;
    return kept;
}

} // namespace

void KeepRecentReport(const Report& report, const std::string& storedRtf) { Kept() = KeptReport{report, storedRtf}; }

Report ReportForStored(const std::string& storedRtf) {
    if (const auto& kept = Kept(); kept && kept->storedRtf == storedRtf) return kept->report;
    return Report::FromRtf(storedRtf);
}

} // namespace varnolt::app
