// Writes the XML sitemap of a 1,000,000-item project from the generator
// window and with `varnolt-cli generate xml` on the same project saved to a
// file, in the same run, and reports both times and the longest time the
// window's event loop went without turning.
//
//   bench_app_generate --cli PATH/varnolt-cli --work DIR [--items N] [--rounds R]
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/generate/GoogleSitemapWindow.h"
#include "app/shell/Dialogs.h"
#include "model/DorvaneProject.h"
#include "project/ProjectFile.h"

using namespace varnolt;
using namespace varnolt::app;
namespace fs = std::filesystem;

namespace {

// Gives every item its own URL, spread over 100 sections, plus a title, date, change frequency and
// priority. For i = 205 the URL ends in section5/page205.html and the priority is 205 % 11 = 7, so
// priorities cycle through 0 to 10.
void Fill(DorvaneProject& project, int items) {
    project.SiteMap().Reserve(static_cast<std::size_t>(items));
    for (int i = 1; i <= items; ++i) {
        auto item = cvSiteMapItem::New();
        item->SetURL("http://www.example.com/section" + std::to_string(i % 100) + "/page" + std::to_string(i) +
                     ".html");
        item->SetTitle("Page " + std::to_string(i));
        item->SetLastMod("2024-01-15");
        item->SetChangeFreq("Weekly");
        item->SetPriority(static_cast<std::uint8_t>(i % 11));
        project.SiteMap().Add(item);
    }
}

// Longest gap between turns of the event loop while it runs.
class StallMeter : public QObject {
public:
    // The 5 ms timer can only fire when the loop turns, so each tick's gap since the previous one
    // is at least about 5 ms. A blocked loop shows up as the whole length of the block.
    StallMeter() {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] {
            const qint64 now = clock_.elapsed();
            longest_ = std::max(longest_, now - last_);
            last_ = now;
        });
    }
    // Resets the clock and both marks, so one meter can measure several spans one after another,
    // as RunWindow does.
    void Start() {
        clock_.start();
        last_ = 0;
        longest_ = 0;
        timer_.start();
    }
    // Also counts the time since the last tick, so a block still running at Stop is not lost. With
    // ticks at 5 and 10 ms and the loop blocked until Stop at 250 ms, the result is 240 ms.
    qint64 Stop() {
        timer_.stop();
        return std::max(longest_, clock_.elapsed() - last_);
    }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};

// Times the child from start to exit, its start-up included. waitForFinished(-1) blocks this
// thread with no time limit, and no meter runs meanwhile. A nonzero exit prints the child's error
// output, but the time is still returned.
double RunCli(const QString& cli, const fs::path& project, const fs::path& out) {
    fs::create_directories(out);
    QElapsedTimer clock;
    clock.start();
    QProcess process;
    process.start(cli, {"generate", "xml", "--project", QString::fromStdString(project.string()), "--out",
                        QString::fromStdString((out / "Sitemap.xml").string()), "--folder-address",
                        "http://www.example.com/", "--include-modified", "--include-changefreq", "--include-priority"});
    process.waitForFinished(-1);
    if (process.exitCode() != 0)
        std::fprintf(stderr, "varnolt-cli failed: %s\n", process.readAllStandardError().constData());
    return clock.elapsed() / 1000.0;
}

// Opens the window, generates, and returns the seconds from Generate Now to
// the end; `stall` gets the longest event-loop gap from opening to the end.
double RunWindow(DorvaneProject& project, const fs::path& out, qint64* stall) {
    // The meter starts before the window is built, so the opening gap covers construction, show
    // and the wait for the loop's first turn.
    fs::create_directories(out);
    StallMeter meter;
    meter.Start();
    QApplication::processEvents();
    QElapsedTimer building;
    building.start();
    // The callback returns the same address whatever arguments it gets.
    auto window = std::make_unique<GoogleSitemapWindow>(project, nullptr, [](const QString&, const QString&, QWidget*) {
        return QStringLiteral("http://www.example.com/");
    });
    const qint64 built = building.elapsed();
    window->show();
    window->findChild<QLineEdit*>("txtMasterName")->setText(QString::fromStdString((out / "Sitemap.xml").string()));
    for (const char* name : {"chkIncludeModified", "chkIncludeChangeFreq", "chkIncludePriorities"})
        window->findChild<QCheckBox*>(name)->setChecked(true);
    QEventLoop loop;
    QObject::connect(window.get(), &GeneratorWindow::generationEnded, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    // Queued, so the click runs inside the loop that is measured.
    qint64 opening = 0;
    QTimer::singleShot(0, window.get(), [&] {
        // Runs on the nested loop's first turn. The gap measured so far belongs to opening, and
        // the meter restarts so the writing gap covers only the click and what follows it.
        opening = meter.Stop();
        meter.Start();
        clock.start();
        window->findChild<QPushButton*>("cmdGenerate")->click();
    });
    loop.exec();
    const double seconds = clock.elapsed() / 1000.0;
    // Stopping only after the loop has returned means a block that lasts until generationEnded is
    // still counted.
    const qint64 writing = meter.Stop();
    std::printf("  building the window %lld ms; longest event-loop gap opening it %lld ms, writing %lld ms\n",
                static_cast<long long>(built), static_cast<long long>(opening), static_cast<long long>(writing));
    *stall = std::max(opening, writing);
    return seconds;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Dialogs::SetTestMode(true);
    QString cli;
    fs::path work = fs::temp_directory_path() / "varnolt-bench-app-generate";
    int items = 1'000'000;
    int rounds = 3;
    const QStringList args = app.arguments();
    // The loop stops one short of the end, so a flag given last without a value is ignored. Words
    // that match no flag are stepped over one at a time.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--cli")
            cli = args[++i];
        else if (args[i] == "--work")
            work = args[++i].toStdString();
        else if (args[i] == "--items")
            items = args[++i].toInt();
        else if (args[i] == "--rounds")
            rounds = args[++i].toInt();
    }
    if (cli.isEmpty()) {
        std::fprintf(stderr, "give --cli PATH/varnolt-cli\n");
        return 2;
    }
    DorvaneProject project;
    // The window reads this in-memory project while varnolt-cli reads the copy saved to big.vlt,
    // so both write the same items.
    Fill(project, items);
    fs::create_directories(work);
    SaveToXML(project, (work / "big.vlt").string());

    std::vector<double> cliTimes, windowTimes;
    qint64 worstStall = 0;
    // Each round runs the CLI first and then the window, and the worst gap of any round is kept
    // for the summary.
    for (int round = 1; round <= rounds; ++round) {
        cliTimes.push_back(RunCli(cli, work / "big.vlt", work / "cli"));
        qint64 stall = 0;
        windowTimes.push_back(RunWindow(project, work / "window", &stall));
        worstStall = std::max(worstStall, stall);
        std::printf("round %d: varnolt-cli %.2f s, window %.2f s, longest event-loop gap %lld ms\n", round,
                    cliTimes.back(), windowTimes.back(), static_cast<long long>(stall));
    }
    std::sort(cliTimes.begin(), cliTimes.end());
    std::sort(windowTimes.begin(), windowTimes.end());
    // On the sorted times, index size / 2 is the middle value for an odd count (3 rounds give
    // index 1) and the upper of the two middle values for an even count.
    const double cliMedian = cliTimes[cliTimes.size() / 2], windowMedian = windowTimes[windowTimes.size() / 2];
    std::printf("%d items, median of %d: varnolt-cli %.2f s, window %.2f s, window/cli %.2fx (goal: at most 1.2x); "
                "longest event-loop gap %lld ms (goal: at most 100 ms)\n",
                items, rounds, cliMedian, windowMedian, windowMedian / cliMedian, static_cast<long long>(worstStall));
    // Deletes the saved project and both output folders.
    fs::remove_all(work);
    return 0;
}
