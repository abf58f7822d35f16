#pragma once

#include <string>
#include <vector>

namespace varnolt {

// Starts helper programs of the desktop (browser opener, sound player,
// database updaters). Arguments go to the program as an argument vector,
// never through a shell, so no text can change what is run.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;

    // Starts argv[0] (searched in PATH when it holds no "/") with argv.
    // With wait the call returns when the program has ended and gives its
    // exit status; without it the call returns at once with 0 and the
    // program is reaped in the background. -1 when it could not be started.
    virtual int Launch(const std::vector<std::string>& argv, bool wait) = 0;

    // True when a program of that name would be found by Launch.
    virtual bool HasProgram(const std::string& name) const = 0;
};

// posix_spawnp-based launcher; standard input is /dev/null.
class PosixProcessLauncher final : public ProcessLauncher {
public:
    int Launch(const std::vector<std::string>& argv, bool wait) override;
    bool HasProgram(const std::string& name) const override;
};

// The launcher the platform services use unless given another one.
ProcessLauncher& DefaultProcessLauncher();

// A relative path that starts with "-" gets "./" in front, so a program
// cannot take it for an option.
std::string AsPathArgument(const std::string& path);

} // namespace varnolt
