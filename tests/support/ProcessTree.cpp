/*
 * Finds the processes below a given one and tells whether a process still lives, both from /proc.
 * ReadProcesses takes one snapshot of every process's parent, state and command line, and
 * DescendantsWith walks that snapshot down from the root, so a process started after the snapshot
 * is not seen.
 */
#include "ProcessTree.h"

#include <dirent.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace varnolt::test {

namespace {

struct Process {
    pid_t parent = 0;
    char state = '?';
    std::string commandLine;
};

std::map<pid_t, Process> ReadProcesses() {
    std::map<pid_t, Process> all;
    DIR* proc = opendir("/proc");
    if (!proc) return all;
    while (dirent* entry = readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        // Skips /proc entries that are not all digits, such as "self".
        if (pid <= 0 || *end != '\0') continue;
        const std::string folder = std::string("/proc/") + entry->d_name;
        std::ifstream stat(folder + "/stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // The name in parentheses may hold spaces or ')', so the state and parent id are read
        // after the last ')'.
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream fields(line.substr(close + 1));
        Process p;
        long long parent = 0;
        fields >> p.state >> parent;
        p.parent = static_cast<pid_t>(parent);
        std::ifstream cmd(folder + "/cmdline", std::ios::binary);
        // cmdline holds NUL-separated arguments: "python3\0-u\0s.py\0" becomes "python3" here plus
        // " -u s.py " from the rest.
        std::getline(cmd, p.commandLine, '\0');
        std::string rest((std::istreambuf_iterator<char>(cmd)), std::istreambuf_iterator<char>());
        for (char& c : rest)
            if (c == '\0') c = ' ';
        p.commandLine += " " + rest;
        all[static_cast<pid_t>(pid)] = p;
    }
    closedir(proc);
    return all;
}

} // namespace

std::vector<pid_t> DescendantsWith(pid_t root, const std::string& part) {
    const std::map<pid_t, Process> all = ReadProcesses();
    std::vector<pid_t> found;
    std::vector<pid_t> todo{root};
    while (!todo.empty()) {
        const pid_t parent = todo.back();
        todo.pop_back();
        for (const auto& [pid, p] : all) {
            if (p.parent != parent) continue;
            todo.push_back(pid);
            // Zombies are never reported, but their children are still searched; the root itself
            // is never in the result.
            if (p.state != 'Z' && p.commandLine.find(part) != std::string::npos) found.push_back(pid);
        }
    }
    return found;
}

bool ProcessAlive(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    const std::size_t close = line.rfind(')');
    // The state letter stands two characters after the last ')', just past the space.
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

} // namespace varnolt::test
