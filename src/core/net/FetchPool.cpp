#include "net/FetchPool.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "net/CurlGlobal.h"
#include "net/TransferStop.h"

namespace varnolt {

FetchPool::FetchPool(TransferOptions options, long maxHostConnections, PageReader reader, int readerThreads)
    : options_(std::move(options)), reader_(std::move(reader)) {
    EnsureCurlGlobalInit();
    multi_ = curl_multi_init();
    if (!multi_) throw std::runtime_error("libcurl could not create a transfer set");
    curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, maxHostConnections > 0 ? maxHostConnections : 1L);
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

void FetchPool::Start(const std::string& url) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (started_.count(url)) return;
        std::uint64_t id = nextId_++;
        started_[url] = id;
        commands_.push_back({true, url, id});
    }
    curl_multi_wakeup(multi_);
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
    resultReady_.wait(lock, [&] { return finished_.count(url) != 0 || !started_.count(url) || stop.stop_requested(); });
    auto it = finished_.find(url);
    if (it == finished_.end()) {
        FetchedPage r;
        r.result.curlCode = CURLE_ABORTED_BY_CALLBACK;
        if (started_.count(url)) {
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
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = started_.find(url);
        if (it == started_.end()) return;
        commands_.push_back({false, url, it->second});
        started_.erase(it);
        finished_.erase(url);
    }
    resultReady_.notify_all();
    curl_multi_wakeup(multi_);
}

void FetchPool::CancelAll() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& [url, id] : started_) commands_.push_back({false, url, id});
        started_.clear();
        finished_.clear();
    }
    resultReady_.notify_all();
    curl_multi_wakeup(multi_);
}

void FetchPool::Deliver(const std::string& url, std::uint64_t id, FetchedPage page) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto s = started_.find(url);
        if (s == started_.end() || s->second != id) return;
        finished_[url] = std::move(page);
    }
    resultReady_.notify_all();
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
            // Left unread; the taker reads it itself and sees the error there.
            job.page.text.clear();
            job.page.links.clear();
            job.page.linkHosts.clear();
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

    auto finish = [&](std::uint64_t id, CURLcode code) {
        auto it = running.find(id);
        if (it == running.end()) return;
        Job job = std::move(it->second);
        running.erase(it);
        curl_multi_remove_handle(multi_, job.transfer->handle());
        FetchedPage page;
        page.result = job.transfer->Finish(code);
        spare.push_back(std::move(job.transfer));
        if (!reader_) {
            Deliver(job.url, job.id, std::move(page));
            return;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            unread_.push_back({std::move(job.url), job.id, std::move(page)});
        }
        unreadReady_.notify_one();
    };

    while (true) {
        std::deque<Command> commands;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stop_) break;
            commands.swap(commands_);
        }
        for (Command& c : commands) {
            if (c.add) {
                std::unique_ptr<CurlTransfer> t;
                if (!spare.empty()) {
                    t = std::move(spare.back());
                    spare.pop_back();
                } else {
                    t = std::make_unique<CurlTransfer>();
                }
                t->Prepare(c.url, options_);
                curl_easy_setopt(t->handle(), CURLOPT_PRIVATE,
                                 reinterpret_cast<void*>(static_cast<std::uintptr_t>(c.id)));
                CURLMcode added = curl_multi_add_handle(multi_, t->handle());
                running[c.id] = Job{c.url, c.id, std::move(t)};
                if (added != CURLM_OK) finish(c.id, CURLE_FAILED_INIT);
            } else {
                auto it = running.find(c.id);
                if (it != running.end()) {
                    curl_multi_remove_handle(multi_, it->second.transfer->handle());
                    it->second.transfer->Finish(CURLE_ABORTED_BY_CALLBACK);
                    spare.push_back(std::move(it->second.transfer));
                    running.erase(it);
                }
            }
        }
        int stillRunning = 0;
        curl_multi_perform(multi_, &stillRunning);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            void* priv = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
            finish(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(priv)), msg->data.result);
        }
        curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    for (auto& [id, job] : running) curl_multi_remove_handle(multi_, job.transfer->handle());
}

} // namespace varnolt
