// The windows speak the user's language (run with LANG=de_DE.UTF-8): the
// German catalogue is built into the program and found for the locale;
// English, and a language without a catalogue, show the program's own
// texts.
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <string>

#include "AppTest.h"
#include "PortUtil.h"
#include "TestPaths.h"
#include "app/editor/EditorWindow.h"
#include "app/shell/CurrentProject.h"
#include "app/shell/Dialogs.h"
#include "app/shell/ShownText.h"
#include "app/shell/Translation.h"
#include "app/shell/Windows.h"
#include "collect/Crawler.h"
#include "collect/ReportTexts.h"
#include "collect/RunEnvironment.h"
#include "editor/IndexCheck.h"
#include "editor/IndexedList.h"
#include "model/cvSiteMapItem.h"
#include "net/RobotsTxt.h"

using namespace varnolt::app;

namespace {

// Returns the label's text, or "(no name)" when the window has no label of that object name, so a
// missing control fails the QCOMPARE with a readable value instead of dereferencing null.
QString LabelOf(QWidget* window, const char* name) {
    auto* label = test::Control<QLabel>(window, QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("(no %1)").arg(QString::fromLatin1(name));
}

// Appends `count` items with distinct URLs page0.html to page(count-1).html to the current site
// map; with 1234 items the collector's count label reads "1.234" in German.
void AddItems(varnolt::DorvaneProject& project, int count) {
    for (int i = 0; i < count; ++i) {
        auto item = varnolt::cvSiteMapItem::New();
        item->SetURL("https://www.example.com/page" + std::to_string(i) + ".html");
        project.SiteMap().Add(item);
    }
}

} // namespace

// Qt Test runs each private slot as a test, once per row of its `_data` slot, and calls init
// before and cleanup after every row.
class TranslationTest : public QObject {
    Q_OBJECT

private slots:
    // Every row starts with no windows, no dialog history and a fresh current project, so
    // FindWindow cannot return a window left over from an earlier row.
    void init() { test::ResetApp(); }
    // Sets English back after every row, so a German row does not change the texts the next test
    // expects.
    void cleanup() { UseLanguage(QLocale(QLocale::English)); }

    void theMenuSpeaksTheLanguageOfTheEnvironment_data() {
        QTest::addColumn<QString>("language"); // empty: the environment's
        // Whether UseLanguage is expected to find a catalogue for the locale; the fi_FI row
        // expects false and still English texts, so a missing catalogue leaves the program's own
        // texts in place.
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("liveSite");
        QTest::newRow("environment (German)") << "" << true << "Sitemap Varnolt – Menü"
                                              << "Sitemap aus einer Live-&Website erstellen";
        QTest::newRow("English") << "en_GB" << true << "Sitemap Varnolt Menu"
                                 << "Create Sitemap From a Live &Website";
        QTest::newRow("no catalogue: English") << "fi_FI" << false << "Sitemap Varnolt Menu"
                                               << "Create Sitemap From a Live &Website";
    }

    void theMenuSpeaksTheLanguageOfTheEnvironment() {
        QFETCH(QString, language);
        QFETCH(bool, found);
        QFETCH(QString, title);
        QFETCH(QString, liveSite);
        // An empty language takes the locale from UserLanguage(); the German check that follows
        // makes a run in a non-German environment fail on the locale rather than on the window
        // title.
        const QLocale locale = language.isEmpty() ? UserLanguage() : QLocale(language);
        if (language.isEmpty()) QCOMPARE(locale.language(), QLocale::German);
        // UseLanguage reports whether a catalogue was found; the menu is shown only after it, so
        // its texts are built in the chosen language.
        QCOMPARE(UseLanguage(locale), found);
        ShowMenuWindow();
        QWidget* menu = test::FindWindow(QStringLiteral("frmMenu"));
        QVERIFY(menu);
        QCOMPARE(menu->windowTitle(), title);
        // The expected text keeps the ampersand, since the button's text carries the shortcut
        // marker as it is stored.
        QCOMPARE(test::Control<QPushButton>(menu, QStringLiteral("cmdLiveSite"))->text(), liveSite);
        menu->close();
    }

    // Thousands separators by locale: 1234567 is "1.234.567" in German and "1,234,567" in English,
    // and the C locale groups the same way as English.
    void countsAreGroupedTheLanguagesWay_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown");
        QTest::newRow("German") << "de_DE"
                                << "1.234.567";
        QTest::newRow("English") << "en_US"
                                 << "1,234,567";
        QTest::newRow("none (C)") << "C"
                                  << "1,234,567";
    }

    void countsAreGroupedTheLanguagesWay() {
        QFETCH(QString, language);
        QFETCH(QString, shown);
        UseLanguage(QLocale(language));
        QCOMPARE(ShownCount(1234567), shown);
        // A number below 1000 has no separator in any row, so 12 is "12" everywhere.
        QCOMPARE(ShownCount(12), QStringLiteral("12"));
    }

    // Engine texts in the windows' language: plural forms picked by the
    // count, numbers grouped the language's way, arguments filled.
    void engineTextsAreWordedInTheWindowsLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("one");
        QTest::addColumn<QString>("span");
        // "%L1 von %2" has no translation, so "von" stays in both rows; %L1 groups 1234567 the
        // language's way and the Decimal1 value 2.5 takes the language's decimal mark, "2,5" in
        // German and "2.5" in English.
        QTest::addColumn<QString>("grouped");
        QTest::newRow("German") << "de_DE"
                                << "1 Minute"
                                << "1 Stunde, 2 Minuten, 5 Sekunden"
                                << "1.234.567 von 2,5";
        // English uses the source texts themselves, which have no singular forms, so a count of 1
        // reads "1 Minutes" and "1 Hours"; only the German catalogue picks "Minute" and "Stunde".
        QTest::newRow("English") << "en_US"
                                 << "1 Minutes"
                                 << "1 Hours, 2 Minutes, 5 Seconds"
                                 << "1,234,567 von 2.5";
    }

    void engineTextsAreWordedInTheWindowsLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, one);
        QFETCH(QString, span);
        QFETCH(QString, grouped);
        UseLanguage(QLocale(language));
        // The %n text is counted with 1 and then rendered by Shown in the language set just above,
        // which chooses the plural form for that count.
        QCOMPARE(Shown(varnolt::Counted(VARNOLT_TR_N("Time", "%n Minutes"), 1)), one);
        // 3725 seconds is 3600 + 120 + 5, so WordSeconds words it as one hour, two minutes and
        // five seconds, using the wording of the windows' language.
        QCOMPARE(QString::fromStdString(varnolt::WordSeconds(3725, WindowWording())), span);
        // A text without a translation keeps its words; its numbers follow the language.
        QCOMPARE(Shown(varnolt::Words(VARNOLT_TR("Tests", "%L1 von %2"), 1234567, varnolt::Decimal1{2.5})), grouped);
    }

    // A reason placed into a report line is worded in the same language,
    // with its own values; a server's answer inside stays as it came.
    void reasonsInsideTextsAreWordedInTheWindowsLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("redirected");
        QTest::addColumn<QString>("served");
        QTest::addColumn<QString>("unreadableRobots");
        // The robots row keeps a %1 placeholder; the test fills it later with libcurl's message,
        // which is not known before the fetch fails.
        QTest::newRow("German") << "de_DE"
                                << "Grund: Weitergeleitet nach http://a.test/x: Passt zum Ausschlussmuster */x*"
                                << "Grund: HTTP 404 Not Found"
                                << "Durch robots.txt gesperrt (robots.txt konnte nicht gelesen werden (%1): alles "
                                   "gesperrt)";
        QTest::newRow("English") << "en_US"
                                 << "Reason: Redirected to http://a.test/x: Matches avoid pattern */x*"
                                 << "Reason: HTTP 404 Not Found"
                                 << "Blocked by robots.txt (robots.txt could not be read (%1): everything disallowed)";
    }

    void reasonsInsideTextsAreWordedInTheWindowsLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, redirected);
        QFETCH(QString, served);
        UseLanguage(QLocale(language));
        // The avoid-pattern reason is built first so it can be nested as an argument of the
        // redirect reason, which is itself nested in the report's "Reason" line; Shown words every
        // level in the same language.
        const varnolt::UserText avoided = varnolt::Words(varnolt::kFailAvoidPattern, "*/x*");
        QCOMPARE(Shown(varnolt::Words(varnolt::report::kReason,
                                      varnolt::Words(varnolt::kFailRedirectedTo, "http://a.test/x", avoided))),
                 redirected);
        // Verbatim marks the server's status line as text not to be translated, so "HTTP 404 Not
        // Found" stays as it came in the German row too.
        QCOMPARE(Shown(varnolt::Words(varnolt::report::kReason, varnolt::Verbatim("HTTP 404 Not Found"))), served);

        // A robots.txt that cannot be read closes the site; the crawler's
        // reason carries the note of why, with libcurl's words kept.
        QFETCH(QString, unreadableRobots);
        // A port found free, so the fetch of robots.txt there has no server to connect to.
        const std::string closed = "http://127.0.0.1:" + std::to_string(varnolt::test::FindFreePort()) + "/robots.txt";
        // Any path of a site whose robots.txt could not be read is checked; the expected verdict
        // is not allowed.
        const varnolt::RobotsVerdict verdict =
            varnolt::LoadRobotsTxt(closed, "SiteMapVarnoltBot", varnolt::TransferOptions{}).Check("/page.html");
        QVERIFY(!verdict.allowed);
        // Takes libcurl's message out of the note: its first argument is a nested text whose own
        // first argument is a string; any other shape makes std::get throw
        // std::bad_variant_access.
        const QString curlWords = QString::fromStdString(
            std::get<std::string>(std::get<varnolt::NestedText>(verdict.note.args.at(0)).Text().args.at(0)));
        // The expected text gets libcurl's message in place of %1, so only the program's words
        // around it are compared against the catalogue.
        QCOMPARE(Shown(varnolt::Words(varnolt::kFailBlockedByRobotsBecause, verdict.note)),
                 unreadableRobots.arg(curlWords));
    }

    // A group of texts of a window in a namespace is found under its class's
    // plain name, as the catalogue names it.
    void windowsInANamespaceFindTheirTexts() {
        // QVERIFY requires that a German catalogue exists; without it the window would open with
        // English texts.
        QVERIFY(UseLanguage(QLocale(QStringLiteral("de_DE"))));
        ShowCollectorWindow(varnolt::CollectorKind::Live);
        QWidget* window = test::FindWindow(QStringLiteral("frmLiveSite"));
        QVERIFY(window);
        // A German title shows that the texts were found for a window class declared inside a
        // namespace.
        QCOMPARE(window->windowTitle(), QStringLiteral("Sitemap aus Live-Website erstellen"));
        QCOMPARE(test::Control<QPushButton>(window, QStringLiteral("cmdStart"))->text(),
                 QStringLiteral("Erfassung &starten"));
        window->close();
    }

    // What the engine refuses or fails with reaches the user in German: the
    // collectors' own start checks and an error that names the file.
    void engineRefusalsAreShownInTheWindowsLanguage_data() {
        // The kind is kept as int, a type QTest columns accept without registration, and cast back
        // to CollectorKind before use.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("local folder missing") << int(varnolt::CollectorKind::Local) << "frmLocalSite"
                                              << "Eingabe erforderlich!"
                                              << "Bitte wählen Sie einen Startordner, um fortzufahren.";
        QTest::newRow("live start URL without a scheme")
            << int(varnolt::CollectorKind::Live) << "frmLiveSite"
            << "Ungültige URL"
            << "Geben Sie eine vollständige URL (mit http://) ein, um die Suche zu starten.";
        QTest::newRow("import of a file that is no text")
            << int(varnolt::CollectorKind::Import) << "frmImportSite"
            << "Fehler beim Import!"
            << "Die Datei site.zip ist keine Textdatei: Aus ihr kann nichts importiert werden.";
    }

    void engineRefusalsAreShownInTheWindowsLanguage() {
        QFETCH(int, kind);
        QFETCH(QString, window);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QVERIFY(UseLanguage(QLocale(QStringLiteral("de_DE"))));
        // All three collectors' inputs are set in every row, so whichever window the row opens
        // meets its own refusal: an empty local folder, a start URL without a scheme, or an import
        // source that is not text.
        varnolt::test::TempDir dir;
        // The length 6 keeps the embedded zero bytes, which the C-string constructor would stop
        // at; those zero bytes are what make the file not a text file.
        varnolt::test::WriteFile(dir / "site.zip", std::string("PK\x03\x04\0\0", 6));
        varnolt::DorvaneProject& project = CurrentProject();
        project.SetLocalFolder("");
        project.SetLiveStartURL("www.example.com");
        project.SetImportSource((dir / "site.zip").string());
        project.SetImportSourceFormat("list");
        project.SetImportURLPrefix("https://www.example.com/");
        ShowCollectorWindow(static_cast<varnolt::CollectorKind>(kind));
        QWidget* shown = test::FindWindow(window);
        QVERIFY(shown);
        // Starting goes through the engine's checks; in test mode Dialogs records the message in
        // History instead of showing it modally.
        test::Control<QPushButton>(shown, QStringLiteral("cmdStart"))->click();
        // QTRY_VERIFY keeps running the event loop until a message has been recorded, since the
        // refusal can arrive after click() returns.
        QTRY_VERIFY(!Dialogs::History().isEmpty());
        // init emptied the history, so the first entry is this row's refusal.
        const Dialogs::Shown message = Dialogs::History().first();
        QCOMPARE(message.title, title);
        QCOMPARE(message.text, text);
    }

    // A run's progress lines in the editor's panel and the collector's count
    // of the site map are German, their numbers grouped the German way.
    void progressLinesAreWordedInTheWindowsLanguage() {
        QVERIFY(UseLanguage(QLocale(QStringLiteral("de_DE"))));
        varnolt::DorvaneProject& project = CurrentProject();
        // 1234 items give the collector's count label a number large enough to need a German
        // thousands separator.
        AddItems(project, 1234);

        ShowCollectorWindow(varnolt::CollectorKind::Local);
        QWidget* collector = test::FindWindow(QStringLiteral("frmLocalSite"));
        QVERIFY(collector);
        // The two spaces before the number are part of the expected text.
        QCOMPARE(LabelOf(collector, "lblURLs"), QStringLiteral("URLs in der Sitemap:  1.234"));

        std::string list;
        // The same 1234 URLs as the project's items, one per line, given to the check as its
        // indexed list.
        for (int i = 0; i < 1234; ++i) list += "https://www.example.com/page" + std::to_string(i) + ".html\n";
        varnolt::IndexCheck check(project, varnolt::RunEnvironment::System(), varnolt::ReadIndexedList(list));
        QVERIFY(!check.Start());
        // Step returns true once the run has ended, as the loop at the end relies on; a budget of
        // 1200 of the 1234 entries leaves it running, with 1200 entries counted.
        QVERIFY(!check.Step(varnolt::StepBudget::Items(1200)));
        ShowEditorWindow();
        auto* editor = test::Window<EditorWindow>(QStringLiteral("frmViewMap"));
        QVERIFY(editor);
        // The panel is filled from the run's progress, so its counts show 1200 as "1.200" and 1234
        // as "1.234".
        editor->ShowRunPanel(check.Progress());
        QCOMPARE(LabelOf(editor, "lblProgress"), QStringLiteral("Google-Indexdaten werden aktualisiert..."));
        QCOMPARE(LabelOf(editor, "lblCollected"), QStringLiteral("Bisher geprüfte Indexeinträge: 1.200"));
        QCOMPARE(LabelOf(editor, "lblURLsRemaining"), QStringLiteral("Ungefähre Anzahl im Google-Index: 1.234"));
        // No time is estimated yet, so the remaining-time label shows the "being calculated" text.
        QCOMPARE(LabelOf(editor, "lblTimeRemaining"), QStringLiteral("Geschätzte Restzeit:  wird berechnet..."));
        // The stop is requested and steps with a default budget run until Step reports the end, so
        // the run has finished before the check is destroyed at the end of the test.
        check.RequestStop();
        while (!check.Step(varnolt::StepBudget{})) {}
    }
};

// QTEST_MAIN creates the application object and runs the test slots; the .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TranslationTest)
#include "TranslationTest.moc"
