/*
 * Adds the JavaScript rendering options to a command and copies the ones given into the project's
 * live-render settings, which the project takes as text.
 */
#include "RenderOptions.h"

#include <string>

namespace varnolt::cli {

void AddRenderOptions(CLI::App* command, RenderOptions& o) {
    o.renderJs.AddTo(command, "--render-js,!--no-render-js",
                     "Render pages with their scripts run (helper program varnolt-render), so links and tags made "
                     "by JavaScript count; or read them plainly (the default)");
    command->add_option("--render-pages", o.pages, "Pages rendered at once (1 to 16, default 4)")
        ->check(CLI::Range(1, 16));
    command
        ->add_option("--render-quiet-ms", o.quietMs,
                     "A rendered page is done once it has made no request for this many ms (default 500)")
        ->check(CLI::Range(50, 60000));
    command->add_option("--render-timeout", o.timeoutSeconds, "Most seconds one page may take to render (default 10)")
        ->check(CLI::Range(1, 600));
}

void ApplyRenderOptions(const RenderOptions& o, DorvaneProject& project) {
    if (const auto on = o.renderJs.Value()) project.SetLiveRenderJavaScript(*on);
    // The range checks keep any given value at 1 or more, so 0 can only mean the option was not
    // named, and the project's value stays.
    if (o.pages > 0) project.SetLiveRenderPages(std::to_string(o.pages));
    if (o.quietMs > 0) project.SetLiveRenderQuietMs(std::to_string(o.quietMs));
    if (o.timeoutSeconds > 0) project.SetLiveRenderTimeout(std::to_string(o.timeoutSeconds));
}

} // namespace varnolt::cli
