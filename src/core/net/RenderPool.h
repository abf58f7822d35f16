#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <unordered_map>
#include <vector>

#include "net/FetchPool.h"

namespace varnolt {

struct RenderMessage;
struct UserText;

// How pages are rendered (the project's JavaScript rendering settings).
struct RenderSettings {
    std::string program; // path of varnolt-render (FindRenderProgram)
    int pages = 4;       // rendered at once
    long quietMs = 500;  // a page is done once its requests were quiet this long
    long pageTimeoutMs = 10000;
    std::string userAgent; // added to the browser's own
    std::size_t maxDocumentBytes = std::size_t{32} << 20;
    // The helper may stay silent this long past a page's time-out, with
    // pages waiting, before it counts as hung and is replaced.
    long hangGraceMs = 15000;
    // Time for a new helper to bring its browser up.
    long startTimeoutMs = 60000;
    // Above this much resident memory (the helper and its page processes),
    // or after this many pages, the helper is replaced between pages.
    std::size_t memoryLimitBytes = std::size_t{3} << 30;
    std::size_t pagesPerHelper = 5000;
    // A helper with nothing to do ends after this long; the next page
    // starts a new one.
    long idleMs = 10000;
};

// Settings with numbers out of range brought into it (pages 1 to 16, quiet
// time 50 ms to 60 s, time-out 1 s to 10 min, the time-out at least the
// quiet time).
RenderSettings ClampRenderSettings(RenderSettings settings);

// Where the helper program is: $VARNOLT_RENDER when set, else
// varnolt-render beside the running program, in the build tree's
// src/render beside src/cli and src/app, or in the install prefix's bin.
// Empty when none is there; `message` then says so for the user.
std::string FindRenderProgram(UserText* message = nullptr);

// The helper's command line for these settings.
std::vector<std::string> RenderCommandLine(const RenderSettings& settings);

// What a result message of the helper means for the crawl, with the links
// resolved against the page's final URL as the crawler resolves links and
// the page's language versions and images read from its document.
FetchedPage PageFromRenderResult(const RenderMessage& result, std::size_t maxDocumentBytes);

// Renders pages in the helper program varnolt-render (Qt WebEngine), which
// it starts when the first page is asked for and talks to over a socket
// (protocol: net/RenderProtocol.h). The engine itself needs no Qt.
//
// A helper that crashes, stops answering, sends what is out of form or
// does not come up is killed and replaced: the pages it had are given back
// as render failures with the reason, later pages go to the new one. One
// that grows too large, or has rendered many pages, is replaced between
// pages, which loses nothing. After three helpers in a row ended before
// they were ready, every page fails at once with the reason. A stop
// request makes a waiting Take return at once (result stopped) and ends
// the helper with everything it started.
class RenderPool final : public PagePool {
public:
    RenderPool(RenderSettings settings, std::stop_token stop = {});
    ~RenderPool() override;
    RenderPool(const RenderPool&) = delete;
    RenderPool& operator=(const RenderPool&) = delete;

    void Start(const std::string& url) override;
    bool Has(const std::string& url) const override;
    FetchedPage Take(const std::string& url) override;
    void Cancel(const std::string& url) override;
    void CancelAll() override;
    std::size_t Outstanding() const override;

    const RenderSettings& Settings() const { return settings_; }
    // Helpers started so far.
    int HelperStarts() const;
    // Process id of the running helper; 0 when none runs.
    pid_t HelperPid() const;
    // The most resident memory seen of a helper and its processes.
    std::size_t PeakMemory() const;

private:
    struct Instance;
    struct Request {
        std::uint64_t id = 0;
        bool sent = false;
        std::shared_ptr<Instance> helper; // the one it was sent to
    };

    // Starts or replaces the helper when needed and sends what waits.
    // Called with the lock held, from the driving thread.
    void Pump(std::unique_lock<std::mutex>& lock);
    bool Send(Instance& helper, const RenderMessage& message);
    void Read(std::shared_ptr<Instance> helper);
    // Gives every page sent to `helper` back as failed with `why`.
    void FailSent(const Instance& helper, const std::string& why);
    void Deliver(const std::string& url, FetchedPage page);
    void Wake();

    const RenderSettings settings_;
    const std::stop_token stop_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::unordered_map<std::string, Request> requests_;      // started, not yet taken
    std::unordered_map<std::uint64_t, std::string> sentIds_; // ids in the helper -> url
    std::unordered_map<std::string, FetchedPage> finished_;
    std::shared_ptr<Instance> helper_;
    std::vector<std::shared_ptr<Instance>> retired_; // ended, reader still to join
    std::uint64_t nextId_ = 1;
    int starts_ = 0;
    int failedStarts_ = 0; // helpers in a row that ended before they were ready
    std::string broken_;   // set once helpers cannot be started: why
    std::size_t peakMemory_ = 0;
    std::optional<std::stop_callback<std::function<void()>>> onStop_;
};

} // namespace varnolt
