#include "app/run/RunWorker.h"

#include <QMetaObject>

#include <exception>

namespace varnolt::app {

namespace {
enum Outcome { kFinished, kRefused, kFailed };
}

RunWorker::RunWorker(QObject* parent) : QObject(parent) {
    qRegisterMetaType<varnolt::ProgressSnapshot>();
    qRegisterMetaType<varnolt::UserMessage>();
    connect(&progressTimer_, &QTimer::timeout, this, [this] {
        if (run_) emit progressed(run_->Progress());
    });
}

RunWorker::~RunWorker() {
    if (run_) run_->RequestStop();
    Join();
}

void RunWorker::Begin(std::shared_ptr<LongRun> run, std::chrono::milliseconds stepTime,
                      std::chrono::milliseconds progressInterval) {
    Join();
    run_ = std::move(run);
    running_ = true;
    progressTimer_.start(progressInterval);
    LongRun* job = run_.get();
    thread_ = std::thread([this, job, stepTime] {
        int outcome = kFinished;
        UserMessage message;
        QString error;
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
            error = QString::fromStdString(e.what());
        } catch (...) {
            outcome = kFailed;
            error = QStringLiteral("unknown error");
        }
        QMetaObject::invokeMethod(
            this, [this, outcome, message, error] { Ended(outcome, message, error); }, Qt::QueuedConnection);
    });
}

void RunWorker::Stop() {
    if (run_) run_->RequestStop();
}

ProgressSnapshot RunWorker::Progress() const { return run_ ? run_->Progress() : ProgressSnapshot{}; }

void RunWorker::Join() {
    if (thread_.joinable()) thread_.join();
}

void RunWorker::Ended(int outcome, const UserMessage& message, const QString& error) {
    Join();
    progressTimer_.stop();
    running_ = false;
    if (run_) emit progressed(run_->Progress());
    switch (outcome) {
    case kRefused: emit refused(message); break;
    case kFailed: emit failed(error); break;
    default: emit finished(); break;
    }
}

} // namespace varnolt::app
