/*
 * Checks start-up: how StartUp reads its arguments and which window it picks, how the working
 * folder is chosen, the one-time registration of the .vlt file type, and the playing of sounds.
 * initTestCase points XDG_DATA_HOME and VARNOLT_DATA_DIR at temporary folders and copies the icon
 * and one sound from the source tree's data folder. It then writes a folder named like a project,
 * two equal valid projects (one with a space in its name) and a broken one. Each case starts from
 * ResetApp, then inspects the dialog history, the current project and the files written.
 */
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSoundEffect>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <thread>

#include "AppTest.h"
#include "TestPaths.h"
#include "app/shell/AppFolders.h"
#include "app/shell/CurrentProject.h"
#include "app/shell/Dialogs.h"
#include "app/shell/StartUp.h"
#include "model/cvSiteMapItem.h"
#include "project/ProjectFile.h"

using namespace varnolt::app;
using varnolt::cvSiteMapItem;
using varnolt::DorvaneProject;
using varnolt::RunEnvironment;
using varnolt::SaveToXML;
namespace support = varnolt::test;

// Lets StartWindow values go into a QTest data column and come out through QFETCH.
Q_DECLARE_METATYPE(varnolt::app::StartWindow)

namespace {
// Converts a filesystem path to QString for the Qt calls and comparisons below.
QString Q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// Files are replaced by a rename when rewritten: a new inode.
ino_t Inode(const QString& file) {
    // Returns 0 when stat fails, which the checks treat as a missing file; a non-zero inode that
    // stays the same shows the file was not rewritten.
    struct stat info {};
    return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? info.st_ino : 0;
}
} // namespace

// Start-up: the command-line table, the working folders, the file-type
// registration and the sounds.
class StartUpTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Registration goes to a data folder of this test only; the shipped
        // files come from the source tree's data folder.
        dataHome_ = std::make_unique<support::TempDir>();
        // Registration writes its MIME package, desktop entry and icon under XDG_DATA_HOME, so
        // pointing it here keeps the user's real data folder untouched.
        qputenv("XDG_DATA_HOME", dataHome_->path().c_str());
        // tests/data -> the checkout's data folder.
        const auto shipped = support::DataDir().parent_path().parent_path() / "data";
        data_ = std::make_unique<support::TempDir>();
        // Only these two files are copied, so names such as missing.wav and swoop.wav stay absent
        // for the missing-file cases.
        QVERIFY(QFile::copy(Q(shipped / "icons" / "varnolt.svg"), Q(*data_ / "varnolt.svg")));
        QVERIFY(QFile::copy(Q(shipped / "sounds" / "complete.wav"), Q(*data_ / "complete.wav")));
        qputenv("VARNOLT_DATA_DIR", data_->path().c_str());

        files_ = std::make_unique<support::TempDir>();
        // A folder with the project extension: a name that exists but is not a file.
        std::filesystem::create_directories(*files_ / "folder.vlt");
        DorvaneProject project;
        for (const char* url : {"http://example.com/", "http://example.com/a.html"}) {
            auto item = cvSiteMapItem::New();
            item->SetURL(url);
            project.SiteMap().Add(item);
        }
        project.SetLiveStartURL("http://example.com/");
        QVERIFY(SaveToXML(project, (*files_ / "good.vlt").string()));
        // The same content under a name with a space, for the split-argument row.
        QVERIFY(SaveToXML(project, (*files_ / "my site.vlt").string()));
        // Truncated XML with a non-numeric attribute: a file that exists but fails to load.
        support::WriteFile(*files_ / "broken.vlt", "<SiteMapVarnoltProject LiveMaxPages=\"many\"><Site");
    }

    void init() { test::ResetApp(); }
    void cleanupTestCase() { test::ResetApp(); }

    void commandLine_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<StartWindow>("window");
        QTest::addColumn<QString>("title");  // of the one message box, empty for none
        QTest::addColumn<QString>("text");   // contained in its text
        QTest::addColumn<QString>("loaded"); // the current project's file, empty for a fresh one

        const QString dir = Q(files_->path());
        const QString invalid = QStringLiteral("Invalid command line, or file not found!");
        // No argument leads to the menu, with a fresh project and no message.
        QTest::newRow("no argument") << QStringList() << StartWindow::Menu << QString() << QString() << QString();
        QTest::newRow("a folder") << QStringList{dir + "/folder.vlt"} << StartWindow::Menu
                                  << QStringLiteral("Invalid Parameter") << invalid << QString();
        QTest::newRow("a missing file") << QStringList{dir + "/missing.vlt"} << StartWindow::Menu
                                        << QStringLiteral("Invalid Parameter") << invalid << QString();
        QTest::newRow("a project") << QStringList{dir + "/good.vlt"} << StartWindow::Editor << QString() << QString()
                                   << dir + "/good.vlt";
        // The shell splits an unquoted path at the space; StartUp is expected to join the
        // arguments back into "my site.vlt".
        QTest::newRow("a path with a space, split by the shell")
            << QStringList{dir + "/my", QStringLiteral("site.vlt")} << StartWindow::Editor << QString() << QString()
            << dir + "/my site.vlt";
        // A file that fails to parse gives the load error naming the file, and start-up falls back
        // to the menu.
        QTest::newRow("a broken project") << QStringList{dir + "/broken.vlt"} << StartWindow::Menu
                                          << QStringLiteral("Project Load Error") << dir + "/broken.vlt" << QString();
    }

    void commandLine() {
        QFETCH(QStringList, args);
        QFETCH(StartWindow, window);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, loaded);

        // StartUp returns the window it chose; in the Menu rows the menu is also expected to be
        // shown already.
        QCOMPARE(StartUp(args), window);
        const auto shown = Dialogs::History();
        if (title.isEmpty()) {
            QCOMPARE(shown.size(), 0);
        } else {
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown[0].title, title);
            QCOMPARE(shown[0].icon, QMessageBox::Critical);
            QVERIFY2(shown[0].text.contains(text), qPrintable(shown[0].text));
        }
        if (window == StartWindow::Menu) {
            QWidget* menu = test::FindWindow(QStringLiteral("frmMenu"));
            QVERIFY(menu && menu->isVisible());
        }
        const DorvaneProject& project = CurrentProject();
        QCOMPARE(QString::fromStdString(project.ProjectFileName()), loaded);
        QVERIFY(!project.Dirty());
        QCOMPARE(project.SiteMap().Count(), loaded.isEmpty() ? 0 : 2);
        QCOMPARE(project.LiveStartURL(), loaded.isEmpty() ? std::string("http://") : "http://example.com/");
        QVERIFY(!QApplication::overrideCursor());
        // The working folders are there after every start.
        for (const QString& folder : {ProjectsFolder(), StaticTemplatesFolder(), OutputFolder()}) {
            QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
        }
    }

    void workFolderFallsBackToTheUserDataFolder_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("beside");
        // A writable program folder that is not installed becomes the work folder itself.
        QTest::newRow("writable program folder") << "" << false << true;
        // An installed program does not work beside itself, even where it could write.
        QTest::newRow("installed program") << "" << true << false;
        // A file named Projects blocks the program folder, so the user data folder is chosen; the
        // test expects Output to have been made beside the program all the same.
        QTest::newRow("Projects is a file") << "file" << false << false;
        QTest::newRow("read-only program folder") << "read-only" << false << false;
    }

    void workFolderFallsBackToTheUserDataFolder() {
        QFETCH(QString, setup);
        QFETCH(bool, installed);
        QFETCH(bool, beside);
        support::TempDir program;
        support::TempDir home;
        if (setup == "file") support::WriteFile(program / "Projects", "not a folder");
        if (setup == "read-only") {
            // Root ignores the permission bits, so the folder would still be writable and the row
            // would not reach the fallback.
            if (geteuid() == 0) QSKIP("root writes into read-only folders");
            ::chmod(program.path().c_str(), 0555);
        }
        // The call runs while the folder is read-only; the permissions are restored right after
        // it, before any check can return early, so TempDir can still remove the folder.
        const QString chosen = ChooseWorkFolder(Q(program.path()), installed, Q(home.path()));
        ::chmod(program.path().c_str(), 0755);
        // The fallback is the "varnolt" folder inside the home folder passed in.
        QCOMPARE(chosen, beside ? Q(program.path()) : Q(home / "varnolt"));
        QCOMPARE(QFileInfo(Q(program / "Output")).isDir(), beside || setup == "file");
        // In installed mode the program folder is left alone, so not even Projects is created
        // there.
        if (installed) QVERIFY(!QFileInfo::exists(Q(program / "Projects")));
    }

    void projectFileTypeIsRegisteredOnce() {
        const QString xml = Q(*dataHome_ / "mime/packages/varnolt-vlt.xml");
        const QString desktop = Q(*dataHome_ / "applications/varnolt-vlt.desktop");
        const QString icon = Q(*dataHome_ / "icons/hicolor/scalable/mimetypes/application-x-vltfile.svg");
        // The first registration writes three files: a MIME package with the *.vlt glob, a desktop
        // entry that runs this executable, and the icon copied from the data folder.
        QVERIFY(RegisterProjectFileType());
        const QString mime = QString::fromStdString(support::ReadFile(xml.toStdString()));
        QVERIFY2(mime.contains("<glob pattern=\"*.vlt\"/>"), qPrintable(mime));
        QVERIFY(mime.contains("<comment>Sitemap Varnolt Project File</comment>"));
        QVERIFY(mime.contains("<sub-class-of type=\"text/xml\"/>"));
        const QString entry = QString::fromStdString(support::ReadFile(desktop.toStdString()));
        QVERIFY2(entry.contains(QCoreApplication::applicationFilePath()), qPrintable(entry));
        QVERIFY(entry.contains("MimeType=application/x-vltfile;"));
        QCOMPARE(support::ReadFile(icon.toStdString()), support::ReadFile((*data_ / "varnolt.svg").string()));

        // The next start finds everything registered and writes nothing.
        const ino_t before[] = {Inode(xml), Inode(desktop), Inode(icon)};
        QVERIFY(before[0] && before[1] && before[2]);
        // A start with no arguments, expected to find the type already registered.
        StartUp({});
        QCOMPARE(Inode(xml), before[0]);
        QCOMPARE(Inode(desktop), before[1]);
        QCOMPARE(Inode(icon), before[2]);
    }

    void soundsNeverHoldUpTheCaller() {
        // From a run's worker thread and from the window's thread, with the
        // file present or missing, with or without a sound device.
        const RunEnvironment env = WindowRunEnvironment();
        QCOMPARE(QString::fromStdString(env.SoundPath("complete.wav")), Q(*data_ / "complete.wav"));
        // playWave is called from a plain std::thread, once for a file that exists and once for a
        // missing one, and must return so that join does not hang.
        std::thread worker([&env] {
            env.playWave(env.SoundPath("complete.wav"), true);
            env.playWave(env.SoundPath("missing.wav"), false);
        });
        worker.join();
        // swoop.wav is not in the data folder, so this call takes the missing-file path from the
        // window's thread.
        PlaySound(QStringLiteral("complete.wav"));
        PlaySound(QStringLiteral("swoop.wav"));
        // Plays are posted to the application thread, so the players exist only once the posted
        // events have run.
        QCoreApplication::sendPostedEvents(); // the plays posted to this thread
        // One player for the one file there, living on the window's thread;
        // none for the missing files.
        const auto players = qApp->findChildren<QSoundEffect*>();
        // One player serves both plays of complete.wav, and none is made for the missing files.
        QCOMPARE(players.size(), 1);
        QCOMPARE(players[0]->source(), QUrl::fromLocalFile(Q(*data_ / "complete.wav")));
        // The player lives on the application's thread even though one play was asked for from the
        // worker.
        QCOMPARE(players[0]->thread(), qApp->thread());
    }

private:
    // Receives the registration files through XDG_DATA_HOME.
    std::unique_ptr<support::TempDir> dataHome_;
    // The folder named by VARNOLT_DATA_DIR, holding only the icon and complete.wav.
    std::unique_ptr<support::TempDir> data_;
    // The projects and the folder passed as command-line arguments.
    std::unique_ptr<support::TempDir> files_;
};

QTEST_MAIN(StartUpTest)
#include "StartUpTest.moc"
