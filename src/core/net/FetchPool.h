#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "model/PageExtras.h"
#include "net/CurlTransfer.h"

typedef void CURLM;

namespace varnolt {

// One fetched URL as the pool hands it over. When the pool has a page
// reader, the reader has already looked at the result in one of the pool's
// reader threads and filled in the rest.
struct FetchedPage {
    TransferResult result;
    bool read = false;                   // the page reader ran
    std::string text;                    // the body as text
    std::vector<std::string> links;      // the links found in it
    PageExtras extras;                   // its language alternates and images
    std::vector<std::string> canonicals; // its head's canonical links
    // From a page renderer (RenderPool): why it gave the page up (a
    // time-out, a crashed or hung renderer, a script error page); empty when
    // it did not.
    std::string renderFailure;
    // From a page renderer: there is no HTML document at the URL (a
    // download, an image, plain text), so it is for a plain fetch.
    bool notRendered = false;
};

// Fetches pages concurrently, keyed by URL: Start(url) begins a fetch,
// Take(url) waits for its result and hands it over, Cancel(url) forgets it.
// The public calls may come from any one thread.
class PagePool {
public:
    virtual ~PagePool() = default;
    // Begins fetching url unless it is already running or waiting to be taken.
    virtual void Start(const std::string& url) = 0;
    // True when url was started and not yet taken or cancelled.
    virtual bool Has(const std::string& url) const = 0;
    // Waits for url's result (starting it first when needed) and removes it.
    virtual FetchedPage Take(const std::string& url) = 0;
    virtual void Cancel(const std::string& url) = 0;
    virtual void CancelAll() = 0;
    // Started and not yet taken (running or finished).
    virtual std::size_t Outstanding() const = 0;
};

// Runs GET requests concurrently on one libcurl multi handle in a worker
// thread (keep-alive connections): at most maxHostConnections at once, the
// others started in order as those end, without waiting for the caller.
// A stop request of options.stop ends every transfer (results read
// stopped) and makes a waiting Take return at once. Cancel(url) aborts a
// running transfer; its result is never delivered. All libcurl handles
// belong to the worker. A page reader, when given, runs on every finished
// fetch in readerThreads separate threads before the result can be taken,
// so the work of reading pages overlaps with the caller's own work; it must
// only touch the page it is given. A page whose reader threw is handed over
// unread, its links cleared and the rest as the reader left it.
class FetchPool final : public PagePool {
public:
    using PageReader = std::function<void(const std::string& url, FetchedPage& page)>;

    FetchPool(TransferOptions options, long maxHostConnections, PageReader reader = {}, int readerThreads = 1);
    ~FetchPool() override;
    FetchPool(const FetchPool&) = delete;
    FetchPool& operator=(const FetchPool&) = delete;

    void Start(const std::string& url) override;
    bool Has(const std::string& url) const override;
    FetchedPage Take(const std::string& url) override;
    void Cancel(const std::string& url) override;
    void CancelAll() override;
    std::size_t Outstanding() const override;

private:
    struct Command {
        bool add = true;
        std::string url;
        std::uint64_t id = 0;
    };
    struct Unread {
        std::string url;
        std::uint64_t id = 0;
        FetchedPage page;
    };
    void Run();
    void ReadPages();
    // Queues a command for the worker under the lock; true when the worker
    // must be woken for it: only when it waits in poll. A busy worker looks
    // at the queue before it polls again, and one wake-up serves all the
    // commands queued until it looks.
    bool QueueCommand(bool add, const std::string& url, std::uint64_t id);
    // Hands a finished page to Take when its request is still the live one.
    void Deliver(const std::string& url, std::uint64_t id, FetchedPage page);
    void WakeForStop();

    const TransferOptions options_;
    CURLM* multi_ = nullptr;
    mutable std::mutex mutex_;
    std::condition_variable resultReady_;
    std::deque<Command> commands_;
    // The worker waits in poll (or is about to) and has not been woken yet.
    bool polling_ = false;
    // Requests started whose transfer has not ended yet (queued for the
    // worker, waiting their turn or running).
    std::size_t inTransfer_ = 0;
    const std::size_t maxTransfers_;                          // run at once
    std::unordered_map<std::string, std::uint64_t> started_;  // url -> id of its live request
    std::unordered_map<std::uint64_t, FetchedPage> finished_; // by request id, results not yet taken
    // The request a Take waits for (0: none). Only its result, a cancel or a
    // stop wakes the taker, not every page that comes in meanwhile.
    std::uint64_t awaited_ = 0;
    const PageReader reader_;
    std::condition_variable unreadReady_;
    std::deque<Unread> unread_; // waiting for the page reader
    std::uint64_t nextId_ = 1;
    bool stop_ = false;
    std::thread worker_;
    std::vector<std::thread> readers_;
    std::optional<std::stop_callback<std::function<void()>>> onStop_;
};

} // namespace varnolt
