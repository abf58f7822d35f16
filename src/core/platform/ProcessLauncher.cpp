/*
 * Runs helper programs with posix_spawnp and finds them in PATH the way Launch would. Launch
 * builds a null-terminated argument array, sends /dev/null to standard input, and then either
 * waits for the child or leaves a detached thread to reap it. HasProgram walks the PATH entries
 * looking for a regular, executable file.
 */
#include "platform/ProcessLauncher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace varnolt {

namespace {

bool IsExecutableFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Gives the exit status of a normal exit and 128 plus the signal number for a child killed by a
// signal, so signal 9 gives 137. Gives -1 when waitpid fails for any reason other than an
// interruption.
int WaitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

} // namespace

int PosixProcessLauncher::Launch(const std::vector<std::string>& argv, bool wait) {
    if (argv.empty() || argv[0].empty()) return -1;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers refer to argv's own strings, which stay alive for the whole call.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return -1;
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    if (wait) return WaitFor(pid);
    // Reap the child once it ends so that no zombie is left behind.
    try {
        std::thread([pid] { WaitFor(pid); }).detach();
    } catch (...) {
        // Without a thread the child is reaped when this process ends.
    }
    return 0;
}

bool PosixProcessLauncher::HasProgram(const std::string& name) const {
    if (name.empty()) return false;
    if (name.find('/') != std::string::npos) return IsExecutableFile(name);
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    // An empty entry means the current folder, and so does the one after a trailing colon, where
    // start equals the size: "/usr/bin:" checks /usr/bin, then ".".
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = end > start ? dirs.substr(start, end - start) : ".";
        if (IsExecutableFile(dir + "/" + name)) return true;
        start = end + 1;
    }
    return false;
}

ProcessLauncher& DefaultProcessLauncher() {
    static PosixProcessLauncher launcher;
    return launcher;
}

std::string AsPathArgument(const std::string& path) {
    if (!path.empty() && path.front() == '-') return "./" + path;
    return path;
}

} // namespace varnolt
