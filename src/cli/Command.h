#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <string>
#include <vector>

namespace varnolt::cli {

// Exit codes shared by every command.
enum ExitCode : int {
    kExitOk = 0,
    kExitFailed = 1,
    kExitBadArguments = 2,
};

// A command adds its subcommand to the application and sets a callback that
// stores its exit code in *result.
using CommandSetup = std::function<void(CLI::App& app, int* result)>;

std::vector<CommandSetup>& CommandRegistry();

// Each cmd_*.cpp registers its command with a RegisterCommand named after it
// (kRegisterCrawl): the sources are compiled as one unit, where names at
// namespace scope must not repeat.
struct RegisterCommand {
    explicit RegisterCommand(CommandSetup setup) { CommandRegistry().push_back(std::move(setup)); }
};

} // namespace varnolt::cli
