#include "Command.h"

#include <csignal>
#include <iostream>

#include "StopSignal.h"
#include "Version.h"

namespace varnolt::cli {
std::vector<CommandSetup>& CommandRegistry() {
    static std::vector<CommandSetup> registry;
    return registry;
}
} // namespace varnolt::cli

int main(int argc, char** argv) {
    using namespace varnolt::cli;
    // A write past the file-size limit (ulimit -f) then fails with EFBIG like
    // any other write error: the message says so and the temporary file goes,
    // instead of the signal ending the program silently.
    std::signal(SIGXFSZ, SIG_IGN);
    CLI::App app{"Sitemap Varnolt: collect a site's pages, generate and upload sitemaps", "varnolt-cli"};
    app.set_version_flag("--version", std::string("varnolt-cli ") + varnolt::kVersion);
    app.require_subcommand(1);
    int result = kExitOk;
    for (auto& setup : CommandRegistry()) setup(app, &result);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return kExitBadArguments;
    }
    return StopSignal::ExitStatus(result);
}
