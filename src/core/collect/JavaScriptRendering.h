#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "model/DorvaneProject.h"
#include "net/RenderPool.h"
#include "run/UserMessage.h"
#include "text/UserText.h"

namespace varnolt {

inline constexpr TextId kRenderMissingTitle = VARNOLT_TR("Rendering", "JavaScript Rendering");

// The project's JavaScript rendering settings (LiveRenderPages 1 to 16,
// LiveRenderQuietMs 50 to 60000, LiveRenderTimeout 1 to 600 seconds: a
// number beyond is held to the range, a text that is no number above 0
// stands for the default); nullopt when LiveRenderJavaScript is off. The
// helper program is not looked for yet.
std::optional<RenderSettings> ProjectRenderSettings(const DorvaneProject& project);
// The same numbers whether rendering is on or not (for showing them).
RenderSettings RenderSettingsOf(const DorvaneProject& project);

// Fills in where the helper program is; the message to show, and nothing
// may start, when it is not there.
std::optional<UserMessage> LocateRenderer(RenderSettings& settings);

// The report line of a rendered run: "Rendering JavaScript: 4 pages at
// once, done after 500 ms without requests, at most 10 s a page."
UserText RenderReportLine(const RenderSettings& settings);

// The progress panel's mode line: "JavaScript rendering, 4 pages at once",
// with ", 2 failed to render" once pages failed.
UserText RenderModeLabel(const RenderSettings& settings, std::size_t failures);

// Reads single pages through the renderer, as a synchronisation needs them:
// redirects are followed (at most 10), what is no HTML page is fetched
// plainly, and a page that cannot be had throws HttpError with the reason
// (stopped() true after a stop request).
class RenderedPageReader {
public:
    RenderedPageReader(RenderSettings settings, std::stop_token stop);
    // The rendered document of url.
    std::string Read(const std::string& url);
    // Starts rendering a page that will be read soon.
    void Ahead(const std::string& url);
    // Pages the renderer gave up (time-out, crash, script error page).
    std::size_t Failures() const { return failures_; }
    const RenderSettings& Settings() const { return pool_.Settings(); }

private:
    RenderPool pool_;
    std::stop_token stop_;
    std::atomic<std::size_t> failures_{0};
};

} // namespace varnolt
