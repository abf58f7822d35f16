#pragma once

#include <chrono>
#include <functional>
#include <stop_token>

namespace varnolt::test {

// What StopDuring saw.
struct StopOutcome {
    bool stopRequested = false;   // ready() held in time and the stop was requested
    bool endedBeforeStop = false; // the call had already returned by then
    double secondsAfterStop = 0;  // from the stop request to the call's return
};

// Runs call() on this thread while another thread waits (polling, at most
// readyWithin) until ready() holds and then requests a stop of `source`.
// The test then asserts that the call ended, and how soon after the stop.
StopOutcome StopDuring(std::stop_source& source, const std::function<bool()>& ready, const std::function<void()>& call,
                       std::chrono::milliseconds readyWithin = std::chrono::seconds(20));

} // namespace varnolt::test
