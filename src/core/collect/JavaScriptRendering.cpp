/*
 * Turns the project's JavaScript rendering settings into held-to-range RenderSettings, finds the
 * helper program, and words the report and progress lines of a rendered run. RenderedPageReader
 * reads pages through a RenderPool: Ahead starts a page early, and Read takes it, following
 * redirects and falling back to a plain HTTP fetch for what the pool did not render.
 */
#include "collect/JavaScriptRendering.h"

#include <algorithm>

#include "collect/ReportTexts.h"
#include "net/HttpClient.h"
#include "net/RenderProtocol.h"
#include "net/TransferStop.h"
#include "text/Format.h"
#include "text/TextUtil.h"

namespace varnolt {

namespace {
// The setting's number (or the default's) held to [min, max].
std::int64_t Setting(const std::string& text, const char* defaultText, std::int64_t min, std::int64_t max) {
    return std::clamp(LimitSetting(text, defaultText), min, max);
}
} // namespace

std::optional<RenderSettings> ProjectRenderSettings(const DorvaneProject& project) {
    if (!project.LiveRenderJavaScript()) return std::nullopt;
    return RenderSettingsOf(project);
}

RenderSettings RenderSettingsOf(const DorvaneProject& project) {
    RenderSettings settings;
    // Each number is held to its range (pages from 1 to kMaxRenderPages, quiet time from 50 to
    // 60000 ms, timeout from 1 to 600 s) before ClampRenderSettings. The timeout is turned into
    // milliseconds, so 10 becomes 10000.
    settings.pages = static_cast<int>(Setting(project.LiveRenderPages(), kDefaultLiveRenderPages, 1, kMaxRenderPages));
    settings.quietMs = static_cast<long>(Setting(project.LiveRenderQuietMs(), kDefaultLiveRenderQuietMs, 50, 60000));
    settings.pageTimeoutMs =
        static_cast<long>(Setting(project.LiveRenderTimeout(), kDefaultLiveRenderTimeout, 1, 600)) * 1000;
    return ClampRenderSettings(settings);
}

std::optional<UserMessage> LocateRenderer(RenderSettings& settings) {
    UserText message;
    settings.program = FindRenderProgram(&message);
    // An empty program path means the helper is missing, and FindRenderProgram's message is shown
    // as the error.
    if (settings.program.empty()) return UserMessage::Error(kRenderMissingTitle, message);
    return std::nullopt;
}

UserText RenderReportLine(const RenderSettings& settings) {
    return Words(settings.pages == 1 ? report::kRenderingOnePage : report::kRendering, settings.pages, settings.quietMs,
                 settings.pageTimeoutMs / 1000);
}

RenderedPageReader::RenderedPageReader(RenderSettings settings, std::stop_token stop)
    : pool_(std::move(settings), stop), stop_(std::move(stop)) {}

void RenderedPageReader::Ahead(const std::string& url) { pool_.Start(url); }

std::string RenderedPageReader::Read(const std::string& url) {
    constexpr int kMaxRedirects = 10;
    std::string current = url;
    // hop runs from 0 to kMaxRedirects, so the first page plus at most 10 redirects are taken.
    // Only a render failure adds to failures_, and a page the pool did not render is fetched
    // plainly under the same stop token.
    for (int hop = 0; hop <= kMaxRedirects; ++hop) {
        FetchedPage page = pool_.Take(current);
        const TransferResult& r = page.result;
        if (r.stopped) throw HttpError(kStoppedByUser, 0, true);
        if (!page.renderFailure.empty()) {
            ++failures_;
            throw HttpError(page.renderFailure, r.status);
        }
        if (page.notRendered) {
            HttpClient client;
            client.SetStopToken(stop_);
            client.SetURL(current);
            return client.Fetch();
        }
        if (r.status >= 300 && r.status < 400 && !r.redirectURL.empty()) {
            current = r.redirectURL;
            continue;
        }
        if (!r.Ok()) throw HttpError(r.Description(), r.status);
        return std::move(page.text);
    }
    throw HttpError("Too many redirects", 0);
}

UserText RenderModeLabel(const RenderSettings& settings, std::size_t failures) {
    // English says "1 page" and "4 pages" without plural forms of its own.
    if (failures == 0) {
        if (settings.pages == 1) return VARNOLT_TR("Progress", "JavaScript rendering, 1 page at once");
        return Counted(VARNOLT_TR_N("Progress", "JavaScript rendering, %n pages at once"), settings.pages);
    }
    if (settings.pages == 1)
        return Words(VARNOLT_TR("Progress", "JavaScript rendering, 1 page at once, %L1 failed to render"), failures);
    return Counted(VARNOLT_TR_N("Progress", "JavaScript rendering, %n pages at once, %L1 failed to render"),
                   settings.pages, failures);
}

} // namespace varnolt
