/*
 * Qt Test cases for the advanced options window, each working on the current project. Every case
 * starts from ResetApp and opens its own window. It then edits the controls, found by object name,
 * and presses a button. Finally it checks what the project, the window and the dialog history
 * hold. The project keeps ignore lines ended by CR LF, while the text box shows them as plain LF
 * lines. Apply writes every control into the project and marks it dirty; Cancel leaves the project
 * as it was. Dialogs::SetNextFile supplies the path the next file dialog returns, and
 * Dialogs::History records each file dialog and message shown, so saving, loading and their
 * failures run without a user.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <filesystem>
#include <memory>

#include "AppTest.h"
#include "TestPaths.h"
#include "app/collect/AdvancedOptionsWindow.h"
#include "app/shell/AppFolders.h"
#include "app/shell/CurrentProject.h"
#include "app/shell/Dialogs.h"

using varnolt::DorvaneProject;
using namespace varnolt::app;
using namespace varnolt::app::test;

class AdvancedOptionsWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AdvancedOptionsWindow> Open() {
        // Each call makes a new window owned by the returned pointer, so it is destroyed when the
        // test function ends; show() is needed because the tests check that Apply and Cancel hide
        // it.
        auto window = std::make_unique<AdvancedOptionsWindow>();
        window->show();
        return window;
    }

    // The ignore list box and the extension box, found in the given window by their object names.
    static QPlainTextEdit* IgnoreBox(QWidget* w) { return Control<QPlainTextEdit>(w, "txtIgnoreURLS"); }
    static QLineEdit* ExtensionBox(QWidget* w) { return Control<QLineEdit>(w, "txtValidExtensions"); }
    // A real left mouse click through QTest, so the button reacts as it would to a user.
    static void Click(QWidget* w, const char* name) {
        QTest::mouseClick(Control<QPushButton>(w, QString::fromLatin1(name)), Qt::LeftButton);
    }

private slots:
    // Runs before every test function and every data row, so each starts from a reset application
    // and an untouched project.
    void init() { ResetApp(); }

    void showsTheProjectsLists() {
        // The project holds CR LF line ends; the box shows the same lines split by LF only, while
        // the window's IgnoreURLs hands back the CR LF form.
        CurrentProject().SetIgnoreURLs("*.php*sid=*\r\n*posting.php?mode=*");
        CurrentProject().SetValidExtensions("html; htm");
        auto window = Open();
        QCOMPARE(window->windowTitle(), QStringLiteral("Advanced Options"));
        QCOMPARE(IgnoreBox(window.get())->toPlainText(), QStringLiteral("*.php*sid=*\n*posting.php?mode=*"));
        QCOMPARE(ExtensionBox(window.get())->text(), QStringLiteral("html; htm"));
        QCOMPARE(window->IgnoreURLs(), std::string("*.php*sid=*\r\n*posting.php?mode=*"));
    }

    // Apply stores both texts exactly as they stand; Cancel stores nothing.
    void applyAndCancel_data() {
        // Both rows make the same edits, so only the button pressed differs between them.
        QTest::addColumn<bool>("apply");
        QTest::newRow("apply") << true;
        QTest::newRow("cancel") << false;
    }
    void applyAndCancel() {
        QFETCH(bool, apply);
        DorvaneProject& project = CurrentProject();
        // A stored query-string limit that is no number shows the default.
        project.SetLiveMaxQueryVariants("many");
        // Sitemaps off, so ticking it later is a visible change; Dirty cleared, so Dirty after
        // Apply can only come from the window.
        project.SetLiveReadSitemaps(false);
        project.SetDirty(false);
        // Snapshot of the reset project's lists, compared against after Cancel.
        const std::string ignoreBefore = project.IgnoreURLs();
        const std::string extensionsBefore = project.ValidExtensions();
        auto window = Open();
        auto* canonical = Control<QCheckBox>(window.get(), "chkCanonical");
        auto* sitemaps = Control<QCheckBox>(window.get(), "chkSiteSitemaps");
        // With the reset project, canonical starts ticked and sitemaps unticked, and both boxes
        // carry a caption.
        QVERIFY(canonical->isChecked());
        QVERIFY(!sitemaps->isChecked());
        QVERIFY(!canonical->text().isEmpty() && !sitemaps->text().isEmpty());
        IgnoreBox(window.get())->setPlainText(" *print=yes* \n*/private/*\n");
        ExtensionBox(window.get())->setText("html; php* ");
        // The crawl's query-string limit and whether a local collection
        // follows links out of its folder.
        auto* variants = Control<QSpinBox>(window.get(), "txtMaxQueryVariants");
        auto* followLinks = Control<QCheckBox>(window.get(), "chkFollowLinks");
        // 100 is what the stored "many" shows as; follow-links starts unticked.
        QCOMPARE(variants->value(), 100);
        QVERIFY(!followLinks->isChecked());
        variants->setValue(25);
        followLinks->setChecked(true);
        canonical->setChecked(false);
        sitemaps->setChecked(true);
        // Either button hides the window.
        Click(window.get(), apply ? "cmdApply" : "cmdCancel");
        QVERIFY(!window->isVisible());
        if (apply) {
            QCOMPARE(project.IgnoreURLs(), std::string(" *print=yes* \r\n*/private/*\r\n"));
            QCOMPARE(project.ValidExtensions(), std::string("html; php* "));
            // The spin box value is stored as the text "25".
            QCOMPARE(project.LiveMaxQueryVariants(), std::string("25"));
            QVERIFY(project.LocalFollowLinks());
            QVERIFY(!project.RespectCanonical());
            QVERIFY(project.LiveReadSitemaps());
            QVERIFY(project.Dirty());
        } else {
            QCOMPARE(project.IgnoreURLs(), ignoreBefore);
            QCOMPARE(project.ValidExtensions(), extensionsBefore);
            QCOMPARE(project.LiveMaxQueryVariants(), std::string("many"));
            QVERIFY(!project.LocalFollowLinks());
            QVERIFY(project.RespectCanonical());
            QVERIFY(!project.LiveReadSitemaps());
            QVERIFY(!project.Dirty());
        }
        // Neither row shows any message or file dialog.
        QVERIFY(Dialogs::History().isEmpty());
    }

    // The rendering settings: shown as a run reads them, editable only with
    // rendering ticked, stored by Apply alone.
    void renderSettings_data() {
        QTest::addColumn<bool>("apply");
        QTest::newRow("apply") << true;
        QTest::newRow("cancel") << false;
    }
    void renderSettings() {
        QFETCH(bool, apply);
        DorvaneProject& project = CurrentProject();
        // The spin boxes show these stored values as their defaults: "99" as 16 pages and the
        // non-number "none" as 500 ms.
        project.SetLiveRenderPages("99");
        project.SetLiveRenderQuietMs("none");
        project.SetDirty(false);
        auto window = Open();
        auto* render = Control<QCheckBox>(window.get(), QStringLiteral("chkRenderJavaScript"));
        auto* pages = Control<QSpinBox>(window.get(), QStringLiteral("spnRenderPages"));
        auto* quiet = Control<QSpinBox>(window.get(), QStringLiteral("spnRenderQuietMs"));
        auto* timeout = Control<QSpinBox>(window.get(), QStringLiteral("spnRenderTimeout"));
        // Rendering starts unticked, and the three spin boxes are disabled while it stays so.
        QVERIFY(!render->isChecked());
        QCOMPARE(pages->value(), 16);
        QCOMPARE(quiet->value(), 500);
        QCOMPARE(timeout->value(), 10);
        QVERIFY(!pages->isEnabled() && !quiet->isEnabled() && !timeout->isEnabled());
        // click() toggles the box and emits its signals, which enable all three spin boxes.
        render->click();
        QVERIFY(pages->isEnabled() && quiet->isEnabled() && timeout->isEnabled());
        pages->setValue(2);
        quiet->setValue(800);
        timeout->setValue(30);
        Click(window.get(), apply ? "cmdApply" : "cmdCancel");
        // After Cancel the stored texts stay exactly as they were, the non-numeric "none"
        // included, and the timeout, never set, still reads "10".
        QCOMPARE(project.LiveRenderJavaScript(), apply);
        QCOMPARE(project.LiveRenderPages(), std::string(apply ? "2" : "99"));
        QCOMPARE(project.LiveRenderQuietMs(), std::string(apply ? "800" : "none"));
        QCOMPARE(project.LiveRenderTimeout(), std::string(apply ? "30" : "10"));
        QCOMPARE(project.Dirty(), apply);
    }

    // Saved from one window and loaded into a fresh one: the same lists;
    // the file is the extension line, then the ignore lines, CR LF ended.
    void optionFileRoundTrip() {
        varnolt::test::TempDir dir;
        // The path given to the save dialog through SetNextFile.
        const QString file = QString::fromStdString((dir / "site.opt").string());
        auto window = Open();
        IgnoreBox(window.get())->setPlainText("a\nb");
        ExtensionBox(window.get())->setText("html; htm");
        Dialogs::SetNextFile(file);
        Click(window.get(), "cmdSaveOptions");
        // The extension line comes first, then each ignore line, every one ended by CR LF,
        // including the last, although the box had no final newline.
        QCOMPARE(varnolt::test::ReadFile(file.toStdString()), std::string("html; htm\r\na\r\nb\r\n"));
        // Two entries: the save dialog, then the completion message.
        QCOMPARE(Dialogs::History().size(), 2);
        const auto save = Dialogs::History().at(0);
        QCOMPARE(save.kind, Dialogs::Kind::SaveFile);
        QCOMPARE(save.title, QStringLiteral("Save Advanced Options..."));
        QCOMPARE(save.filter, QStringLiteral("Option Files|*.opt"));
        QCOMPARE(save.folder, ProjectsFolder());
        const auto saved = Dialogs::History().at(1);
        // The success message carries a Warning icon.
        QCOMPARE(saved.icon, QMessageBox::Warning);
        QCOMPARE(saved.title, QStringLiteral("Save Complete!"));
        QCOMPARE(saved.text, QStringLiteral("Options Saved Successfully!"));
        // Cancel closes the first window without storing its lists in the project.
        Click(window.get(), "cmdCancel");

        // Reset clears the history, so the load's two dialogs sit at indexes 0 and 1; test mode is
        // turned on again after the reset.
        Dialogs::Reset();
        Dialogs::SetTestMode(true);
        CurrentProject().SetDirty(false);
        const std::string ignoreBefore = CurrentProject().IgnoreURLs();
        auto fresh = Open();
        Dialogs::SetNextFile(file);
        Click(fresh.get(), "cmdLoadOptions");
        QCOMPARE(fresh->ValidExtensions(), std::string("html; htm"));
        // The lines read back keep the final CR LF the file had.
        QCOMPARE(fresh->IgnoreURLs(), std::string("a\r\nb\r\n"));
        const auto open = Dialogs::History().at(0);
        QCOMPARE(open.kind, Dialogs::Kind::OpenFile);
        QCOMPARE(open.title, QStringLiteral("Load Advanced Options..."));
        QCOMPARE(open.filter, QStringLiteral("Option Files|*.opt"));
        QCOMPARE(open.folder, ProjectsFolder());
        QCOMPARE(Dialogs::History().at(1).title, QStringLiteral("Load Complete!"));
        QCOMPARE(Dialogs::History().at(1).text, QStringLiteral("Options Loaded Successfully!"));
        // Loading alone leaves the project as it was.
        QCOMPARE(CurrentProject().IgnoreURLs(), ignoreBefore);
        QVERIFY(!CurrentProject().Dirty());
        // Only Apply copies the loaded lists into the project.
        Click(fresh.get(), "cmdApply");
        QCOMPARE(CurrentProject().IgnoreURLs(), std::string("a\r\nb\r\n"));
        QCOMPARE(CurrentProject().ValidExtensions(), std::string("html; htm"));
    }

    // Cancelled dialogs do nothing; a file that cannot be read or written
    // is reported, and the lists in the window stay as they were.
    void refusals_data() {
        QTest::addColumn<QString>("button");
        // An empty file column makes the dialog return nothing, which the window treats as a
        // cancel.
        QTest::addColumn<QString>("file"); // "" = dialog cancelled
        QTest::addColumn<QString>("title");
        const auto row = [](const char* name, const char* button, const char* file, const char* title) {
            QTest::newRow(name) << QString::fromLatin1(button) << QString::fromLatin1(file)
                                << QString::fromLatin1(title);
        };
        row("save cancelled", "cmdSaveOptions", "", "");
        row("load cancelled", "cmdLoadOptions", "", "");
        row("load missing file", "cmdLoadOptions", "missing.opt", "Load Failed!");
        row("load empty file", "cmdLoadOptions", "empty.opt", "Load Failed!");
        // The folders named in the path do not exist under the temporary folder.
        row("save into missing folder", "cmdSaveOptions", "no/such/dir/x.opt", "Save Failed!");
    }
    void refusals() {
        QFETCH(QString, button);
        QFETCH(QString, file);
        QFETCH(QString, title);
        varnolt::test::TempDir dir;
        varnolt::test::WriteFile(dir / "empty.opt", "");
        auto window = Open();
        IgnoreBox(window.get())->setPlainText("keep-me");
        ExtensionBox(window.get())->setText("html");
        // A file name is placed under the temporary folder: "missing.opt" is absent there,
        // "empty.opt" was written with no content.
        Dialogs::SetNextFile(file.isEmpty() ? QString() : QString::fromStdString((dir / file.toStdString()).string()));
        Click(window.get(), qPrintable(button));
        // One entry for the file dialog, plus a Critical message when the row names a title.
        QCOMPARE(Dialogs::History().size(), title.isEmpty() ? 1 : 2);
        if (!title.isEmpty()) {
            QCOMPARE(Dialogs::History().back().icon, QMessageBox::Critical);
            QCOMPARE(Dialogs::History().back().title, title);
        }
        QCOMPARE(window->IgnoreURLs(), std::string("keep-me"));
        QCOMPARE(window->ValidExtensions(), std::string("html"));
        QVERIFY(window->isVisible());
        // A failed save into a missing folder leaves no folder behind.
        QCOMPARE(std::filesystem::exists(dir / "no"), false);
    }

    // Typing stops at 20000 characters in the ignore box.
    void ignoreTextIsLimitedForTyping() {
        auto window = Open();
        auto* box = IgnoreBox(window.get());
        // 19998 characters plus the four typed keys: only "ab" fit, reaching 20000, and "cd" are
        // dropped.
        box->setPlainText(QString(19998, 'x'));
        // Typing goes to the end of the text.
        box->moveCursor(QTextCursor::End);
        QTest::keyClicks(box, "abcd");
        QCOMPARE(box->toPlainText().size(), 20000);
        QVERIFY(box->toPlainText().endsWith("ab"));
    }
};

// QTEST_MAIN creates the application object and runs each private slot as a test.
QTEST_MAIN(AdvancedOptionsWindowTest)
#include "AdvancedOptionsWindowTest.moc"
