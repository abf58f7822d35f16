/*
 * Qt Test cases that drive the collector windows through the shell as a user would, checking the
 * project and the file it is saved to. One case starts each collector kind with input its checks
 * refuse, then shows the project stays unchanged and clean so Main Menu asks nothing. The other
 * serves the fixture site with a local nginx, crawls it from the live collector, closes the
 * report, and reopens the collector. It then saves the project through the Save Project button and
 * reads the file back into a separate project to check the site map and report.
 */
#include <QAbstractButton>
#include <QLineEdit>

#include "CollectWindowTest.h"
#include "NginxServer.h"
#include "TestPaths.h"
#include "app/shell/CurrentProject.h"
#include "app/shell/Windows.h"
#include "collect/Report.h"
#include "project/ProjectFile.h"

using namespace varnolt;
using namespace varnolt::app;

// From the live collector window to a saved project file the engine reads
// back: crawl, report, hand-over, reopen the collector, Save Project.
class CollectEndToEndTest : public QObject {
    Q_OBJECT

private slots:
    // Each test starts from a reset application and a clean project.
    void init() { at::ResetApp(); }

    // A start the checks refuse leaves a project nobody changed unchanged:
    // Main Menu then goes back to the menu without "Save Changes?". The
    // typed text stays in its box, for the user to put right.
    void aRefusedStartLeavesAnUntouchedProjectUnchanged_data() {
        // The kind is carried as an int and cast back to CollectorKind; each row types text that
        // on its own cannot start a run.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::newRow("live, no full URL") << int(CollectorKind::Live) << "frmLiveSite"
                                           << "txtStartURL"
                                           << "www.example.com";
        QTest::newRow("local, no folder") << int(CollectorKind::Local) << "frmLocalSite"
                                          << "txtURLPrefix"
                                          << "http://www.example.com/";
        QTest::newRow("FTP, no server") << int(CollectorKind::FTP) << "frmFTPSite"
                                        << "txtURLPrefix"
                                        << "http://www.example.com/";
    }
    void aRefusedStartLeavesAnUntouchedProjectUnchanged() {
        QFETCH(int, kind);
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        DorvaneProject& project = app::CurrentProject();
        // A reset project starts clean, so any Dirty afterwards comes from the window.
        QVERIFY(!project.Dirty());
        ShowCollectorWindow(static_cast<CollectorKind>(kind));
        QWidget* collector = at::FindWindow(window);
        QVERIFY(collector);
        at::Control<QLineEdit>(collector, box)->setText(typed);
        QTest::mouseClick(at::Control<QPushButton>(collector, QStringLiteral("cmdStart")), Qt::LeftButton);
        // QTRY polls while events are processed, so the refusal message and the return to idle are
        // seen even if they come after the click returns.
        QTRY_VERIFY(!at::Messages().isEmpty());
        QTRY_VERIFY(at::Idle(collector));
        QVERIFY(!project.Dirty());
        // A default-constructed project holds the values a project nobody changed has.
        const DorvaneProject fresh;
        QCOMPARE(project.LiveStartURL(), fresh.LiveStartURL());
        QCOMPARE(project.LocalURLPrefix(), fresh.LocalURLPrefix());
        QCOMPARE(project.FTPURLPrefix(), fresh.FTPURLPrefix());
        QCOMPARE(at::Control<QLineEdit>(collector, box)->text(), typed);

        // Only the FTP collector is checked for the folder browse button here.
        if (kind == int(CollectorKind::FTP)) {
            // The folder window cancelled stores nothing either.
            at::WhenShown(QStringLiteral("frmFTPInfo"),
                          [](QWidget* info) { at::Control<QPushButton>(info, QStringLiteral("cmdCancel"))->click(); });
            // The handler registered above presses Cancel in the FTP folder window this click
            // opens.
            at::Control<QAbstractButton>(collector, QStringLiteral("cmdBrowseFolder"))->click();
            QVERIFY(!project.Dirty());
        }

        // An unchanged message count after Main Menu shows no "Save Changes?" question was asked.
        const qsizetype shownBefore = at::Messages().size();
        QTest::mouseClick(at::Control<QPushButton>(collector, QStringLiteral("cmdMenu")), Qt::LeftButton);
        QCOMPARE(at::Messages().size(), shownBefore);
        QWidget* menu = at::FindWindow(QStringLiteral("frmMenu"));
        QVERIFY(menu && menu->isVisible());
        // The collector window may go away only after the click returns.
        QTRY_VERIFY(!at::FindWindow(window));
    }

    void crawlReportAndSaveTheProject() {
        vt::NginxServer::Options o;
        o.root = vt::DataDir() / "collect" / "site";
        // /old redirects to /new.html, which is why new.html is expected in the site map.
        o.serverConfig = "location = /old { return 301 /new.html; }";
        vt::NginxServer web(o);
        // The root URL ends with "/", so page paths are appended to it directly.
        const std::string root = web.URL("/");

        ShowCollectorWindow(CollectorKind::Live);
        QWidget* live = at::FindWindow(QStringLiteral("frmLiveSite"));
        QVERIFY(live);
        at::Control<QLineEdit>(live, QStringLiteral("txtStartURL"))->setText(QString::fromStdString(root));
        QTest::mouseClick(at::Control<QPushButton>(live, QStringLiteral("cmdStart")), Qt::LeftButton);
        QWidget* report = at::WaitForReport();
        QVERIFY(report);
        // Cancel on the report also closes the collector window, as the next check waits for.
        QTest::mouseClick(at::Control<QPushButton>(report, QStringLiteral("cmdCancel")), Qt::LeftButton);
        QTRY_VERIFY(!at::FindWindow(QStringLiteral("frmLiveSite")));

        // Back to collecting on the same project, then Save Project.
        ShowCollectorWindow(CollectorKind::Live);
        live = at::FindWindow(QStringLiteral("frmLiveSite"));
        // The label shows the site map's count after two spaces.
        const int count = app::CurrentProject().SiteMap().Count();
        QCOMPARE(at::LabelText(live, QStringLiteral("lblURLs")), QStringLiteral("URLs In Sitemap:  %1").arg(count));
        vt::TempDir dir;
        const auto file = dir / "crawled.vlt";
        // The path the save dialog returns.
        Dialogs::SetNextFile(QString::fromStdString(file.string()));
        QTest::mouseClick(at::Control<QPushButton>(live, QStringLiteral("cmdSaveProject")), Qt::LeftButton);
        QCOMPARE(at::Messages().last().text, QStringLiteral("Project Saved!"));

        DorvaneProject loaded;
        // The file is read into a separate project, so the check does not rest on the
        // application's own project.
        QVERIFY(LoadFromXML(loaded, file.string()));
        QStringList urls = at::SiteMapURLs(loaded);
        // Both lists are sorted, so the crawl order does not matter.
        urls.sort();
        QStringList expected;
        // a.html links "/index.html#top": the crawler fetches it as a page
        // of its own.
        for (const char* path : {"", "index.html", "a.html", "sub/", "sub/deep.htm", "mapped.html", "latin1.html",
                                 "behind.html", "new.html"})
            expected.append(QString::fromStdString(root + path));
        expected.sort();
        QCOMPARE(urls, expected);
        QCOMPARE(loaded.LiveStartURL(), root);
        // The stored report is RTF; it is turned into plain text before looking for the start
        // line.
        QVERIFY(!loaded.LastReport().empty());
        QVERIFY(Report::FromRtf(loaded.LastReport()).PlainText().find("Starting at URL: " + root) != std::string::npos);
    }
};

QTEST_MAIN(CollectEndToEndTest)
#include "CollectEndToEndTest.moc"
