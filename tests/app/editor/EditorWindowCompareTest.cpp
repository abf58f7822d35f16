// The editor's comparison with the published sitemap: asked from the Find
// Problems menu, run behind the progress panel, shown as highlights with
// their own status text and, for the published URLs the list lacks, in the
// report window.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include "EditorTestProject.h"
#include "SeoSite.h"
#include "app/editor/EditorCommands.h"
#include "app/shell/Dialogs.h"
#include "app/shell/Translation.h"

using namespace varnolt;
using namespace varnolt::app;
namespace apptest = varnolt::app::test;
namespace vtest = varnolt::test;

namespace {

// Milliseconds to wait for a comparison run to end, far longer than the 10 s allowed for the input
// window to appear.
constexpr int kRunTimeout = 60000;

// Answers frmInput with `source` (checking what it offered) or cancels it.
std::unique_ptr<apptest::AnswerWindow> AnswerSource(const QString& offered, const QString& source,
                                                    const QString& title = QStringLiteral("Compare with Published "
                                                                                          "Sitemap")) {
    // Returned on the heap so the caller keeps it, and its polling timer, alive across the trigger
    // and the waits. The callback checks the title and the address offered in txtInput before
    // replacing it; an empty source presses cmdCancel, any other cmdOK.
    return std::make_unique<apptest::AnswerWindow>(
        QStringLiteral("frmInput"), [offered, source, title](QWidget* window) {
            QCOMPARE(window->windowTitle(), title);
            auto* box = apptest::Control<QPlainTextEdit>(window, QStringLiteral("txtInput"));
            QVERIFY(box);
            // At first the offered address is the site's /sitemap.xml; after a run it is the
            // source used last.
            QCOMPARE(box->toPlainText(), offered);
            box->setPlainText(source);
            const QString button = source.isEmpty() ? QStringLiteral("cmdCancel") : QStringLiteral("cmdOK");
            if (auto* b = apptest::Control<QPushButton>(window, button)) b->click();
        });
}

} // namespace

class EditorWindowCompareTest : public QObject {
    Q_OBJECT

private slots:
    void init() { apptest::ResetApp(); }
    // Resets the language after every test so a German row cannot leak into the next test.
    void cleanup() { UseLanguage(QLocale(QLocale::English)); }

    void theCommandSitsInFindProblems() {
        EditorWindow* editor = apptest::OpenEditor();
        auto* menu = editor->menuBar()->findChild<QMenu*>(QStringLiteral("mnuFindProblems"));
        QVERIFY(menu);
        // The menu holds the same QAction that Command returns, not a copy.
        QVERIFY(menu->actions().contains(editor->Command(ID_VIEW_COMPAREPUBLISHEDSITEMAP)));
        QCOMPARE(editor->Command(ID_VIEW_COMPAREPUBLISHEDSITEMAP)->objectName(),
                 QStringLiteral("ID_VIEW_COMPAREPUBLISHEDSITEMAP"));
    }

    // In English and, with the same marks, in German: the status text and
    // the report's lines in the windows' language.
    void marksItemsTheSitemapLacksAndReportsWhatTheListLacks_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("notLinked");
        // Both rows expect the same figures: 1 of the 4 items, 25.0%, is highlighted as absent
        // from the published sitemap, and 8 published URLs are not in the list.
        QTest::newRow("English") << "en_US"
                                 << "Compare with Published Sitemap"
                                 << "1 item(s) (25.0%) highlighted that are missing from your published sitemap.  8 "
                                    "URLs of the published sitemap are not in this list."
                                 << "\nWhy: not found (HTTP 404 Not Found)"
                                 << "not linked from anywhere the crawl reached";
        QTest::newRow("German") << "de_DE"
                                << "Mit veröffentlichter Sitemap vergleichen"
                                << "1 Eintrag (25,0 %) hervorgehoben, der in Ihrer veröffentlichten Sitemap fehlt.  8 "
                                   "URLs der veröffentlichten Sitemap sind nicht in dieser Liste."
                                << "\nGrund: nicht gefunden (HTTP 404 Not Found)"
                                << "von keiner beim Durchsuchen erreichten Seite verlinkt";
    }

    void marksItemsTheSitemapLacksAndReportsWhatTheListLacks() {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, status);
        QFETCH(QString, why);
        QFETCH(QString, notLinked);
        // The translation must load, or every German expectation below would fail for that reason
        // alone.
        QVERIFY(UseLanguage(QLocale(language)));
        vtest::SeoSite site;
        DorvaneProject& project = app::CurrentProject();
        project.SetLiveStartURL(site.URL("/"));
        // Model row 2 is extra.html, the item the published sitemap lacks; row 0 is the published
        // home page.
        for (const char* path : {"/", "/canonical-self.html", "/extra.html", "/products/item.html"})
            apptest::AddItem(project, {site.URL(path), "T"});
        project.SetDirty(false);
        EditorWindow* editor = apptest::OpenEditor();
        const QString source = QString::fromStdString(site.URL("/published.xml"));
        // Built before the trigger because the input window is modal.
        auto answer = AnswerSource(QString::fromStdString(site.URL("/sitemap.xml")), source, title);
        editor->Command(ID_VIEW_COMPAREPUBLISHEDSITEMAP)->trigger();
        // First waits for the window to be answered, then for the run behind the progress panel to
        // end.
        QTRY_VERIFY_WITH_TIMEOUT(answer->Shown(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!editor->Running(), kRunTimeout);

        QCOMPARE(editor->StatusText(), status);
        QVERIFY(editor->Model()->Marked(2));  // extra.html
        QVERIFY(!editor->Model()->Marked(0)); // the home page is published
        // Comparing only marks rows; no item may change.
        QVERIFY(!project.Dirty());
        QWidget* report = nullptr;
        // The report window appears after the run, so it is polled for by name.
        QTRY_VERIFY((report = apptest::FindWindow(QStringLiteral("frmSummary"))) && report->isVisible());
        const QString text = apptest::Control<QTextEdit>(report, QStringLiteral("rtbReport"))->toPlainText();
        // Each missing URL is followed by its reason on the next line; on failure the report text
        // is printed.
        QVERIFY2(text.contains(QString::fromStdString(site.URL("/gone.html")) + why), qPrintable(text));
        QVERIFY(text.contains(notLinked));
        report->close();

        // The address used is offered the next time; Cancel does nothing.
        auto cancel = AnswerSource(source, QString(), title);
        editor->Command(ID_VIEW_COMPAREPUBLISHEDSITEMAP)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(cancel->Shown(), 10000);
        // Cancel starts no run.
        QVERIFY(!editor->Running());
    }

    void anUnreadableSitemapSaysWhy() {
        vtest::SeoSite site;
        DorvaneProject& project = app::CurrentProject();
        apptest::AddItem(project, {site.URL("/"), "Home"});
        EditorWindow* editor = apptest::OpenEditor();
        // /missing.xml is expected to answer 404, ending in one message with the HTTP status and
        // no marked row.
        auto answer = AnswerSource(QString::fromStdString(site.URL("/sitemap.xml")),
                                   QString::fromStdString(site.URL("/missing.xml")));
        editor->Command(ID_VIEW_COMPAREPUBLISHEDSITEMAP)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(answer->Shown(), 10000);
        // Both conditions are waited on together, so the message is checked only once the run has
        // ended.
        QTRY_VERIFY_WITH_TIMEOUT(!editor->Running() && !Dialogs::History().isEmpty(), kRunTimeout);
        const auto shown = Dialogs::History().last();
        QCOMPARE(shown.title, QStringLiteral("Compare with Published Sitemap"));
        QCOMPARE(shown.text, QStringLiteral("The published sitemap could not be read: HTTP 404 Not Found"));
        QVERIFY(!editor->Model()->Marked(0));
    }
};

QTEST_MAIN(EditorWindowCompareTest)
#include "EditorWindowCompareTest.moc"
