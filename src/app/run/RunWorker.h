#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "run/LongRun.h"
#include "run/UserMessage.h"

Q_DECLARE_METATYPE(varnolt::ProgressSnapshot)
Q_DECLARE_METATYPE(varnolt::UserMessage)

namespace varnolt::app {

// Drives one LongRun on a worker thread, the way the command line drives it
// in its loop, and tells the window about it on the window's thread:
//
//   worker.Begin(run);   // Start() and then Step()s run on the worker thread
//   -> progressed(snapshot) every `progressInterval` while it runs
//   -> refused(message)     Start() said no; nothing was started
//   -> failed(text)         a step threw; the run is abandoned
//   -> finished()           the run is over, its results stored
//
// Exactly one of refused, failed and finished ends a run. Stop() only asks
// the run to stop (its flag aborts transfers in progress); the run finishes
// with what it has and finished() follows. The window must not touch what
// the run works on (the project) until one of the three ending signals.
// Destroying the worker stops the run and waits for its thread.
class RunWorker : public QObject {
    Q_OBJECT

public:
    explicit RunWorker(QObject* parent = nullptr);
    ~RunWorker() override;

    // `stepTime` is the budget of one Step(): short steps keep the stop
    // quick; the worker steps again at once, so they cost nothing else.
    void Begin(std::shared_ptr<LongRun> run, std::chrono::milliseconds stepTime = std::chrono::milliseconds(50),
               std::chrono::milliseconds progressInterval = std::chrono::milliseconds(100));
    void Stop();
    bool Running() const { return running_; }
    std::shared_ptr<LongRun> Run() const { return run_; }
    ProgressSnapshot Progress() const;

signals:
    void progressed(const varnolt::ProgressSnapshot& snapshot);
    void refused(const varnolt::UserMessage& message);
    void failed(const QString& text);
    void finished();

private:
    void Join();
    void Ended(int outcome, const UserMessage& message, const QString& error);

    std::shared_ptr<LongRun> run_;
    std::thread thread_;
    QTimer progressTimer_;
    bool running_ = false;
};

} // namespace varnolt::app
