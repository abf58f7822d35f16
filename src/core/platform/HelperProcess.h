#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace varnolt {

// A helper program the engine talks to over one end of a Unix stream
// socket, which is the helper's standard input and standard output (its
// standard error is the engine's own). The helper runs in a process group
// of its own, so ending it also ends every process it started (a browser's
// page processes), and a Ctrl-C meant for the command line does not reach
// it directly. Not thread-safe: one owner drives it.
class HelperProcess {
public:
    HelperProcess() = default;
    ~HelperProcess();
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    // Starts argv[0], a path, with argv, with default signal handling and no
    // blocked signals. False, with why in error, when it could not be started.
    bool Start(const std::vector<std::string>& argv, std::string* error);
    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    // The engine's end of the socket (close-on-exec); -1 once closed.
    int Socket() const { return socket_; }

    // True while the helper has not ended (reaps it once it has).
    bool Running();
    // Closes the socket, which asks the helper to end; gives it `grace` to do
    // so, then kills its process group. The helper is reaped either way.
    void Stop(std::chrono::milliseconds grace);
    // "exited with status 3", "was killed by signal 9 (Killed)"; empty while
    // it runs or when it was never started.
    const std::string& ExitDescription() const { return exit_; }

private:
    void Reaped(int status);

    pid_t pid_ = -1;
    int socket_ = -1;
    bool reaped_ = false;
    std::string exit_;
};

// Resident memory in bytes of a process and every process below it (0 when
// it is gone). Reads /proc.
std::size_t ProcessTreeMemory(pid_t root);

} // namespace varnolt
