/*
 * Runs varnolt-cli as a forked child for tests and collects its outcome. CliProcess redirects the
 * child's stdout and stderr to two files in the given folder and execs the program. Wait polls
 * waitpid until the child ends or a time limit passes, then reads both files into a CliResult. The
 * destructor kills and reaps a child that Wait never collected. RunCli does all of this in a
 * temporary folder, and WaitFor polls any condition against a deadline.
 */
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "TestPaths.h"

namespace varnolt::test {

struct CliResult {
    int exitCode = -1; // 128 + the signal's number when a signal ended the program
    int killedBy = 0;  // that signal (0: the program exited by itself)
    std::string out;
    std::string err;
};

// varnolt-cli started as a child with stdout and stderr going to files in
// `dir` (not a terminal, so no progress line is written).
class CliProcess {
public:
    CliProcess(const std::vector<std::string>& args, const std::filesystem::path& dir)
        : outPath_(dir / "cli.out"), errPath_(dir / "cli.err") {
        const std::string cli = CliPath().string();
        pid_ = ::fork();
        // Only the child, where fork returned 0, runs this block: it points descriptors 1 and 2 at
        // the files, passes the program's path as argv[0] and ends the list with the null that
        // execv requires.
        if (pid_ == 0) {
            const int out = ::open(outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = ::open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, 1);
            ::dup2(err, 2);
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(cli.c_str()));
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(cli.c_str(), argv.data());
            ::_exit(127);
        }
    }
    ~CliProcess() {
        // A child that Wait never collected, for example after a failed assertion returned early,
        // is killed and reaped so no process stays running or as a zombie.
        if (pid_ > 0 && !done_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    pid_t Pid() const { return pid_; }
    void Signal(int sig) const { ::kill(pid_, sig); }

    // Waits (bounded) for the child to end.
    CliResult Wait(std::chrono::seconds limit = std::chrono::seconds(60)) {
        CliResult result;
        const auto until = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (true) {
            // With WNOHANG, waitpid returns 0 while the child is still running, so the loop sleeps
            // 20 ms and polls again.
            const pid_t r = ::waitpid(pid_, &status, WNOHANG);
            if (r == pid_) break;
            // Past the deadline the child is killed and reaped; the result keeps exitCode -1 and
            // has "timed out" as err, and the output files are not read.
            if (std::chrono::steady_clock::now() > until) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                result.err = "timed out";
                done_ = true;
                return result;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        done_ = true;
        // A program that exits with 3 gives exitCode 3 and killedBy 0; one ended by SIGINT (2)
        // gives exitCode 130 and killedBy 2.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        result.killedBy = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        result.out = ReadFile(outPath_);
        result.err = ReadFile(errPath_);
        return result;
    }

private:
    std::filesystem::path outPath_;
    std::filesystem::path errPath_;
    pid_t pid_ = -1;
    bool done_ = false;
};

// The output is copied into the result before the temporary folder holding the files is removed at
// the end of the function.
inline CliResult RunCli(const std::vector<std::string>& args) {
    TempDir dir;
    CliProcess process(args, dir.path());
    return process.Wait();
}

// Waits for a condition, checking every 20 ms, at most `limit`.
inline bool WaitFor(const std::function<bool()>& condition,
                    std::chrono::milliseconds limit = std::chrono::milliseconds(20000)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    // The condition is checked before the deadline is, so one that already holds returns true at
    // once, even with a zero limit.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace varnolt::test
