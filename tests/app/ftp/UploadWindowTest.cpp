#include <QLineEdit>
#include <QProgressBar>

#include <filesystem>

#include "FtpWindowFixture.h"
#include "StallingServer.h"
#include "ftp/UploadWindow.h"

using varnolt::DorvaneProject;
using namespace varnolt::app;
using namespace varnolt::app::test;

class UploadWindowTest : public QObject {
    Q_OBJECT

    FtpWindowFixture f;
    varnolt::test::TempDir output;

    QStringList WriteOutput(const QStringList& names) {
        QStringList paths;
        for (const QString& name : names) {
            const auto path = output / name.toStdString();
            varnolt::test::WriteFile(path, "content of " + name.toStdString());
            paths << QString::fromStdString(path.string());
        }
        return paths;
    }

    std::unique_ptr<UploadWindow> Open(const QStringList& files) {
        auto window = std::make_unique<UploadWindow>(files);
        window->show();
        return window;
    }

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
    void initTestCase() {
        varnolt::test::FtpTestServer::Options options;
        options.readOnly = {"www/images"};
        f.StartServer(options);
    }
    void init() { f.Reset(); }

    // Two files go into the folder chosen by browsing, under their own
    // names; the folder is stored with its "/".
    void uploadsTheFilesIntoTheChosenFolder() {
        const QStringList files = WriteOutput({"sitemap.xml", "sitemap1.xml"});
        auto window = Open(files);
        QCOMPARE(window->windowTitle(), QStringLiteral("Upload Sitemap..."));
        QCOMPARE(Control<QPushButton>(window.get(), "cmdUseCurrent")->text(), QStringLiteral("&Upload Now!"));
        FtpWindowFixture::Browse(window.get(), "/");
        FtpWindowFixture::Enter(window.get(), "www");
        QTRY_COMPARE_WITH_TIMEOUT(FtpWindowFixture::Label(window.get()), QStringLiteral("Current Folder: /www"),
                                  kServerWait);
        UploadNow(window.get());

        QCOMPARE(Dialogs::History().size(), 1);
        const auto shown = FtpWindowFixture::LastMessage();
        QCOMPARE(shown.icon, QMessageBox::Warning);
        QCOMPARE(shown.title, QStringLiteral("Upload Complete!"));
        QCOMPARE(shown.text, QStringLiteral("Upload Completed Successfully!"));
        QCOMPARE(window->result(), int(QDialog::Accepted));
        QCOMPARE(varnolt::test::ReadFile(f.root / "www/sitemap.xml"), std::string("content of sitemap.xml"));
        QCOMPARE(varnolt::test::ReadFile(f.root / "www/sitemap1.xml"), std::string("content of sitemap1.xml"));
        QCOMPARE(Control<QProgressBar>(window.get(), "prgUpload")->value(), 2);
        QCOMPARE(CurrentProject().FTPFolder(), std::string("/www/"));
        QCOMPARE(CurrentProject().FTPPassword(), std::string());
    }

    // A failed upload keeps the window open on the folder page, with the
    // button reading "Upload Now"; files stored before stay, and a second
    // attempt runs again.
    void failureKeepsTheWindowForAnotherTry_data() {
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
        if (missingLocal) files << missing;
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
        QCOMPARE(std::filesystem::exists(first), missingLocal);

        if (!missingLocal) return;
        std::filesystem::remove(first);
        varnolt::test::WriteFile(missing.toStdString(), "late");
        UploadNow(window.get());
        QCOMPARE(Dialogs::History().back().title, QStringLiteral("Upload Complete!"));
        QCOMPARE(varnolt::test::ReadFile(f.root / folder.toStdString() / "not-written.txt"), std::string("late"));
        QVERIFY(std::filesystem::exists(first));
    }

    // Cancel while a store hangs on a server that stops answering: the
    // upload stops at once, the user is told, and the window closes.
    void cancelStopsAnUploadInProgress() {
        varnolt::test::StallingServer stalling(varnolt::test::StallingServer::Mode::FtpLogInOnly);
        CurrentProject().SetFTPPort(std::to_string(stalling.Port()));
        CurrentProject().SetFTPFolder("/");
        auto window = Open(WriteOutput({"sitemap.txt"}));
        // On the folder page without a listing (which this server never sends).
        window->ShowFolders(QStringLiteral("Current Folder: /"), {});
        FtpWindowFixture::Click(window.get(), "cmdUseCurrent");
        QTRY_VERIFY_WITH_TIMEOUT(!stalling.Unanswered().empty(), kServerWait);
        QVERIFY(window->Uploading());
        FtpWindowFixture::Click(window.get(), "cmdClose");
        QTRY_VERIFY_WITH_TIMEOUT(!window->Uploading(), 10000);
        QCOMPARE(Dialogs::History().size(), 1);
        QCOMPARE(FtpWindowFixture::LastMessage().title, QStringLiteral("Upload Stopped!"));
        QCOMPARE(FtpWindowFixture::LastMessage().icon, QMessageBox::Warning);
        QVERIFY(!window->isVisible());
        QCOMPARE(window->result(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(UploadWindowTest)
#include "UploadWindowTest.moc"
