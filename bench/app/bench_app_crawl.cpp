// Crawls a site from the live collector window, as a user would: opens
// frmLiveSite (offscreen unless told otherwise), types the start URL,
// presses Start Mapping and waits for the report. Prints the crawl's wall
// time, the pages collected, and the longest lateness of a 10 ms timer on
// the window thread during the crawl (how long the window could not
// answer; measured from the return of the Start button's handler to the
// report's appearance). Writes the site map's URLs to a file, one a line.
//
//   bench_app_crawl URL URL_LIST_FILE
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/shell/CurrentProject.h"
#include "app/shell/Dialogs.h"
#include "app/shell/Windows.h"

using namespace varnolt::app;
using varnolt::CollectorKind;

namespace {

QWidget* TopLevel(const QString& name) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name && widget->isVisible()) return widget;
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::cerr << "usage: bench_app_crawl URL URL_LIST_FILE\n";
        return 2;
    }
    const QString url = QString::fromLocal8Bit(argv[1]);
    const std::string listFile = argv[2];
    Dialogs::SetTestMode(true); // no box may wait for a user

    ShowCollectorWindow(CollectorKind::Live);
    QWidget* window = TopLevel(QStringLiteral("frmLiveSite"));
    if (!window) {
        std::cerr << "bench_app_crawl: no live collector window\n";
        return 1;
    }
    window->findChild<QLineEdit*>(QStringLiteral("txtStartURL"))->setText(url);

    QElapsedTimer crawlTime;
    // The window thread's responsiveness: lateness of a 10 ms timer.
    QElapsedTimer sinceTick;
    qint64 worstLateNs = 0;
    qint64 worstAtMs = 0;
    bool crawling = false;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 late = sinceTick.nsecsElapsed() - 10'000'000;
        if (crawling && late > worstLateNs) {
            worstLateNs = late;
            worstAtMs = crawlTime.elapsed();
        }
        sinceTick.restart();
    });

    double seconds = 0;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* report = TopLevel(QStringLiteral("frmSummary"));
        if (!report) return;
        seconds = static_cast<double>(crawlTime.nsecsElapsed()) / 1e9;
        crawling = false;
        watch.stop();
        probe.stop();
        std::ofstream out(listFile);
        for (const auto& item : varnolt::app::CurrentProject().SiteMap().All()) out << item->URL() << '\n';
        report->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        // The crawled project is thrown away: the editor that took over
        // must not stop the quit with its "Save Changes?" question.
        varnolt::app::CurrentProject().SetDirty(false);
        QTimer::singleShot(0, &app, &QApplication::quit);
    });

    QTimer::singleShot(0, [&] {
        crawlTime.start();
        window->findChild<QPushButton*>(QStringLiteral("cmdStart"))->click();
        // From here the run works on its thread; the window must answer.
        sinceTick.start();
        crawling = true;
        probe.start();
        watch.start();
    });
    app.exec();

    const int pages = varnolt::app::CurrentProject().SiteMap().Count();
    std::printf("pages %d\nseconds %.3f\npages_per_second %.1f\nlongest_stall_ms %.1f\nlongest_stall_ended_at_s %.3f\n",
                pages, seconds, seconds > 0 ? pages / seconds : 0.0, static_cast<double>(worstLateNs) / 1e6,
                static_cast<double>(worstAtMs) / 1e3);
    return pages > 0 ? 0 : 1;
}
