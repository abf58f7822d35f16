/*
 * Qt Test suite that drives the live-site collector window through its widgets, which it finds by
 * object name. It checks the settings shown on opening, the layout of the progress panel, a full
 * crawl against a local nginx fixture, refusal of a bad start URL, stopping, JavaScript-rendered
 * crawls and closing during a run. Each slot starts from at::ResetApp() in init, opens the window
 * through ShowCollectorWindow, fills the form through Start, and then waits on the report window
 * or the recorded message boxes. Servers and ScopedEnv overrides are locals of each slot, so they
 * end when the slot returns.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <cstdlib>

#include "CollectWindowTest.h"
#include "NginxServer.h"
#include "ScopedEnv.h"
#include "StallingServer.h"
#include "TestPaths.h"
#include "app/collect/CollectorWindow.h"
#include "app/shell/CurrentProject.h"
#include "app/shell/Windows.h"
#include "collect/LiveSiteCollector.h"

using namespace varnolt;
using namespace varnolt::app;

namespace {

// Returns whatever at::FindWindow finds under frmLiveSite; slots that depend on the window verify
// it is non-null before using it.
QWidget* OpenLive() {
    ShowCollectorWindow(CollectorKind::Live);
    return at::FindWindow(QStringLiteral("frmLiveSite"));
}

// Both fields are set before the click so the run reads them at start. Robots defaults to true,
// which is what makes the crawl test see "Fetching robots.txt..." in its report.
void Start(QWidget* window, const std::string& url, bool robots = true) {
    at::Control<QLineEdit>(window, QStringLiteral("txtStartURL"))->setText(QString::fromStdString(url));
    at::Control<QCheckBox>(window, QStringLiteral("chkRobots"))->setChecked(robots);
    at::Control<QPushButton>(window, QStringLiteral("cmdStart"))->click();
}

// Serves the data folder collect/site. The exact-match location answers /old with a 301 to
// /new.html, so the crawl test can only find new.html by following that redirect.
vt::NginxServer::Options FixtureSite() {
    vt::NginxServer::Options o;
    o.root = vt::DataDir() / "collect" / "site";
    o.serverConfig = "location = /old { return 301 /new.html; }";
    return o;
}

// A chain of pages, each linking the next, so that a crawl takes a while.
void MakeChain(const vt::TempDir& dir, int pages) {
    // Writes p0.html to p{pages-1}.html, each page linking only to the next; with pages = 200 that
    // is p0 to p199.
    for (int i = 0; i < pages; ++i) {
        vt::WriteFile(dir / ("p" + std::to_string(i) + ".html"),
                      "<html><head><title>Page " + std::to_string(i) + "</title></head><body><a href=\"p" +
                          std::to_string(i + 1) + ".html\">next</a></body></html>");
    }
    // The start page links only to p0, so every fetch reveals just one new URL and the crawl
    // cannot get ahead of the chain.
    vt::WriteFile(dir / "index.html", "<html><head><title>Start</title></head><body><a href=\"p0.html\">go</a>"
                                      "</body></html>");
}

} // namespace

// Each private slot is one test case; QtTest calls init before every one.
class LiveSiteWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Resets application state so windows, messages and project settings from one slot do not
    // carry into the next.
    void init() { at::ResetApp(); }

    void opensWithTheProjectsSettings() {
        // The project values are set before the window opens because the window reads them when it
        // is shown.
        app::CurrentProject().SetLiveStartURL("http://www.example.com/start");
        app::CurrentProject().SetLiveIgnoreDynamic(true);
        QWidget* window = OpenLive();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Create Sitemap from Live Website"));
        QVERIFY(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        auto* url = at::Control<QLineEdit>(window, QStringLiteral("txtStartURL"));
        QCOMPARE(url->text(), QStringLiteral("http://www.example.com/start"));
        // The caret is expected at the end of the loaded URL, and the field caps input at 100
        // characters.
        QCOMPARE(url->cursorPosition(), url->text().size());
        QCOMPARE(url->maxLength(), 100);
        QVERIFY(at::Control<QCheckBox>(window, QStringLiteral("chkRobots"))->isChecked());
        QVERIFY(!at::Control<QCheckBox>(window, QStringLiteral("chkCaseSensitive"))->isChecked());
        QVERIFY(at::Control<QCheckBox>(window, QStringLiteral("chkIgnoreDynamic"))->isChecked());
        QCOMPARE(at::Control<QComboBox>(window, QStringLiteral("cmbMaxLength"))->count(), 4);
        QCOMPARE(at::Control<QPushButton>(window, QStringLiteral("cmdClear"))->text(),
                 QStringLiteral("&Clear Sitemap"));
        QCOMPARE(at::LabelText(window, QStringLiteral("lblTimeRemaining")),
                 QStringLiteral("Approximate Time Remaining:  Calculating..."));
    }

    // The progress panel looks like the editor's: centred over the frames,
    // its labels centred like its Stop button, no empty band at the top.
    void progressPanelIsCentredLikeTheEditors() {
        // The cast gives access to ShowRunPanel, so the panel can be shown without starting a
        // crawl.
        auto* window = qobject_cast<CollectorWindow*>(OpenLive());
        QVERIFY(window);
        // Geometry is only meaningful once the window is exposed and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->ShowRunPanel(true);
        auto* panel = at::Control<QWidget>(window, QStringLiteral("picInProgress"));
        QTRY_VERIFY(panel->isVisible());
        // Offset of the panel centre from the window centre; up to 2 px on each axis is accepted,
        // and on failure the message shows it as "x,y".
        const QPoint offCentre = panel->geometry().center() - window->rect().center();
        QVERIFY2(std::abs(offCentre.x()) <= 2 && std::abs(offCentre.y()) <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
        // Every label must be horizontally centred both by alignment and by position, within 1 px
        // of the panel's centre.
        for (const char* name : {"lblProgress", "lblDots", "lblCollected", "lblURLsRemaining", "lblTimeRemaining"}) {
            auto* label = at::Control<QLabel>(panel, QString::fromLatin1(name));
            QVERIFY2(label->alignment().testFlag(Qt::AlignHCenter), name);
            QVERIFY2(std::abs(label->geometry().center().x() - panel->rect().center().x()) <= 1, name);
        }
        auto* stop = at::Control<QPushButton>(panel, QStringLiteral("cmdStop"));
        QVERIFY(std::abs(stop->geometry().center().x() - panel->rect().center().x()) <= 1);
        // A y below 20 is what "no empty band at the top" means here; the failure message prints
        // the actual y.
        QVERIFY2(at::Control<QLabel>(panel, QStringLiteral("lblProgress"))->y() < 20,
                 qPrintable(QString::number(at::Control<QLabel>(panel, QStringLiteral("lblProgress"))->y())));
        // Hides the panel again so the window is left idle for teardown.
        window->ShowRunPanel(false);
    }

    void crawlsASiteFromStartToTheReport() {
        vt::NginxServer web(FixtureSite());
        // root is the URL with a "/" path, the form the window is expected to store and report.
        const std::string root = web.URL("/");
        QWidget* window = OpenLive();
        Start(window, web.URL("")); // bare host: "/" is added
        // Right after the click the window must already be busy, before the report appears.
        QVERIFY(!at::Idle(window));
        QWidget* report = at::WaitForReport();
        QVERIFY(report);
        QVERIFY(at::Idle(window));
        QCOMPARE(app::CurrentProject().LiveStartURL(), root);
        const QString text = at::ReportText(report);
        QVERIFY(text.contains(QString::fromStdString("Starting at URL: " + root)));
        QVERIFY(text.contains(QStringLiteral("Fetching robots.txt...")));
        // The error count is exact, so changing pages in the fixture site changes this line.
        QVERIFY(text.contains(QStringLiteral("2 items returned an error when spidering!")));
        const auto urls = at::SiteMapURLs(app::CurrentProject());
        // Paths are relative to root; "" stands for root itself.
        for (const char* path :
             {"", "a.html", "sub/", "sub/deep.htm", "mapped.html", "latin1.html", "behind.html", "new.html"})
            QVERIFY2(urls.contains(QString::fromStdString(root + path)), path);
        // Robots are honoured in this run, and this page must stay out of the sitemap.
        QVERIFY(!urls.contains(QString::fromStdString(root + "private/p.html")));
        // The label's count must match the number of URLs actually in the sitemap.
        QCOMPARE(at::LabelText(window, QStringLiteral("lblURLs")),
                 QStringLiteral("URLs In Sitemap:  %1").arg(urls.size()));

        // Cancelling the report is expected to close the collector window as well.
        QTest::mouseClick(at::Control<QPushButton>(report, QStringLiteral("cmdCancel")), Qt::LeftButton);
        QTRY_VERIFY(!at::FindWindow(QStringLiteral("frmLiveSite")));
    }

    void startURLWithoutSlashesIsRefused() {
        QWidget* window = OpenLive();
        // A start URL with no "//" must be refused before any crawl starts.
        Start(window, "www.example.com");
        // QTRY_VERIFY polls, since the message box may be recorded after the click returns.
        QTRY_VERIFY(!at::Messages().isEmpty());
        const auto shown = at::Messages().first();
        QCOMPARE(shown.icon, QMessageBox::Critical);
        QCOMPARE(shown.title, QStringLiteral("Invalid URL"));
        // The expected text contains a double space and is compared exactly.
        QCOMPARE(shown.text, QStringLiteral("Enter a full URL (include http://) to start  spidering!"));
        QVERIFY(at::Idle(window));
        // Focus goes back to the URL box so the user can correct it.
        QCOMPARE(window->focusWidget(), at::Control<QWidget>(window, QStringLiteral("txtStartURL")));
        QVERIFY(!at::FindWindow(QStringLiteral("frmSummary")));
    }

    void stopKeepsWhatWasCollected() {
        // 200 pages at 20 requests a second needs at least 10 seconds to crawl in full, far longer
        // than the test waits before pressing Stop.
        constexpr int kPages = 200;
        vt::TempDir site;
        MakeChain(site, kPages);
        vt::NginxServer::Options o;
        o.root = site.path();
        // At most 20 pages a second (requests beyond wait their turn), so
        // that the crawl is surely still going when Stop is pressed.
        o.httpConfig = "limit_req_zone $binary_remote_addr zone=slow:1m rate=20r/s;";
        // The large burst makes nginx queue excess requests rather than reject them, so pages
        // arrive slowly but without errors.
        o.serverConfig = "limit_req zone=slow burst=100000;";
        vt::NginxServer web(o);
        QWidget* window = OpenLive();
        // Robots off, so the first request is the start page itself.
        Start(window, web.URL("/"), false);
        auto* stop = at::Control<QPushButton>(window, QStringLiteral("cmdStop"));
        QVERIFY(stop->isVisible());
        // Waits up to 30 s for at least one URL to be collected, so Stop lands in the middle of
        // the crawl.
        QTRY_VERIFY_WITH_TIMEOUT(
            at::LabelText(window, QStringLiteral("lblCollected")) != QStringLiteral("URLs Collected So far: 0"), 30000);
        // The remaining-URLs label must also show its prefix before Stop is clicked.
        QTRY_VERIFY_WITH_TIMEOUT(at::LabelText(window, QStringLiteral("lblURLsRemaining"))
                                     .startsWith(QStringLiteral("Known URLs Left to Spider:")),
                                 5000);
        stop->click();
        // Stop is disabled and the progress label changes at once, before the run has actually
        // ended.
        QVERIFY(!stop->isEnabled());
        QCOMPARE(at::LabelText(window, QStringLiteral("lblProgress")), QStringLiteral("Stopping..."));
        QWidget* report = at::WaitForReport();
        QVERIFY(report);
        const QString text = at::ReportText(report);
        QVERIFY(text.contains(QStringLiteral("User Clicked Stop!")));
        QVERIFY(text.contains(QStringLiteral("Stop Complete!")));
        // Something was kept, but the crawl stopped short of all 200 pages, and the report's count
        // must match it.
        const int kept = app::CurrentProject().SiteMap().Count();
        QVERIFY(kept > 0);
        QVERIFY(kept < kPages);
        QVERIFY(text.contains(QStringLiteral("%1 new and unique URLs mapped!").arg(kept)));
    }

    // A rendered crawl (here with a stand-in renderer that needs no browser)
    // says so in the progress panel and the report.
    void renderedCrawlShowsItsModeInThePanelAndTheReport() {
        const vt::ScopedEnv renderer("VARNOLT_RENDER", (vt::ToolsDir() / "fake_render.py").string());
        const vt::ScopedEnv mode("FAKE_RENDER_MODE", "slow");
        app::CurrentProject().SetLiveRenderJavaScript(true);
        // The page count is passed as a string, the way the project stores it.
        app::CurrentProject().SetLiveRenderPages("3");
        QWidget* window = OpenLive();
        // The render-mode label stays hidden until a rendered run starts.
        QVERIFY(!at::Control<QLabel>(window, QStringLiteral("lblRenderMode"))->isVisible());
        // No server is started for this address; the three URLs expected at the end come through
        // the rendering path.
        Start(window, "http://127.0.0.1:9/", false);
        // Allows up to 20 s for the label to appear.
        QTRY_VERIFY_WITH_TIMEOUT(at::Control<QLabel>(window, QStringLiteral("lblRenderMode"))->isVisible(), 20000);
        QCOMPARE(at::LabelText(window, QStringLiteral("lblRenderMode")),
                 QStringLiteral("JavaScript rendering, 3 pages at once"));
        QWidget* report = at::WaitForReport();
        QVERIFY(report);
        const QString text = at::ReportText(report);
        // Only the page count was set; the 500 ms and 10 s figures in this report line are what
        // the run shows without further settings.
        QVERIFY(text.contains(QStringLiteral("Rendering JavaScript: 3 pages at once, done after 500 ms without "
                                             "requests, at most 10 s a page.")));
        QVERIFY(text.contains(QStringLiteral("Pages were rendered with JavaScript: 0 pages failed to render.")));
        QCOMPARE(at::SiteMapURLs(app::CurrentProject()).size(), 3); // /, /a and /b
    }

    // A renderer path that does not exist must be reported before the crawl begins.
    void missingRendererIsSaidBeforeAnythingStarts() {
        const vt::ScopedEnv renderer("VARNOLT_RENDER", "/nonexistent/varnolt-render");
        app::CurrentProject().SetLiveRenderJavaScript(true);
        QWidget* window = OpenLive();
        Start(window, "http://127.0.0.1:9/", false);
        QTRY_VERIFY(!at::Messages().isEmpty());
        QCOMPARE(at::Messages().first().title, QStringLiteral("JavaScript Rendering"));
        // The message starts by naming the variable and the path it points to.
        QVERIFY(at::Messages().first().text.startsWith(QStringLiteral("VARNOLT_RENDER names /nonexistent/")));
        // Afterwards the window is idle and no report window has opened.
        QVERIFY(at::Idle(window));
        QVERIFY(!at::FindWindow(QStringLiteral("frmSummary")));
    }

    void stopEndsAWaitOnASilentServer() {
        // StallingServer counts requests through Received() and is used here as a server that
        // sends nothing back.
        vt::StallingServer silent;
        QWidget* window = OpenLive();
        Start(window, silent.URL("http", "/"), false);
        // Waiting until a request has arrived ensures Stop interrupts a pending wait, not the
        // start-up.
        QTRY_VERIFY_WITH_TIMEOUT(silent.Received() > 0, 10000);
        at::Control<QPushButton>(window, QStringLiteral("cmdStop"))->click();
        // The report must arrive within 10 s of Stop, having spidered no pages.
        QWidget* report = at::WaitForReport(10000);
        QVERIFY(report);
        QVERIFY(at::ReportText(report).contains(QStringLiteral("0 total pages were spidered!")));
    }

    void closingDuringARunStopsItAndShowsNoReport() {
        vt::StallingServer silent;
        QPointer<QWidget> window = OpenLive();
        Start(window, silent.URL("http", "/"), false);
        QTRY_VERIFY_WITH_TIMEOUT(silent.Received() > 0, 10000);
        // The answer is queued up front because this is the last window, so closing it brings up
        // the save prompt.
        Dialogs::SetNextAnswer(QMessageBox::No); // the save prompt of the last window
        // The window asks the run to stop and closes once it has.
        QVERIFY(!window->close());
        // The refused close leaves the window visible while the run winds down.
        QVERIFY(window->isVisible());
        QTRY_VERIFY(!window);
        // A run ended by closing produces no report window.
        QVERIFY(!at::FindWindow(QStringLiteral("frmSummary")));
    }
};

// QTEST_MAIN creates the application and runs the slots; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(LiveSiteWindowTest)
#include "LiveSiteWindowTest.moc"
