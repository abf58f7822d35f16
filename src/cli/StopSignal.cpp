#include "StopSignal.h"

#include <atomic>
#include <csignal>

namespace varnolt::cli {

namespace {
std::atomic<bool> gStop{false};
struct sigaction gPrevious {};

void CollectStopOnInterrupt(int) {
    gStop.store(true);
    // A second Ctrl-C takes the default action.
    std::signal(SIGINT, SIG_DFL);
}
} // namespace

StopSignal::StopSignal() {
    gStop.store(false);
    struct sigaction action {};
    action.sa_handler = CollectStopOnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, &gPrevious);
}

StopSignal::~StopSignal() { sigaction(SIGINT, &gPrevious, nullptr); }

bool StopSignal::Requested() { return gStop.load(); }

} // namespace varnolt::cli
