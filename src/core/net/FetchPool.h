#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "net/CurlTransfer.h"

typedef void CURLM;

namespace varnolt {

// Runs GET requests concurrently on one libcurl multi handle in a worker
// thread (keep-alive connections, at most maxHostConnections per host).
// Requests and results are keyed by URL: Start(url) begins a fetch,
// Take(url) waits for its result and hands it over, Cancel(url) forgets it
// (a running transfer is aborted and its result never delivered). All
// libcurl handles belong to the worker; the public calls may come from any
// one thread.
class FetchPool {
public:
    FetchPool(TransferOptions options, long maxHostConnections);
    ~FetchPool();
    FetchPool(const FetchPool&) = delete;
    FetchPool& operator=(const FetchPool&) = delete;

    // Begins fetching url unless it is already running or waiting to be taken.
    void Start(const std::string& url);
    // True when url was started and not yet taken or cancelled.
    bool Has(const std::string& url) const;
    // Waits for url's result (starting it first when needed) and removes it.
    TransferResult Take(const std::string& url);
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
    void Run();

    const TransferOptions options_;
    CURLM* multi_ = nullptr;
    mutable std::mutex mutex_;
    std::condition_variable resultReady_;
    std::deque<Command> commands_;
    std::unordered_map<std::string, std::uint64_t> started_;     // url -> id of its live request
    std::unordered_map<std::string, TransferResult> finished_;   // results not yet taken
    std::uint64_t nextId_ = 1;
    bool stop_ = false;
    std::thread worker_;
};

} // namespace varnolt
