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
    std::vector<std::string> linkHosts;  // host of each link, same order
    PageExtras extras;                   // its language alternates and images
    std::vector<std::string> canonicals; // its head's canonical links
};

// Runs GET requests concurrently on one libcurl multi handle in a worker
// thread (keep-alive connections, at most maxHostConnections per host).
// A stop request of options.stop ends every transfer (results read
// stopped) and makes a waiting Take return at once.
// Requests and results are keyed by URL: Start(url) begins a fetch,
// Take(url) waits for its result and hands it over, Cancel(url) forgets it
// (a running transfer is aborted and its result never delivered). All
// libcurl handles belong to the worker; the public calls may come from any
// one thread. A page reader, when given, runs on every finished fetch in
// readerThreads separate threads before the result can be taken, so the
// work of reading pages overlaps with the caller's own work; it must only
// touch the page it is given.
class FetchPool {
public:
    using PageReader = std::function<void(const std::string& url, FetchedPage& page)>;

    FetchPool(TransferOptions options, long maxHostConnections, PageReader reader = {}, int readerThreads = 1);
    ~FetchPool();
    FetchPool(const FetchPool&) = delete;
    FetchPool& operator=(const FetchPool&) = delete;

    // Begins fetching url unless it is already running or waiting to be taken.
    void Start(const std::string& url);
    // True when url was started and not yet taken or cancelled.
    bool Has(const std::string& url) const;
    // Waits for url's result (starting it first when needed) and removes it.
    FetchedPage Take(const std::string& url);
    void Cancel(const std::string& url);
    void CancelAll();
    // Started and not yet taken (running or finished).
    std::size_t Outstanding() const;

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
    // Hands a finished page to Take when its request is still the live one.
    void Deliver(const std::string& url, std::uint64_t id, FetchedPage page);
    void WakeForStop();

    const TransferOptions options_;
    CURLM* multi_ = nullptr;
    mutable std::mutex mutex_;
    std::condition_variable resultReady_;
    std::deque<Command> commands_;
    std::unordered_map<std::string, std::uint64_t> started_; // url -> id of its live request
    std::unordered_map<std::string, FetchedPage> finished_;  // results not yet taken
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
