#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace varnolt::test {

// Processes below root (children, their children...) whose command line
// contains `part` (the program's path or an argument); read from /proc.
std::vector<pid_t> DescendantsWith(pid_t root, const std::string& part);

// True while a process of that id exists (a zombie counts as gone).
bool ProcessAlive(pid_t pid);

} // namespace varnolt::test
