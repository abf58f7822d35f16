#pragma once

#include <cstdint>

#include "collect/ProgressTexts.h"
#include "text/UserText.h"

namespace varnolt {

// The "Approximate Time Remaining" label of the spider and the tag
// synchronisation: "Calculating..." while fewer than 31 pages are done, then
// elapsed / done x left seconds, rewritten at most once a second. Times are
// seconds since midnight; a clock that went back (midnight passed) restarts
// the measure one second ago.
class TimeEstimate {
public:
    void Start(double now) { startTime_ = now; }
    // The next estimate is then written at once.
    void ForgetLastEstimate() { lastEstimate_ = -1e9; }
    // Returns the new label text, or an empty text when the label stays.
    UserText Update(double now, std::int64_t done, std::int64_t left);

    double StartTime() const { return startTime_; }
    double LastEstimateTime() const { return lastEstimate_; }

private:
    double startTime_ = 0;
    // Kept from run to run, as the window keeps it.
    double lastEstimate_ = 0;
};

} // namespace varnolt
