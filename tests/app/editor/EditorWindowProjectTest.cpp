/*
 * Tests the editor window's project commands (save, save as, open, new and print) and the save
 * prompt shown when the window closes, all driven through the window's actions. Each slot starts
 * from ResetApp, builds a project (mostly FiveItemProject) and opens an editor. It queues dialog
 * replies with SetNextAnswer or SetNextFile before triggering a command, because the dialog comes
 * up while the command runs. It then checks Dialogs::History, the project's dirty flag and file
 * name, and the files in a per-test TempDir.
 */
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTest>

#include <filesystem>

#include "EditorTestProject.h"
#include "TestPaths.h"
#include "app/editor/EditorCommands.h"
#include "app/shell/AppFolders.h"
#include "app/shell/Dialogs.h"
#include "project/ProjectFile.h"

using namespace varnolt;
using namespace varnolt::app;
namespace apptest = varnolt::app::test;
namespace vtest = varnolt::test;

class EditorWindowProjectTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every slot; the History().size() checks below assume it leaves no recorded
    // dialogs and a fresh current project.
    void init() { apptest::ResetApp(); }

    void saveWritesTheProjectFileAndSaysWhen() {
        vtest::TempDir dir;
        DorvaneProject& project = apptest::FiveItemProject();
        // With a file name set, ID_FILE_SAVE writes straight to it;
        // saveAsAsksForAFileAndCancelChangesNothing shows the unnamed case going through Save As
        // instead.
        project.SetProjectFileName((dir / "site.vlt").string());
        project.SetDirty(true);
        EditorWindow* editor = apptest::OpenEditor();
        editor->Command(ID_FILE_SAVE)->trigger();
        QVERIFY(!project.Dirty());
        QVERIFY(std::filesystem::exists(dir / "site.vlt"));
        QVERIFY(editor->StatusText().startsWith(QStringLiteral("Project Last Saved at: ")));
        // Reading the file back into a separate project checks what was written, not just that a
        // file appeared: five items saved, five read.
        DorvaneProject reread;
        LoadFromXML(reread, (dir / "site.vlt").string());
        QCOMPARE(reread.SiteMap().Count(), 5);
    }

    void aFailedSaveSaysWhyAndKeepsTheChanges() {
        vtest::TempDir dir;
        DorvaneProject& project = apptest::FiveItemProject();
        // The subfolder does not exist in the temp dir, so the write fails, and the error text is
        // expected to carry the path.
        project.SetProjectFileName((dir / "no-such-folder/site.vlt").string());
        project.SetDirty(true);
        QPointer<EditorWindow> editor = apptest::OpenEditor();
        // Taken before the save so the status line can be shown to be untouched by the failed
        // save.
        const QString status = editor->StatusText();
        editor->Command(ID_FILE_SAVE)->trigger();
        QCOMPARE(Dialogs::History().size(), 1);
        QCOMPARE(Dialogs::History().first().icon, QMessageBox::Critical);
        QCOMPARE(Dialogs::History().first().title, QStringLiteral("Save Error"));
        QVERIFY(Dialogs::History().first().text.startsWith(QStringLiteral("There was an error saving your project: ")));
        QVERIFY(Dialogs::History().first().text.contains(QStringLiteral("no-such-folder")));
        QVERIFY(project.Dirty());
        QCOMPARE(editor->StatusText(), status);

        // Closing then asks; Yes tries to save, fails, and the window stays.
        Dialogs::Reset();
        // Test mode is set again after Reset so the close prompt is answered from SetNextAnswer
        // and recorded; History then starts with that prompt.
        Dialogs::SetTestMode(true);
        Dialogs::SetNextAnswer(QMessageBox::Yes);
        // Yes runs the same failing save, so close() refuses and History ends with "Save Error"
        // after "Save Changes?".
        QVERIFY(!editor->close());
        // The QPointer turns null if the window is deleted, so this checks it still exists and is
        // shown.
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(Dialogs::History().first().title, QStringLiteral("Save Changes?"));
        QCOMPARE(Dialogs::History().last().title, QStringLiteral("Save Error"));
        QVERIFY(project.Dirty());
    }

    void saveAsAsksForAFileAndCancelChangesNothing() {
        vtest::TempDir dir;
        DorvaneProject& project = apptest::FiveItemProject();
        project.SetDirty(true);
        EditorWindow* editor = apptest::OpenEditor();
        // An empty file name answers the Save As dialog as if it were cancelled.
        Dialogs::SetNextFile({});
        editor->Command(ID_FILE_SAVE)->trigger(); // never saved: Save As
        QCOMPARE(Dialogs::History().size(), 1);
        const auto& asked = Dialogs::History().first();
        QCOMPARE(asked.kind, Dialogs::Kind::SaveFile);
        QCOMPARE(asked.title, QStringLiteral("Save Project..."));
        QCOMPARE(asked.filter, QStringLiteral("Sitemap Varnolt Project Files|*.vlt"));
        // The Save As dialog starts in the projects folder from AppFolders.
        QCOMPARE(asked.folder, ProjectsFolder());
        QVERIFY(project.Dirty());
        QVERIFY(project.ProjectFileName().empty());

        // A real path this time: Save As writes the file, adopts the name and clears the dirty
        // flag.
        const QString path = QString::fromStdString((dir / "new.vlt").string());
        Dialogs::SetNextFile(path);
        editor->Command(ID_FILE_SAVE_AS)->trigger();
        QVERIFY(!project.Dirty());
        QCOMPARE(QString::fromStdString(project.ProjectFileName()), path);
        QVERIFY(QFileInfo::exists(path));

        // A name typed without an extension is saved where the Open
        // dialog's "*.vlt" filter shows it.
        Dialogs::SetNextFile(QString::fromStdString((dir / "mysite").string()));
        // Trace: dir/mysite becomes dir/mysite.vlt, and the listing holds exactly the two .vlt
        // files, so no file without the extension was written.
        editor->Command(ID_FILE_SAVE_AS)->trigger();
        QCOMPARE(QString::fromStdString(project.ProjectFileName()),
                 QString::fromStdString((dir / "mysite.vlt").string()));
        // QDir sorts entries by name by default, which puts "mysite.vlt" before "new.vlt".
        QCOMPARE(QDir(QString::fromStdString(dir.path().string())).entryList({QStringLiteral("*.vlt")}, QDir::Files),
                 (QStringList{"mysite.vlt", "new.vlt"}));
    }

    // Rows give the prompt answer, the Save As reply and the expected outcome. For example, "yes,
    // save as cancelled": Yes leads to Save As because the project has no file name, the empty
    // reply cancels it, so the window stays and the project stays dirty.
    void closingTheLastWindowAsksToSave_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saveAs"); // answer of the Save As dialog; "-" none asked
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("dirtyAfter");
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << "-" << false << true;
        QTest::newRow("no") << int(QMessageBox::No) << "-" << true << false;
        QTest::newRow("yes, save as cancelled") << int(QMessageBox::Yes) << "" << false << true;
        QTest::newRow("yes, saved") << int(QMessageBox::Yes) << "saved.vlt" << true << false;
    }

    void closingTheLastWindowAsksToSave() {
        QFETCH(int, answer);
        QFETCH(QString, saveAs);
        QFETCH(bool, closes);
        QFETCH(bool, dirtyAfter);
        vtest::TempDir dir;
        DorvaneProject& project = apptest::FiveItemProject();
        project.SetDirty(true);
        QPointer<EditorWindow> editor = apptest::OpenEditor();
        // The answer is held as int in the data table and cast back to the button type here.
        Dialogs::SetNextAnswer(static_cast<QMessageBox::StandardButton>(answer));
        // The "-" rows queue no file, since Cancel and No never reach a file dialog.
        if (saveAs != QLatin1String("-"))
            Dialogs::SetNextFile(saveAs.isEmpty() ? QString()
                                                  : QString::fromStdString((dir / saveAs.toStdString()).string()));
        // Exit closes the editor, which raises the save prompt.
        editor->Command(ID_APP_EXIT)->trigger();
        QCOMPARE(Dialogs::History().first().title, QStringLiteral("Save Changes?"));
        QCOMPARE(Dialogs::History().first().text,
                 QStringLiteral("Would you like to save your changes to this project?"));
        // One question per close: No clears the changes, a save saves them.
        int questions = 0;
        // Counting every "Save Changes?" entry catches a second prompt asked during the same
        // close, after No or after a save.
        for (const auto& shown : Dialogs::History())
            questions += shown.title == QStringLiteral("Save Changes?") ? 1 : 0;
        QCOMPARE(questions, 1);
        // The window counts as closed if it was deleted or is hidden.
        QCOMPARE(!editor || !editor->isVisible(), closes);
        QCOMPARE(project.Dirty(), dirtyAfter);
    }

    void closingWhileAnotherWindowIsOpenDoesNotAsk() {
        DorvaneProject& project = apptest::FiveItemProject();
        project.SetDirty(true);
        // A second visible top-level window means the editor is not the last one, so closing it
        // asks nothing and leaves the project dirty.
        QWidget other;
        other.setObjectName(QStringLiteral("frmOther"));
        other.show();
        QPointer<EditorWindow> editor = apptest::OpenEditor();
        QVERIFY(editor->close());
        QVERIFY(Dialogs::History().isEmpty());
        QVERIFY(project.Dirty());
    }

    // An item details window closes with the editor, so it is no reason to
    // skip the question: closing by the close box asks, and Cancel keeps
    // the editor, the project and its changes.
    void closingWithADetailsWindowOpenStillAsks() {
        DorvaneProject& project = apptest::FiveItemProject();
        project.SetDirty(true);
        QPointer<EditorWindow> editor = apptest::OpenEditor();
        // One row is selected so the details command has an item to show; the details window is
        // then found by its object name.
        apptest::SelectPositions(editor, {2});
        editor->Command(ID_ITEMS_VIEWFULLITEMDETAILS)->trigger();
        QWidget* details = apptest::FindWindow(QStringLiteral("frmURLDetails"));
        QVERIFY(details && details->isVisible());
        // The project's address is kept to prove Cancel did not replace the current project.
        const DorvaneProject* before = &varnolt::app::CurrentProject();

        Dialogs::SetNextAnswer(QMessageBox::Cancel);
        QVERIFY(!editor->close());
        QCOMPARE(Dialogs::History().size(), 1);
        QCOMPARE(Dialogs::History().first().title, QStringLiteral("Save Changes?"));
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(&varnolt::app::CurrentProject(), before);
        QCOMPARE(project.SiteMap().Count(), 5);
        QVERIFY(project.Dirty());
    }

    void openLoadsTheChosenProjectAfterTheSavePrompt() {
        vtest::TempDir dir;
        {
            // This project only lives in this block, long enough to be written to other.vlt.
            DorvaneProject other;
            apptest::AddItem(other, {"http://other.test/a", "A"});
            apptest::AddItem(other, {"http://other.test/b", "B"});
            SaveToXML(other, (dir / "other.vlt").string());
        }
        DorvaneProject& first = apptest::FiveItemProject();
        first.SetDirty(true);
        EditorWindow* editor = apptest::OpenEditor();
        // Item details view is turned on here so the last check can show that opening another
        // project turns it off.
        editor->OnCommand(ID_VIEW_ITEMDETAILS);

        // Cancel in the prompt: nothing else happens.
        Dialogs::SetNextAnswer(QMessageBox::Cancel);
        editor->Command(ID_FILE_OPEN)->trigger();
        // Only the prompt was recorded; Cancel skips the file dialog.
        QCOMPARE(Dialogs::History().size(), 1);
        QCOMPARE(&app::CurrentProject(), &first);

        // No, then the file dialog cancelled: the project stays.
        Dialogs::SetNextAnswer(QMessageBox::No);
        Dialogs::SetNextFile({});
        editor->Command(ID_FILE_OPEN)->trigger();
        QCOMPARE(Dialogs::History().last().title, QStringLiteral("Open Project..."));
        // The Open filter text differs from the Save As one ("Projects" against "Project Files").
        QCOMPARE(Dialogs::History().last().filter, QStringLiteral("Sitemap Varnolt Projects|*.vlt"));
        QCOMPARE(&app::CurrentProject(), &first);
        // The list still shows the five rows of the first project.
        QCOMPARE(editor->Model()->rowCount(), 5);

        Dialogs::SetNextFile(QString::fromStdString((dir / "other.vlt").string()));
        editor->Command(ID_FILE_OPEN)->trigger();
        QCOMPARE(app::CurrentProject().SiteMap().Count(), 2);
        QCOMPARE(editor->Model()->rowCount(), 2);
        QCOMPARE(editor->Rows()->index(0, SiteMapModel::ColURL).data().toString(),
                 QStringLiteral("http://other.test/a"));
        // A project just loaded from file starts with no unsaved changes.
        QVERIFY(!app::CurrentProject().Dirty());
        QVERIFY(!editor->Model()->DetailsView());
    }

    void aProjectThatCannotBeReadIsReportedAndTheListShowsWhatWasRead() {
        vtest::TempDir dir;
        // The element is never closed, so the load fails part way through the file.
        vtest::WriteFile(dir / "broken.vlt", "<SiteMapVarnoltProject><SiteMapItem URL=\"http://x.test/\"");
        // Only used to set the current project; the returned reference is not needed.
        apptest::FiveItemProject();
        EditorWindow* editor = apptest::OpenEditor();
        Dialogs::SetNextFile(QString::fromStdString((dir / "broken.vlt").string()));
        editor->Command(ID_FILE_OPEN)->trigger();
        QCOMPARE(Dialogs::History().last().icon, QMessageBox::Critical);
        QCOMPARE(Dialogs::History().last().title, QStringLiteral("Open Project Error"));
        // The list holds the rows of the project now current, never the old ones.
        QCOMPARE(editor->Model()->rowCount(), app::CurrentProject().SiteMap().Count());
        // The model must point at the current project object, not the one replaced by the failed
        // open.
        QCOMPARE(editor->Model()->Project(), &app::CurrentProject());
    }

    void newProjectAsksThenShowsTheMenuWithAFreshProject() {
        DorvaneProject& first = apptest::FiveItemProject();
        first.SetDirty(true);
        QPointer<EditorWindow> editor = apptest::OpenEditor();
        // Cancel keeps the editor open and the five-item project current.
        Dialogs::SetNextAnswer(QMessageBox::Cancel);
        editor->Command(ID_FILE_NEW)->trigger();
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(app::CurrentProject().SiteMap().Count(), 5);

        Dialogs::SetNextAnswer(QMessageBox::No);
        editor->Command(ID_FILE_NEW)->trigger();
        // QTRY_VERIFY waits because the editor goes away only after events are processed; the menu
        // window "frmMenu" must then exist with an empty project.
        QTRY_VERIFY(!editor || !editor->isVisible());
        QVERIFY(apptest::FindWindow(QStringLiteral("frmMenu")));
        QCOMPARE(app::CurrentProject().SiteMap().Count(), 0);
        // Two New commands, exactly one prompt each.
        QCOMPARE(Dialogs::History().size(), 2);
    }

    void printWritesTheListToAPdfWithoutAPrinter() {
        vtest::TempDir dir;
        apptest::FiveItemProject();
        EditorWindow* editor = apptest::OpenEditor();
        const QString pdf = QString::fromStdString((dir / "list.pdf").string());
        // Print takes its target from a file dialog and writes a PDF, so no printer is involved.
        Dialogs::SetNextFile(pdf);
        editor->Command(ID_FILE_PRINT)->trigger();
        // A size over 1000 bytes and the "%PDF" header show a real PDF was written, not an empty
        // file.
        QVERIFY(QFileInfo(pdf).size() > 1000);
        QVERIFY(vtest::ReadFile(dir / "list.pdf").starts_with("%PDF"));

        // A missing folder makes the PDF write fail, which is reported as a critical "Print
        // Error".
        Dialogs::SetNextFile(QString::fromStdString((dir / "no-such-folder/list.pdf").string()));
        editor->Command(ID_FILE_PRINT)->trigger();
        QCOMPARE(Dialogs::History().last().title, QStringLiteral("Print Error"));
        QCOMPARE(Dialogs::History().last().icon, QMessageBox::Critical);
        QVERIFY(Dialogs::History().last().text.startsWith(QStringLiteral("Error Printing: ")));
    }
};

// QTEST_MAIN creates the application and runs each private slot; the moc include supplies the
// Q_OBJECT code for a class defined in a .cpp file.
QTEST_MAIN(EditorWindowProjectTest)
#include "EditorWindowProjectTest.moc"
