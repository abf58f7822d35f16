#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace varnolt::test {

// A server child process started for a test and stopped (SIGTERM, then
// SIGKILL) when the object goes away. Its stdout is a pipe the test reads.
class FtpChildProcess {
public:
    FtpChildProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                    const std::string& stderrFile = "/dev/null");
    ~FtpChildProcess();
    FtpChildProcess(const FtpChildProcess&) = delete;
    FtpChildProcess& operator=(const FtpChildProcess&) = delete;

    // The next stdout line, waiting at most `timeout`; throws on time-out or end.
    std::string ReadLine(std::chrono::milliseconds timeout);
    void Stop();
    // Everything the child still writes to stdout until it closes it (bounded).
    std::string ReadAll(std::chrono::milliseconds timeout);
    // Waits for the child to end by itself (bounded); its exit code, or -1.
    int Wait(std::chrono::milliseconds timeout);
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string pending_;
};

// Runs a command (no shell) and waits; true when it exits with 0.
bool RunQuiet(const std::vector<std::string>& argv);

// A TCP port on 127.0.0.1 that was free a moment ago.
int FreeLoopbackPort();

// Waits until something accepts connections on 127.0.0.1:port.
bool WaitForPort(int port, std::chrono::milliseconds timeout);

} // namespace varnolt::test
