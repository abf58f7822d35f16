/*
 * Turns stop signals into a stop request on the attached run without doing that work in the signal
 * handler. The handler only records the signal and writes one byte to a pipe; a watcher thread
 * reading the pipe calls RequestStop under a mutex. The constructor installs the handlers and
 * starts the watcher; the destructor restores the previous handlers, sends 'q' to end the watcher,
 * and closes the pipe.
 */
#include "StopSignal.h"

#include <unistd.h>

#include <cerrno>

#include <atomic>
#include <mutex>
#include <thread>

#include "run/LongRun.h"

namespace varnolt::cli {

namespace {

// Its order matches gPrevious, which keeps each signal's earlier handler at the same index.
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<int> gCount{0};
std::atomic<int> gFirst{0};
// The handler wakes the watcher through this pipe (write is safe in a
// signal handler; asking a run to stop is not).
int gWake[2] = {-1, -1};
struct sigaction gPrevious[3]{};

std::mutex gRunMutex;
LongRun* gRun = nullptr;

void OnStopSignal(int signal) {
    int none = 0;
    gFirst.compare_exchange_strong(none, signal);
    // Only the first signal wakes the watcher; later ones just raise the count.
    if (gCount.fetch_add(1) > 0) return; // the stop is already under way
    // errno is saved and restored because the interrupted code may be reading it.
    const int saved = errno;
    const char byte = 's';
    [[maybe_unused]] const ssize_t written = ::write(gWake[1], &byte, 1);
    errno = saved;
}

void StopAttachedRun() {
    std::lock_guard<std::mutex> lock(gRunMutex);
    if (gRun) gRun->RequestStop();
}

void Watch() {
    char byte = 0;
    while (::read(gWake[0], &byte, 1) == 1 && byte != 'q') StopAttachedRun();
}

std::thread gWatcher;

} // namespace

StopSignal::StopSignal() {
    if (::pipe(gWake) != 0) gWake[0] = gWake[1] = -1;
    if (gWake[0] >= 0) gWatcher = std::thread(Watch);
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Blocking all three while the handler runs keeps one handler from interrupting another.
    for (const int s : kSignals) sigaddset(&action.sa_mask, s);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &action, &gPrevious[i]);
}

StopSignal::~StopSignal() {
    for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &gPrevious[i], nullptr);
    if (gWatcher.joinable()) {
        const char quit = 'q';
        [[maybe_unused]] const ssize_t written = ::write(gWake[1], &quit, 1);
        gWatcher.join();
    }
    for (int& fd : gWake) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

bool StopSignal::Requested() { return gCount.load() > 0; }

int StopSignal::First() { return gFirst.load(); }

int StopSignal::ExitStatus(int code) {
    const int signal = First();
    // SIGINT (2) gives 130 and SIGTERM (15) gives 143.
    return signal != 0 ? 128 + signal : code;
}

StopSignal::Attach::Attach(LongRun& run) {
    std::lock_guard<std::mutex> lock(gRunMutex);
    gRun = &run;
    if (Requested()) run.RequestStop();
}

StopSignal::Attach::~Attach() {
    std::lock_guard<std::mutex> lock(gRunMutex);
    gRun = nullptr;
}

} // namespace varnolt::cli
