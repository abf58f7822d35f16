// The Sitemap Editor window over a large project, in a fresh process each:
//
//   bench_app_editor open FILE   loads FILE into the current project, opens
//                                the editor and waits for the list's first
//                                paint; prints the times and the peak memory
//   bench_app_editor ops FILE    then sorts the list by URL and by priority
//                                (each against a plain std::sort of the same
//                                values in the same process) and times
//                                Select All followed by Set Priority
//   bench_app_editor scale FILE  then sorts the list by URL once and
//                                highlights the likely 404 errors once, each
//                                with its repaint (run-scale.sh); prints the
//                                process's peak memory after them
//
// Prints "key=value" lines. Run with QT_QPA_PLATFORM=offscreen.

#include <QApplication>
#include <QEvent>
#include <QTableView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <vector>

#include "app/editor/EditorCommands.h"
#include "app/editor/EditorWindow.h"
#include "app/editor/SiteMapModel.h"
#include "app/editor/SiteMapSortModel.h"
#include "app/shell/CurrentProject.h"
#include "editor/ListOrder.h"
#include "project/ProjectFile.h"

using namespace varnolt;
using namespace varnolt::app;

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// User and system CPU seconds of the process so far.
double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// User CPU seconds of the process so far.
double UserSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec) + static_cast<double>(u.ru_utime.tv_usec) / 1e6;
}

long long StatusKb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::size_t keyLen = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, keyLen, key) == 0 && line.size() > keyLen && line[keyLen] == ':')
            return std::atoll(line.c_str() + keyLen + 1);
    return 0;
}

// Waits until the list has painted once.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* viewport) { viewport->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return QObject::eventFilter(watched, event);
    }
};

void PaintNow(EditorWindow& editor) {
    FirstPaint paint(editor.List()->viewport());
    editor.List()->viewport()->update();
    while (!paint.painted) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The list's text order: letter case ignored, as the list compares.
bool LessNoCase(std::string_view a, std::string_view b) { return CompareTextNoCase(a, b) < 0; }

template <typename F>
double Median3(F&& run) {
    double times[3];
    for (double& t : times) {
        const auto start = Clock::now();
        run();
        t = Since(start);
    }
    std::sort(std::begin(times), std::end(times));
    return times[1];
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode != "open" && mode != "ops" && mode != "scale") {
        std::fprintf(stderr, "usage: bench_app_editor open|ops|scale FILE\n");
        return 2;
    }
    QApplication app(argc, argv);

    const double cpuStart = CpuSeconds();
    const double userStart = UserSeconds();
    const auto start = Clock::now();
    try {
        LoadFromXML(app::CurrentProject(), argv[2]);
    } catch (const ProjectFileError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const double load = Since(start);
    auto* editor = new EditorWindow;
    editor->show();
    FirstPaint paint(editor->List()->viewport());
    while (!paint.painted) QApplication::processEvents(QEventLoop::AllEvents, 10);
    const double open = Since(start);
    std::printf("items=%d\nload_seconds=%.3f\nopen_seconds=%.3f\nopen_cpu_seconds=%.3f\nopen_user_seconds=%.3f\n"
                "window_seconds=%.3f\npeak_rss_mb=%.1f\n",
                app::CurrentProject().SiteMap().Count(), load, open, CpuSeconds() - cpuStart, UserSeconds() - userStart,
                open - load, StatusKb("VmHWM") / 1024.0);
    if (mode == "open") return 0;
    if (mode == "scale") {
        auto timed = [&](const char* name, auto&& step) {
            const double cpuStart = CpuSeconds();
            const double userStart = UserSeconds();
            const auto stepStart = Clock::now();
            step();
            PaintNow(*editor);
            // The system time is mostly the kernel handing out fresh pages.
            std::printf("%s_seconds=%.3f\n%s_cpu_seconds=%.3f\n%s_user_seconds=%.3f\n", name, Since(stepStart), name,
                        CpuSeconds() - cpuStart, name, UserSeconds() - userStart);
        };
        timed("sort_url", [&] { editor->Rows()->sort(SiteMapModel::ColURL, Qt::AscendingOrder); });
        timed("highlight", [&] { editor->OnCommand(ID_VIEW_HIGHLIGHTERRORS); });
        std::printf("peak_rss_mb_after=%.1f\n", StatusKb("VmHWM") / 1024.0);
        return 0;
    }

    const auto& items = app::CurrentProject().SiteMap().All();
    SiteMapSortModel* rows = editor->Rows();
    // Sort by URL: the list (keys, placement, view update, repaint) against
    // std::sort of a copy of the URLs with the same comparison.
    const double listUrl = Median3([&] {
                               rows->sort(SiteMapModel::ColURL, Qt::DescendingOrder);
                               rows->sort(SiteMapModel::ColURL, Qt::AscendingOrder);
                               PaintNow(*editor);
                           }) /
                           2;
    const double plainUrl = Median3([&] {
        std::vector<std::string_view> urls;
        urls.reserve(items.size());
        for (const auto& item : items) urls.emplace_back(item->URL());
        std::sort(urls.begin(), urls.end(), LessNoCase);
    });
    const double plainUrlBytes = Median3([&] {
        std::vector<std::string_view> urls;
        urls.reserve(items.size());
        for (const auto& item : items) urls.emplace_back(item->URL());
        std::sort(urls.begin(), urls.end());
    });
    const double listPriority = Median3([&] {
                                    rows->sort(SiteMapModel::ColPriority, Qt::DescendingOrder);
                                    rows->sort(SiteMapModel::ColPriority, Qt::AscendingOrder);
                                    PaintNow(*editor);
                                }) /
                                2;
    const double plainPriority = Median3([&] {
        std::vector<std::uint8_t> priorities;
        priorities.reserve(items.size());
        for (const auto& item : items) priorities.push_back(item->Priority());
        std::sort(priorities.begin(), priorities.end());
    });
    std::printf("sort_url_seconds=%.6f\nplain_sort_url_nocase_seconds=%.6f\nplain_sort_url_bytes_seconds=%.6f\n"
                "sort_priority_seconds=%.6f\nplain_sort_priority_seconds=%.6f\n",
                listUrl, plainUrl, plainUrlBytes, listPriority, plainPriority);

    const auto setStart = Clock::now();
    editor->SelectAll();
    editor->OnCommand(ID_ITEMS_VERYHIGH);
    PaintNow(*editor);
    const double setPriority = Since(setStart);
    std::size_t set = 0;
    for (const auto& item : items) set += item->Priority() == 8 ? 1 : 0;
    std::printf("select_all_set_priority_seconds=%.3f\nitems_set=%zu\n", setPriority, set);
    app::CurrentProject().SetDirty(false);
    return 0;
}
