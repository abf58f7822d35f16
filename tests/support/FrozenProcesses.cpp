/*
 * Finds a process and all its descendants by reading the stat file of each numeric /proc entry to
 * map parents to children. It then stops them all with SIGSTOP, and the destructor sends SIGCONT
 * to the same list. The tree is a snapshot taken at construction, so processes started later are
 * not stopped.
 */
#include "FrozenProcesses.h"

#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace varnolt::test {
namespace {

// Parent of every process, read from /proc/<pid>/stat.
std::multimap<pid_t, pid_t> ChildrenByParent() {
    std::multimap<pid_t, pid_t> children;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        std::ifstream in(entry.path() / "stat");
        std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // "pid (command) state ppid ...": the command may hold spaces and ")".
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(stat.substr(close + 1));
        std::string state;
        pid_t parent = 0;
        // After ")" come the state letter and then the parent pid. Entries whose stat could not be
        // read or parsed are skipped.
        if (rest >> state >> parent) children.emplace(parent, static_cast<pid_t>(std::stol(name)));
    }
    return children;
}

} // namespace

FrozenProcesses::FrozenProcesses(pid_t root) {
    const auto children = ChildrenByParent();
    pids_.push_back(root);
    // pids_ grows while it is walked by index, so each appended child has its own children looked
    // up in turn. With root 10, child 11 and grandchild 12, pids_ ends as {10, 11, 12}.
    for (std::size_t i = 0; i < pids_.size(); ++i) {
        auto [from, to] = children.equal_range(pids_[i]);
        for (auto it = from; it != to; ++it) pids_.push_back(it->second);
    }
    for (pid_t pid : pids_) kill(pid, SIGSTOP);
}

FrozenProcesses::~FrozenProcesses() {
    for (pid_t pid : pids_) kill(pid, SIGCONT);
}

} // namespace varnolt::test
