/*
 * Drives the main menu window through its buttons and checks what each click leaves in the shared
 * current project and in the Dialogs history. initTestCase writes three files once into a
 * temporary folder: a three-page project, a file that is not a project, and a default project to
 * compare against. Before every case, init resets the app, shows a new menu and keeps menu_
 * pointing at it. Opening is checked in two stages: the click asks for a file and, if one is
 * given, marks the window busy and starts tmrLoad, whose timeout loads the file and closes the
 * menu. The http and https handlers send link clicks into opened_ instead of a browser.
 */
#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

#include "AppTest.h"
#include "TestPaths.h"
#include "Version.h"
#include "app/shell/AppFolders.h"
#include "app/shell/CurrentProject.h"
#include "app/shell/Dialogs.h"
#include "app/shell/ProductInfo.h"
#include "app/shell/Windows.h"
#include "model/cvSiteMapItem.h"
#include "project/ProjectFile.h"

using namespace varnolt::app;
using varnolt::cvSiteMapItem;
using varnolt::DorvaneProject;
using varnolt::kVersion;
using varnolt::LoadFromXML;
using varnolt::SaveToXML;
namespace support = varnolt::test;

namespace {
// The six menu buttons: all of them are expected off while a load is pending, and all on
// otherwise.
const QStringList kButtons{"cmdExit",       "cmdFTPFolder",  "cmdLiveSite",
                           "cmdMyComputer", "cmdImportList", "cmdOpenProject"};
}

// The main menu: its texts, the Create buttons, opening a project in
// two stages, Exit and the web link.
class MenuWindowTest : public QObject {
    Q_OBJECT

public slots:
    // Target of the URL handlers set in initTestCase; it must be a slot because QDesktopServices
    // calls it by name.
    void openUrl(const QUrl& url) { opened_.append(url); }

private slots:
    void initTestCase() {
        // Registering both schemes keeps a click on the web link from opening a real browser;
        // cleanupTestCase removes them again.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "openUrl");
        files_ = std::make_unique<support::TempDir>();
        DorvaneProject project;
        // Three items, so a loaded project can be told apart from a fresh one by its count of 3.
        for (const char* url : {"http://example.com/", "http://example.com/b.html", "http://example.com/c.html"}) {
            auto item = cvSiteMapItem::New();
            item->SetURL(url);
            project.SiteMap().Add(item);
        }
        // A non-default FTP host is one more value that must come back after a load.
        project.SetFTPHost("ftp.example.com");
        QVERIFY(SaveToXML(project, (*files_ / "site.vlt").string()));
        support::WriteFile(*files_ / "broken.vlt", "this is no project");
        // A default project saved as it is becomes the reference that a project started by a
        // Create button must match byte for byte.
        DorvaneProject fresh;
        QVERIFY(SaveToXML(fresh, (*files_ / "fresh.vlt").string()));
    }

    void cleanupTestCase() {
        test::ResetApp();
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }

    void init() {
        // The reset comes before the menu is shown, so each case starts with a fresh current
        // project and an empty dialog history.
        test::ResetApp();
        opened_.clear();
        ShowMenuWindow();
        menu_ = test::FindWindow(QStringLiteral("frmMenu"));
        QVERIFY(menu_ && menu_->isVisible());
    }

    void showsItsControls() {
        QCOMPARE(menu_->windowTitle(), QStringLiteral("Sitemap Varnolt Menu"));
        QCOMPARE(test::Control<QLabel>(menu_, "lblVersion")->text(),
                 QStringLiteral("Sitemap Varnolt v ") + QString::fromLatin1(kVersion));
        // Listed top to bottom: the loop checks that each y is greater than the one before, so
        // this order is also the expected layout.
        const QList<QPair<QString, QString>> captions{
            {"cmdLiveSite", "Create Sitemap From a Live &Website"},
            {"cmdFTPFolder", "Create Sitemap From a Folder on My &FTP Server"},
            {"cmdMyComputer", "Create Sitemap From a Folder on My &Computer"},
            {"cmdImportList", "Create Sitemap From a &List of URLs"},
            {"cmdOpenProject", "&Open a Previously Saved Project"},
            {"cmdExit", "E&xit Sitemap Varnolt"}};
        int lastY = -1;
        for (const auto& [name, caption] : captions) {
            auto* button = test::Control<QPushButton>(menu_, name);
            QVERIFY2(button, qPrintable(name));
            QCOMPARE(button->text(), caption);
            QVERIFY(button->isEnabled());
            QVERIFY2(button->y() > lastY, "buttons top to bottom");
            lastY = button->y();
        }
        auto* timer = test::Control<QTimer>(menu_, "tmrLoad");
        // tmrLoad must stay idle until an open is confirmed.
        QCOMPARE(timer->interval(), 200);
        QVERIFY(!timer->isActive());
        QVERIFY(test::Control<QLabel>(menu_, "Image1"));
        QCOMPARE(menu_->palette().color(QPalette::Window), QColor(0xEE, 0xEE, 0xEE));
    }

    void createButtonsStartAFreshProject_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("live site") << "cmdLiveSite";
        QTest::newRow("FTP folder") << "cmdFTPFolder";
        QTest::newRow("my computer") << "cmdMyComputer";
        QTest::newRow("list of URLs") << "cmdImportList";
    }

    void createButtonsStartAFreshProject() {
        QFETCH(QString, button);
        // The current project is first loaded and changed, so the Create button has real state to
        // throw away.
        QVERIFY(LoadFromXML(CurrentProject(), (files_->path() / "site.vlt").string()));
        CurrentProject().SetLiveStartURL("http://changed.example.com/");
        // The menu deletes itself after the click, so a QPointer is kept to see it become null,
        // where menu_ would dangle.
        QPointer<QWidget> menu = menu_;
        test::Control<QPushButton>(menu_, button)->click();
        // QTRY_VERIFY keeps the event loop running until the deferred close and deletion have
        // happened.
        QTRY_VERIFY(menu.isNull());
        // Every setting is the default: the saved project equals a fresh one.
        DorvaneProject& project = CurrentProject();
        QVERIFY(!project.Dirty());
        QVERIFY(project.ProjectFileName().empty());
        QVERIFY(SaveToXML(project, (files_->path() / "created.vlt").string()));
        // Comparing the saved files checks every setting at once instead of field by field.
        QCOMPARE(support::ReadFile(files_->path() / "created.vlt"), support::ReadFile(files_->path() / "fresh.vlt"));
    }

    void cancelledOpenChangesNothing() {
        // The object's address is kept to prove that a cancelled open does not replace the current
        // project.
        DorvaneProject* before = &CurrentProject();
        before->SetFTPHost("kept.example.com");
        // An empty name plays the part of Cancel in the file dialog.
        Dialogs::SetNextFile({});
        test::Control<QPushButton>(menu_, "cmdOpenProject")->click();
        const auto shown = Dialogs::History();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, Dialogs::Kind::OpenFile);
        QCOMPARE(shown[0].title, QStringLiteral("Load Project..."));
        QCOMPARE(shown[0].filter, QStringLiteral("Sitemap Varnolt Projects|*.vlt"));
        // The open dialog is expected to start in the projects folder given by AppFolders.
        QCOMPARE(shown[0].folder, ProjectsFolder());
        QCOMPARE(&CurrentProject(), before);
        QCOMPARE(CurrentProject().FTPHost(), std::string("kept.example.com"));
        QVERIFY(menu_->isVisible());
        // After a cancel no busy state may remain: the timer is idle, there is no override cursor
        // and every button is enabled.
        QVERIFY(!test::Control<QTimer>(menu_, "tmrLoad")->isActive());
        QVERIFY(!QApplication::overrideCursor());
        for (const QString& name : kButtons) QVERIFY(test::Control<QPushButton>(menu_, name)->isEnabled());
    }

    void openLoadsTheProjectAfterShowingItIsBusy() {
        const QString file = QString::fromStdString((files_->path() / "site.vlt").string());
        Dialogs::SetNextFile(file);
        QPointer<QWidget> menu = menu_;
        // click returns after the first stage only; the load runs from the timer, so the site map
        // is still empty right after it.
        test::Control<QPushButton>(menu_, "cmdOpenProject")->click();
        // First stage: busy, buttons off, the load waits for the timer.
        QVERIFY(test::Control<QTimer>(menu_, "tmrLoad")->isActive());
        QVERIFY(QApplication::overrideCursor());
        for (const QString& name : kButtons) QVERIFY(!test::Control<QPushButton>(menu_, name)->isEnabled());
        QVERIFY(CurrentProject().SiteMap().Count() == 0);
        // Second stage.
        QTRY_VERIFY(menu.isNull());
        const DorvaneProject& project = CurrentProject();
        QCOMPARE(QString::fromStdString(project.ProjectFileName()), file);
        QVERIFY(!project.Dirty());
        QCOMPARE(project.SiteMap().Count(), 3);
        QCOMPARE(project.FTPHost(), std::string("ftp.example.com"));
        QVERIFY(!QApplication::overrideCursor());
        // Only the file dialog was shown, because a successful load adds no message.
        QCOMPARE(Dialogs::History().size(), 1);
    }

    void openOfABrokenProjectReportsAndReenables() {
        const QString file = QString::fromStdString((files_->path() / "broken.vlt").string());
        Dialogs::SetNextFile(file);
        test::Control<QPushButton>(menu_, "cmdOpenProject")->click();
        // The load error comes from the timer stage, so the history is polled until it holds the
        // file dialog plus the error.
        QTRY_COMPARE(Dialogs::History().size(), 2);
        const auto error = Dialogs::History()[1];
        QCOMPARE(error.title, QStringLiteral("Project Load Error"));
        QCOMPARE(error.icon, QMessageBox::Critical);
        QVERIFY2(error.text.contains(file), qPrintable(error.text));
        QVERIFY(menu_->isVisible());
        for (const QString& name : kButtons) QVERIFY(test::Control<QPushButton>(menu_, name)->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
        // A failed load leaves the fresh project that ResetApp gave, with no file name and no
        // items.
        QVERIFY(CurrentProject().ProjectFileName().empty());
        QCOMPARE(CurrentProject().SiteMap().Count(), 0);
    }

    void exitCloses() {
        QPointer<QWidget> menu = menu_;
        test::Control<QPushButton>(menu_, "cmdExit")->click();
        QTRY_VERIFY(menu.isNull());
        QVERIFY(!test::FindWindow(QStringLiteral("frmMenu")));
    }

    void webLinkOpensTheProductSite() {
        auto* link = test::Control<QLabel>(menu_, "lblWeb");
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(link, Qt::LeftButton);
        // The click on lblWeb must reach the URL handler with exactly the product site.
        QCOMPARE(opened_, QList<QUrl>{ProductWebSite()});
    }

private:
    // Holds the project files for the whole run.
    std::unique_ptr<support::TempDir> files_;
    // Points to the menu shown by init; cases that expect it to close keep their own QPointer.
    QWidget* menu_ = nullptr;
    QList<QUrl> opened_;
};

QTEST_MAIN(MenuWindowTest)
#include "MenuWindowTest.moc"
