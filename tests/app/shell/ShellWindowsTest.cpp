/*
 * Checks the About window and the bug report and suggestion window. initTestCase starts a feedback
 * server script on loopback, passing it the path of a log file that the send cases read back as
 * the request received. It also sets VARNOLT_FEEDBACK_URL to that server so SuggestWindow sends
 * there. Before each case, init resets the app and empties the log. The send cases fill the
 * fields, click Send, wait for sendEnded when a request is expected, then compare the one message
 * shown and the logged request with the table row.
 */
#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>

#include <memory>

#include "AppTest.h"
#include "PythonServer.h"
#include "TestPaths.h"
#include "Version.h"
#include "app/shell/AboutWindow.h"
#include "app/shell/Dialogs.h"
#include "app/shell/ProductInfo.h"
#include "app/shell/ShellWindows.h"
#include "app/shell/SuggestWindow.h"

using namespace varnolt::app;
using varnolt::kVersion;
namespace support = varnolt::test;

// The About window and the bug report/suggestion window, the latter
// against a feedback server on loopback.
class ShellWindowsTest : public QObject {
    Q_OBJECT

public slots:
    // Receives every https URL the About window asks the desktop to open.
    void openUrl(const QUrl& url) { opened_.append(url); }

private slots:
    void initTestCase() {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
        logDir_ = std::make_unique<support::TempDir>();
        // The log path is the server's argument; the same path is read back by the send cases.
        server_ = std::make_unique<support::PythonServer>((support::ToolsDir() / "feedback_server.py").string(),
                                                          std::vector<std::string>{Log()});
        // Set before any SuggestWindow sends, so its requests go to this server and not to the
        // product's feedback address.
        qputenv("VARNOLT_FEEDBACK_URL", server_->URL("").c_str());
    }

    void cleanupTestCase() {
        test::ResetApp();
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    void init() {
        test::ResetApp();
        opened_.clear();
        // The log is emptied for each case, so an empty log after a click proves no request was
        // made.
        support::WriteFile(Log(), "");
    }

    void aboutShowsVersionLicencesAndLinks() {
        // The About window is shown as a child of owner, so it can be found under owner by object
        // name.
        QWidget owner;
        owner.show();
        ShowAboutWindow(&owner);
        auto* about = test::Control<AboutWindow>(&owner, "frmAbout");
        QVERIFY(about && about->isVisible());
        QVERIFY(about->isModal());
        QCOMPARE(about->windowTitle(), QStringLiteral("About Sitemap Varnolt"));
        QCOMPARE(test::Control<QLabel>(about, "lblVersion")->text(),
                 QStringLiteral("Sitemap Varnolt v ") + QString::fromLatin1(kVersion));
        QCOMPARE(test::Control<QLabel>(about, "Label1")->text(), ProductWebSite().toString());
        // The licence box shows its whole text, its last sentence included.
        auto* licenceBox = test::Control<QTextBrowser>(about, "txtLicences");
        // Layout and scroll range are only settled once the window is exposed; a maximum of 0 then
        // means the whole licence text fits without scrolling.
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QCOMPARE(licenceBox->verticalScrollBar()->maximum(), 0);
        const QString licences = licenceBox->toPlainText();
        for (const char* name :
             {"Qt", "Lesser General Public License v3", "libcurl", "libxml2", "pugixml", "zlib", "libsecret"}) {
            QVERIFY2(licences.contains(QLatin1String(name)), name);
        }
        // The image, the web label and the address label each open the same site, so three equal
        // URLs are expected.
        for (const char* link : {"Image2", "lblWeb", "Label1"}) {
            QTest::mouseClick(test::Control<QLabel>(about, link), Qt::LeftButton);
        }
        QCOMPARE(opened_, QList<QUrl>(3, ProductWebSite()));
        QPointer<QWidget> guard = about;
        test::Control<QPushButton>(about, "cmdCancel")->click();
        // cmdCancel closes and deletes the window, and the guard turns null once that has run.
        QTRY_VERIFY(guard.isNull());
    }

    void suggestSendsTheFeedback_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("feedback");
        QTest::addColumn<QString>("title"); // of the message shown
        QTest::addColumn<QString>("sent");  // the comment the server received, empty: no request
        QTest::addColumn<bool>("closes");

        const QString delivered = QStringLiteral("Message Delivered");
        const QString failed = QStringLiteral("Send Error!");
        // Feedback made only of spaces counts as empty: a message asks for input, and nothing is
        // sent.
        QTest::newRow("spaces only") << "me@example.com"
                                     << "   "
                                     << "Input Required"
                                     << "" << false;
        // The e-mail address is optional, and feedback with an empty one is still sent.
        QTest::newRow("empty e-mail address") << ""
                                              << "Nice tool" << delivered << "Nice tool" << true;
        // A line break in the feedback is sent as "**".
        QTest::newRow("two lines joined by **")
            << "me@example.com"
            << "first line\nsecond line" << delivered << "first line**second line" << true;
        // Query characters in the texts arrive as typed, not as separators.
        QTest::newRow("query characters") << "a&b=c@example.com"
                                          << "50% off & more?#top" << delivered << "50% off & more?#top" << true;
        // The bracketed feedback is sent as typed; each of these rows expects the outcome its name
        // gives: delivered here, a send error for the error page and for the empty answer.
        QTest::newRow("answer in other letter case") << ""
                                                     << "[answer:case]" << delivered << "[answer:case]" << true;
        QTest::newRow("error page") << ""
                                    << "[answer:error]" << failed << "[answer:error]" << false;
        QTest::newRow("empty answer") << ""
                                      << "[answer:empty]" << failed << "[answer:empty]" << false;
    }

    void suggestSendsTheFeedback() {
        QFETCH(QString, email);
        QFETCH(QString, feedback);
        QFETCH(QString, title);
        QFETCH(QString, sent);
        QFETCH(bool, closes);

        ShowSuggestWindow(nullptr);
        auto* window = test::Window<SuggestWindow>(QStringLiteral("frmSuggest"));
        QVERIFY(window && window->isVisible());
        QPointer<SuggestWindow> guard = window;
        test::Control<QLineEdit>(window, "txtEmail")->setText(email);
        test::Control<QPlainTextEdit>(window, "txtFeedback")->setPlainText(feedback);
        // The spy is created before the click, so a sendEnded emitted at any point after it is
        // caught.
        QSignalSpy ended(window, &SuggestWindow::sendEnded);
        auto* send = test::Control<QPushButton>(window, "cmdOK");
        send->click();
        // Only when a request is expected is the window in its sending state: the button text
        // changes and the whole window is disabled until sendEnded.
        if (!sent.isEmpty()) {
            QCOMPARE(send->text(), QStringLiteral("Sending..."));
            QVERIFY(!window->isEnabled());
            // wait runs the event loop for up to 30 seconds, which lets the network reply arrive.
            QVERIFY(ended.wait(30000));
        }
        const auto shown = Dialogs::History();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].title, title);
        // A delivered message uses the warning icon; the failures and the input prompt use the
        // critical icon.
        QCOMPARE(shown[0].icon, title == "Message Delivered" ? QMessageBox::Warning : QMessageBox::Critical);
        const QByteArray log = QByteArray::fromStdString(support::ReadFile(Log())).trimmed();
        if (sent.isEmpty()) {
            QCOMPARE(log, QByteArray());
        } else {
            // A single line in the log means exactly one request reached the server.
            QVERIFY2(!log.contains('\n'), log.constData());
            const QJsonObject request = QJsonDocument::fromJson(log).object();
            // raw is the request target as received. The decoded fields below must equal what was
            // typed, so '&', '=', '%', '?' and '#' are encoded and do not split the query.
            QVERIFY2(request.value("raw").toString().startsWith("/userfeedback.asp?appname="), log.constData());
            QCOMPARE(request.value("appname").toString(), QStringLiteral("Site Map Varnolt"));
            QCOMPARE(request.value("Email").toString(), email);
            QCOMPARE(request.value("comment").toString(), sent);
        }
        QVERIFY(!QApplication::overrideCursor());
        // On success the window closes itself; on any failure it must stay open and usable so the
        // user can send again.
        if (closes) {
            QTRY_VERIFY(guard.isNull());
            return;
        }
        // The window stays, usable, with what was typed.
        QVERIFY(window->isVisible());
        QVERIFY(window->isEnabled());
        // The send button's caption is put back after "Sending...".
        QCOMPARE(send->text(), QStringLiteral("&Send"));
        QCOMPARE(test::Control<QLineEdit>(window, "txtEmail")->text(), email);
        QCOMPARE(test::Control<QPlainTextEdit>(window, "txtFeedback")->toPlainText(), feedback);
        window->close();
    }

    void unreachableServerIsASendError() {
        // A server is started and stopped inside this block, which leaves an address that was just
        // in use but has nothing listening now.
        std::string address;
        {
            support::PythonServer closed((support::ToolsDir() / "feedback_server.py").string(),
                                         std::vector<std::string>{Log()});
            address = closed.URL("");
        }
        // The dead address is used for this send only. The live server is restored before the
        // checks, so an early return from a failing QCOMPARE cannot leave later cases pointed at
        // the dead address.
        qputenv("VARNOLT_FEEDBACK_URL", address.c_str());
        SuggestWindow window;
        window.show();
        test::Control<QPlainTextEdit>(&window, "txtFeedback")->setPlainText(QStringLiteral("hello"));
        QSignalSpy ended(&window, &SuggestWindow::sendEnded);
        test::Control<QPushButton>(&window, "cmdOK")->click();
        QVERIFY(ended.wait(30000));
        qputenv("VARNOLT_FEEDBACK_URL", server_->URL("").c_str());
        QCOMPARE(Dialogs::History().size(), 1);
        QCOMPARE(Dialogs::History()[0].title, QStringLiteral("Send Error!"));
        QVERIFY(window.isVisible() && window.isEnabled());
    }

    void feedbackIsLimitedToItsLength() {
        SuggestWindow window;
        auto* text = test::Control<QPlainTextEdit>(&window, "txtFeedback");
        // Text longer than kMaxFeedback is cut to exactly kMaxFeedback characters; here it is 40
        // too many.
        text->setPlainText(QString(SuggestWindow::kMaxFeedback + 40, QLatin1Char('x')));
        QCOMPARE(text->toPlainText().size(), SuggestWindow::kMaxFeedback);
        // The e-mail field is limited through QLineEdit's own maxLength.
        QCOMPARE(test::Control<QLineEdit>(&window, "txtEmail")->maxLength(), SuggestWindow::kMaxEmail);
        QCOMPARE(window.windowTitle(), QStringLiteral("Bug Report/Suggestion Box"));
        QCOMPARE(test::Control<QPushButton>(&window, "cmdCancel")->text(), QStringLiteral("&Cancel"));
    }

private:
    // The same path serves as the server's argument and as the file the cases read back.
    std::string Log() const { return (logDir_->path() / "requests.log").string(); }

    std::unique_ptr<support::TempDir> logDir_;
    // Runs for the whole test case; its URL is what VARNOLT_FEEDBACK_URL is set back to.
    std::unique_ptr<support::PythonServer> server_;
    QList<QUrl> opened_;
};

QTEST_MAIN(ShellWindowsTest)
#include "ShellWindowsTest.moc"
