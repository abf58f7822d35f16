/*
 * Runs a call while a second thread waits for ready() and then requests a stop, timing how long
 * the call takes to return after that request.
 */
#include "StopDuring.h"

#include <atomic>
#include <thread>

namespace varnolt::test {

StopOutcome StopDuring(std::stop_source& source, const std::function<bool()>& ready, const std::function<void()>& call,
                       std::chrono::milliseconds readyWithin) {
    using Clock = std::chrono::steady_clock;
    StopOutcome outcome;
    std::atomic<bool> returned{false};
    Clock::time_point stoppedAt{};
    std::thread stopper([&] {
        const auto deadline = Clock::now() + readyWithin;
        while (!returned && !ready()) {
            // When ready() does not hold in time, no stop is requested and stopRequested stays
            // false.
            if (Clock::now() >= deadline) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        outcome.endedBeforeStop = returned;
        stoppedAt = Clock::now();
        source.request_stop();
        outcome.stopRequested = true;
    });
    call();
    const auto endedAt = Clock::now();
    returned = true;
    stopper.join();
    if (outcome.stopRequested) {
        outcome.secondsAfterStop = std::chrono::duration<double>(endedAt - stoppedAt).count();
        // The call may return after the stopper checked `returned` but before it stamped
        // stoppedAt; secondsAfterStop is then negative and this flag is set.
        if (endedAt < stoppedAt) outcome.endedBeforeStop = true;
    }
    return outcome;
}

} // namespace varnolt::test
