#include "net/FetchPool.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "net/CurlGlobal.h"
#include "net/TransferStop.h"
#include "text/UserTextError.h"

namespace varnolt {

FetchPool::FetchPool(TransferOptions options, long maxHostConnections, PageReader reader, int readerThreads)
    : options_(std::move(options)), maxTransfers_(static_cast<std::size_t>(std::max(1L, maxHostConnections))),
      reader_(std::move(reader)) {
    EnsureCurlGlobalInit();
    multi_ = curl_multi_init();
    if (!multi_) throw UserTextError(VARNOLT_TR("Network", "libcurl could not create a transfer set"));
    curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(maxTransfers_));
    worker_ = std::thread([this] { Run(); });
    if (reader_)
        for (int i = 0; i < std::max(1, readerThreads); ++i) readers_.emplace_back([this] { ReadPages(); });
    if (options_.stop.stop_possible()) onStop_.emplace(options_.stop, [this] { WakeForStop(); });
}

FetchPool::~FetchPool() {
    onStop_.reset();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    curl_multi_wakeup(multi_);
    unreadReady_.notify_all();
    worker_.join();
    for (std::thread& t : readers_) t.join();
    curl_multi_cleanup(multi_);
}

bool FetchPool::QueueCommand(bool add, const std::string& url, std::uint64_t id) {
    commands_.push_back({add, url, id});
    // A request beyond the transfers the pool runs at once waits for one of
    // them to end, which wakes the worker anyway.
    if (!polling_ || (add && inTransfer_ > maxTransfers_)) return false;
    polling_ = false;
    return true;
}

void FetchPool::Start(const std::string& url) {
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!started_.try_emplace(url, nextId_).second) return;
        ++inTransfer_;
        wake = QueueCommand(true, url, nextId_++);
    }
    if (wake) curl_multi_wakeup(multi_);
}

bool FetchPool::Has(const std::string& url) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return started_.count(url) != 0;
}

std::size_t FetchPool::Outstanding() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return started_.size();
}

void FetchPool::WakeForStop() {
    // Taking the lock orders this wake-up after a waiter's last look.
    { std::lock_guard<std::mutex> lock(mutex_); }
    resultReady_.notify_all();
    curl_multi_wakeup(multi_);
}

FetchedPage FetchPool::Take(const std::string& url) {
    Start(url);
    std::unique_lock<std::mutex> lock(mutex_);
    const std::stop_token& stop = options_.stop;
    // Start leaves url started (its id is never 0); the same request is
    // still live unless a cancel came from elsewhere.
    const std::uint64_t id = started_.at(url);
    const auto stillLive = [&] {
        const auto live = started_.find(url);
        return live != started_.end() && live->second == id;
    };
    awaited_ = id;
    resultReady_.wait(lock, [&] { return finished_.count(id) != 0 || !stillLive() || stop.stop_requested(); });
    awaited_ = 0;
    auto it = finished_.find(id);
    if (it == finished_.end()) {
        FetchedPage r;
        r.result.curlCode = CURLE_ABORTED_BY_CALLBACK;
        if (stillLive()) {
            // Stopped while the transfer runs: it is given up.
            lock.unlock();
            Cancel(url);
            r.result.stopped = true;
            r.result.curlError = kStoppedByUser;
        } else {
            // Cancelled from elsewhere while waiting.
            r.result.curlError = "Fetch cancelled";
        }
        return r;
    }
    FetchedPage r = std::move(it->second);
    finished_.erase(it);
    started_.erase(url);
    return r;
}

void FetchPool::Cancel(const std::string& url) {
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = started_.find(url);
        if (it == started_.end()) return;
        const std::uint64_t id = it->second;
        // A finished transfer needs no command; its result is dropped here.
        if (finished_.erase(id) == 0) wake = QueueCommand(false, url, id);
        started_.erase(it);
    }
    resultReady_.notify_all();
    if (wake) curl_multi_wakeup(multi_);
}

void FetchPool::CancelAll() {
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& [url, id] : started_) {
            if (finished_.count(id) == 0 && QueueCommand(false, url, id)) wake = true;
        }
        started_.clear();
        finished_.clear();
    }
    resultReady_.notify_all();
    if (wake) curl_multi_wakeup(multi_);
}

void FetchPool::Deliver(const std::string& url, std::uint64_t id, FetchedPage page) {
    bool awaited = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto s = started_.find(url);
        if (s == started_.end() || s->second != id) return;
        finished_.insert_or_assign(id, std::move(page));
        awaited = id == awaited_;
    }
    if (awaited) resultReady_.notify_one();
}

void FetchPool::ReadPages() {
    while (true) {
        Unread job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            unreadReady_.wait(lock, [&] { return stop_ || !unread_.empty(); });
            if (stop_) return;
            job = std::move(unread_.front());
            unread_.pop_front();
            // Cancelled meanwhile: not worth reading.
            auto s = started_.find(job.url);
            if (s == started_.end() || s->second != job.id) continue;
        }
        try {
            reader_(job.url, job.page);
            job.page.read = true;
        } catch (...) {
            // Left unread; the taker reads it itself and sees the error
            // there. What the reader made of the body (its text) is kept:
            // the body may have gone into it.
            job.page.links.clear();
        }
        Deliver(job.url, job.id, std::move(job.page));
    }
}

void FetchPool::Run() {
    struct Job {
        std::string url;
        std::uint64_t id;
        std::unique_ptr<CurlTransfer> transfer;
    };
    std::unordered_map<std::uint64_t, Job> running;
    std::vector<std::unique_ptr<CurlTransfer>> spare;

    // Pages finished in one round of the loop, handed to the readers at
    // once: one lock and at most one wake-up per reader.
    std::vector<Unread> done;
    auto finish = [&](std::uint64_t id, CURLcode code) {
        auto it = running.find(id);
        if (it == running.end()) return;
        Job job = std::move(it->second);
        running.erase(it);
        curl_multi_remove_handle(multi_, job.transfer->handle());
        FetchedPage page;
        page.result = job.transfer->Finish(code);
        spare.push_back(std::move(job.transfer));
        done.push_back({std::move(job.url), job.id, std::move(page)});
    };
    auto handOver = [&] {
        if (done.empty()) return;
        const std::size_t count = done.size();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            inTransfer_ -= count;
            if (reader_)
                for (Unread& page : done) unread_.push_back(std::move(page));
        }
        if (reader_) {
            if (count == 1)
                unreadReady_.notify_one();
            else
                unreadReady_.notify_all();
        } else {
            for (Unread& page : done) Deliver(page.url, page.id, std::move(page.page));
        }
        done.clear();
    };

    // Requests not started yet: at most maxTransfers_ run at once, and the
    // next starts here as soon as one ends, without the caller's help.
    std::deque<Command> waiting;
    auto startWaiting = [&] {
        while (!waiting.empty() && running.size() < maxTransfers_) {
            Command c = std::move(waiting.front());
            waiting.pop_front();
            std::unique_ptr<CurlTransfer> t;
            if (!spare.empty()) {
                t = std::move(spare.back());
                spare.pop_back();
            } else {
                t = std::make_unique<CurlTransfer>();
            }
            t->Prepare(c.url, options_);
            curl_easy_setopt(t->handle(), CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::uintptr_t>(c.id)));
            CURLMcode added = curl_multi_add_handle(multi_, t->handle());
            running[c.id] = Job{std::move(c.url), c.id, std::move(t)};
            if (added != CURLM_OK) finish(c.id, CURLE_FAILED_INIT);
        }
    };

    // Swapped with the shared queue, so the two keep their storage.
    std::deque<Command> commands;
    while (true) {
        commands.clear();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stop_) break;
            commands.swap(commands_);
        }
        for (Command& c : commands) {
            if (c.add) {
                waiting.push_back(std::move(c));
                continue;
            }
            bool ended = false;
            if (auto it = running.find(c.id); it != running.end()) {
                curl_multi_remove_handle(multi_, it->second.transfer->handle());
                it->second.transfer->Finish(CURLE_ABORTED_BY_CALLBACK);
                spare.push_back(std::move(it->second.transfer));
                running.erase(it);
                ended = true;
            } else if (auto w = std::find_if(waiting.begin(), waiting.end(),
                                             [&](const Command& add) { return add.id == c.id; });
                       w != waiting.end()) {
                waiting.erase(w);
                ended = true;
            }
            if (ended) {
                std::lock_guard<std::mutex> lock(mutex_);
                --inTransfer_;
            }
        }
        startWaiting();
        int stillRunning = 0;
        curl_multi_perform(multi_, &stillRunning);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            void* priv = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
            finish(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(priv)), msg->data.result);
        }
        handOver();
        // Connections freed by the transfers that ended go on at once.
        startWaiting();
        {
            // Commands queued meanwhile are taken without a poll (their
            // senders sent no wake-up).
            std::lock_guard<std::mutex> lock(mutex_);
            if (stop_) break;
            if (!commands_.empty()) continue;
            polling_ = true;
        }
        curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        std::lock_guard<std::mutex> lock(mutex_);
        polling_ = false;
    }
    for (auto& [id, job] : running) curl_multi_remove_handle(multi_, job.transfer->handle());
}

} // namespace varnolt
