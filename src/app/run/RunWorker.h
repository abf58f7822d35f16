#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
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
// A worker drives one run at a time: Begin() refuses another while one is
// going. A run that needs the user's answer calls Ask() on its thread: the
// window gets asked(message) and gives the answer with Answer().
// Destroying the worker stops the run and waits for its thread; this and
// the question are the only places where a thread waits for another, and
// the window's thread never waits for a run.
//
// This is the one way windows put work off their thread.
class RunWorker : public QObject {
    Q_OBJECT

public:
    explicit RunWorker(QObject* parent = nullptr);
    ~RunWorker() override;

    // `stepTime` is the budget of one Step(): short steps keep the stop
    // quick; the worker steps again at once, so they cost nothing else.
    // False (and nothing begins) while a run is going.
    bool Begin(std::shared_ptr<LongRun> run, std::chrono::milliseconds stepTime = std::chrono::milliseconds(50),
               std::chrono::milliseconds progressInterval = std::chrono::milliseconds(100));
    // Runs `work` once on the worker thread as a run of its own (loading a
    // file, one request); an exception it throws ends it as failed().
    bool BeginWork(std::function<void()> work);
    // Asks the run to stop; a question it waits on is answered "no".
    void Stop();

    // For the run, on the worker thread: shows `message` through asked()
    // and waits for the window's Answer(), or for a stop, which answers
    // false.
    bool Ask(const UserMessage& message);
    // The window's answer to the question of asked().
    void Answer(bool yes);

    bool Running() const { return running_; }
    std::shared_ptr<LongRun> Run() const { return run_; }
    ProgressSnapshot Progress() const;
    // Whether a worker other than `own` drives a run (which may be working
    // on the project). Window thread only.
    static bool AnyRunningBesides(const RunWorker* own);

signals:
    void progressed(const varnolt::ProgressSnapshot& snapshot);
    void refused(const varnolt::UserMessage& message);
    // The run waits for Answer().
    void asked(const varnolt::UserMessage& message);
    void failed(const QString& text);
    void finished();

private:
    void Join();
    void Ended(int outcome, const UserMessage& message, const UserText& error);

    std::shared_ptr<LongRun> run_;
    std::thread thread_;
    // The run's question and its answer (nullopt while it waits).
    std::mutex questionMutex_;
    std::condition_variable questionAnswered_;
    std::optional<bool> answer_;
    QTimer progressTimer_;
    bool running_ = false;
};

} // namespace varnolt::app
