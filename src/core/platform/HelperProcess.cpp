/*
 * Runs a helper started with posix_spawn, whose standard input and output are one end of a socket
 * pair. Start fills pid_ and socket_. Running polls with waitpid and records how the helper ended
 * through Reaped. Stop closes the socket, waits up to the grace period and then kills the helper's
 * process group. ProcessTreeMemory stands apart: it reads every /proc/<pid>/stat and sums the
 * resident pages of a process and all its descendants.
 */
#include "platform/HelperProcess.h"

#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <unordered_map>

extern char** environ;

namespace varnolt {

HelperProcess::~HelperProcess() { Stop(std::chrono::milliseconds(0)); }

bool HelperProcess::Start(const std::vector<std::string>& argv, std::string* error) {
    if (argv.empty()) {
        if (error) *error = "no program named";
        return false;
    }
    int ends[2];
    // SOCK_CLOEXEC keeps the engine's end out of the helper; the helper's end reaches it only
    // through the dup2 copies.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        if (error) *error = std::string("no socket: ") + std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dup2 leaves the copies open across exec; the originals close there.
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    // The child gets these signals at their default action and an empty mask, whatever the engine
    // ignores or blocks. setpgroup 0 makes a new group whose id equals the child's pid, which is
    // what kill(-pid_) relies on.
    for (int sig : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGCHLD, SIGUSR1, SIGUSR2}) sigaddset(&defaults, sig);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The list ends with a null pointer as exec requires; the strings stay owned by argv, which
    // outlives the call.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn does no PATH search, so argv[0] must be a path. It returns an error number
    // rather than setting errno, hence strerror(result).
    const int result = posix_spawn(&pid, argv[0].c_str(), &actions, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The helper's end is closed here whether or not the spawn worked; only the engine's end is
    // kept.
    close(ends[1]);
    if (result != 0) {
        close(ends[0]);
        if (error) *error = argv[0] + ": " + std::strerror(result);
        return false;
    }
    pid_ = pid;
    socket_ = ends[0];
    // Resetting reaped_ and exit_ lets the same object start a new helper after an earlier one was
    // stopped.
    reaped_ = false;
    exit_.clear();
    return true;
}

void HelperProcess::Reaped(int status) {
    reaped_ = true;
    if (WIFEXITED(status)) {
        exit_ = "exited with status " + std::to_string(WEXITSTATUS(status));
    } else if (WIFSIGNALED(status)) {
        const int sig = WTERMSIG(status);
        const char* name = strsignal(sig);
        // When strsignal gives null, only the number is shown.
        exit_ = "was killed by signal " + std::to_string(sig) + (name ? std::string(" (") + name + ")" : "");
    } else {
        exit_ = "ended";
    }
}

bool HelperProcess::Running() {
    if (pid_ <= 0 || reaped_) return false;
    int status = 0;
    // With WNOHANG, 0 means the child still runs, which falls through to true.
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
        Reaped(status);
        // Whatever the helper started goes with it.
        kill(-pid_, SIGKILL);
        return false;
    }
    // ECHILD means no such child is left to wait for, so the helper counts as ended with no status
    // known.
    if (r < 0 && errno == ECHILD) {
        reaped_ = true;
        exit_ = "ended";
        return false;
    }
    return true;
}

void HelperProcess::Stop(std::chrono::milliseconds grace) {
    if (socket_ >= 0) {
        close(socket_);
        socket_ = -1;
    }
    if (pid_ <= 0) return;
    // With a zero grace, as the destructor passes, Running is checked once, and the helper is
    // killed at once unless it has already ended.
    const auto until = std::chrono::steady_clock::now() + grace;
    while (Running() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!reaped_) {
        // The pid is killed as well as the group, to reach the helper even if it is no longer in
        // that group. The blocking waitpid, retried on EINTR, then reaps it so no zombie remains.
        kill(-pid_, SIGKILL);
        kill(pid_, SIGKILL);
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {}
        Reaped(status);
    }
    // pid_ at -1 makes later Stop and Running calls return early, while exit_ keeps the
    // description.
    pid_ = -1;
}

std::size_t ProcessTreeMemory(pid_t root) {
    if (root <= 0) return 0;
    struct Entry {
        pid_t parent = 0;
        std::size_t rssPages = 0;
    };
    std::unordered_map<pid_t, Entry> processes;
    DIR* proc = opendir("/proc");
    if (!proc) return 0;
    while (dirent* entry = readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        // Only all-digit names are process folders; names such as "self" are skipped.
        if (pid <= 0 || *end != '\0') continue;
        std::ifstream in(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        // A process that ended between readdir and the open yields no line and is skipped.
        if (!std::getline(in, line)) continue;
        // The command name, in parentheses, may itself hold spaces and ")".
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        // After the last ")", the first field read is the state (field 3) and the next is the
        // parent pid (field 4).
        std::istringstream fields(line.substr(close + 1));
        std::string state;
        Entry e;
        long long parent = 0;
        fields >> state >> parent;
        // Fields 5 to 23, then the resident set size (field 24).
        std::string skip;
        for (int i = 5; i <= 23 && fields; ++i) fields >> skip;
        unsigned long long rss = 0;
        fields >> rss;
        e.parent = static_cast<pid_t>(parent);
        e.rssPages = static_cast<std::size_t>(rss);
        processes[static_cast<pid_t>(pid)] = e;
    }
    closedir(proc);
    // A root not found in /proc gives 0.
    if (!processes.count(root)) return 0;
    std::unordered_multimap<pid_t, pid_t> children;
    // Each pid is filed under its parent, so the walk from root visits each descendant once. For
    // example, root 100 with children 101 and 102, where 102 has child 103, sums the pages of all
    // four.
    for (const auto& [pid, e] : processes) children.emplace(e.parent, pid);
    std::size_t pages = 0;
    std::vector<pid_t> todo{root};
    while (!todo.empty()) {
        const pid_t pid = todo.back();
        todo.pop_back();
        pages += processes[pid].rssPages;
        const auto range = children.equal_range(pid);
        for (auto it = range.first; it != range.second; ++it) todo.push_back(it->second);
    }
    // The resident size in stat counts pages, so the sum is scaled by the page size to give bytes.
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

} // namespace varnolt
