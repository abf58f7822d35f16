/*
 * Runs the built CLI through the shell with popen, collecting standard output from the pipe and
 * standard error from a file in the test's temporary folder once the process ends.
 */
#include "CliRun.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace varnolt::test {

std::vector<std::string> CliRun::Lines() const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Only text ended by '\n' becomes a line, so "a\nb" gives just {"a"}.
    for (std::size_t nl; (nl = out.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(out.substr(start, nl - start));
    return lines;
}

std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    // Each embedded quote becomes '\'' so that "it's" turns into 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

CliRun RunCli(const std::string& args, const TempDir& dir) {
    const auto errFile = dir / "stderr.txt";
    const std::string command = ShellQuote(CliPath().string()) + " " + args + " 2>" + ShellQuote(errFile.string());
    CliRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) run.out.append(buf.data(), n);
    const int status = pclose(pipe);
    // A process ended by a signal reports -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = ReadFile(errFile);
    return run;
}

} // namespace varnolt::test
