/*
 * Runs pages through the render helper process. Start or Take records a URL in requests_. Pump,
 * under the pool mutex, starts or replaces the helper and sends each unsent request as a "render"
 * message. One reader thread per helper takes its "ready" and "result" messages and enforces the
 * start, hang, idle and memory limits. A result goes from its id in sentIds_ to finished_, where
 * Take collects it. An ended helper moves to retired_, where Pump joins its reader outside the
 * lock; pages it still held fail with the reason unless a stop was requested.
 */
#include "net/RenderPool.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#include "net/RenderProtocol.h"
#include "net/TransferStop.h"
#include "platform/HelperProcess.h"

namespace varnolt {

namespace {

using Clock = std::chrono::steady_clock;

// Poll period of each reader and wait period of Take, so quit flags, stops and time-outs are
// noticed within about 200 ms.
constexpr int kReadWaitMs = 200;
constexpr auto kMemoryCheckEvery = std::chrono::seconds(2);
// Helpers in a row that may end before they are ready before rendering is
// given up for the rest of the run.
constexpr int kMaxFailedStarts = 3;

// Rounds up to whole seconds: 1500 ms gives "2 s", and 60000 gives "60 s".
std::string Seconds(long ms) { return std::to_string((ms + 999) / 1000) + " s"; }

FetchedPage Stopped() {
    FetchedPage page;
    page.result.curlCode = -1;
    page.result.stopped = true;
    page.result.curlError = kStoppedByUser;
    return page;
}

FetchedPage RenderFailure(const std::string& why) {
    FetchedPage page;
    page.renderFailure = why;
    return page;
}

} // namespace

// Shared by the pool and the helper's own reader thread, so the reader keeps it alive after the
// pool drops it.
struct RenderPool::Instance {
    HelperProcess process;
    std::thread reader;
    std::mutex writeMutex;
    std::atomic<bool> quit{false}; // asked to end: the reader kills it
    // The rest is guarded by the pool's mutex.
    bool ready = false;
    bool ended = false;
    bool recycle = false; // replace between pages
    std::size_t sent = 0; // pages sent and not yet answered
    std::size_t answered = 0;
    Clock::time_point started = Clock::now();
    // Reset on "ready", on each result and when a page goes to a helper with none pending; the
    // hang and idle time-outs count from it.
    Clock::time_point lastHeard = Clock::now();
};

// The stop callback only wakes Take waiters, and it is made only when the token can be stopped.
RenderPool::RenderPool(RenderSettings settings, std::stop_token stop)
    : settings_(ClampRenderSettings(std::move(settings))), stop_(std::move(stop)) {
    if (stop_.stop_possible()) onStop_.emplace(stop_, [this] { Wake(); });
}

RenderPool::~RenderPool() {
    // Removed first so a stop cannot call Wake on a pool being destroyed.
    onStop_.reset();
    std::vector<std::shared_ptr<Instance>> all;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (helper_) retired_.push_back(std::move(helper_));
        all.swap(retired_);
    }
    // Readers see quit within kReadWaitMs and kill their helpers. Joining happens after the lock
    // is released, because readers take it before returning.
    for (auto& helper : all) helper->quit = true;
    for (auto& helper : all)
        if (helper->reader.joinable()) helper->reader.join();
}

void RenderPool::Wake() {
    { std::lock_guard<std::mutex> lock(mutex_); }
    changed_.notify_all();
}

int RenderPool::HelperStarts() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return starts_;
}

pid_t RenderPool::HelperPid() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return helper_ && !helper_->ended ? helper_->process.Pid() : 0;
}

std::size_t RenderPool::PeakMemory() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return peakMemory_;
}

bool RenderPool::Has(const std::string& url) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.count(url) != 0;
}

std::size_t RenderPool::Outstanding() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.size();
}

void RenderPool::Start(const std::string& url) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (requests_.count(url) || stop_.stop_requested()) return;
    requests_[url].id = nextId_++;
    Pump(lock);
}

FetchedPage RenderPool::Take(const std::string& url) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Take works without a prior Start, because it registers the URL itself.
    if (!requests_.count(url) && !stop_.stop_requested()) requests_[url].id = nextId_++;
    while (true) {
        if (stop_.stop_requested()) {
            lock.unlock();
            Cancel(url);
            return Stopped();
        }
        Pump(lock);
        auto done = finished_.find(url);
        if (done != finished_.end()) {
            FetchedPage page = std::move(done->second);
            finished_.erase(done);
            requests_.erase(url);
            return page;
        }
        // Another thread cancelled the URL while Take waited, so the result is cancelled, not
        // stopped.
        if (!requests_.count(url)) {
            FetchedPage cancelled;
            cancelled.result.curlCode = -1;
            cancelled.result.curlError = "Fetch cancelled";
            return cancelled;
        }
        // Woken by a result, a helper's end or a stop; the period lets a
        // helper due for replacement be replaced once it is idle.
        changed_.wait_for(lock, std::chrono::milliseconds(kReadWaitMs));
    }
}

void RenderPool::Cancel(const std::string& url) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = requests_.find(url);
    if (it == requests_.end()) return;
    Request request = std::move(it->second);
    requests_.erase(it);
    finished_.erase(url);
    // Only a page still in the helper gets a cancel message. A delivered result has already
    // removed its id, and a result that comes later finds no id and is dropped.
    if (request.sent && sentIds_.erase(request.id) && request.helper && !request.helper->ended) {
        if (request.helper->sent > 0) --request.helper->sent;
        RenderMessage cancel;
        cancel.kind = "cancel";
        cancel.id = request.id;
        Send(*request.helper, cancel);
    }
    lock.unlock();
    changed_.notify_all();
}

void RenderPool::CancelAll() {
    std::vector<std::string> urls;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& [url, request] : requests_) urls.push_back(url);
    }
    for (const std::string& url : urls) Cancel(url);
}

bool RenderPool::Send(Instance& helper, const RenderMessage& message) {
    const std::string bytes = EncodeRenderMessage(message);
    std::lock_guard<std::mutex> lock(helper.writeMutex);
    std::size_t done = 0;
    while (done < bytes.size()) {
        // Never blocks: a helper that has stopped reading its requests is
        // hung, and the lock this runs under must not wait for it.
        const ssize_t n =
            send(helper.process.Socket(), bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno == EINTR) continue;
        // A closed socket or a full send buffer kills the helper's process group; its reader then
        // sees the socket close and fails its pages.
        if (n <= 0) {
            if (!helper.ended) kill(-helper.process.Pid(), SIGKILL);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void RenderPool::Pump(std::unique_lock<std::mutex>& lock) {
    // Readers of helpers that have ended are joined outside the lock.
    std::vector<std::shared_ptr<Instance>> ended;
    // A current helper that has ended is retired here, to be joined and replaced.
    if (helper_ && helper_->ended) retired_.push_back(std::move(helper_));
    for (auto it = retired_.begin(); it != retired_.end();) {
        if ((*it)->ended) {
            ended.push_back(std::move(*it));
            it = retired_.erase(it);
        } else {
            ++it;
        }
    }
    if (!ended.empty()) {
        // Readers take the pool mutex before returning, so joining them while holding it would
        // deadlock.
        lock.unlock();
        for (auto& helper : ended)
            if (helper->reader.joinable()) helper->reader.join();
        ended.clear();
        lock.lock();
        if (helper_ && helper_->ended) retired_.push_back(std::move(helper_));
    }
    if (stop_.stop_requested()) return;

    bool waiting = false;
    for (const auto& [url, request] : requests_) waiting = waiting || !request.sent;
    if (!waiting) return;
    // broken_ never clears. Each unsent page fails at once with that reason and is marked sent, so
    // it fails only once.
    if (!broken_.empty()) {
        for (auto& [url, request] : requests_) {
            if (request.sent || finished_.count(url)) continue;
            request.sent = true;
            finished_[url] = RenderFailure(broken_);
        }
        changed_.notify_all();
        return;
    }
    if (helper_ && helper_->recycle) {
        // Pages in the helper are let finish; new ones wait for its successor.
        if (helper_->sent > 0) return;
        // Its reader kills it quietly, and a later Pump joins it.
        helper_->quit = true;
        retired_.push_back(std::move(helper_));
    }
    if (!helper_) {
        auto helper = std::make_shared<Instance>();
        std::string error;
        if (!helper->process.Start(RenderCommandLine(settings_), &error)) {
            broken_ = "Renderer not started: " + error;
            // With broken_ now set, this second pass fails the waiting pages and returns.
            Pump(lock);
            return;
        }
        ++starts_;
        helper_ = helper;
        helper->reader = std::thread([this, helper] { Read(helper); });
    }
    for (auto& [url, request] : requests_) {
        if (request.sent) continue;
        // Marked sent before sending. If the send fails and kills the helper, the reader fails
        // this page, and the pages after it stay unsent for the next helper.
        request.sent = true;
        request.helper = helper_;
        sentIds_[request.id] = url;
        // Without this reset, a helper idle for 8 s before this page would already be 8 s toward
        // the hang time-out.
        if (helper_->sent++ == 0) helper_->lastHeard = Clock::now();
        RenderMessage render;
        render.kind = "render";
        render.id = request.id;
        render.Add("url", url);
        // A failed send kills the helper; its reader gives the pages back.
        if (!Send(*helper_, render)) break;
    }
}

void RenderPool::Deliver(const std::string& url, FetchedPage page) {
    finished_[url] = std::move(page);
    changed_.notify_all();
}

void RenderPool::FailSent(const Instance& helper, const std::string& why) {
    for (auto& [url, request] : requests_) {
        // Pages already answered are skipped, and removing the id makes a late result be ignored.
        if (!request.sent || request.helper.get() != &helper || finished_.count(url)) continue;
        sentIds_.erase(request.id);
        Deliver(url, RenderFailure(why));
    }
}

void RenderPool::Read(std::shared_ptr<Instance> helper) {
    const int fd = helper->process.Socket();
    const pid_t pid = helper->process.Pid();
    RenderMessageReader reader;
    std::vector<char> buffer(std::size_t{256} << 10);
    std::string why;      // for the pages it had, when it ends
    bool killed = false;  // ended by us
    bool quietly = false; // ended by us with nothing lost: a stop, idle, replaced
    // Kills the process group once and keeps the first reason; the loop then reads on, discarding
    // messages, until the socket closes.
    auto end = [&](std::string reason, bool silent) {
        if (!killed) kill(-pid, SIGKILL);
        killed = true;
        if (why.empty()) why = std::move(reason);
        quietly = quietly || silent;
    };
    auto nextMemoryCheck = Clock::now() + kMemoryCheckEvery;
    while (true) {
        // A quit or a stop ends the helper quietly, so the end does not count as a failed start.
        if (!killed && (helper->quit || stop_.stop_requested())) end({}, true);
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, kReadWaitMs);
        if (ready > 0) {
            const ssize_t n = recv(fd, buffer.data(), buffer.size(), 0);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n <= 0) break;
            reader.Feed(buffer.data(), static_cast<std::size_t>(n));
            RenderMessage message;
            RenderMessageReader::Status status;
            while ((status = reader.Next(message)) == RenderMessageReader::Status::Message) {
                if (killed) continue;
                if (message.kind == "ready") {
                    std::lock_guard<std::mutex> lock(mutex_);
                    helper->ready = true;
                    helper->lastHeard = Clock::now();
                    failedStarts_ = 0;
                    continue;
                }
                if (message.kind != "result") continue;
                // Read outside the lock: links are resolved here.
                FetchedPage page = PageFromRenderResult(message, settings_.maxDocumentBytes);
                std::lock_guard<std::mutex> lock(mutex_);
                helper->lastHeard = Clock::now();
                auto id = sentIds_.find(message.id);
                if (id == sentIds_.end()) continue; // cancelled meanwhile
                const std::string url = id->second;
                sentIds_.erase(id);
                if (helper->sent > 0) --helper->sent;
                // With pagesPerHelper at 5000, the 5000th answer sets recycle, and Pump replaces
                // the helper once its sent count is 0.
                if (++helper->answered >= settings_.pagesPerHelper) helper->recycle = true;
                Deliver(url, std::move(page));
            }
            // A malformed stream kills the helper, and its pending pages fail with the reader's
            // error.
            if (status == RenderMessageReader::Status::Broken && !killed)
                end("Crashed renderer: varnolt-render sent a malformed answer (" + reader.Error() + ")", false);
        }
        if (killed) continue;
        const auto now = Clock::now();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Until "ready" only the start time-out applies. After it, silence of pageTimeoutMs +
            // hangGraceMs with pages pending, 25 s by default, counts as a hang.
            if (!helper->ready && now - helper->started > std::chrono::milliseconds(settings_.startTimeoutMs)) {
                end("Crashed renderer: varnolt-render did not start within " + Seconds(settings_.startTimeoutMs),
                    false);
            } else if (helper->ready && helper->sent > 0 &&
                       now - helper->lastHeard >
                           std::chrono::milliseconds(settings_.pageTimeoutMs + settings_.hangGraceMs)) {
                // Counted from "ready" on: a browser slow to come up has the
                // start time-out, however short the page time-out is.
                end("Hung renderer: varnolt-render gave no answer for " +
                        Seconds(settings_.pageTimeoutMs + settings_.hangGraceMs),
                    false);
            } else if (helper->sent == 0 && now - helper->lastHeard > std::chrono::milliseconds(settings_.idleMs)) {
                // With nothing pending for idleMs the helper ends quietly, and the next page
                // starts another through Pump.
                helper->recycle = true;
                end({}, true);
            }
        }
        if (!killed && now >= nextMemoryCheck) {
            nextMemoryCheck = now + kMemoryCheckEvery;
            const std::size_t memory = ProcessTreeMemory(pid);
            std::lock_guard<std::mutex> lock(mutex_);
            peakMemory_ = std::max(peakMemory_, memory);
            // Over memoryLimitBytes the helper is only marked; Pump replaces it once its pages are
            // done.
            if (memory > settings_.memoryLimitBytes) helper->recycle = true;
        }
    }
    // The socket closed: the helper ended, or soon will; one that lingers
    // without its socket is ended.
    const auto lingerUntil = Clock::now() + std::chrono::seconds(2);
    // Waits for the process to exit, polling every 10 ms, and kills one still running 2 s after
    // its socket closed.
    while (helper->process.Running()) {
        if (!killed && Clock::now() > lingerUntil) {
            kill(-pid, SIGKILL);
            killed = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (why.empty()) why = "Crashed renderer: varnolt-render " + helper->process.ExitDescription();
    // Only non-quiet ends of helpers that were never ready count, and "ready" resets the count.
    // The third in a row sets broken_, after which Pump fails every waiting page.
    if (!quietly && !helper->ready && ++failedStarts_ >= kMaxFailedStarts) {
        broken_ = "Renderer not started: varnolt-render " + helper->process.ExitDescription() + " " +
                  std::to_string(kMaxFailedStarts) + " times before it was ready";
    }
    // Set last, under the lock, so Pump joins this reader only after its pages are failed.
    helper->ended = true;
    // After a stop, Take returns stopped results itself, so nothing is failed here.
    if (!stop_.stop_requested()) FailSent(*helper, why);
    changed_.notify_all();
}

} // namespace varnolt
