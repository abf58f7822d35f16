#pragma once

#include <csignal>

namespace varnolt {
class LongRun;
}

namespace varnolt::cli {

// While alive, the first SIGINT, SIGTERM or SIGHUP only asks the attached
// run to stop (as its Stop button would), so the run ends with what it
// collected and the results are saved. A second signal ends the program at
// once, except while a SaveScope is alive: then it is noted and the save
// goes on. The previous handlers come back afterwards.
class StopSignal {
public:
    StopSignal();
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    static bool Requested();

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

    // While alive, further signals do not end the program.
    class SaveScope {
    public:
        SaveScope();
        ~SaveScope();
        SaveScope(const SaveScope&) = delete;
        SaveScope& operator=(const SaveScope&) = delete;
    };
};

} // namespace varnolt::cli
