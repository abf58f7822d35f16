/*
 * Checks that RunWorker runs either a LongRun or a plain callable on another thread and reports
 * through its finished, progressed, refused, failed and asked signals. CountingRun is the LongRun
 * under test. It counts one unit per iteration of each Step until its step budget is spent,
 * publishes a progress snapshot, and can refuse at Start or throw inside Step. The tests cover
 * running to the end, stopping an endless run, refusal and failure, refusing a second run while
 * one is going, running off the test thread, translated errors, a question answered or cut short
 * by a stop, and the destructor stopping the run.
 */
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <thread>

#include "AppTest.h"
#include "app/run/RunWorker.h"
#include "app/shell/Translation.h"
#include "net/FtpClient.h"

using namespace std::chrono_literals;

namespace {

// Counts to `units` one unit a step (or never ends when units < 0), and
// finishes early on a stop.
class CountingRun final : public varnolt::LongRun {
public:
    // A negative units value never finishes. refuse makes Start return a warning. throwAt throws
    // on the first iteration of the first Step.
    explicit CountingRun(int units, bool refuse = false, bool throwAt = false)
        : units_(units), refuse_(refuse), throw_(throwAt) {}
    // A returned message refuses the run, which the worker reports through refused; nullopt lets
    // the steps begin.
    std::optional<varnolt::UserMessage> Start() override {
        if (refuse_)
            return varnolt::UserMessage::Warning(varnolt::Verbatim("Input Required!"), varnolt::Verbatim("No folder"));
        return std::nullopt;
    }
    // The do-while does at least one unit per call before the meter can end the step. The stop
    // check comes first, so a stop wins over both throwing and finishing. For units 300, done_
    // reaches 300, and the next iteration returns true with done still 300.
    bool Step(const varnolt::StepBudget& budget) override {
        varnolt::BudgetMeter meter(budget);
        do {
            if (StopRequested()) return Publish(true);
            if (throw_) throw std::runtime_error("disk full");
            if (units_ >= 0 && done_ >= units_) return Publish(true);
            ++done_;
            std::this_thread::sleep_for(1ms);
        } while (!meter.Count());
        return Publish(false);
    }
    // Public so tests can read the count directly once the run is over.
    int done_ = 0;

private:
    // Returns its flag so Step can publish and return in one expression; the snapshot's finished
    // flag is what the stop test checks.
    bool Publish(bool over) {
        varnolt::ProgressSnapshot snapshot;
        snapshot.done = done_;
        snapshot.finished = over;
        PublishProgress(snapshot);
        return over;
    }
    int units_;
    bool refuse_;
    bool throw_;
};

} // namespace

class RunWorkerTest : public QObject {
    Q_OBJECT

private slots:
    void runsToTheEndAndReportsProgress() {
        varnolt::app::RunWorker worker;
        QSignalSpy finished(&worker, &varnolt::app::RunWorker::finished);
        QSignalSpy progressed(&worker, &varnolt::app::RunWorker::progressed);
        auto run = std::make_shared<CountingRun>(300);
        worker.Begin(run, 5ms, 10ms);
        QVERIFY(worker.Running());
        QVERIFY(finished.wait(10000));
        QCOMPARE(run->done_, 300);
        QVERIFY(!worker.Running());
        QVERIFY(progressed.count() >= 2);
        // The last snapshot carries the final count of 300.
        QCOMPARE(progressed.last().at(0).value<varnolt::ProgressSnapshot>().done, 300);
    }

    void stopEndsAnEndlessRun() {
        varnolt::app::RunWorker worker;
        QSignalSpy finished(&worker, &varnolt::app::RunWorker::finished);
        auto run = std::make_shared<CountingRun>(-1);
        worker.Begin(run);
        // Waits until the run is actually stepping, so the stop lands on a live run.
        QTRY_VERIFY(run->Progress().done > 0);
        worker.Stop();
        QVERIFY(finished.wait(5000));
        // The stop branch in Step publishes finished as true.
        QVERIFY(run->Progress().finished);
    }

    void refusalAndFailureEndTheRunWithoutFinishing() {
        varnolt::app::RunWorker worker;
        QSignalSpy finished(&worker, &varnolt::app::RunWorker::finished);
        QSignalSpy refused(&worker, &varnolt::app::RunWorker::refused);
        QSignalSpy failed(&worker, &varnolt::app::RunWorker::failed);
        worker.Begin(std::make_shared<CountingRun>(5, true));
        QVERIFY(refused.wait(5000));
        QCOMPARE(QString::fromStdString(refused.at(0).at(0).value<varnolt::UserMessage>().title.English()),
                 QStringLiteral("Input Required!"));
        // The same worker is reused: a refusal ends the run, so a new one can begin.
        worker.Begin(std::make_shared<CountingRun>(5, false, true));
        QVERIFY(failed.wait(5000));
        QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("disk full"));
        // Neither a refusal nor a failure emits finished.
        QCOMPARE(finished.count(), 0);
    }

    void aSecondRunIsRefusedWhileOneIsGoing() {
        varnolt::app::RunWorker worker;
        QSignalSpy finished(&worker, &varnolt::app::RunWorker::finished);
        auto first = std::make_shared<CountingRun>(-1);
        auto second = std::make_shared<CountingRun>(5);
        QVERIFY(worker.Begin(first));
        // While a run is going, both Begin and BeginWork return false, and Run still returns the
        // first run.
        QVERIFY(!worker.Begin(second));
        QVERIFY(!worker.BeginWork([] {}));
        QCOMPARE(worker.Run(), std::shared_ptr<varnolt::LongRun>(first));
        worker.Stop();
        QVERIFY(finished.wait(5000));
        // The refused run was never stepped.
        QCOMPARE(second->done_, 0);
        // Once the first is over, the next one begins.
        QVERIFY(worker.Begin(second));
        QVERIFY(finished.wait(5000));
        QCOMPARE(second->done_, 5);
    }

    void workRunsOffTheWindowThreadAndAFailureEndsIt() {
        varnolt::app::RunWorker worker;
        QSignalSpy finished(&worker, &varnolt::app::RunWorker::finished);
        QSignalSpy failed(&worker, &varnolt::app::RunWorker::failed);
        std::thread::id ranOn;
        QVERIFY(worker.BeginWork([&ranOn] { ranOn = std::this_thread::get_id(); }));
        QVERIFY(finished.wait(5000));
        // ranOn being set and differing from the test thread shows the work ran on another thread.
        QVERIFY(ranOn != std::thread::id() && ranOn != std::this_thread::get_id());
        QVERIFY(worker.BeginWork([] { throw std::runtime_error("unreadable file"); }));
        QVERIFY(failed.wait(5000));
        QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("unreadable file"));
        // Only the first, returning piece of work finished; the throwing one emitted failed
        // instead.
        QCOMPARE(finished.count(), 1);
    }

    // An error in our own words reaches the window in the window's language.
    void aFailureOfOursIsWordedInTheWindowsLanguage() {
        // Switched back to English at the end so later tests see English text.
        QVERIFY(varnolt::app::UseLanguage(QLocale(QStringLiteral("de_DE"))));
        varnolt::app::RunWorker worker;
        QSignalSpy failed(&worker, &varnolt::app::RunWorker::failed);
        QVERIFY(worker.BeginWork(
            [] { throw varnolt::FtpError(VARNOLT_TR("FtpClient", "Not logged in to an FTP server")); }));
        QVERIFY(failed.wait(5000));
        // The thrown message is rendered in German rather than passed through in English.
        QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("Nicht bei einem FTP-Server angemeldet"));
        varnolt::app::UseLanguage(QLocale(QStringLiteral("en_US")));
    }

    // A run that asks the user waits for the window's answer, or for a stop.
    void aQuestionWaitsForTheAnswerOrAStop_data() {
        QTest::addColumn<int>("reply"); // 0 no, 1 yes, 2 the window stops the run instead
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes") << 1 << true;
        QTest::newRow("no") << 0 << false;
        QTest::newRow("stopped") << 2 << false;
    }

    void aQuestionWaitsForTheAnswerOrAStop() {
        QFETCH(int, reply);
        QFETCH(bool, answer);
        varnolt::app::RunWorker worker;
        QSignalSpy finished(&worker, &varnolt::app::RunWorker::finished);
        std::atomic<int> answered{-1};
        // With the worker as context, the slot runs on the test thread's event loop while the work
        // thread blocks inside Ask.
        connect(&worker, &varnolt::app::RunWorker::asked, &worker, [&](const varnolt::UserMessage& message) {
            QCOMPARE(QString::fromStdString(message.text.English()), QStringLiteral("Folder /a unreadable"));
            // The run is still waiting while the window answers.
            QCOMPARE(answered.load(), -1);
            // A stop releases Ask with false, as the "stopped" row expects.
            if (reply == 2)
                worker.Stop();
            else
                worker.Answer(reply == 1);
        });
        QVERIFY(worker.BeginWork([&] {
            answered = worker.Ask(varnolt::UserMessage::Information(varnolt::Verbatim("Sitemap Varnolt"),
                                                                    varnolt::Verbatim("Folder /a unreadable")))
                           ? 1
                           : 0;
        }));
        // The work returns normally after Ask, so finished is emitted even in the stopped case.
        QVERIFY(finished.wait(5000));
        QCOMPARE(answered.load(), answer ? 1 : 0);
    }

    void destroyingTheWorkerStopsTheRun() {
        auto run = std::make_shared<CountingRun>(-1);
        {
            varnolt::app::RunWorker worker;
            worker.Begin(run);
            QTRY_VERIFY(run->Progress().done > 0);
        }
        // Destroying the worker requested a stop of the run it was driving.
        QVERIFY(run->StopRequested());
    }
};

QTEST_MAIN(RunWorkerTest)
#include "RunWorkerTest.moc"
