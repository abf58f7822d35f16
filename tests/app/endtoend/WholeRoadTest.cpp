/*
 * Drives the whole application through its windows against two local servers: an nginx instance
 * serving the collect test site, and the FTP server held by at::FtpWindowFixture. Windows are
 * found by object name with at::FindWindow and their controls with at::Control. Dialogs that
 * appear during a command are scripted in advance with at::WhenShown, and file dialogs are
 * answered in advance with Dialogs::SetNextFile. Every window works on app::CurrentProject, so the
 * edit made in the editor is what gets saved, generated and uploaded. Each stage is checked from
 * outside the windows: through the saved project file, the generator's signal and the file on the
 * FTP server.
 */
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QToolButton>

#include "../collect/CollectWindowTest.h"
#include "../ftp/FtpWindowFixture.h"
#include "NginxServer.h"
#include "app/editor/EditorCommands.h"
#include "app/editor/EditorWindow.h"
#include "app/generate/GeneratorWindow.h"
#include "app/shell/Windows.h"
#include "project/ProjectFile.h"

using namespace varnolt;
using namespace varnolt::app;

// The road a site owner walks, through the windows only: main menu, live
// site collection, report, editor (find, highlight, edit), save, Google sitemap, generation
// complete, upload to the FTP server; the uploaded sitemap must pass the
// sitemaps.org schema.
class WholeRoadTest : public QObject {
    Q_OBJECT

    at::FtpWindowFixture ftp;

    // Looks up a push button by its object name, such as "cmdStart", among the window's controls.
    static QPushButton* Button(QWidget* window, const char* name) {
        return at::Control<QPushButton>(window, QString::fromLatin1(name));
    }

private slots:
    // The FTP server starts once for the whole run; Reset restores the fixture's state before each
    // test.
    void initTestCase() { ftp.StartServer(); }
    void init() { ftp.Reset(); }

    void menuToUploadedSitemap() {
        vt::NginxServer::Options o;
        o.root = vt::DataDir() / "collect" / "site";
        vt::NginxServer web(o);
        // root is the server's URL for "/", used both as the crawl start and as the prefix of the
        // collected URLs checked below.
        const std::string root = web.URL("/");
        vt::TempDir work;

        // Main menu -> live site window -> crawl -> report.
        ShowMenuWindow();
        QWidget* menu = at::FindWindow(QStringLiteral("frmMenu"));
        QVERIFY(menu);
        QTest::mouseClick(Button(menu, "cmdLiveSite"), Qt::LeftButton);
        QTRY_VERIFY(at::FindWindow(QStringLiteral("frmLiveSite")));
        QWidget* live = at::FindWindow(QStringLiteral("frmLiveSite"));
        at::Control<QLineEdit>(live, QStringLiteral("txtStartURL"))->setText(QString::fromStdString(root));
        QTest::mouseClick(Button(live, "cmdStart"), Qt::LeftButton);
        // Waits for the report window that the crawl opens when it ends.
        QWidget* report = at::WaitForReport();
        QVERIFY(report);
        QVERIFY(at::ReportText(report).contains(QStringLiteral("Starting at URL: ") + QString::fromStdString(root)));

        // Closing the report opens the editor on the collected project.
        QTest::mouseClick(Button(report, "cmdCancel"), Qt::LeftButton);
        // QTRY_VERIFY keeps the event loop running, since the editor may appear only after the
        // click has returned.
        QTRY_VERIFY(at::FindWindow(QStringLiteral("frmViewMap")) &&
                    at::FindWindow(QStringLiteral("frmViewMap"))->isVisible());
        auto* editor = qobject_cast<EditorWindow*>(at::FindWindow(QStringLiteral("frmViewMap")));
        QVERIFY(editor);
        // collected is the reference list for both the saved project and the uploaded sitemap.
        const QStringList collected = at::SiteMapURLs(app::CurrentProject());
        QVERIFY(collected.contains(QString::fromStdString(root + "sub/deep.htm")));

        // Review: find the deep page, select what is highlighted, make it
        // the highest priority.
        at::WhenShown(QStringLiteral("frmFind"), [](QWidget* find) {
            at::Control<QComboBox>(find, QStringLiteral("cmbField"))->setCurrentText(QStringLiteral("URL"));
            at::Control<QLineEdit>(find, QStringLiteral("txtContain"))->setText(QStringLiteral("deep.htm"));
            QTest::mouseClick(Button(find, "cmdFindNow"), Qt::LeftButton);
        });
        // The three commands run in order: search by URL, select the rows the search highlighted,
        // then give those rows the highest priority, which marks the project dirty.
        editor->Command(ID_EDIT_SELECTBASEDONFIND)->trigger();
        editor->Command(ID_EDIT_SELECTHIGHLIGHTED)->trigger();
        editor->Command(ID_ITEMS_HIGHEST)->trigger();
        QVERIFY(app::CurrentProject().Dirty());

        // Save the project; the file holds what was collected and the edit.
        const auto projectFile = work / "site.vlt";
        // SetNextFile supplies the path that the next file dialog returns, so saving needs no user
        // input.
        Dialogs::SetNextFile(QString::fromStdString(projectFile.string()));
        editor->Command(ID_FILE_SAVE)->trigger();
        DorvaneProject saved;
        QVERIFY(LoadFromXML(saved, projectFile.string()));
        QCOMPARE(at::SiteMapURLs(saved), collected);
        // Only the deep page may have priority 10; the item's URL serves as the failure message.
        for (const auto& item : saved.SiteMap().All()) {
            const bool deep = item->URL() == root + "sub/deep.htm";
            QVERIFY2((item->Priority() == 10) == deep, std::string(item->URL()).c_str());
        }
        // A successful save clears the dirty flag.
        QVERIFY(!app::CurrentProject().Dirty());

        // The FTP account of the site (its password waits in the keyring).
        DorvaneProject& project = app::CurrentProject();
        project.SetFTPHost("127.0.0.1");
        // The project stores the port as text, so the fixture's number is converted.
        project.SetFTPPort(std::to_string(ftp.server->port()));
        project.SetFTPUser(ftp.server->options().user);
        project.SetFTPPASV(true);

        // Generate Google Sitemap -> frmComplete.
        editor->Command(ID_FILE_GENERATEGOOGLESITEMAPXML)->trigger();
        QTRY_VERIFY(at::FindWindow(QStringLiteral("frmGenerateGoogle")));
        auto* generator = qobject_cast<GeneratorWindow*>(at::FindWindow(QStringLiteral("frmGenerateGoogle")));
        QVERIFY(generator);
        const auto sitemap = work / "out" / "sitemap.xml";
        // The output folder must exist before the browse button takes its path from SetNextFile.
        std::filesystem::create_directories(sitemap.parent_path());
        Dialogs::SetNextFile(QString::fromStdString(sitemap.string()));
        at::Control<QToolButton>(generator, QStringLiteral("cmdBrowseOutput"))->click();
        // The spy is created before the click so that an emission during the click is counted; the
        // wait of up to 60 seconds runs only if nothing has arrived yet.
        QSignalSpy ended(generator, &GeneratorWindow::generationEnded);
        QTest::mouseClick(Button(generator, "cmdGenerate"), Qt::LeftButton);
        QVERIFY(!ended.isEmpty() || ended.wait(60000));
        // The first argument of the first emission tells whether generation succeeded.
        QVERIFY(ended.first().first().toBool());
        QTRY_VERIFY(at::FindWindow(QStringLiteral("frmComplete")));
        QWidget* complete = at::FindWindow(QStringLiteral("frmComplete"));

        // Upload Now: browse into www and upload there.
        bool uploaded = false;
        // The upload window is scripted the same way: browse from "/", enter www, wait for the
        // label, then upload into that folder; uploaded records that the callback ran to its end.
        at::WhenShown(QStringLiteral("frmUpload"), [&](QWidget* upload) {
            at::FtpWindowFixture::Browse(upload, QStringLiteral("/"));
            at::FtpWindowFixture::Pick(upload, QStringLiteral("www"));
            QTRY_COMPARE_WITH_TIMEOUT(at::FtpWindowFixture::Label(upload), QStringLiteral("Current Folder: /www"),
                                      at::kServerWait);
            at::FtpWindowFixture::Click(upload, "cmdUseCurrent");
            QTRY_VERIFY_WITH_TIMEOUT(!upload->isVisible(), at::kServerWait);
            uploaded = true;
        });
        QTest::mouseClick(Button(complete, "cmdUpload"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(uploaded, at::kServerWait);
        // The last message shown after the upload carries this title.
        QCOMPARE(at::Messages().last().title, QStringLiteral("Upload Complete!"));

        // What landed on the server is the sitemap written, valid by the schema.
        const auto onServer = ftp.root / "www" / "sitemap.xml";
        // The server's copy must match the written sitemap byte for byte, and each collected URL
        // must appear HTML-escaped, as it is written in XML.
        QCOMPARE(vt::ReadFile(onServer), vt::ReadFile(sitemap));
        for (const QString& url : collected)
            QVERIFY2(QString::fromStdString(vt::ReadFile(onServer)).contains(url.toHtmlEscaped()), qPrintable(url));
        // xmllint validates the uploaded file against the schema in the test data; --noout
        // suppresses printing the document, and a nonzero exit code fails with xmllint's error
        // output. The run may take up to 30 seconds.
        QProcess lint;
        lint.start(QStringLiteral("xmllint"),
                   {QStringLiteral("--noout"), QStringLiteral("--schema"),
                    QString::fromStdString((vt::DataDir() / "generate" / "sitemap.xsd").string()),
                    QString::fromStdString(onServer.string())});
        QVERIFY(lint.waitForFinished(30000));
        QVERIFY2(lint.exitCode() == 0, lint.readAllStandardError().constData());
    }
};

QTEST_MAIN(WholeRoadTest)
#include "WholeRoadTest.moc"
