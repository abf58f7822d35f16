/*
 * Runs a LongRun on its own std::thread. The thread calls Start, then Step until Step returns
 * true, and posts the outcome back to the window thread through a queued call to Ended. Ended
 * joins the thread and emits one ending signal. Meanwhile a QTimer on the window thread polls the
 * run's progress. Ask and Answer pass one yes-or-no question between the threads under
 * questionMutex_, and a static list records which workers have a run going.
 */
#include "app/run/RunWorker.h"

#include <QMetaObject>

#include <exception>
#include <utility>
#include <vector>

#include "app/shell/ShownText.h"
#include "text/UserTextError.h"

namespace varnolt::app {

namespace {
enum Outcome { kFinished, kRefused, kFailed };

// A piece of work done in one step.
class WorkRun final : public LongRun {
public:
    explicit WorkRun(std::function<void()> work) : work_(std::move(work)) {}
    std::optional<UserMessage> Start() override { return std::nullopt; }
    bool Step(const StepBudget&) override {
        // The work runs at most once: exchange clears it before the call, so a repeated Step only
        // publishes the finished snapshot again.
        if (work_) std::exchange(work_, nullptr)();
        ProgressSnapshot done;
        done.finished = true;
        PublishProgress(done);
        return true;
    }

private:
    std::function<void()> work_;
};
// The workers whose runs are going (window thread).
std::vector<const RunWorker*>& Going() {
    static std::vector<const RunWorker*> going;
    return going;
}

void SetGoing(const RunWorker* worker, bool going) {
    auto& all = Going();
    // Erasing first keeps each worker in the list at most once, however often it is set going.
    std::erase(all, worker);
    if (going) all.push_back(worker);
}
} // namespace

RunWorker::RunWorker(QObject* parent) : QObject(parent) {
    qRegisterMetaType<varnolt::ProgressSnapshot>();
    qRegisterMetaType<varnolt::UserMessage>();
    connect(&progressTimer_, &QTimer::timeout, this, [this] {
        if (run_) emit progressed(run_->Progress());
    });
}

RunWorker::~RunWorker() {
    Stop();
    // Stop then Join: the thread captures this worker, so it must end before the worker is
    // destroyed.
    Join();
    SetGoing(this, false);
}

bool RunWorker::AnyRunningBesides(const RunWorker* own) {
    for (const RunWorker* worker : Going())
        if (worker != own) return true;
    return false;
}

bool RunWorker::BeginWork(std::function<void()> work) { return Begin(std::make_shared<WorkRun>(std::move(work))); }

bool RunWorker::Begin(std::shared_ptr<LongRun> run, std::chrono::milliseconds stepTime,
                      std::chrono::milliseconds progressInterval) {
    if (running_ || !run) return false;
    // Joins a thread left from an earlier run, since assigning to a std::thread that is still
    // joinable would terminate the program.
    Join();
    {
        std::lock_guard<std::mutex> lock(questionMutex_);
        answer_.reset();
    }
    run_ = std::move(run);
    running_ = true;
    SetGoing(this, true);
    progressTimer_.start(progressInterval);
    // The thread works through a raw pointer. run_ keeps the run alive, and a later Begin replaces
    // it only after joining this thread.
    LongRun* job = run_.get();
    thread_ = std::thread([this, job, stepTime] {
        int outcome = kFinished;
        UserMessage message;
        UserText error;
        try {
            if (auto refusal = job->Start()) {
                outcome = kRefused;
                message = *refusal;
            } else {
                const StepBudget budget = StepBudget::For(stepTime);
                while (!job->Step(budget)) {}
            }
        } catch (const std::exception& e) {
            outcome = kFailed;
            error = ErrorText(e);
        } catch (...) {
            outcome = kFailed;
            error = VARNOLT_TR("RunWorker", "an error of unknown kind");
        }
        // The call is queued, so Ended runs on the window thread. The error travels as UserText
        // and is worded there.
        QMetaObject::invokeMethod(
            this, [this, outcome, message, error] { Ended(outcome, message, error); }, Qt::QueuedConnection);
    });
    return true;
}

void RunWorker::Stop() {
    if (!run_) return;
    run_->RequestStop();
    std::lock_guard<std::mutex> lock(questionMutex_);
    questionAnswered_.notify_all();
}

bool RunWorker::Ask(const UserMessage& message) {
    std::unique_lock<std::mutex> lock(questionMutex_);
    answer_.reset();
    QMetaObject::invokeMethod(
        this, [this, message] { emit asked(message); }, Qt::QueuedConnection);
    const LongRun* run = run_.get();
    // (A stop of the run's own, not through Stop(), is seen within 50 ms.)
    while (!answer_ && !(run && run->StopRequested())) questionAnswered_.wait_for(lock, std::chrono::milliseconds(50));
    // A stop leaves answer_ empty, so it counts as no.
    const bool yes = answer_.value_or(false);
    answer_.reset();
    return yes;
}

void RunWorker::Answer(bool yes) {
    std::lock_guard<std::mutex> lock(questionMutex_);
    answer_ = yes;
    questionAnswered_.notify_all();
}

ProgressSnapshot RunWorker::Progress() const { return run_ ? run_->Progress() : ProgressSnapshot{}; }

void RunWorker::Join() {
    if (thread_.joinable()) thread_.join();
}

void RunWorker::Ended(int outcome, const UserMessage& message, const UserText& error) {
    Join();
    progressTimer_.stop();
    running_ = false;
    SetGoing(this, false);
    if (run_) emit progressed(run_->Progress());
    switch (outcome) {
    case kRefused: emit refused(message); break;
    // Worded here, on the window thread, in the window's language.
    case kFailed: emit failed(Shown(error)); break;
    default: emit finished(); break;
    }
}

} // namespace varnolt::app
