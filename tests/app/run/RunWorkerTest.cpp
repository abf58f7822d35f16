#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <thread>

#include "AppTest.h"
#include "app/run/RunWorker.h"

using namespace std::chrono_literals;

namespace {

// Counts to `units` one unit a step (or never ends when units < 0), and
// finishes early on a stop.
class CountingRun final : public varnolt::LongRun {
public:
    explicit CountingRun(int units, bool refuse = false, bool throwAt = false)
        : units_(units), refuse_(refuse), throw_(throwAt) {}
    std::optional<varnolt::UserMessage> Start() override {
        if (refuse_) return varnolt::UserMessage::Warning("Input Required!", "No folder");
        return std::nullopt;
    }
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
    int done_ = 0;

private:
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
        QCOMPARE(progressed.last().at(0).value<varnolt::ProgressSnapshot>().done, 300);
    }

    void stopEndsAnEndlessRun() {
        varnolt::app::RunWorker worker;
        QSignalSpy finished(&worker, &varnolt::app::RunWorker::finished);
        auto run = std::make_shared<CountingRun>(-1);
        worker.Begin(run);
        QTRY_VERIFY(run->Progress().done > 0);
        worker.Stop();
        QVERIFY(finished.wait(5000));
        QVERIFY(run->Progress().finished);
    }

    void refusalAndFailureEndTheRunWithoutFinishing() {
        varnolt::app::RunWorker worker;
        QSignalSpy finished(&worker, &varnolt::app::RunWorker::finished);
        QSignalSpy refused(&worker, &varnolt::app::RunWorker::refused);
        QSignalSpy failed(&worker, &varnolt::app::RunWorker::failed);
        worker.Begin(std::make_shared<CountingRun>(5, true));
        QVERIFY(refused.wait(5000));
        QCOMPARE(QString::fromStdString(refused.at(0).at(0).value<varnolt::UserMessage>().title),
                 QStringLiteral("Input Required!"));
        worker.Begin(std::make_shared<CountingRun>(5, false, true));
        QVERIFY(failed.wait(5000));
        QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("disk full"));
        QCOMPARE(finished.count(), 0);
    }

    void destroyingTheWorkerStopsTheRun() {
        auto run = std::make_shared<CountingRun>(-1);
        {
            varnolt::app::RunWorker worker;
            worker.Begin(run);
            QTRY_VERIFY(run->Progress().done > 0);
        }
        QVERIFY(run->StopRequested());
    }
};

QTEST_MAIN(RunWorkerTest)
#include "RunWorkerTest.moc"
