#pragma once

#include <string>
#include <vector>

#include "TestPaths.h"

namespace varnolt::test {

// What one run of the built varnolt-cli printed, and its exit code.
struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
    // The standard output's lines, without their line ends.
    std::vector<std::string> Lines() const;
};

// Runs varnolt-cli with args (already shell-quoted, see ShellQuote),
// capturing standard output and, through a file in dir, standard error.
CliRun RunCli(const std::string& args, const TempDir& dir);

// Single-quotes a text for the shell.
std::string ShellQuote(const std::string& text);

} // namespace varnolt::test
