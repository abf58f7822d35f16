#pragma once

namespace varnolt::cli {

// While alive, the first Ctrl-C (SIGINT) only sets a flag, so a collection
// can stop like its Stop button and keep what it collected; a second Ctrl-C
// ends the program at once. The previous handler comes back afterwards.
class StopSignal {
public:
    StopSignal();
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    static bool Requested();
};

} // namespace varnolt::cli
