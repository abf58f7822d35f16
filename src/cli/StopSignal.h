#pragma once

#include <csignal>

namespace varnolt {
class LongRun;
}

namespace varnolt::cli {

// While alive, SIGINT, SIGTERM and SIGHUP only ask the attached run to stop
// (as its Stop button would), so the run ends with what it collected and
// the results are saved. Signals after the first are only noted: a second
// SIGTERM from a service manager, or SIGINT then SIGTERM from a terminal
// and `timeout`, must not cost the run its save. The previous handlers come
// back afterwards.
class StopSignal {
public:
    StopSignal();
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    static bool Requested();
    // The first stop signal that came, 0 when none did.
    static int First();
    // The exit status of a command that ended with `code`: a command a stop
    // signal interrupted exits as shells report a program that signal ended
    // (128 + its number), never 0.
    static int ExitStatus(int code);

    // While alive, a stop signal goes to `run` (at once, from a watcher
    // thread, so transfers in progress see it); a signal that came before
    // is passed on when attaching.
    class Attach {
    public:
        explicit Attach(LongRun& run);
        ~Attach();
        Attach(const Attach&) = delete;
        Attach& operator=(const Attach&) = delete;
    };
};

} // namespace varnolt::cli
