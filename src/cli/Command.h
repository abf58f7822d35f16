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

struct RegisterCommand {
    explicit RegisterCommand(CommandSetup setup) { CommandRegistry().push_back(std::move(setup)); }
};

} // namespace varnolt::cli
