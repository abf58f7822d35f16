#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalSpy>

#include "FtpTestKeyring.h"
#include "FtpWindowFixture.h"
#include "StallingServer.h"
#include "app/ftp/FtpInfoWindow.h"
#include "project/ProjectFile.h"

using varnolt::DorvaneProject;
using varnolt::FtpSecretKey;
using varnolt::SaveToXML;
using namespace varnolt::app;
using namespace varnolt::app::test;

class FtpInfoWindowTest : public QObject {
    Q_OBJECT

    FtpWindowFixture f;

    // The window is shown before it is returned, so visibility checks and clicks act on a visible
    // dialog; the unique_ptr owns it, and assigning a new one destroys the old window.
    std::unique_ptr<FtpInfoWindow> Open() {
        auto window = std::make_unique<FtpInfoWindow>();
        window->show();
        return window;
    }

private slots:
    // Qt Test runs initTestCase before any _data function, so f.server already exists when
    // testConnection_data reads its password.
    void initTestCase() { f.StartServer(); }
    void init() { f.Reset(); }

    void opensWithTheProjectsAccount() {
        CurrentProject().SetFTPFolder("/www/");
        auto window = Open();
        QCOMPARE(window->windowTitle(), QStringLiteral("FTP Host and Folder Information..."));
        QCOMPARE(Control<QLineEdit>(window.get(), "txtFTPServer")->text(), QStringLiteral("127.0.0.1"));
        auto* password = Control<QLineEdit>(window.get(), "txtFTPPW");
        // Taken from the keyring, and never shown in clear.
        QCOMPARE(password->text().toStdString(), f.server->options().password);
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QVERIFY(password->isVisible());
        QCOMPARE(FtpWindowFixture::Label(window.get()), QStringLiteral("/www/"));
        QVERIFY(!Control<QListWidget>(window.get(), "lstFolders")->isVisible());
    }

    // An empty port leaves the port field as the window loaded it; "21x" makes the port something
    // that is not a number.
    void testConnection_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("ok");
        QTest::newRow("right") << QString::fromStdString(f.server->options().password) << QString() << true;
        QTest::newRow("wrong password") << QStringLiteral("not-the-pw") << QString() << false;
        QTest::newRow("port not a number")
            << QString::fromStdString(f.server->options().password) << QStringLiteral("21x") << false;
    }
    void testConnection() {
        QFETCH(QString, password);
        QFETCH(QString, port);
        QFETCH(bool, ok);
        auto window = Open();
        Control<QLineEdit>(window.get(), "txtFTPPW")->setText(password);
        if (!port.isEmpty()) Control<QLineEdit>(window.get(), "txtFTPPort")->setText(port);
        // Right after the click, before any answer arrives, the test and folder buttons are
        // disabled while Cancel stays usable.
        FtpWindowFixture::Click(window.get(), "cmdTestFTP");
        // The test runs off the window's thread: buttons wait, Cancel stays.
        QVERIFY(!Control<QPushButton>(window.get(), "cmdTestFTP")->isEnabled());
        QVERIFY(!Control<QPushButton>(window.get(), "cmdSelectFolder")->isEnabled());
        QVERIFY(Control<QPushButton>(window.get(), "cmdCancel")->isEnabled());
        // QTRY waits, up to kServerWait, until exactly one message has been recorded.
        QTRY_COMPARE_WITH_TIMEOUT(Dialogs::History().size(), 1, kServerWait);
        const auto shown = FtpWindowFixture::LastMessage();
        if (ok) {
            // Success is reported with a warning icon and this exact title and text.
            QCOMPARE(shown.icon, QMessageBox::Warning);
            QCOMPARE(shown.title, QStringLiteral("FTP Test OK!"));
            QCOMPARE(shown.text, QStringLiteral("FTP login succesful!  Your settings appear to be correct!"));
        } else {
            QCOMPARE(shown.icon, QMessageBox::Critical);
            QCOMPARE(shown.title, QStringLiteral("FTP Test Failed!"));
            // A failure message is the prefix plus the error detail. The prefix is 18 characters,
            // so a length over 20 demands at least 3 more, and the typed password must not appear
            // in it.
            QVERIFY2(shown.text.startsWith(QStringLiteral("FTP login error!  ")), qPrintable(shown.text));
            QVERIFY(shown.text.size() > 20);
            QVERIFY(!shown.text.contains(password));
        }
        QVERIFY(Control<QPushButton>(window.get(), "cmdTestFTP")->isEnabled());
        // Testing the connection stores none of the typed fields and leaves the project clean.
        QVERIFY(!CurrentProject().Dirty());
    }

    // Browse into www and sub, back up, and keep www: the project gets the
    // account and the folder with "/" at its end; the password goes to the
    // keyring and not into the saved project.
    void browseAndUseCurrentFolder() {
        // The keyring is emptied so that the password found there at the end can only have come
        // from Use Current.
        f.keyring->secrets.clear();
        auto window = Open();
        Control<QLineEdit>(window.get(), "txtFTPPW")->setText(QString::fromStdString(f.server->options().password));
        FtpWindowFixture::Browse(window.get(), "/");
        // Even at the root the first entry is "Up A Folder", and every entry carries an icon.
        QCOMPARE(FtpWindowFixture::Entries(window.get()), (QStringList{"Up A Folder", "www"}));
        auto* list = Control<QListWidget>(window.get(), "lstFolders");
        QVERIFY(!list->item(0)->icon().isNull());
        QVERIFY(!list->item(1)->icon().isNull());

        // Each pick lists the next folder on the server, so the label is awaited with QTRY.
        FtpWindowFixture::Pick(window.get(), "www");
        QTRY_COMPARE_WITH_TIMEOUT(FtpWindowFixture::Label(window.get()), QStringLiteral("Current Folder: /www"),
                                  kServerWait);
        QCOMPARE(FtpWindowFixture::Entries(window.get()), (QStringList{"Up A Folder", "images", "sub"}));
        FtpWindowFixture::Pick(window.get(), "sub");
        QTRY_COMPARE_WITH_TIMEOUT(FtpWindowFixture::Label(window.get()), QStringLiteral("Current Folder: /www/sub"),
                                  kServerWait);
        QCOMPARE(FtpWindowFixture::Entries(window.get()), QStringList{"Up A Folder"});
        FtpWindowFixture::Pick(window.get(), "Up A Folder");
        QTRY_COMPARE_WITH_TIMEOUT(FtpWindowFixture::Label(window.get()), QStringLiteral("Current Folder: /www"),
                                  kServerWait);
        // Browsing alone does not touch the project.
        QVERIFY(!CurrentProject().Dirty());

        FtpWindowFixture::Click(window.get(), "cmdUseCurrent");
        QCOMPARE(window->result(), int(QDialog::Accepted));
        QVERIFY(!window->isVisible());
        const DorvaneProject& project = CurrentProject();
        // The label shows "/www", but the stored folder ends with "/".
        QCOMPARE(project.FTPFolder(), std::string("/www/"));
        QCOMPARE(project.FTPHost(), std::string("127.0.0.1"));
        QCOMPARE(project.FTPUser(), f.server->options().user);
        QVERIFY(project.FTPPASV());
        QVERIFY(project.Dirty());
        // The project field stays empty, the keyring holds the password under
        // FtpSecretKey(project), and no message is shown.
        QCOMPARE(project.FTPPassword(), std::string());
        QCOMPARE(f.keyring->secrets.at(FtpSecretKey(project)), f.server->options().password);
        QVERIFY(Dialogs::History().isEmpty());

        varnolt::test::TempDir dir;
        const std::string file = (dir / "site.vlt").string();
        // The saved file holds the folder but not the password text.
        QVERIFY(SaveToXML(CurrentProject(), file));
        const std::string saved = varnolt::test::ReadFile(file);
        QVERIFY(saved.find("/www/") != std::string::npos);
        QVERIFY(saved.find(f.server->options().password) == std::string::npos);
    }

    // Browsing starts in the project's folder; the root is stored as "/".
    void startsInTheStoredFolderAndStoresTheRoot() {
        CurrentProject().SetFTPFolder("/www/sub/");
        auto window = Open();
        // Browse opens in /www/sub, the stored folder without its trailing slash; two Up steps
        // reach the root, which is stored as "/".
        FtpWindowFixture::Browse(window.get(), "/www/sub");
        FtpWindowFixture::Pick(window.get(), "Up A Folder");
        QTRY_COMPARE_WITH_TIMEOUT(FtpWindowFixture::Label(window.get()), QStringLiteral("Current Folder: /www"),
                                  kServerWait);
        FtpWindowFixture::Pick(window.get(), "Up A Folder");
        QTRY_COMPARE_WITH_TIMEOUT(FtpWindowFixture::Label(window.get()), QStringLiteral("Current Folder: /"),
                                  kServerWait);
        FtpWindowFixture::Click(window.get(), "cmdUseCurrent");
        QCOMPARE(CurrentProject().FTPFolder(), std::string("/"));
    }

    // The host page is as tall as its fields: no blank band the height of
    // the folder list between "Use FTP PASV Mode" and the buttons, also
    // after a visit to the folder page. The window keeps its size on both
    // pages, with room for several folders in the list.
    void hostPageHasNoBlankBandAboveItsButtons() {
        auto window = Open();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QSize hostSize = window->size();
        // gap is the vertical distance in window pixels from the bottom edge of chkPASV to the top
        // of cmdTestFTP; under 30 means there is no band the height of the list.
        const auto gap = [&window] {
            auto* pasv = Control<QWidget>(window.get(), "chkPASV");
            auto* test = Control<QWidget>(window.get(), "cmdTestFTP");
            return test->mapTo(window.get(), QPoint(0, 0)).y() -
                   pasv->mapTo(window.get(), QPoint(0, pasv->height())).y();
        };
        QVERIFY2(gap() < 30, qPrintable(QString::number(gap())));
        FtpWindowFixture::Browse(window.get(), "/");
        auto* list = Control<QListWidget>(window.get(), "lstFolders");
        QVERIFY(list->isVisible());
        // QTRY_COMPARE waits for the layout to settle on the folder page; the list must then be at
        // least five text lines tall.
        QTRY_COMPARE(window->size(), hostSize);
        QVERIFY2(list->height() >= 5 * list->fontMetrics().height(), qPrintable(QString::number(list->height())));
        // cmdHostSettings returns to the host page, where the gap is measured again and the size
        // must be unchanged.
        FtpWindowFixture::Click(window.get(), "cmdHostSettings");
        QTRY_VERIFY2(gap() < 30, qPrintable(QString::number(gap())));
        QCOMPARE(window->size(), hostSize);
    }

    // Enter picks the current entry; a double-click enters one folder, not
    // also the entry that takes its place in the next listing.
    void enterAndDoubleClickEachPickOneEntry() {
        auto window = Open();
        FtpWindowFixture::Browse(window.get(), "/");
        auto* list = Control<QListWidget>(window.get(), "lstFolders");
        list->setFocus();
        // At the root row 1 is "www", since row 0 is "Up A Folder".
        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(FtpWindowFixture::Label(window.get()), QStringLiteral("Current Folder: /www"),
                                  kServerWait);
        // The list is disabled while a listing loads; waiting until it is enabled again keeps the
        // next clicks from reaching the old listing.
        QTRY_VERIFY(list->isEnabled());

        // Inside /www row 1 is "images". Once /www/images is entered, its listing holds only "Up A
        // Folder", and a label that still reads /www/images shows that the double-click made no
        // further pick.
        const QPoint at = list->visualItemRect(list->item(1)).center(); // "images"
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QTRY_COMPARE_WITH_TIMEOUT(FtpWindowFixture::Label(window.get()), QStringLiteral("Current Folder: /www/images"),
                                  kServerWait);
        QTRY_VERIFY(list->isEnabled());
        QCOMPARE(FtpWindowFixture::Entries(window.get()), QStringList{"Up A Folder"});
        QCOMPARE(FtpWindowFixture::Label(window.get()), QStringLiteral("Current Folder: /www/images"));
    }

    void browseFailureReturnsToTheHostPage_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("folder");
        // An empty password leaves the field as loaded from the keyring; an empty folder leaves
        // the project's folder unset.
        QTest::newRow("wrong password") << QStringLiteral("bad-pw-123") << QString();
        QTest::newRow("stored folder gone") << QString() << QStringLiteral("/no-such-folder/");
    }
    void browseFailureReturnsToTheHostPage() {
        QFETCH(QString, password);
        QFETCH(QString, folder);
        CurrentProject().SetFTPFolder(folder.toStdString());
        // Dirty is cleared after the folder is set, so the final check sees only what the window
        // stores.
        CurrentProject().SetDirty(false);
        auto window = Open();
        if (!password.isEmpty()) Control<QLineEdit>(window.get(), "txtFTPPW")->setText(password);
        FtpWindowFixture::Click(window.get(), "cmdSelectFolder");
        // The label changes at once, before the server answers.
        QCOMPARE(FtpWindowFixture::Label(window.get()), QStringLiteral("Connecting... Getting Folder List..."));
        QTRY_COMPARE_WITH_TIMEOUT(Dialogs::History().size(), 1, kServerWait);
        const auto shown = FtpWindowFixture::LastMessage();
        QCOMPARE(shown.icon, QMessageBox::Critical);
        QCOMPARE(shown.title, QStringLiteral("FTP Failed!"));
        QVERIFY2(shown.text.startsWith(QStringLiteral(
                     "FTP Error!  Please verify your settings using test prior to browsing for a folder:  ")),
                 qPrintable(shown.text));
        if (!password.isEmpty()) QVERIFY(!shown.text.contains(password));
        // After the error the window is back on the host page: the server field is visible and Use
        // Current is hidden.
        QTRY_VERIFY(Control<QLineEdit>(window.get(), "txtFTPServer")->isVisible());
        QVERIFY(!Control<QPushButton>(window.get(), "cmdUseCurrent")->isVisible());
        QVERIFY(!CurrentProject().Dirty());
    }

    // Cancel on either page stores nothing.
    void cancelStoresNothing() {
        auto window = Open();
        Control<QLineEdit>(window.get(), "txtFTPServer")->setText("ftp.example.org");
        // cmdCancel on the host page and cmdClose on the folder page both reject the dialog,
        // dropping the typed host and user.
        FtpWindowFixture::Click(window.get(), "cmdCancel");
        QCOMPARE(window->result(), int(QDialog::Rejected));
        window = Open();
        FtpWindowFixture::Browse(window.get(), "/");
        Control<QLineEdit>(window.get(), "txtFTPUser")->setText("someone-else");
        FtpWindowFixture::Click(window.get(), "cmdClose");
        QCOMPARE(window->result(), int(QDialog::Rejected));
        QCOMPARE(CurrentProject().FTPHost(), std::string("127.0.0.1"));
        QCOMPARE(CurrentProject().FTPFolder(), std::string());
        QVERIFY(!CurrentProject().Dirty());
        QVERIFY(Dialogs::History().isEmpty());
    }

    // A server that never answers holds nothing up: Cancel stops the
    // operation and closes the window at once, without a message.
    void cancelStopsAServerThatNeverAnswers() {
        varnolt::test::StallingServer silent;
        // The port points at the silent server; Accepted() > 0 shows that the window has connected
        // and is waiting.
        CurrentProject().SetFTPPort(std::to_string(silent.Port()));
        auto window = Open();
        FtpWindowFixture::Click(window.get(), "cmdSelectFolder");
        QTRY_VERIFY_WITH_TIMEOUT(silent.Accepted() > 0, kServerWait);
        QVERIFY(window->Busy());
        FtpWindowFixture::Click(window.get(), "cmdClose");
        QVERIFY(!window->isVisible());
        // The clock times the window's destruction, which must end within 10 seconds.
        QElapsedTimer clock;
        clock.start();
        window.reset(); // joins the stopped operation
        QVERIFY2(clock.elapsed() < 10000, "the stop did not end the log-in");
        // processEvents delivers anything the stopped operation queued, so the empty history shows
        // that no message followed.
        QCoreApplication::processEvents();
        QVERIFY(Dialogs::History().isEmpty());
    }

    // Without a keyring the user is told, the password lasts for this
    // session only, and the project still carries none.
    void withoutKeyringThePasswordStaysForTheSession() {
        f.Reset(false, false);
        CurrentProject().SetFTPPassword(f.server->options().password); // as an older project file held it
        auto window = Open();
        // The window shows the password held in the project field.
        QCOMPARE(Control<QLineEdit>(window.get(), "txtFTPPW")->text().toStdString(), f.server->options().password);
        FtpWindowFixture::Browse(window.get(), "/");
        FtpWindowFixture::Click(window.get(), "cmdUseCurrent");
        // Use Current shows one warning that no keyring is available, puts nothing in the keyring
        // and clears the project field, while FtpPasswordFor still returns the password for this
        // session.
        QCOMPARE(Dialogs::History().size(), 1);
        QCOMPARE(FtpWindowFixture::LastMessage().title, QStringLiteral("No Keyring Available!"));
        QCOMPARE(FtpWindowFixture::LastMessage().icon, QMessageBox::Warning);
        QVERIFY(f.keyring->secrets.empty());
        QCOMPARE(CurrentProject().FTPPassword(), std::string());
        QCOMPARE(FtpPasswordFor(CurrentProject()), f.server->options().password);
        // A window opened later in the session has it again.
        window = Open();
        QCOMPARE(Control<QLineEdit>(window.get(), "txtFTPPW")->text().toStdString(), f.server->options().password);
    }

    // The host text chooses the protocol: "ftps://" browses over TLS.
    void browsesOverTls() {
        varnolt::test::TempDir tlsRoot;
        varnolt::test::WriteFile(tlsRoot / "secure/a.html", "a");
        varnolt::test::FtpTestServer::Options options;
        options.tls = true;
        varnolt::test::FtpTestServer tls(tlsRoot.path(), options);
        // The TLS server's CA file is passed through VARNOLT_CA_FILE, which is removed at the end
        // so that later tests do not see it.
        qputenv("VARNOLT_CA_FILE", QByteArray::fromStdString(tls.caFile().string()));
        DorvaneProject& project = CurrentProject();
        project.SetFTPHost("ftps://127.0.0.1");
        project.SetFTPPort(std::to_string(tls.port()));
        // The key is computed after host and port have changed, since FtpSecretKey takes the
        // project as it now stands.
        f.keyring->secrets[FtpSecretKey(project)] = options.password;
        auto window = Open();
        FtpWindowFixture::Browse(window.get(), "/");
        QCOMPARE(FtpWindowFixture::Entries(window.get()), (QStringList{"Up A Folder", "secure"}));
        qunsetenv("VARNOLT_CA_FILE");
    }

    // With the desktop's Secret Service (a private one here) the password
    // lands in it, and a window opened later reads it back.
    void desktopKeyringKeepsThePassword() {
        varnolt::test::FtpTestKeyring secretService;
        // The test is skipped, with the reason given, when the private Secret Service cannot run.
        if (!secretService.Available()) QSKIP(secretService.whyNot().c_str());
        // The window now uses the system store; the field starts empty because nothing has been
        // stored there for this account.
        SetFtpPasswordStore(varnolt::MakeSystemSecretStore());
        QVERIFY(FtpPasswordStore().KeyringAvailable());
        auto window = Open();
        QCOMPARE(Control<QLineEdit>(window.get(), "txtFTPPW")->text(), QString());
        Control<QLineEdit>(window.get(), "txtFTPPW")->setText(QString::fromStdString(f.server->options().password));
        FtpWindowFixture::Browse(window.get(), "/");
        FtpWindowFixture::Click(window.get(), "cmdUseCurrent");
        QVERIFY(Dialogs::History().isEmpty());
        QCOMPARE(CurrentProject().FTPPassword(), std::string());
        // A fresh store reads the password back, and a newly opened window shows it.
        auto keyring = varnolt::MakeSystemSecretStore();
        QCOMPARE(keyring->Lookup(FtpSecretKey(CurrentProject())).value_or(""), f.server->options().password);
        window = Open();
        QCOMPARE(Control<QLineEdit>(window.get(), "txtFTPPW")->text().toStdString(), f.server->options().password);
        window.reset();
        // The in-memory store is put back so that later tests do not use the system keyring.
        SetFtpPasswordStore(std::make_unique<varnolt::MemorySecretStore>());
    }
};

QTEST_MAIN(FtpInfoWindowTest)
#include "FtpInfoWindowTest.moc"
