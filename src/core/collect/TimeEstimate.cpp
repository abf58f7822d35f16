/*
 * Turns the elapsed time and page counts into the remaining-time label, and rewrites it at most
 * once a second.
 */
#include "collect/TimeEstimate.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace varnolt {

UserText TimeEstimate::Update(double now, std::int64_t done, std::int64_t left) {
    if (done < 31) return kTimeCalculating;
    double elapsed = now - startTime_;
    if (elapsed < 0) {
        // Setting lastEstimate_ two seconds back makes the one-second test below pass, so the
        // label is written at once.
        startTime_ = now - 1;
        lastEstimate_ = now - 2;
        elapsed = now - startTime_;
    }
    // Written as a negation, so a NaN difference also keeps the label.
    if (!(now - lastEstimate_ > 1.0)) return {};
    lastEstimate_ = now;
    // Elapsed 60 s with 40 done and 20 left gives 30 s.
    double seconds = elapsed / static_cast<double>(done) * static_cast<double>(left);
    // Halves go to the even number, as the default rounding mode does.
    seconds = std::nearbyint(seconds);
    if (seconds < 0) seconds = 0;
    if (seconds > std::numeric_limits<std::int32_t>::max()) seconds = std::numeric_limits<std::int32_t>::max();
    return Words(kTimeRemainingLabel, Seconds{static_cast<std::int64_t>(seconds)});
}

} // namespace varnolt
