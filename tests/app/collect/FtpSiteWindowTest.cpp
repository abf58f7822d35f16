/*
 * Qt Test cases for the FTP collector window against local test servers. Configure writes the
 * connection settings into the current project before the window opens, because the window shows
 * the project's host and folder when opened. The cases cover a full run to the report, refused
 * input that leaves the window idle, and a log-in that fails without a run. They also cover a
 * folder that disappears during the walk, reported once while the rest is collected, and Stop
 * while a stalling server never answers the listing. Every check goes through the window's
 * controls, the report window's text and the dialog history.
 */
#include <QCheckBox>
#include <QLineEdit>

#include "CollectWindowTest.h"
#include "FtpTestServer.h"
#include "StallingServer.h"
#include "TestPaths.h"
#include "app/shell/CurrentProject.h"
#include "app/shell/Windows.h"
#include "collect/FtpCollector.h"

using namespace varnolt;
using namespace varnolt::app;

namespace {

// Points the project at the local test server: loopback host, its port as text, its user, the
// given password, passive mode, the root folder, a URL prefix and online verification off.
void Configure(const vt::FtpTestServer& server, const std::string& password) {
    DorvaneProject& p = app::CurrentProject();
    p.SetFTPHost("127.0.0.1");
    p.SetFTPPort(std::to_string(server.port()));
    p.SetFTPUser(server.options().user);
    p.SetFTPPassword(password);
    p.SetFTPPASV(true);
    p.SetFTPFolder("/");
    p.SetFTPURLPrefix("http://example.org/site/");
    p.SetFTPVerifyOnline(false);
}

// Call only after the project settings are in place, since the window takes them when it opens.
QWidget* OpenFtp() {
    ShowCollectorWindow(CollectorKind::FTP);
    return at::FindWindow(QStringLiteral("frmFTPSite"));
}

// click() emits the button's signals without a mouse event.
void ClickStart(QWidget* window) { at::Control<QPushButton>(window, QStringLiteral("cmdStart"))->click(); }

} // namespace

class FtpSiteWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Each test starts from a reset application and project.
    void init() { at::ResetApp(); }

    // Three files, but the report counts two pages: data.bin is not put in the site map, and
    // index.html maps to the prefix itself.
    void collectsAServerFolderFromStartToTheReport() {
        vt::TempDir root;
        vt::WriteFile(root / "index.html", "home");
        vt::WriteFile(root / "docs/a.html", "a");
        vt::WriteFile(root / "docs/data.bin", "x");
        vt::FtpTestServer server(root.path());
        Configure(server, server.options().password);
        QWidget* window = OpenFtp();
        QCOMPARE(window->windowTitle(), QStringLiteral("Create Sitemap from FTP Folder"));
        auto* folder = at::Control<QLineEdit>(window, QStringLiteral("txtFTPFolder"));
        // The folder box shows "(host) folder" and cannot be edited.
        QCOMPARE(folder->text(), QStringLiteral("(127.0.0.1) /"));
        QVERIFY(folder->isReadOnly());
        QVERIFY(!at::Control<QCheckBox>(window, QStringLiteral("chkVerify"))->isChecked());
        QCOMPARE(at::LabelText(window, QStringLiteral("lblProgress")),
                 QStringLiteral("FTP Site Mapping In Progress..."));

        ClickStart(window);
        QWidget* report = at::WaitForReport();
        QVERIFY(report);
        QVERIFY(at::Idle(window));
        const QString text = at::ReportText(report);
        QVERIFY(text.contains(QStringLiteral("Starting From FTP Folder: (127.0.0.1) /")));
        QVERIFY(text.contains(QStringLiteral("2 total pages were spidered!")));
        QVERIFY(text.contains(QStringLiteral("FTP Folder Sitemapping does not validate page titles and meta tags.")));
        // The site map holds docs/a.html before the root page.
        QCOMPARE(at::SiteMapURLs(app::CurrentProject()),
                 (QStringList{"http://example.org/site/docs/a.html", "http://example.org/site/"}));
        QCOMPARE(at::Messages().size(), 0);
        QTest::mouseClick(at::Control<QPushButton>(report, QStringLiteral("cmdCancel")), Qt::LeftButton);
        QTRY_VERIFY(!at::FindWindow(QStringLiteral("frmFTPSite")));
    }

    void inputRefusals_data() {
        QTest::addColumn<bool>("host");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("caretInPrefix");
        QTest::newRow("no FTP settings") << false << "http://example.org/" << kFtpNoFolder.source << false;
        QTest::newRow("prefix too short") << true << "http://" << kFtpShortPrefix.source << true;
    }
    void inputRefusals() {
        QFETCH(bool, host);
        QFETCH(QString, prefix);
        QFETCH(QString, message);
        QFETCH(bool, caretInPrefix);
        // The host is set only in the second row; the folder is "/www/" in both.
        if (host) app::CurrentProject().SetFTPHost("ftp.example.org");
        app::CurrentProject().SetFTPFolder("/www/");
        QWidget* window = OpenFtp();
        QCOMPARE(at::Control<QLineEdit>(window, QStringLiteral("txtFTPFolder"))->text(),
                 host ? QStringLiteral("(ftp.example.org) /www/") : QStringLiteral("(Unspecified) /www/"));
        at::Control<QLineEdit>(window, QStringLiteral("txtURLPrefix"))->setText(prefix);
        ClickStart(window);
        QTRY_VERIFY(!at::Messages().isEmpty());
        const auto shown = at::Messages().first();
        QCOMPARE(shown.icon, QMessageBox::Warning);
        QCOMPARE(shown.title, QStringLiteral("Input Required!"));
        QCOMPARE(shown.text, message);
        QVERIFY(at::Idle(window));
        // Whether the prefix box has the focus must match the row.
        QCOMPARE(window->focusWidget() == at::Control<QWidget>(window, QStringLiteral("txtURLPrefix")), caretInPrefix);
    }

    void aFailedLogInIsAnFtpErrorAndNoRun() {
        vt::TempDir root;
        vt::WriteFile(root / "index.html", "home");
        vt::FtpTestServer server(root.path());
        // The server refuses this password, so the log-in fails.
        Configure(server, "wrong-password");
        QWidget* window = OpenFtp();
        ClickStart(window);
        // Up to 30 seconds for the server's refusal and the error message.
        QTRY_VERIFY_WITH_TIMEOUT(!at::Messages().isEmpty(), 30000);
        const auto shown = at::Messages().first();
        QCOMPARE(shown.icon, QMessageBox::Critical);
        QCOMPARE(shown.title, QStringLiteral("FTP Error!"));
        QVERIFY(shown.text.startsWith(QStringLiteral("There was an error connecting to the specified folder: ")));
        QVERIFY(shown.text.endsWith(QStringLiteral("Please check your FTP settings and try again!")));
        // The error text does not show the password that was tried.
        QVERIFY(!shown.text.contains(QStringLiteral("wrong-password")));
        QVERIFY(at::Idle(window));
        QVERIFY(!at::FindWindow(QStringLiteral("frmSummary")));
        // No report is stored after the failed log-in.
        QVERIFY(app::CurrentProject().LastReport().empty());
    }

    void aFolderErrorIsShownOnceAndTheWalkGoesOn() {
        vt::TempDir root;
        vt::WriteFile(root / "a/1.html", "1");
        vt::WriteFile(root / "b/2.html", "2");
        vt::WriteFile(root / "c.html", "3");
        vt::FtpTestServer::Options opt;
        opt.vanish = {"/a:b"}; // entering a deletes its sibling b
        vt::FtpTestServer server(root.path(), opt);
        Configure(server, opt.password);
        QWidget* window = OpenFtp();
        ClickStart(window);
        QWidget* report = at::WaitForReport();
        QVERIFY(report);
        const auto shown = at::Messages();
        // One message for the folder that disappeared; the walk goes on, so 2.html, whose folder b
        // was removed, is missing while a/1.html and c.html are mapped.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].icon, QMessageBox::NoIcon);
        QCOMPARE(shown[0].title, QStringLiteral("Sitemap Varnolt"));
        QVERIFY(shown[0].text.startsWith(
            QStringLiteral("There was an error while collecting data from your FTP Server:\r\n")));
        QCOMPARE(at::SiteMapURLs(app::CurrentProject()),
                 (QStringList{"http://example.org/site/a/1.html", "http://example.org/site/c.html"}));
    }

    // The server takes the log-in and then never answers the listing:
    // Stop ends the wait and the run reports what it has.
    void stopEndsAListingTheServerNeverAnswers() {
        // The server accepts the log-in and then leaves the listing unanswered.
        vt::StallingServer silent(vt::StallingServer::Mode::FtpLogInOnly);
        DorvaneProject& p = app::CurrentProject();
        p.SetFTPHost("127.0.0.1");
        p.SetFTPPort(std::to_string(silent.Port()));
        p.SetFTPUser("tester");
        p.SetFTPPassword("pw");
        p.SetFTPPASV(true);
        p.SetFTPFolder("/");
        p.SetFTPURLPrefix("http://example.org/");
        QWidget* window = OpenFtp();
        ClickStart(window);
        // Unanswered is non-empty once the server holds a request it will not answer.
        QTRY_VERIFY_WITH_TIMEOUT(!silent.Unanswered().empty(), 20000);
        at::Control<QPushButton>(window, QStringLiteral("cmdStop"))->click();
        // A shorter wait: the report should follow Stop quickly.
        QWidget* report = at::WaitForReport(10000);
        QVERIFY(report);
        const QString text = at::ReportText(report);
        QVERIFY(text.contains(QStringLiteral("Collection Stopped by User!")));
        // No files were listed before Stop, so the report counts none.
        QVERIFY(text.contains(QStringLiteral("0 total pages were spidered!")));
        QCOMPARE(at::Messages().size(), 0);
    }
};

QTEST_MAIN(FtpSiteWindowTest)
#include "FtpSiteWindowTest.moc"
