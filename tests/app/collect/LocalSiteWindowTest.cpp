/*
 * Qt Test suite for the local-folder collector window. It checks the settings shown on opening,
 * collecting a temporary folder through to the report with URL-prefix normalisation, and a
 * German-language run whose shown and saved report is translated while the project keeps English.
 * It also covers input refusals, clearing, saving the project, save prompts when closing the last
 * window, and the Menu button. Dialogs are scripted ahead of each action: SetNextFile and
 * SetNextAnswer queue the answers, and Dialogs::History, TakeHistory and at::Messages return what
 * was shown. init resets the app before each slot and cleanup switches back to English, so a
 * German run cannot leak into later slots.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

#include <algorithm>
#include <filesystem>

#include "CollectWindowTest.h"
#include "TestPaths.h"
#include "app/editor/EditorCommands.h"
#include "app/editor/EditorWindow.h"
#include "app/shell/CurrentProject.h"
#include "app/shell/Translation.h"
#include "app/shell/Windows.h"
#include "collect/LocalCollector.h"
#include "project/ProjectFile.h"

using namespace varnolt;
using namespace varnolt::app;

namespace {

// Returns whatever at::FindWindow finds under frmLocalSite; slots that depend on it verify the
// result.
QWidget* OpenLocal() {
    ShowCollectorWindow(CollectorKind::Local);
    return at::FindWindow(QStringLiteral("frmLocalSite"));
}

void SetText(QWidget* window, const QString& name, const QString& text) {
    at::Control<QLineEdit>(window, name)->setText(text);
}

// index.html has a title and both meta tags, while docs/a.html has none. The collect test expects
// only these two pages in the sitemap, so picture.png must be skipped as a non-page.
void MakeSite(const vt::TempDir& dir) {
    vt::WriteFile(dir / "index.html", "<html><head><title>Home</title><meta name=\"keywords\" content=\"k\">"
                                      "<meta name=\"description\" content=\"d\"></head></html>");
    vt::WriteFile(dir / "docs/a.html", "<html><head></head><body>no tags</body></html>");
    vt::WriteFile(dir / "docs/picture.png", "not a page");
}

} // namespace

class LocalSiteWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Puts windows, messages and the project back to a fresh state before each slot.
    void init() { at::ResetApp(); }
    // Restores English after every slot, including one that failed while German was active.
    void cleanup() { UseLanguage(QLocale(QLocale::English)); }

    void opensWithTheProjectsSettings() {
        DorvaneProject& project = app::CurrentProject();
        // The project values are set before opening because the window reads them on show.
        project.SetLocalFolder("/srv/site/");
        project.SetLocalUpdateFreq("Weekly");
        project.SetLocalMaxURLLength("200");
        project.SetLocalVerifyOnline(true);
        QWidget* window = OpenLocal();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Create Sitemap from a Local Folder"));
        QCOMPARE(at::Control<QLineEdit>(window, QStringLiteral("txtLocal"))->text(), QStringLiteral("/srv/site/"));
        // The folder box is read-only, so the only way to change it is through Browse.
        QVERIFY(at::Control<QLineEdit>(window, QStringLiteral("txtLocal"))->isReadOnly());
        QCOMPARE(at::Control<QLineEdit>(window, QStringLiteral("txtURLPrefix"))->text(), QStringLiteral("http://"));
        auto* freq = at::Control<QComboBox>(window, QStringLiteral("cmbChangeFreq"));
        // Seven change frequencies, starting with Always; the project's "Weekly" is selected.
        QCOMPARE(freq->count(), 7);
        QCOMPARE(freq->itemText(0), QStringLiteral("Always"));
        QCOMPARE(freq->currentText(), QStringLiteral("Weekly"));
        QCOMPARE(at::Control<QComboBox>(window, QStringLiteral("cmbMaxLength"))->currentText(), QStringLiteral("200"));
        // chkLastMod has no setter here, so it is expected to be checked by default.
        QVERIFY(at::Control<QCheckBox>(window, QStringLiteral("chkLastMod"))->isChecked());
        QVERIFY(at::Control<QCheckBox>(window, QStringLiteral("chkVerify"))->isChecked());
        QCOMPARE(at::LabelText(window, QStringLiteral("lblURLs")), QStringLiteral("URLs In Sitemap:  0"));
        QCOMPARE(at::Control<QPushButton>(window, QStringLiteral("cmdClear"))->text(),
                 QStringLiteral("&Clear Site Map"));
        QVERIFY(at::Idle(window));
    }

    void collectsAFolderFromStartToTheReport() {
        vt::TempDir site;
        MakeSite(site);
        QWidget* window = OpenLocal();
        // The folder answer is queued before Browse is clicked, so the picker returns it without
        // showing a dialog.
        Dialogs::SetNextFile(QString::fromStdString(site.path().string()));
        at::Control<QToolButton>(window, QStringLiteral("cmdBrowseFolder"))->click();
        const QString folder = at::Control<QLineEdit>(window, QStringLiteral("txtLocal"))->text();
        // The chosen folder is shown with a trailing slash appended.
        QVERIFY(folder.endsWith(QLatin1Char('/')));
        QCOMPARE(Dialogs::History().last().title, QStringLiteral("Select Local Folder..."));
        SetText(window, QStringLiteral("txtURLPrefix"), QStringLiteral("http://example.org\\site"));

        at::Control<QPushButton>(window, QStringLiteral("cmdStart"))->click();
        QWidget* report = at::WaitForReport();
        QVERIFY(report);
        QVERIFY(at::Idle(window));
        // Two pages are collected: index.html and docs/a.html.
        QCOMPARE(at::LabelText(window, QStringLiteral("lblURLs")), QStringLiteral("URLs In Sitemap:  2"));
        QCOMPARE(at::Control<QLineEdit>(window, QStringLiteral("txtURLPrefix"))->text(),
                 QStringLiteral("http://example.org/site/"));
        const QString text = at::ReportText(report);
        QVERIFY(text.contains(QStringLiteral("Starting in Local Folder: ") + folder));
        QVERIFY(text.contains(QStringLiteral("2 total pages were spidered!")));
        // The missing-title section is a header, a rule of 150 dashes, then one URL per line; only
        // a.html lacks a title.
        QVERIFY(text.contains(QStringLiteral("Missing Title Summary:\n") + QString(150, QLatin1Char('-')) +
                              QStringLiteral("\nhttp://example.org/site/docs/a.html\n")));
        const auto urls = at::SiteMapURLs(app::CurrentProject());
        // index.html maps to the bare prefix, not to prefix + "index.html".
        QCOMPARE(urls, (QStringList{"http://example.org/site/", "http://example.org/site/docs/a.html"}));
        // The run's report is stored in the project as well as shown.
        QVERIFY(!app::CurrentProject().LastReport().empty());

        // Cancelling the report closes both the collector and the report window.
        QTest::mouseClick(at::Control<QPushButton>(report, QStringLiteral("cmdCancel")), Qt::LeftButton);
        QTRY_VERIFY(!at::FindWindow(QStringLiteral("frmLocalSite")));
        QVERIFY(!at::FindWindow(QStringLiteral("frmSummary")));
        // The editor takes over, on the same project.
        QVERIFY(at::FindWindow(QStringLiteral("frmViewMap")));
    }

    // A run under German: the report window words its lines in German with
    // German number grouping (and saves them so), while the project keeps
    // the English report; the editor's most recent report is the run's in
    // German, and a report loaded with a project reads as stored.
    void aGermanRunReportsInGermanAndStoresEnglish() {
        vt::TempDir site;
        // 1001 pages make the count cross a thousand, so grouping shows: "1.001" in German,
        // "1,001" in English.
        for (int i = 0; i < 1001; ++i)
            vt::WriteFile(site / ("p" + std::to_string(i) + ".html"), "<html><head><title>T</title></head></html>");
        // UseLanguage reports whether the switch worked; the slot stops if German is unavailable.
        QVERIFY(UseLanguage(QLocale(QStringLiteral("de_DE"))));
        QWidget* window = OpenLocal();
        Dialogs::SetNextFile(QString::fromStdString(site.path().string()));
        at::Control<QToolButton>(window, QStringLiteral("cmdBrowseFolder"))->click();
        SetText(window, QStringLiteral("txtURLPrefix"), QStringLiteral("http://example.org/"));
        at::Control<QPushButton>(window, QStringLiteral("cmdStart"))->click();
        QWidget* report = at::WaitForReport();
        QVERIFY(report);

        const QString shown = at::ReportText(report);
        for (const char* german :
             {"Start im lokalen Ordner: ", "Zusammenfassung der Erfassung:",
              "Insgesamt wurden 1.001 Seiten durchsucht!", "1.001 neue, eindeutige URLs erfasst!",
              "Bei 1.001 Einträgen fehlte das Meta-Tag „keywords“!", "Übersicht fehlender Meta-Keywords:"})
            QVERIFY2(shown.contains(QString::fromUtf8(german)), german);
        // No English report word may slip through untranslated.
        QVERIFY(!shown.contains(QStringLiteral("spidered")));
        // The stored RTF is parsed back to plain text so it can be searched for the English lines.
        const std::string stored = Report::FromRtf(app::CurrentProject().LastReport()).PlainText();
        for (const char* english : {"Starting in Local Folder: ", "Collection Summary:",
                                    "1,001 total pages were spidered!", "Missing Meta Keywords Summary:"})
            QVERIFY2(stored.find(english) != std::string::npos, english);
        QVERIFY(stored.find("Insgesamt") == std::string::npos);

        vt::TempDir out;
        // The save target is queued before Save is clicked; the saved file must hold the German
        // text the user saw.
        Dialogs::SetNextFile(QString::fromStdString((out / "report.rtf").string()));
        at::Control<QPushButton>(report, QStringLiteral("cmdSaveReport"))->click();
        QVERIFY(Report::FromRtf(vt::ReadFile(out / "report.rtf"))
                    .PlainText()
                    .find("Insgesamt wurden 1.001 Seiten durchsucht!") != std::string::npos);

        // After the report closes the editor opens; the slot then drives it directly through
        // OnCommand.
        QTest::mouseClick(at::Control<QPushButton>(report, QStringLiteral("cmdCancel")), Qt::LeftButton);
        QTRY_VERIFY(at::FindWindow(QStringLiteral("frmViewMap")));
        auto* editor = qobject_cast<EditorWindow*>(at::FindWindow(QStringLiteral("frmViewMap")));
        QVERIFY(editor);
        // Opens the most recent report from the editor, reads it, closes it, and waits up to 5 s
        // for it to go. It returns an empty string if the report never appeared or never closed,
        // so the comparisons that follow fail.
        auto reopened = [&] {
            editor->OnCommand(ID_VIEW_MOSTRECENTREPORT);
            QWidget* again = at::WaitForReport(5000);
            const QString text = again ? at::ReportText(again) : QString();
            if (again) again->close();
            const bool closed = QTest::qWaitFor([] { return !at::FindWindow(QStringLiteral("frmSummary")); }, 5000);
            return closed ? text : QString();
        };
        // Right after the run, the most recent report is the German one the run showed.
        QVERIFY(reopened().contains(QStringLiteral("Insgesamt wurden 1.001 Seiten durchsucht!")));

        // A report built here and stored in the project stands for one loaded with a project; it
        // must read exactly as stored, one line plus a newline.
        Report older;
        older.AddReportLine("12 total pages were spidered!", kReportBlack, true, false);
        app::CurrentProject().SetLastReport(older.ToRtf());
        QCOMPARE(reopened(), QStringLiteral("12 total pages were spidered!\n"));
    }

    void refusalsLeaveTheWindowIdle_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("caretInPrefix");
        // A folder of spaces only counts as no folder; in this row the focus is not expected in
        // the prefix box.
        QTest::newRow("no folder") << "  "
                                   << "http://example.org/" << kLocalNoFolder.source << false;
        QTest::newRow("prefix too short") << "/tmp/"
                                          << "http://" << kLocalShortPrefix.source << true;
        QTest::newRow("https alone") << "/tmp/"
                                     << "https://" << kLocalShortPrefix.source << true;
    }
    void refusalsLeaveTheWindowIdle() {
        QFETCH(QString, folder);
        QFETCH(QString, prefix);
        QFETCH(QString, message);
        QFETCH(bool, caretInPrefix);
        app::CurrentProject().SetLocalFolder(folder.toStdString());
        QWidget* window = OpenLocal();
        // Activating the window makes focusWidget meaningful for the check at the end.
        window->activateWindow();
        SetText(window, QStringLiteral("txtURLPrefix"), prefix);
        at::Control<QPushButton>(window, QStringLiteral("cmdStart"))->click();
        QTRY_VERIFY(!at::Messages().isEmpty());
        const auto shown = at::Messages().first();
        QCOMPARE(shown.icon, QMessageBox::Warning);
        QCOMPARE(shown.title, QStringLiteral("Input Required!"));
        QCOMPARE(shown.text, message);
        QVERIFY(at::Idle(window));
        QVERIFY(!at::FindWindow(QStringLiteral("frmSummary")));
        // A refused start stores no report in the project.
        QVERIFY(app::CurrentProject().LastReport().empty());
        auto* prefixBox = at::Control<QLineEdit>(window, QStringLiteral("txtURLPrefix"));
        QCOMPARE(window->focusWidget() == prefixBox, caretInPrefix);
    }

    void clearAsksFirst_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("left");
        // Yes removes both items and No keeps both.
        QTest::newRow("yes") << int(QMessageBox::Yes) << 0;
        QTest::newRow("no") << int(QMessageBox::No) << 2;
    }
    void clearAsksFirst() {
        QFETCH(int, answer);
        QFETCH(int, left);
        // Two items are added directly to the project's sitemap, so the window opens with a count
        // of 2.
        for (const char* url : {"http://a.example/1", "http://a.example/2"}) {
            auto item = cvSiteMapItem::New();
            item->SetURL(url);
            app::CurrentProject().SiteMap().Add(item);
        }
        app::CurrentProject().SetDirty(false);
        QWidget* window = OpenLocal();
        Dialogs::SetNextAnswer(static_cast<QMessageBox::StandardButton>(answer));
        at::Control<QPushButton>(window, QStringLiteral("cmdClear"))->click();
        // Exactly one message box is expected: the confirmation, which uses the Critical icon.
        const auto shown = at::Messages();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].icon, QMessageBox::Critical);
        QCOMPARE(shown[0].title, QStringLiteral("Clear Sitemap Data?"));
        QCOMPARE(shown[0].text, QStringLiteral("This will remove all collected Sitemap data from this project, "
                                               "are you sure you want to continue?"));
        QCOMPARE(app::CurrentProject().SiteMap().Count(), left);
        QCOMPARE(at::LabelText(window, QStringLiteral("lblURLs")), QStringLiteral("URLs In Sitemap:  %1").arg(left));
        QVERIFY(!app::CurrentProject().Dirty());
    }

    void saveProjectAsksForANameOnce() {
        vt::TempDir dir;
        const auto file = dir / "site.vlt";
        QWidget* window = OpenLocal();
        SetText(window, QStringLiteral("txtURLPrefix"), QStringLiteral("http://saved.example/"));
        Dialogs::SetNextFile(QString::fromStdString(file.string()));
        auto* save = at::Control<QPushButton>(window, QStringLiteral("cmdSaveProject"));
        save->click();
        // TakeHistory returns the history and empties it, so the second save's history holds only
        // its own entries.
        auto history = Dialogs::TakeHistory();
        // The first save records two entries: the file dialog, then the confirmation.
        QCOMPARE(history.size(), 2);
        QCOMPARE(history[0].title, QStringLiteral("Save Project..."));
        // The filter is kept in "description|pattern" form.
        QCOMPARE(history[0].filter, QStringLiteral("Sitemap Varnolt Project Files|*.vlt"));
        // The dialog opens in a folder whose path ends in Projects.
        QVERIFY(history[0].folder.endsWith(QStringLiteral("Projects")));
        QCOMPARE(history[1].icon, QMessageBox::Warning);
        QCOMPARE(history[1].title, QStringLiteral("Save Complete!"));
        QCOMPARE(history[1].text, QStringLiteral("Project Saved!"));
        // The chosen name becomes the project's file name, which the second save then reuses.
        QCOMPARE(app::CurrentProject().ProjectFileName(), file.string());
        DorvaneProject loaded;
        // Loading the file back proves the prefix typed into the window was written to disk.
        QVERIFY(LoadFromXML(loaded, file.string()));
        QCOMPARE(loaded.LocalURLPrefix(), std::string("http://saved.example/"));

        // Known name: saved again without asking.
        SetText(window, QStringLiteral("txtURLPrefix"), QStringLiteral("http://again.example/"));
        save->click();
        history = Dialogs::TakeHistory();
        // With a known name there is no file dialog, only the confirmation.
        QCOMPARE(history.size(), 1);
        QCOMPARE(history[0].text, QStringLiteral("Project Saved!"));
        QVERIFY(LoadFromXML(loaded, file.string()));
        QCOMPARE(loaded.LocalURLPrefix(), std::string("http://again.example/"));
    }

    // answer 0 means no answer is queued; giveFile false queues an empty name, which stands for a
    // cancelled file dialog.
    void closingTheLastWindowOffersToSave_data() {
        QTest::addColumn<bool>("dirty");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("giveFile");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("asked");
        // A clean project closes without asking.
        QTest::newRow("nothing to save") << false << 0 << false << true << false << false;
        QTest::newRow("yes, saved") << true << int(QMessageBox::Yes) << true << true << true << true;
        // Yes but no name cancels the close and leaves the project dirty.
        QTest::newRow("yes, name cancelled") << true << int(QMessageBox::Yes) << false << false << false << true;
        QTest::newRow("no") << true << int(QMessageBox::No) << false << true << false << true;
        QTest::newRow("cancel") << true << int(QMessageBox::Cancel) << false << false << false << true;
    }
    void closingTheLastWindowOffersToSave() {
        QFETCH(bool, dirty);
        QFETCH(int, answer);
        QFETCH(bool, giveFile);
        QFETCH(bool, closes);
        QFETCH(bool, saved);
        QFETCH(bool, asked);
        vt::TempDir dir;
        const auto file = dir / "closing.vlt";
        QWidget* window = OpenLocal();
        app::CurrentProject().SetDirty(dirty);
        // Rows with answer 0 queue nothing, since no prompt is expected.
        if (answer) Dialogs::SetNextAnswer(static_cast<QMessageBox::StandardButton>(answer));
        Dialogs::SetNextFile(giveFile ? QString::fromStdString(file.string()) : QString());
        // close() returns whether the window actually closed.
        QCOMPARE(window->close(), closes);
        QCOMPARE(std::filesystem::exists(file), saved);
        const auto shown = at::Messages();
        QCOMPARE(shown.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(shown[0].icon, QMessageBox::Question);
            QCOMPARE(shown[0].title, QStringLiteral("Save Changes?"));
            QCOMPARE(shown[0].text, QStringLiteral("Would you like to save your changes to this project?"));
        }
        // Whenever the window closes, the dirty flag is cleared, whether or not a file was
        // written.
        if (closes)
            QVERIFY(!app::CurrentProject().Dirty());
        else
            QVERIFY(app::CurrentProject().Dirty());
    }

    void anotherOpenWindowMeansNoPrompt() {
        QWidget* window = OpenLocal();
        // A second visible top-level window means this is not the last window, so closing it does
        // not prompt.
        QWidget other;
        other.show();
        app::CurrentProject().SetDirty(true);
        QVERIFY(window->close());
        QCOMPARE(at::Messages().size(), 0);
        // The flag stays set, since no save decision was made.
        QVERIFY(app::CurrentProject().Dirty());
    }

    void mainMenu_data() {
        QTest::addColumn<bool>("dirty");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("menu");
        // Clean and "No" both lead to the main menu; Cancel keeps the collector window.
        QTest::newRow("clean") << false << 0 << true;
        QTest::newRow("not saved on purpose") << true << int(QMessageBox::No) << true;
        QTest::newRow("cancelled") << true << int(QMessageBox::Cancel) << false;
    }
    void mainMenu() {
        QFETCH(bool, dirty);
        QFETCH(int, answer);
        QFETCH(bool, menu);
        QPointer<QWidget> window = OpenLocal();
        app::CurrentProject().SetDirty(dirty);
        if (answer) Dialogs::SetNextAnswer(static_cast<QMessageBox::StandardButton>(answer));
        at::Control<QPushButton>(window, QStringLiteral("cmdMenu"))->click();
        QCOMPARE(at::FindWindow(QStringLiteral("frmMenu")) != nullptr, menu);
        // When the menu opens, the collector window is either gone or hidden.
        QCOMPARE(window && window->isVisible(), !menu);
    }
};

// QTEST_MAIN creates the application and runs the slots; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(LocalSiteWindowTest)
#include "LocalSiteWindowTest.moc"
