/*
 * Tests the editor window's long-running jobs and what they change: synchronizing selected items
 * against live pages, checking items against a search engine's index, and checking them against an
 * indexed-pages list. LiveSite serves pN.html pages titled "New N" with keywords "fresh" from
 * nginx. Engine runs search_engine.py over a result list and logs each request. AddPages adds
 * items with "Old" values and clears the dirty flag. Runs finish asynchronously, so each test
 * triggers a command, waits with QTRY_VERIFY_WITH_TIMEOUT until Running() is false, and then
 * checks the panel, command states, titles, dates, index marks and Dialogs::History.
 */
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <memory>

#include "EditorTestProject.h"
#include "NginxServer.h"
#include "PythonServer.h"
#include "ScopedEnv.h"
#include "TestPaths.h"
#include "app/editor/EditorCommands.h"
#include "app/editor/ProgressPanel.h"
#include "app/run/RunWorker.h"
#include "app/shell/Dialogs.h"
#include "app/shell/Windows.h"
#include "model/DateTime.h"

using namespace varnolt;
using namespace varnolt::app;
namespace apptest = varnolt::app::test;
namespace vtest = varnolt::test;

namespace {

// Milliseconds each QTRY wait allows a run to end.
constexpr int kRunTimeout = 60000;

// Every page carries the given title and the keywords "fresh", so a synchronized item shows both
// in place of "Old" and "old".
std::string Page(const std::string& title) {
    return "<html><head><title>" + title +
           "</title><meta name=\"keywords\" content=\"fresh\"></head><body>x</body></html>";
}

// Pages p1..pN on nginx whose titles changed since the site map was made.
struct LiveSite {
    vtest::TempDir root;
    std::unique_ptr<vtest::NginxServer> server;

    // Files are written before the server starts; LiveSite(3) serves p1.html to p3.html titled
    // "New 1" to "New 3".
    explicit LiveSite(int pages) {
        for (int i = 1; i <= pages; ++i)
            vtest::WriteFile(root / ("p" + std::to_string(i) + ".html"), Page("New " + std::to_string(i)));
        vtest::NginxServer::Options options;
        options.root = root.path();
        server = std::make_unique<vtest::NginxServer>(options);
    }
    // URL(2) is the server's URL for "/p2.html".
    std::string URL(int page) const { return server->URL("/p" + std::to_string(page) + ".html"); }
};

// A fake search engine answering `results`, optionally slow on one page.
struct Engine {
    vtest::TempDir dir;
    std::unique_ptr<vtest::PythonServer> server;

    // Results go one per line into results.txt; extra arguments such as "--endless" are appended
    // after the --results and --log pairs.
    Engine(const std::vector<std::string>& results, std::vector<std::string> extra = {}) {
        std::string list;
        for (const auto& url : results) list += url + "\n";
        vtest::WriteFile(dir / "results.txt", list);
        std::vector<std::string> args{"--results", (dir / "results.txt").string(), "--log",
                                      (dir / "requests.log").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        server = std::make_unique<vtest::PythonServer>(vtest::ToolsDir() / "search_engine.py", args);
    }
    SearchEngine Search() const { return *SearchEngine::FromURL(server->URL("")); }
    // The log is read again on every call, so the count is the number of requests logged so far,
    // one line each.
    std::size_t Requests() const {
        const std::string log = vtest::ReadFile(dir / "requests.log");
        return static_cast<std::size_t>(std::count(log.begin(), log.end(), '\n'));
    }
};

void AddPages(DorvaneProject& project, const std::vector<std::string>& urls) {
    // Each item gets title "Old", date 2006-01-01 and "old" texts, the values later checks compare
    // against; clearing the dirty flag means any dirtiness afterwards comes from the run.
    for (const auto& url : urls) apptest::AddItem(project, {url, "Old", "2006-01-01", "Monthly", 5, "old", "old"});
    project.SetDirty(false);
}

// Only visible commands are checked; the first mismatch is logged by name and ends the check with
// false.
bool AllCommandsEnabled(EditorWindow* editor, bool enabled) {
    for (const CommandInfo& info : EditorCommandTable())
        if (editor->Command(info.id)->isVisible() && editor->Command(info.id)->isEnabled() != enabled) {
            qWarning("%s is %s", info.name, enabled ? "disabled" : "enabled");
            return false;
        }
    return true;
}

// True if the completion message, with its Warning icon, was shown at any point in History.
bool Completed() {
    for (const auto& shown : Dialogs::History())
        if (shown.title == QStringLiteral("Collection Complete!") &&
            shown.text == QStringLiteral("Data Collection Complete!") && shown.icon == QMessageBox::Warning)
            return true;
    return false;
}

} // namespace

class EditorWindowRunsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { apptest::ResetApp(); }

    // Positions 2 to 5 are selected (p2, p3, the missing page and p5), so items 1 and 6 must keep
    // "Old" and the missing page gets a 404 title.
    void synchronizeSelectedRefreshesTagsAndDatesToTheEnd() {
        LiveSite site(6);
        DorvaneProject& project = app::CurrentProject();
        AddPages(project,
                 {site.URL(1), site.URL(2), site.URL(3), site.server->URL("/missing.html"), site.URL(5), site.URL(6)});
        EditorWindow* editor = apptest::OpenEditor();
        // Four rows selected, which the remaining-URLs label reports as 4.
        apptest::SelectPositions(editor, {2, 3, 4, 5});
        editor->Command(ID_EDIT_SYNCHRONIZESELECTED)->trigger();
        QVERIFY(editor->Running());
        QVERIFY(editor->Panel()->isVisible());
        QVERIFY(apptest::Control<QTimer>(editor, QStringLiteral("tmrDots"))->isActive());
        QVERIFY(AllCommandsEnabled(editor, false));
        QCOMPARE(apptest::Control<QLabel>(editor, "lblURLsRemaining")->text(),
                 QStringLiteral("Known URLs Left to Synchronize: 4"));
        QTRY_VERIFY_WITH_TIMEOUT(!editor->Running(), kRunTimeout);
        QVERIFY(AllCommandsEnabled(editor, true));
        QVERIFY(Completed());
        std::vector<std::string> titles = apptest::Titles();
        // The 404 title has a variable middle, so it is checked by prefix and suffix and then
        // replaced with "404" for the full comparison.
        const std::string failed = titles[3];
        QVERIFY2(failed.starts_with(" 404 Error ") && failed.ends_with("..."), failed.c_str());
        titles[3] = "404";
        QCOMPARE(titles, (std::vector<std::string>{"Old", "New 2", "New 3", "404", "New 5", "Old"}));
        // Items(2) is p2: synchronized, so it has today's date and the new keywords; Items(1) was
        // not selected and keeps 2006-01-01.
        QCOMPARE(project.SiteMap().Items(2)->LastMod(), TodayText());
        QCOMPARE(project.SiteMap().Items(2)->Keywords(), std::string("fresh"));
        QCOMPARE(project.SiteMap().Items(1)->LastMod(), std::string("2006-01-01"));
        QVERIFY(project.Dirty());
        // The rows show the new values; the 404 page is what Highlight 404 Errors finds.
        QCOMPARE(editor->Rows()->index(1, SiteMapModel::ColTitle).data().toString(), QStringLiteral("New 2"));
        editor->Command(ID_VIEW_HIGHLIGHTERRORS)->trigger();
        // After highlighting, the 404 item at position 4 comes first in display order.
        QCOMPARE(editor->Rows()->DisplayOrder().front(), 4);
    }

    // With rendering on, pages come from the renderer (here a stand-in that
    // titles each page with its URL), and the panel says so.
    void renderedSynchronisationShowsItsModeInThePanel() {
        // VARNOLT_RENDER names the rendering script for this test.
        const vtest::ScopedEnv renderer("VARNOLT_RENDER", (vtest::ToolsDir() / "fake_render.py").string());
        DorvaneProject& project = app::CurrentProject();
        AddPages(project, {"http://127.0.0.1:9/one", "http://127.0.0.1:9/timeout"});
        project.SetLiveRenderJavaScript(true);
        EditorWindow* editor = apptest::OpenEditor();
        apptest::SelectPositions(editor, {1, 2});
        editor->Command(ID_EDIT_SYNCHRONIZESELECTED)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!editor->Running(), kRunTimeout);
        QVERIFY(Completed());
        QCOMPARE(apptest::Control<QLabel>(editor, "lblRenderMode")->text(),
                 QStringLiteral("JavaScript rendering, 4 pages at once, 1 failed to render"));
        const std::vector<std::string> titles = apptest::Titles();
        QCOMPARE(titles[0], std::string("http://127.0.0.1:9/one"));
        // The "/timeout" page gets an error title of the same shape as a 404 (leading space,
        // status 0, message, "..."), and is the one counted as failed to render.
        QCOMPARE(titles[1], std::string(" 0 Error Time-out: the fake says timeout..."));
    }

    void synchronizeWithNothingSelectedStartsNothing() {
        LiveSite site(1);
        AddPages(app::CurrentProject(), {site.URL(1)});
        EditorWindow* editor = apptest::OpenEditor();
        // With no selection the command starts no run and shows no dialog.
        editor->List()->clearSelection();
        editor->Command(ID_EDIT_SYNCHRONIZESELECTED)->trigger();
        QVERIFY(!editor->Running());
        QVERIFY(Dialogs::History().isEmpty());
    }

    void stopEndsASynchronisationInTheMiddleAndASecondRunGoesOn() {
        LiveSite site(6);
        // The slow page on odd_http_server.py holds the run at the fourth item so Stop can be
        // pressed mid-run.
        vtest::PythonServer slow(vtest::ToolsDir() / "odd_http_server.py");
        DorvaneProject& project = app::CurrentProject();
        AddPages(project,
                 {site.URL(1), site.URL(2), site.URL(3), slow.URL("/slow?seconds=60"), site.URL(5), site.URL(6)});
        // Opened through the application rather than OpenEditor, then found by its object name
        // "frmViewMap".
        ShowEditorWindow({});
        auto* editor = apptest::Window<EditorWindow>(QStringLiteral("frmViewMap"));
        QVERIFY(editor);
        editor->SelectAll();
        editor->SpiderSelected(true);
        // Pages 1 to 3 answered; the fourth is being waited for.
        QVERIFY(site.server->AccessLog(3).size() >= 3);
        QPushButton* stop = apptest::Control<QPushButton>(editor, QStringLiteral("cmdStop"));
        QVERIFY(stop->isEnabled());
        stop->click();
        // Stop disables itself at once, and the progress label reads "Stopping..." while the
        // pending fetch ends.
        QVERIFY(!stop->isEnabled());
        QCOMPARE(apptest::Control<QLabel>(editor, "lblProgress")->text(), QStringLiteral("Stopping..."));
        // The 10 second limit is well under the 60 second slow page, so the run must not wait out
        // that page.
        QTRY_VERIFY_WITH_TIMEOUT(!editor->Running(), 10000);
        QVERIFY(Completed());
        // Items 4 to 6 are untouched: the stop ends the run without going on to the later pages.
        QCOMPARE(apptest::Titles(), (std::vector<std::string>{"New 1", "New 2", "New 3", "Old", "Old", "Old"}));
        QCOMPARE(project.SiteMap().Items(4)->Keywords(), std::string("old"));

        // A second run after the stopped one runs from its first page.
        Dialogs::Reset();
        Dialogs::SetTestMode(true);
        apptest::SelectPositions(editor, {5, 6});
        // This run passes false; item 5 gets its new title but keeps its 2006-01-01 date.
        editor->SpiderSelected(false);
        QTRY_VERIFY_WITH_TIMEOUT(!editor->Running(), kRunTimeout);
        QVERIFY(Completed());
        QCOMPARE(apptest::Titles(), (std::vector<std::string>{"New 1", "New 2", "New 3", "Old", "New 5", "New 6"}));
        QCOMPARE(project.SiteMap().Items(5)->LastMod(), std::string("2006-01-01"));
    }

    void closingTheWindowStopsARunningSynchronisationFirst() {
        vtest::PythonServer slow(vtest::ToolsDir() / "odd_http_server.py");
        DorvaneProject& project = app::CurrentProject();
        AddPages(project, {slow.URL("/slow?seconds=60"), slow.URL("/slow?seconds=60")});
        QPointer<EditorWindow> editor = apptest::OpenEditor();
        editor->SelectAll();
        editor->SpiderSelected(true);
        QVERIFY(editor->Running());
        // The window waits for the run to stop, then closes.
        QVERIFY(!editor->close());
        QTRY_VERIFY_WITH_TIMEOUT(!editor || !editor->isVisible(), kRunTimeout);
        QCOMPARE(apptest::Titles(), (std::vector<std::string>{"Old", "Old"}));
    }

    void afterACollectionEveryItemIsSynchronizedKeepingItsDate() {
        LiveSite site(3);
        DorvaneProject& project = app::CurrentProject();
        AddPages(project, {site.URL(1), site.URL(2), site.URL(3)});
        // EditorRequest{true} starts a synchronization as the window opens; every item is updated
        // yet keeps its old date.
        ShowEditorWindow(EditorRequest{true});
        auto* editor = apptest::Window<EditorWindow>(QStringLiteral("frmViewMap"));
        QVERIFY(editor && editor->isVisible());
        QVERIFY(editor->Running());
        QTRY_VERIFY_WITH_TIMEOUT(!editor->Running(), kRunTimeout);
        QCOMPARE(apptest::Titles(), (std::vector<std::string>{"New 1", "New 2", "New 3"}));
        for (const auto& item : project.SiteMap().All()) QCOMPARE(item->LastMod(), std::string("2006-01-01"));
    }

    void indexCheckReadsResultPagesToTheEndAndMarksTheRows() {
        std::vector<std::string> results;
        // 150 results, p1.html to p150.html, all in lower case.
        for (int i = 1; i <= 150; ++i) results.push_back("http://www.site.test/p" + std::to_string(i) + ".html");
        Engine engine(results);
        DorvaneProject& project = app::CurrentProject();
        // Expected marks: p1 is listed; P120 matches p120 despite case; "p7.html/" with its
        // trailing slash does not match; other.html is not listed.
        AddPages(project, {"http://www.site.test/p1.html", "http://www.site.test/P120.html",
                           "http://www.site.test/p7.html/", "http://www.site.test/other.html"});
        EditorWindow* editor = apptest::OpenEditor();
        editor->SetSearchEngine(engine.Search());
        const DateTime before = DateTime::Now();
        editor->Command(ID_TOOLS_CHECKAGAINSTGOOGLEINDEX)->trigger();
        QVERIFY(editor->Running());
        // The query word is the items' host name.
        QCOMPARE(editor->GoogleQueryWord(), QStringLiteral("www.site.test"));
        QCOMPARE(apptest::Control<QLabel>(editor, "lblProgress")->text(),
                 QStringLiteral("Refreshing Google Index Data..."));
        QTRY_VERIFY_WITH_TIMEOUT(!editor->Running(), kRunTimeout);
        QVERIFY(Completed());
        // Reading all 150 results to the last page takes two requests.
        QCOMPARE(engine.Requests(), std::size_t{2});
        std::vector<bool> marks;
        for (const auto& item : project.SiteMap().All()) marks.push_back(item->OnGoogle());
        QCOMPARE(marks, (std::vector<bool>{true, true, false, false}));
        // The index date is set to a time no earlier than the start of the check.
        QVERIFY(project.LastGoogleIndex() >= before);
        QVERIFY(project.Dirty());
        // The marked rows carry the index icon; Not Indexed highlights the others at once.
        QVERIFY(editor->Rows()->index(0, 0).data(Qt::DecorationRole).isValid());
        QVERIFY(!editor->Rows()->index(2, 0).data(Qt::DecorationRole).isValid());
        Dialogs::Reset();
        Dialogs::SetTestMode(true);
        // Index data now exists, so no "No Google Index Data" question is shown, and the unmarked
        // items 3 and 4 move ahead of 1 and 2.
        editor->Command(ID_VIEW_HIGHLIGHTPAGESNOTINDEXEDONGOOGLE)->trigger();
        QVERIFY(Dialogs::History().isEmpty());
        QCOMPARE(editor->Rows()->DisplayOrder(), (std::vector<std::int32_t>{3, 4, 1, 2}));
    }

    // An engine with no last page: the check ends at the project's result
    // limit, and the completion message says so.
    void anIndexCheckEndsAtTheResultLimitAndSaysSo() {
        // "--endless" gives no last page, so with a limit of "200" the check stops after two
        // requests and says "Result limit reached".
        Engine engine({"http://www.site.test/p1.html"}, {"--endless"});
        DorvaneProject& project = app::CurrentProject();
        AddPages(project, {"http://www.site.test/p1.html"});
        project.SetGoogleMaxResults("200");
        EditorWindow* editor = apptest::OpenEditor();
        editor->SetSearchEngine(engine.Search());
        editor->Command(ID_TOOLS_CHECKAGAINSTGOOGLEINDEX)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!editor->Running(), kRunTimeout);
        QCOMPARE(engine.Requests(), std::size_t{2});
        QCOMPARE(Dialogs::History().last().title, QStringLiteral("Collection Complete!"));
        QVERIFY(Dialogs::History().last().text.startsWith(QStringLiteral("Data Collection Complete!\n\n")));
        QVERIFY(Dialogs::History().last().text.contains(QStringLiteral("Result limit reached")));
    }

    void stopEndsAnIndexCheckInTheMiddleKeepingEarlierMarks() {
        std::vector<std::string> results;
        for (int i = 1; i <= 350; ++i) results.push_back("http://www.site.test/p" + std::to_string(i) + ".html");
        Engine engine(results, {"--slow-start", "100", "--slow-seconds", "60"});
        DorvaneProject& project = app::CurrentProject();
        AddPages(project, {"http://www.site.test/p5.html", "http://www.site.test/p150.html"});
        EditorWindow* editor = apptest::OpenEditor();
        editor->SetSearchEngine(engine.Search());
        // Highlighting with no index data yet asks to check first; Yes starts the check.
        Dialogs::SetNextAnswer(QMessageBox::Yes); // no index data yet: check now
        editor->Command(ID_VIEW_HIGHLIGHTPAGESNOTINDEXEDONGOOGLE)->trigger();
        QCOMPARE(Dialogs::History().first().title, QStringLiteral("No Google Index Data"));
        QVERIFY(editor->Running());
        QTRY_VERIFY_WITH_TIMEOUT(engine.Requests() >= 2, kRunTimeout);
        apptest::Control<QPushButton>(editor, QStringLiteral("cmdStop"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(!editor->Running(), 10000);
        QVERIFY(Completed());
        // p5 was marked before Stop and keeps its mark; p150 stays unmarked.
        QVERIFY(project.SiteMap().Items(1)->OnGoogle());
        QVERIFY(!project.SiteMap().Items(2)->OnGoogle());
        // The index date was still recorded, although the check was stopped.
        QVERIFY(!project.LastGoogleIndex().IsBefore2000());
    }

    void aFailingResultPageIsReportedAndKeepsEarlierMarks() {
        std::vector<std::string> results;
        for (int i = 1; i <= 250; ++i) results.push_back("http://www.site.test/p" + std::to_string(i) + ".html");
        // The failing result page is reported as a critical collect error, the completion message
        // still follows, and p5's earlier mark is kept.
        Engine engine(results, {"--fail-start", "100"});
        DorvaneProject& project = app::CurrentProject();
        AddPages(project, {"http://www.site.test/p5.html", "http://www.site.test/p150.html"});
        EditorWindow* editor = apptest::OpenEditor();
        editor->SetSearchEngine(engine.Search());
        editor->Command(ID_TOOLS_CHECKAGAINSTGOOGLEINDEX)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!editor->Running(), kRunTimeout);
        bool reported = false;
        for (const auto& shown : Dialogs::History())
            reported = reported ||
                       (shown.title == QStringLiteral("Data Collect Error") && shown.icon == QMessageBox::Critical &&
                        shown.text.startsWith(QStringLiteral("There was an error collecting the specified data: ")));
        QVERIFY(reported);
        QVERIFY(Completed());
        QVERIFY(project.SiteMap().Items(1)->OnGoogle());
    }

    void largeSiteMapsAskForTheQueryAndCancelStartsNothing() {
        DorvaneProject& project = app::CurrentProject();
        std::vector<std::string> urls;
        for (int i = 0; i < 500; ++i) urls.push_back("http://www.site.test/p" + std::to_string(i) + ".html");
        AddPages(project, urls);
        EditorWindow* editor = apptest::OpenEditor();
        editor->SetSearchEngine(*SearchEngine::FromURL("http://127.0.0.1:9"));
        // With 500 items the editor opens the "frmGoogleIndex" window to ask for the query; the
        // handler clicks its Cancel button.
        apptest::AnswerWindow query(QStringLiteral("frmGoogleIndex"), [](QWidget* window) {
            if (auto* cancel = apptest::Control<QPushButton>(window, QStringLiteral("cmdCancel"))) cancel->click();
        });
        editor->Command(ID_TOOLS_CHECKAGAINSTGOOGLEINDEX)->trigger();
        QVERIFY(!editor->Running());
        // Cancel leaves the index date before 2000, as it was, and the project without changes.
        QVERIFY(project.LastGoogleIndex().IsBefore2000());
        QVERIFY(!project.Dirty());
    }

    void anIndexedPagesListMarksTheListedItems() {
        vtest::TempDir dir;
        // A CSV with a header row and CRLF line ends; the listed "B.html" marks item 2 ("b.html")
        // but not a.html, so the match ignores case.
        vtest::WriteFile(dir / "indexed.csv", "URL,Last crawled\r\nhttp://www.site.test/B.html,2026-12-01\r\n");
        DorvaneProject& project = app::CurrentProject();
        AddPages(project, {"http://www.site.test/a.html", "http://www.site.test/b.html"});
        EditorWindow* editor = apptest::OpenEditor();
        Dialogs::SetNextFile(QString::fromStdString((dir / "indexed.csv").string()));
        editor->Command(ID_TOOLS_CHECKAGAINSTINDEXEDLIST)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!editor->Running(), kRunTimeout);
        QVERIFY(!project.SiteMap().Items(1)->OnGoogle());
        QVERIFY(project.SiteMap().Items(2)->OnGoogle());
        QVERIFY(Completed());
    }
};

// Creates the application and runs every private slot; the moc include supplies the Q_OBJECT code
// for this .cpp class.
QTEST_MAIN(EditorWindowRunsTest)
#include "EditorWindowRunsTest.moc"
