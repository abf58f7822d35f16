// The windows speak the user's language (run with LANG=de_DE.UTF-8): the
// German catalogue is built into the program and found for the locale;
// English, and a language without a catalogue, show the program's own
// texts.
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "AppTest.h"
#include "app/shell/ShownText.h"
#include "app/shell/Translation.h"
#include "app/shell/Windows.h"

using namespace varnolt::app;

class TranslationTest : public QObject {
    Q_OBJECT

private slots:
    void init() { test::ResetApp(); }
    void cleanup() { UseLanguage(QLocale(QLocale::English)); }

    void theMenuSpeaksTheLanguageOfTheEnvironment_data() {
        QTest::addColumn<QString>("language"); // empty: the environment's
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
        const QLocale locale = language.isEmpty() ? UserLanguage() : QLocale(language);
        if (language.isEmpty()) QCOMPARE(locale.language(), QLocale::German);
        QCOMPARE(UseLanguage(locale), found);
        ShowMenuWindow();
        QWidget* menu = test::FindWindow(QStringLiteral("frmMenu"));
        QVERIFY(menu);
        QCOMPARE(menu->windowTitle(), title);
        QCOMPARE(test::Control<QPushButton>(menu, QStringLiteral("cmdLiveSite"))->text(), liveSite);
        menu->close();
    }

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
        QCOMPARE(ShownCount(12), QStringLiteral("12"));
    }

    // Engine texts in the windows' language: plural forms picked by the
    // count, numbers grouped the language's way, arguments filled.
    void engineTextsAreWordedInTheWindowsLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("one");
        QTest::addColumn<QString>("span");
        QTest::addColumn<QString>("grouped");
        QTest::newRow("German") << "de_DE"
                                << "1 Minute"
                                << "1 Stunde, 2 Minuten, 5 Sekunden"
                                << "1.234.567 von 2,5";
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
        QCOMPARE(Shown(varnolt::Counted(VARNOLT_TR_N("Time", "%n Minutes"), 1)), one);
        QCOMPARE(QString::fromStdString(varnolt::WordSeconds(3725, WindowWording())), span);
        // A text without a translation keeps its words; its numbers follow the language.
        QCOMPARE(Shown(varnolt::Words(VARNOLT_TR("Tests", "%L1 von %2"), 1234567, varnolt::Decimal1{2.5})), grouped);
    }

    // A group of texts of a window in a namespace is found under its class's
    // plain name, as the catalogue names it.
    void windowsInANamespaceFindTheirTexts() {
        QVERIFY(UseLanguage(QLocale(QStringLiteral("de_DE"))));
        ShowCollectorWindow(varnolt::CollectorKind::Live);
        QWidget* window = test::FindWindow(QStringLiteral("frmLiveSite"));
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Sitemap aus Live-Website erstellen"));
        QCOMPARE(test::Control<QPushButton>(window, QStringLiteral("cmdStart"))->text(),
                 QStringLiteral("Erfassung &starten"));
        window->close();
    }
};

QTEST_MAIN(TranslationTest)
#include "TranslationTest.moc"
