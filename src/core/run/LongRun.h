#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>

#include "run/UserMessage.h"
#include "text/UserText.h"

namespace varnolt {

// How much work one Step() may do: at most `items` units (pages, files,
// listing entries, merged items...) and, when `time` is above zero, about
// that much wall time. A step always does at least one unit.
struct StepBudget {
    std::size_t items = std::numeric_limits<std::size_t>::max();
    std::chrono::steady_clock::duration time = std::chrono::steady_clock::duration::zero();

    static StepBudget Items(std::size_t count) { return StepBudget{count, {}}; }
    static StepBudget For(std::chrono::steady_clock::duration limit) {
        return StepBudget{std::numeric_limits<std::size_t>::max(), limit};
    }
};

// Counts the units of one step against its budget.
class BudgetMeter {
public:
    explicit BudgetMeter(const StepBudget& budget) : budget_(budget), start_(std::chrono::steady_clock::now()) {}
    // Counts one unit done; true when the budget is now spent.
    bool Count() {
        ++used_;
        return Spent();
    }
    bool Spent() const {
        if (used_ >= budget_.items) return true;
        return budget_.time > std::chrono::steady_clock::duration::zero() &&
               std::chrono::steady_clock::now() - start_ >= budget_.time;
    }
    std::size_t Used() const { return used_; }

private:
    StepBudget budget_;
    std::chrono::steady_clock::time_point start_;
    std::size_t used_ = 0;
};

// A copy of where a run stands: numbers for any display, and the label texts
// of the progress panel as marked texts with their numbers, which each
// display words in its own language (an empty text leaves its label alone).
struct ProgressSnapshot {
    std::int64_t done = 0;    // units finished (pages collected, items synchronised...)
    std::int64_t queued = -1; // units known to be left; -1 when unknown
    std::int64_t failed = 0;
    double elapsedSeconds = 0;
    double estimateSeconds = -1; // time left; -1 while unknown
    bool stopping = false;       // a stop was requested and not yet finished
    bool finished = false;       // Step() has answered true

    UserText progress;      // lblProgress: the phase of the run
    UserText collected;     // lblCollected
    UserText remaining;     // lblURLsRemaining
    UserText timeRemaining; // lblTimeRemaining
    UserText urlsInSiteMap; // lblURLs
    UserText mode;          // lblRenderMode: how pages are read, when not plainly
};

// Every long job of the engine (collections, synchronisation, index check,
// generation, upload) is driven the same way, by the command line and by
// the windows alike:
//
//   if (auto message = run.Start()) { show it; nothing was started }
//   while (!run.Step(budget)) { show run.Progress(); }
//
// Start() and Step() belong to one thread (the driving one). RequestStop()
// and Progress() may be called from any thread at any time: a stop only
// sets a flag, which transfers in progress watch (so a silent server does
// not hold the stop up) and which the run honours at its next step, writing
// its stop line then and finishing with what it has.
class LongRun {
public:
    LongRun() = default;
    virtual ~LongRun() = default;
    LongRun(const LongRun&) = delete;
    LongRun& operator=(const LongRun&) = delete;

    // Checks the input and sets the run up. nullopt: go ahead and step.
    // Otherwise the message to show; nothing was started.
    virtual std::optional<UserMessage> Start() = 0;

    // Works until the budget is spent or the run is over; true once the run
    // is over (its results stored). Calling it again after that does nothing
    // and answers true.
    virtual bool Step(const StepBudget& budget) = 0;

    void RequestStop() noexcept { stop_.request_stop(); }
    bool StopRequested() const noexcept { return stop_.stop_requested(); }
    // Handed to network clients so that a stop aborts their transfers.
    std::stop_token StopToken() const noexcept { return stop_.get_token(); }

    ProgressSnapshot Progress() const {
        std::lock_guard<std::mutex> lock(progressMutex_);
        return progress_;
    }

protected:
    void PublishProgress(ProgressSnapshot snapshot) {
        snapshot.stopping = StopRequested() && !snapshot.finished;
        std::lock_guard<std::mutex> lock(progressMutex_);
        progress_ = std::move(snapshot);
    }

private:
    std::stop_source stop_;
    mutable std::mutex progressMutex_;
    ProgressSnapshot progress_;
};

} // namespace varnolt
