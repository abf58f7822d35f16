// What the helper's answers mean for the crawl, and how it is started.
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <ctime>

#include "net/HtmlLinks.h"
#include "net/RenderPool.h"
#include "net/RenderProtocol.h"
#include "net/UrlParts.h"
#include "platform/AppPaths.h"
#include "text/UserText.h"

#ifndef VARNOLT_INSTALL_BINDIR
// The install folder is the last place searched for the helper, unless the build defines another
// one.
#define VARNOLT_INSTALL_BINDIR "/usr/local/bin"
#endif

namespace varnolt {

namespace {

constexpr const char* kRenderProgramName = "varnolt-render";

// The whole text must be a decimal long, possibly negative. Empty, partial or out-of-range text
// gives the fallback: "200" gives 200, and "200 OK" gives otherwise.
long Number(const std::string& text, long otherwise) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : otherwise;
}

// An HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT") of Unix seconds, as a
// Last-Modified header would give it.
std::string HttpDate(long seconds) {
    // gmtime_r fills the local tm rather than shared static storage; a failed conversion or format
    // gives an empty string.
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    if (!gmtime_r(&t, &utc)) return {};
    char text[64];
    if (std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc) == 0) return {};
    return text;
}

bool Executable(const std::string& path) { return !path.empty() && access(path.c_str(), X_OK) == 0; }

// One line of what the page or the helper said, for a report.
std::string OneLine(std::string text) {
    // Tabs and line ends become spaces, and text beyond 300 bytes is cut and marked with "...", so
    // a report entry stays on one line.
    constexpr std::size_t kMax = 300;
    for (char& c : text)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return text;
}

} // namespace

RenderSettings ClampRenderSettings(RenderSettings settings) {
    // The ranges are 1 to kMaxRenderPages pages, a quiet time of 50 ms to 1 min, a page time-out
    // of 1 s to 10 min and documents of 1 byte to 64 MiB.
    settings.pages = std::clamp(settings.pages, 1, kMaxRenderPages);
    settings.quietMs = std::clamp(settings.quietMs, 50L, 60000L);
    settings.pageTimeoutMs = std::clamp(settings.pageTimeoutMs, 1000L, 600000L);
    // The time-out is never below the quiet time: quietMs 90000 clamps to 60000, and a
    // pageTimeoutMs of 30000 then rises to 60000. Because the quiet time is at most 60000, this
    // stays inside the time-out's range.
    settings.pageTimeoutMs = std::max(settings.pageTimeoutMs, settings.quietMs);
    settings.maxDocumentBytes = std::clamp(settings.maxDocumentBytes, std::size_t{1}, kMaxRenderFieldBytes);
    return settings;
}

std::string FindRenderProgram(UserText* message) {
    // A set, non-empty VARNOLT_RENDER wins outright; if it names no runnable file, the search
    // stops with a message and does not fall back.
    if (const char* named = std::getenv("VARNOLT_RENDER"); named && *named) {
        if (Executable(named)) return named;
        if (message)
            *message = Words(VARNOLT_TR("Rendering", "VARNOLT_RENDER names %1, which is no program that can be run. "
                                                     "Rendering JavaScript needs the helper program %2."),
                             named, kRenderProgramName);
        return {};
    }
    // The search runs beside the program, then in a sibling render folder, then in the install
    // folder, and the first runnable path wins. The first two candidates are joined directly to
    // folder, so they name files inside it only when folder ends with a separator.
    const std::string folder = GetAppPath();
    const std::string candidates[] = {folder + kRenderProgramName, folder + "../render/" + kRenderProgramName,
                                      std::string(VARNOLT_INSTALL_BINDIR) + "/" + kRenderProgramName};
    for (const std::string& path : candidates)
        if (Executable(path)) return path;
    if (message)
        *message = Words(VARNOLT_TR("Rendering", "Rendering JavaScript needs the helper program %1, which was found "
                                                 "neither beside this program (%2) nor in %3. Install it with the "
                                                 "program, or set VARNOLT_RENDER to its path."),
                         kRenderProgramName, folder, VARNOLT_INSTALL_BINDIR);
    return {};
}

std::vector<std::string> RenderCommandLine(const RenderSettings& settings) {
    // Values are written as given; ClampRenderSettings is what keeps them within the helper's
    // ranges.
    return {settings.program,
            "--pages",
            std::to_string(settings.pages),
            "--quiet-ms",
            std::to_string(settings.quietMs),
            "--timeout-ms",
            std::to_string(settings.pageTimeoutMs),
            "--user-agent",
            settings.userAgent,
            "--max-document-bytes",
            std::to_string(settings.maxDocumentBytes)};
}

FetchedPage PageFromRenderResult(const RenderMessage& result, std::size_t maxDocumentBytes) {
    FetchedPage page;
    TransferResult& r = page.result;
    const std::string& outcome = result.Field("outcome");
    // A missing or non-numeric status reads as 0, and the clamp keeps any value within three
    // digits.
    r.status = std::clamp(Number(result.Field("status"), 0), 0L, 999L);
    const std::string reason = OneLine(result.Field("reason"));
    if (outcome == "page") {
        // A page that came with no status counts as 200.
        if (r.status == 0) r.status = 200;
        r.effectiveURL = result.Field("url");
        r.contentType = "text/html";
        // A modified value that is not a number becomes 0, which gives the date of the Unix epoch.
        if (result.Has("modified")) r.lastModified = HttpDate(Number(result.Field("modified"), 0));
        const std::string& document = result.Field("document");
        // Over the cap, nothing of the page is kept: no text, links or extras, and read stays
        // false.
        if (document.size() > maxDocumentBytes) {
            r.overCap = true;
            r.maxBodyBytes = maxDocumentBytes;
            return page;
        }
        page.text = document;
        // Links are resolved against the document's final URL, so relative links follow a
        // pushState move; a link the resolver refuses is dropped.
        const LinkResolver resolver(r.effectiveURL);
        std::size_t count = 0;
        for (const auto& [name, value] : result.fields) {
            if (name != "link") continue;
            // Every link field counts here, whether or not it resolves, so at most kMaxRenderLinks
            // are examined.
            if (++count > kMaxRenderLinks) break;
            if (std::optional<std::string> link = resolver.Resolve(value)) page.links.push_back(std::move(*link));
        }
        // Language versions, images and canonical links as the plain crawl
        // reads them, from the document as the scripts left it.
        PageLinks head = ReadPageExtrasAndCanonicals(page.text, r.effectiveURL);
        page.extras = std::move(head.extras);
        page.canonicals = std::move(head.canonicals);
        page.read = true;
    } else if (outcome == "redirect") {
        // A redirect that reports a status outside 3xx is given 302, so the status agrees with the
        // outcome.
        if (r.status < 300 || r.status >= 400) r.status = 302;
        r.redirectURL = result.Field("target");
    } else if (outcome == "other") {
        page.notRendered = true;
        r.contentType = result.Field("type");
    } else if (outcome == "load-error") {
        // No answer from the site: a failure of the page, as in a plain crawl.
        r.curlCode = -1;
        r.curlError = reason.empty() ? "The page could not be loaded" : reason;
    } else if (outcome == "too-large") {
        r.overCap = true;
        r.maxBodyBytes = maxDocumentBytes;
    } else if (outcome == "timeout") {
        page.renderFailure = "Time-out: " + (reason.empty() ? std::string("the page did not settle") : reason);
    } else if (outcome == "crashed") {
        page.renderFailure = "Crashed renderer: " + (reason.empty() ? std::string("the page's process ended") : reason);
    } else if (outcome == "script-error") {
        page.renderFailure = "Script error page: " + (reason.empty() ? std::string("a script failed") : reason);
    } else {
        // An unknown outcome, including a missing one, is reported as a renderer crash that quotes
        // what came.
        page.renderFailure = "Crashed renderer: varnolt-render answered \"" + OneLine(outcome) + "\"";
    }
    return page;
}

} // namespace varnolt
