/*
 * Drives the upload dialog from end to end against real servers on loopback: one FTP server,
 * started once for the whole run with www/images read-only, and per-test FTPS, SFTP, IndexNow and
 * stalling servers. Each test writes small local files into a temporary output folder, opens an
 * UploadWindow on their paths, browses to a folder and starts the upload. It then checks the
 * single message recorded by Dialogs, the files that reached the server root and what the current
 * project kept. init resets the application and keyring before every test, so the Dialogs history
 * starts empty and the sizes checked below count from zero.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>

#include <filesystem>
#include <optional>

#include "FtpWindowFixture.h"
#include "PythonServer.h"
#include "ScopedEnv.h"
#include "SftpTestServer.h"
#include "StallingServer.h"
#include "app/ftp/UploadWindow.h"
#include "generate/IndexNow.h"

using varnolt::DorvaneProject;
using namespace varnolt::app;
using namespace varnolt::app::test;

class UploadWindowTest : public QObject {
    Q_OBJECT

    FtpWindowFixture f;
    // Local folder for the files to upload; it lives as long as the test object, so every test
    // writes into the same folder and a repeated name overwrites the earlier file.
    varnolt::test::TempDir output;

    // Writes "content of <name>" for each name and returns the full paths in the order given. For
    // example, "sitemap.xml" becomes a file holding "content of sitemap.xml". That order is the
    // order the window uploads in.
    QStringList WriteOutput(const QStringList& names) {
        QStringList paths;
        for (const QString& name : names) {
            const auto path = output / name.toStdString();
            varnolt::test::WriteFile(path, "content of " + name.toStdString());
            paths << QString::fromStdString(path.string());
        }
        return paths;
    }

    // The window is shown at once because FtpWindowFixture::Click refuses a button that is not
    // visible; dropping or resetting the returned pointer destroys the window.
    std::unique_ptr<UploadWindow> Open(const QStringList& files) {
        auto window = std::make_unique<UploadWindow>(files);
        window->show();
        return window;
    }

    // Clicks the upload button and checks the busy state right after the click, which only works
    // because the store runs in the background. During the run the folder list, host settings and
    // the button itself are disabled, and only Close stays usable so the user can cancel. It then
    // waits up to kServerWait for the run to end.
    static void UploadNow(UploadWindow* window) {
        FtpWindowFixture::Click(window, "cmdUseCurrent");
        QVERIFY(window->Uploading());
        auto* button = Control<QPushButton>(window, "cmdUseCurrent");
        QCOMPARE(button->text(), QStringLiteral("Uploading..."));
        QVERIFY(!button->isEnabled());
        QVERIFY(!Control<QPushButton>(window, "cmdHostSettings")->isEnabled());
        QVERIFY(!Control<QListWidget>(window, "lstFolders")->isEnabled());
        QVERIFY(Control<QPushButton>(window, "cmdClose")->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!window->Uploading(), kServerWait);
    }

private slots:
    // The shared server is started once for all tests; marking www/images read-only is what makes
    // the "read-only folder" row below fail on its store.
    void initTestCase() {
        varnolt::test::FtpTestServer::Options options;
        options.readOnly = {"www/images"};
        f.StartServer(options);
    }
    // Gives every test a fresh application, an available keyring holding the right password and a
    // project aimed at the shared server with an empty folder.
    void init() { f.Reset(); }

    // Two files go into the folder chosen by browsing, under their own
    // names; the folder is stored with its "/".
    void uploadsTheFilesIntoTheChosenFolder() {
        const QStringList files = WriteOutput({"sitemap.xml", "sitemap1.xml"});
        auto window = Open(files);
        QCOMPARE(window->windowTitle(), QStringLiteral("Upload Sitemap..."));
        QCOMPARE(Control<QPushButton>(window.get(), "cmdUseCurrent")->text(), QStringLiteral("&Upload Now!"));
        // Browsing starts at "/"; one click on "www" then lists that folder, which the label
        // confirms before the upload starts.
        FtpWindowFixture::Browse(window.get(), "/");
        FtpWindowFixture::Pick(window.get(), "www");
        QTRY_COMPARE_WITH_TIMEOUT(FtpWindowFixture::Label(window.get()), QStringLiteral("Current Folder: /www"),
                                  kServerWait);
        UploadNow(window.get());

        // A success is reported with a Warning icon, the same icon the secure-protocol test
        // expects.
        QCOMPARE(Dialogs::History().size(), 1);
        const auto shown = FtpWindowFixture::LastMessage();
        QCOMPARE(shown.icon, QMessageBox::Warning);
        QCOMPARE(shown.title, QStringLiteral("Upload Complete!"));
        QCOMPARE(shown.text, QStringLiteral("Upload Completed Successfully!"));
        QCOMPARE(window->result(), int(QDialog::Accepted));
        QCOMPARE(varnolt::test::ReadFile(f.root / "www/sitemap.xml"), std::string("content of sitemap.xml"));
        QCOMPARE(varnolt::test::ReadFile(f.root / "www/sitemap1.xml"), std::string("content of sitemap1.xml"));
        // The progress bar counts stored files: two files give 2.
        QCOMPARE(Control<QProgressBar>(window.get(), "prgUpload")->value(), 2);
        // The chosen folder goes back into the project with a trailing "/", so "/www" is stored as
        // "/www/".
        QCOMPARE(CurrentProject().FTPFolder(), std::string("/www/"));
        // The password used came from the keyring, and the project's own password field stays
        // empty.
        QCOMPARE(CurrentProject().FTPPassword(), std::string());
    }

    // A failed upload keeps the window open on the folder page, with the
    // button reading "Upload Now"; files stored before stay, and a second
    // attempt runs again.
    void failureKeepsTheWindowForAnotherTry_data() {
        // In "missing local file" the second local path is never written, so first.txt lands in
        // www/sub before the failure. In "read-only folder", www/images refuses the very first
        // store.
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("missingLocal");
        QTest::newRow("missing local file") << QStringLiteral("www/sub") << true;
        QTest::newRow("read-only folder") << QStringLiteral("www/images") << false;
    }
    void failureKeepsTheWindowForAnotherTry() {
        QFETCH(QString, folder);
        QFETCH(bool, missingLocal);
        QStringList files = WriteOutput({"first.txt"});
        const QString missing = QString::fromStdString((output / "not-written.txt").string());
        // The missing file comes after first.txt, so the failure happens only after one successful
        // store.
        if (missingLocal) files << missing;
        // The folder is preset in the project so Browse opens straight on it and the label reads
        // "/" plus the folder.
        CurrentProject().SetFTPFolder("/" + folder.toStdString() + "/");
        auto window = Open(files);
        FtpWindowFixture::Browse(window.get(), "/" + folder);
        UploadNow(window.get());

        QCOMPARE(Dialogs::History().size(), 1);
        const auto shown = FtpWindowFixture::LastMessage();
        QCOMPARE(shown.icon, QMessageBox::Critical);
        QCOMPARE(shown.title, QStringLiteral("FTP Error!"));
        QVERIFY2(shown.text.startsWith(QStringLiteral("FTP Upload Error - ")) && shown.text.endsWith('!'),
                 qPrintable(shown.text));
        QVERIFY(window->isVisible());
        auto* button = Control<QPushButton>(window.get(), "cmdUseCurrent");
        QCOMPARE(button->text(), QStringLiteral("Upload Now"));
        QVERIFY(button->isEnabled() && button->isVisible());
        QVERIFY(Control<QListWidget>(window.get(), "lstFolders")->isEnabled());
        const auto first = f.root / folder.toStdString() / "first.txt";
        // Files stored before the failure are not removed, so first.txt exists only in the row
        // where its store could succeed.
        QCOMPARE(std::filesystem::exists(first), missingLocal);

        // The read-only row ends here; the missing-file row goes on to check that a second attempt
        // works.
        if (!missingLocal) return;
        // first.txt is deleted on the server so the retry can show that the whole list is sent
        // again, not just the file that failed.
        std::filesystem::remove(first);
        varnolt::test::WriteFile(missing.toStdString(), "late");
        UploadNow(window.get());
        QCOMPARE(Dialogs::History().back().title, QStringLiteral("Upload Complete!"));
        QCOMPARE(varnolt::test::ReadFile(f.root / folder.toStdString() / "not-written.txt"), std::string("late"));
        QVERIFY(std::filesystem::exists(first));
    }

    // Over FTPS (explicit TLS, its certificate trusted through
    // VARNOLT_CA_FILE) and SFTP (the user's own key and known hosts in
    // ~/.ssh): the files land in list order with the same messages as over
    // FTP, and a file the server refuses (its name is a folder there) stops
    // the upload with the files before it kept.
    void uploadsOverSecureProtocols_data() {
        // One row runs over explicit-TLS FTP and one over SFTP; both land in the same www folder
        // of the shared root.
        QTest::addColumn<bool>("sftp");
        QTest::newRow("ftps") << false;
        QTest::newRow("sftp") << true;
    }
    void uploadsOverSecureProtocols() {
        QFETCH(bool, sftp);
        // These servers and the environment change belong to this row only and end with the test.
        std::unique_ptr<varnolt::test::FtpTestServer> tls;
        std::unique_ptr<varnolt::test::SftpTestServer> ssh;
        varnolt::test::TempDir home;
        std::optional<varnolt::test::ScopedEnv> env;
        DorvaneProject& project = CurrentProject();
        QString folder = QStringLiteral("/www");
        if (sftp) {
            ssh = std::make_unique<varnolt::test::SftpTestServer>();
            // The row is skipped, with the server's own reason, when no SFTP server can run on
            // this machine.
            if (!ssh->Available()) QSKIP(ssh->whyNot().c_str());
            ssh->InstallUserFiles(home.path());
            // HOME points at a temporary home where the user's key and known hosts were installed,
            // so the client finds them there.
            env.emplace("HOME", home.path().string());
            project.SetFTPHost("sftp://127.0.0.1");
            project.SetFTPPort(std::to_string(ssh->port()));
            project.SetFTPUser(ssh->user());
            // Over SFTP the folder is the absolute filesystem path of root/www rather than "/www",
            // and Browse expects that text in the label.
            folder = QString::fromStdString((f.root / "www").string());
        } else {
            varnolt::test::FtpTestServer::Options options;
            options.tls = true;
            // A second, TLS-enabled FTP server over the same root, so the files land in the same
            // www as the SFTP row.
            tls = std::make_unique<varnolt::test::FtpTestServer>(f.root.path(), options);
            env.emplace("VARNOLT_CA_FILE", tls->caFile().string());
            project.SetFTPHost("ftps://127.0.0.1");
            project.SetFTPPort(std::to_string(tls->port()));
            // The keyring entry is written after the host and port change, since the key is
            // computed from the project as it stands.
            f.keyring->secrets[FtpSecretKey(project)] = options.password;
        }
        project.SetFTPFolder(folder.toStdString() + "/");
        const auto landed = f.root / "www";
        const std::vector<std::string> names{"secure.xml", "secure1.xml", "secure2.xml"};

        auto window = Open(WriteOutput({"secure.xml", "secure1.xml", "secure2.xml"}));
        FtpWindowFixture::Browse(window.get(), folder);
        // Seeing "sub" in the list proves the folder listing really came back over the secure
        // protocol.
        QVERIFY(FtpWindowFixture::Entries(window.get()).contains(QStringLiteral("sub")));
        UploadNow(window.get());
        QCOMPARE(Dialogs::History().size(), 1);
        QCOMPARE(FtpWindowFixture::LastMessage().icon, QMessageBox::Warning);
        QCOMPARE(FtpWindowFixture::LastMessage().title, QStringLiteral("Upload Complete!"));
        QCOMPARE(FtpWindowFixture::LastMessage().text, QStringLiteral("Upload Completed Successfully!"));
        QCOMPARE(window->result(), int(QDialog::Accepted));
        for (std::size_t i = 0; i < names.size(); ++i) {
            QCOMPARE(varnolt::test::ReadFile(landed / names[i]), "content of " + names[i]);
            // Each file's write time is no earlier than the one before, which shows the files were
            // stored one at a time in list order.
            if (i > 0)
                QVERIFY(std::filesystem::last_write_time(landed / names[i - 1]) <=
                        std::filesystem::last_write_time(landed / names[i]));
        }

        // "sub" is a plain local file, but www/sub is a folder on the server, so that store fails.
        // kept.xml before it stays, and never.xml after it is never sent.
        window = Open(WriteOutput({"kept.xml", "sub", "never.xml"}));
        FtpWindowFixture::Browse(window.get(), folder);
        UploadNow(window.get());
        // The history still holds the first run's success message, so the error is the second
        // entry.
        QCOMPARE(Dialogs::History().size(), 2);
        const auto shown = FtpWindowFixture::LastMessage();
        QCOMPARE(shown.icon, QMessageBox::Critical);
        QCOMPARE(shown.title, QStringLiteral("FTP Error!"));
        QVERIFY2(shown.text.startsWith(QStringLiteral("FTP Upload Error - ")), qPrintable(shown.text));
        QVERIFY(window->isVisible());
        QCOMPARE(varnolt::test::ReadFile(landed / "kept.xml"), std::string("content of kept.xml"));
        QVERIFY(std::filesystem::is_directory(landed / "sub"));
        QVERIFY(!std::filesystem::exists(landed / "never.xml"));
        // Only kept.xml was counted before the failure.
        QCOMPARE(Control<QProgressBar>(window.get(), "prgUpload")->value(), 1);
        // The window goes first, then the uploaded files are removed, so other rows and tests see
        // www as it was.
        window.reset();
        for (const std::string& name : names) std::filesystem::remove(landed / name);
        std::filesystem::remove(landed / "kept.xml");
    }

    // With IndexNow ticked the key file goes up beside the sitemap and the
    // changed pages are sent once the files are stored; one message tells
    // both, and only an accepted submission is remembered.
    void notifiesIndexNowAfterTheUpload_data() {
        // 200 is an accepted submission and 403 a refused one; the upload itself succeeds in both
        // rows.
        QTest::addColumn<int>("status");
        QTest::newRow("accepted") << 200;
        QTest::newRow("key not found") << 403;
    }
    void notifiesIndexNowAfterTheUpload() {
        QFETCH(int, status);
        varnolt::test::TempDir logDir;
        const auto log = logDir / "requests.log";
        // The endpoint logs every request to the log file, and the URL path carries the status the
        // row expects back.
        varnolt::test::PythonServer endpoint(varnolt::test::ToolsDir() / "indexnow_server.py", {log.string()});
        DorvaneProject& project = CurrentProject();
        // One sitemap item gives exactly one URL to submit, which the "accepted 1 URL(s)" text
        // relies on.
        auto item = varnolt::cvSiteMapItem::New();
        item->SetURL("http://site.test/");
        item->SetLastMod("2024-06-01");
        project.SiteMap().Add(item);
        project.SetIndexNowEndpoint(endpoint.URL("/status/" + std::to_string(status)));
        project.SetFTPFolder("/www/");
        auto window = Open(WriteOutput({"sitemap.xml"}));
        auto* box = Control<QCheckBox>(window.get(), "chkIndexNow");
        // IndexNow starts unticked, with its endpoint box disabled until the box is ticked.
        QVERIFY(!box->isChecked());
        auto* endpointBox = Control<QLineEdit>(window.get(), "txtIndexNowEndpoint");
        QCOMPARE(endpointBox->text().toStdString(), project.IndexNowEndpoint());
        QVERIFY(!endpointBox->isEnabled());
        box->setChecked(true);
        QVERIFY(endpointBox->isEnabled());
        FtpWindowFixture::Browse(window.get(), "/www");
        UploadNow(window.get());

        // Ticking the box is stored in the project as the string "True".
        QCOMPARE(project.IndexNowNotify(), std::string("True"));
        const std::string key = project.IndexNowKey();
        QVERIFY(varnolt::IsIndexNowKey(key));
        // The key file is named after the key with ".txt" and holds the key itself, stored in www
        // beside the sitemap.
        QCOMPARE(varnolt::test::ReadFile(f.root / "www" / (key + ".txt")), key);
        QCOMPARE(Dialogs::History().size(), 1);
        const auto shown = FtpWindowFixture::LastMessage();
        QCOMPARE(shown.title, QStringLiteral("Upload Complete!"));
        // One message covers both steps: the upload line, then a blank line (CR LF CR LF), then
        // the IndexNow result.
        QVERIFY2(shown.text.startsWith(QStringLiteral("Upload Completed Successfully!\r\n\r\n")),
                 qPrintable(shown.text));
        // A refused submission turns the whole message's icon to Critical even though every file
        // was stored.
        QCOMPARE(shown.icon, status == 200 ? QMessageBox::Warning : QMessageBox::Critical);
        QVERIFY2(shown.text.contains(status == 200 ? QStringLiteral("accepted 1 URL(s)") : QStringLiteral("HTTP 403")),
                 qPrintable(shown.text));
        // The last submission is recorded only when the endpoint accepted it.
        QCOMPARE(project.IndexNowLastSubmission().empty(), status != 200);
        QCOMPARE(window->result(), int(QDialog::Accepted));
        // The item's URL reached the endpoint in both rows, so a 403 is a refusal after sending,
        // not a failure to send.
        QVERIFY(varnolt::test::ReadFile(log).find("http://site.test/") != std::string::npos);
        std::filesystem::remove(f.root / "www" / (key + ".txt"));
        std::filesystem::remove(f.root / "www" / "sitemap.xml");
    }

    // Cancel while a store hangs on a server that stops answering: the
    // upload stops at once, the user is told, and the window closes.
    void cancelStopsAnUploadInProgress() {
        // The test comment calls this a server that stops answering; here it lets the upload start
        // and then leaves a store hanging.
        varnolt::test::StallingServer stalling(varnolt::test::StallingServer::Mode::FtpLogInOnly);
        CurrentProject().SetFTPPort(std::to_string(stalling.Port()));
        CurrentProject().SetFTPFolder("/");
        auto window = Open(WriteOutput({"sitemap.txt"}));
        // On the folder page without a listing (which this server never sends).
        window->ShowFolders(QStringLiteral("Current Folder: /"), {});
        // A plain click instead of UploadNow, because UploadNow would wait for a run that never
        // ends by itself.
        FtpWindowFixture::Click(window.get(), "cmdUseCurrent");
        // Waiting for an unanswered request makes sure Cancel arrives in the middle of a store,
        // not before it starts.
        QTRY_VERIFY_WITH_TIMEOUT(!stalling.Unanswered().empty(), kServerWait);
        QVERIFY(window->Uploading());
        FtpWindowFixture::Click(window.get(), "cmdClose");
        // Ten seconds, shorter than kServerWait, because Cancel has to stop the store at once
        // rather than wait for the server.
        QTRY_VERIFY_WITH_TIMEOUT(!window->Uploading(), 10000);
        QCOMPARE(Dialogs::History().size(), 1);
        QCOMPARE(FtpWindowFixture::LastMessage().title, QStringLiteral("Upload Stopped!"));
        QCOMPARE(FtpWindowFixture::LastMessage().icon, QMessageBox::Warning);
        QVERIFY(!window->isVisible());
        // A cancelled upload closes the dialog as Rejected, while a finished one is Accepted.
        QCOMPARE(window->result(), int(QDialog::Rejected));
    }
};

// QTEST_MAIN creates the application and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(UploadWindowTest)
#include "UploadWindowTest.moc"
