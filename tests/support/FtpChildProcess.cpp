/*
 * Starts a server process with posix_spawn. Its stdout goes to a pipe the object reads, its stderr
 * is appended to a file and its stdin comes from /dev/null. Stop ends it with SIGTERM, then
 * SIGKILL after five seconds. Bytes read past a line end wait in pending_, so ReadLine and ReadAll
 * see the same stream. There are also helpers that run a quiet command to completion and pick a
 * loopback port.
 */
#include "FtpChildProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace varnolt::test {
namespace {

// The pointers point into v's strings, so v must outlive the result and stay unchanged while it is
// in use. The final nullptr ends the list as exec-style calls require.
std::vector<char*> CStrings(std::vector<std::string>& v) {
    std::vector<char*> out;
    for (auto& s : v) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

bool WaitExit(pid_t pid, std::chrono::milliseconds timeout) {
    auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        // A negative result, such as for a child already reaped, also counts as ended, so the
        // caller does not go on to SIGKILL.
        if (r == pid || r < 0) return true;
        // Bounded poll of the child's state.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

} // namespace

FtpChildProcess::FtpChildProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                                 const std::string& stderrFile) {
    int fds[2];
    // O_CLOEXEC keeps the pipe ends out of the child except through the dup2 to fd 1, which clears
    // the flag on its copy.
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, stderrFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);

    std::map<std::string, std::string> merged;
    // The child gets this process's environment, with env's entries replacing those of the same
    // name.
    for (char** e = environ; *e; ++e) {
        std::string kv = *e;
        auto eq = kv.find('=');
        if (eq != std::string::npos) merged[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    for (auto& [k, v] : env) merged[k] = v;
    std::vector<std::string> envs;
    for (auto& [k, v] : merged) envs.push_back(k + "=" + v);
    std::vector<std::string> args = argv;
    auto cargs = CStrings(args);
    auto cenv = CStrings(envs);
    int rc = posix_spawn(&pid_, args[0].c_str(), &actions, nullptr, cargs.data(), cenv.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end so that read on fds[0] returns 0 once the child closes its
    // stdout.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        throw std::runtime_error("cannot start " + args[0] + ": " + std::strerror(rc));
    }
    out_ = fds[0];
}

FtpChildProcess::~FtpChildProcess() { Stop(); }

void FtpChildProcess::Stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        if (!WaitExit(pid_, std::chrono::seconds(5))) {
            kill(pid_, SIGKILL);
            WaitExit(pid_, std::chrono::seconds(5));
        }
        pid_ = -1;
    }
    if (out_ >= 0) {
        close(out_);
        out_ = -1;
    }
}

std::string FtpChildProcess::ReadLine(std::chrono::milliseconds timeout) {
    auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // A line already buffered is returned, without its '\n', before waiting again.
        auto nl = pending_.find('\n');
        if (nl != std::string::npos) {
            std::string line = pending_.substr(0, nl);
            pending_.erase(0, nl + 1);
            return line;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) throw std::runtime_error("server did not answer in time");
        pollfd p{out_, POLLIN, 0};
        // A time-out or an interrupted poll goes back to the deadline check, which throws once
        // time is up.
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char buf[512];
        ssize_t n = read(out_, buf, sizeof buf);
        if (n <= 0) throw std::runtime_error("server ended before it was ready");
        pending_.append(buf, static_cast<size_t>(n));
    }
}

int FtpChildProcess::Wait(std::chrono::milliseconds timeout) {
    auto end = std::chrono::steady_clock::now() + timeout;
    while (pid_ > 0 && std::chrono::steady_clock::now() < end) {
        int status = 0;
        pid_t r = waitpid(pid_, &status, WNOHANG);
        // pid_ is cleared so Stop will not signal a reaped process.
        if (r == pid_) {
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

std::string FtpChildProcess::ReadAll(std::chrono::milliseconds timeout) {
    std::string out = pending_;
    pending_.clear();
    auto end = std::chrono::steady_clock::now() + timeout;
    while (out_ >= 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        // Unlike ReadLine, running out of time returns what was gathered instead of throwing.
        if (left.count() <= 0) break;
        pollfd p{out_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char buf[4096];
        ssize_t n = read(out_, buf, sizeof buf);
        if (n <= 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    return out;
}

bool RunQuiet(const std::vector<std::string>& argv) {
    std::vector<std::string> args = argv;
    auto cargs = CStrings(args);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    // posix_spawnp searches PATH, whereas the constructor's posix_spawn needs a full path in
    // argv[0].
    int rc = posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, cargs.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal also gives false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int FreeLoopbackPort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose, and getsockname reports its choice. The port is free again
    // after close, so another process may take it first.
    a.sin_port = 0;
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    close(s);
    return ntohs(a.sin_port);
}

// WaitForPort is defined once, in PortUtil.cpp.

} // namespace varnolt::test
