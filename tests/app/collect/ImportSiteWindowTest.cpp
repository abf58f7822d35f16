/*
 * Qt Test cases for the import collector window. They check that it opens with the project's
 * import settings and shows the detected format of the chosen source. They check that refused
 * starts leave the window idle with the caret on the bad field and the site map untouched. A URL
 * list is imported with verification against a local nginx site, after which the editor fetches
 * titles. Under German the report is German while the project keeps the English report. cleanup
 * switches back to English after every test, so the language does not carry into the next one.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include <string>

#include "CollectWindowTest.h"
#include "GzipForTest.h"
#include "NginxServer.h"
#include "TestPaths.h"
#include "app/shell/CurrentProject.h"
#include "app/shell/Translation.h"
#include "app/shell/Windows.h"
#include "collect/ImportCollector.h"

using namespace varnolt;
using namespace varnolt::app;

namespace {

QWidget* OpenImport() {
    ShowCollectorWindow(CollectorKind::Import);
    return at::FindWindow(QStringLiteral("frmImportSite"));
}

// Sets a line edit's text; this does not emit editingFinished, so the tests emit it themselves
// where needed.
void SetText(QWidget* window, const QString& name, const QString& text) {
    at::Control<QLineEdit>(window, name)->setText(text);
}

// The label naming the format found in the chosen source.
QString Found(QWidget* window) { return at::LabelText(window, QStringLiteral("lblFormatFound")); }

// One access-log line in combined format for the given path and status.
std::string LogLine(const std::string& path, int status) {
    return "192.0.2.1 - - [01/Feb/2024:08:00:01 +0000] \"GET " + path + " HTTP/1.1\" " + std::to_string(status) +
           " 10 \"-\" \"agent\"\n";
}

} // namespace

class ImportSiteWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() { at::ResetApp(); }
    // cleanup runs after every test, failed ones too, so German never carries over.
    void cleanup() { UseLanguage(QLocale(QLocale::English)); }

    void opensWithTheProjectsSettingsAndShowsTheFormatFound() {
        vt::TempDir dir;
        // The log is gzip-compressed, yet it is still found as an access log once detection is
        // asked for.
        vt::WriteFile(dir / "access.log.gz", vt::Gzip(LogLine("/", 200)));
        DorvaneProject& project = app::CurrentProject();
        project.SetImportSourceFormat("cdx");
        project.SetImportURLPrefix("https://www.example.com/");
        project.SetImportUpdateFreq("Daily");
        project.SetImportMaxURLLength("500");
        project.SetImportIgnoreDynamic(true);
        QWidget* window = OpenImport();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Create Sitemap from a List of URLs"));
        auto* format = at::Control<QComboBox>(window, QStringLiteral("cmbFormat"));
        // Five formats; index 0 is detection, since choosing it shows "Found:" and is stored as
        // "auto".
        QCOMPARE(format->count(), 5);
        QCOMPARE(format->currentText(), QStringLiteral("Web Archive Index (CDX or CDXJ)"));
        QCOMPARE(at::Control<QLineEdit>(window, QStringLiteral("txtURLPrefix"))->text(),
                 QStringLiteral("https://www.example.com/"));
        QCOMPARE(at::Control<QComboBox>(window, QStringLiteral("cmbChangeFreq"))->currentText(),
                 QStringLiteral("Daily"));
        QCOMPARE(at::Control<QComboBox>(window, QStringLiteral("cmbMaxLength"))->currentText(), QStringLiteral("500"));
        QVERIFY(at::Control<QCheckBox>(window, QStringLiteral("chkIgnoreDynamic"))->isChecked());
        QVERIFY(!at::Control<QCheckBox>(window, QStringLiteral("chkVerify"))->isChecked());
        QCOMPARE(at::Control<QPushButton>(window, QStringLiteral("cmdClear"))->text(),
                 QStringLiteral("&Clear Sitemap"));
        QVERIFY(at::Idle(window));

        // The file chosen in the dialog; the format found shows only while
        // the window is asked to detect it.
        Dialogs::SetNextFile(QString::fromStdString((dir / "access.log.gz").string()));
        at::Control<QToolButton>(window, QStringLiteral("cmdBrowseFile"))->click();
        QCOMPARE(Dialogs::History().last().title, QStringLiteral("Select File to Import..."));
        // With a fixed format chosen the label stays empty.
        QCOMPARE(Found(window), QString());
        format->setCurrentIndex(0);
        QCOMPARE(Found(window), QStringLiteral("Found: Web Server Access Log (Common or Combined)"));
        SetText(window, QStringLiteral("txtImportFile"), QStringLiteral("https://www.example.com/sitemap.xml"));
        // editingFinished is emitted by hand because setText does not emit it.
        emit at::Control<QLineEdit>(window, QStringLiteral("txtImportFile"))->editingFinished();
        // A URL as source is only detected when the import starts.
        QCOMPARE(Found(window), QStringLiteral("(detected when the import starts)"));
        SetText(window, QStringLiteral("txtImportFile"), QString::fromStdString((dir / "none.txt").string()));
        emit at::Control<QLineEdit>(window, QStringLiteral("txtImportFile"))->editingFinished();
        QCOMPARE(Found(window), QStringLiteral("(no such file)"));
        vt::WriteFile(dir / "prose.txt", "Dear owner,\nthese are the pages.\n");
        SetText(window, QStringLiteral("txtImportFile"), QString::fromStdString((dir / "prose.txt").string()));
        emit at::Control<QLineEdit>(window, QStringLiteral("txtImportFile"))->editingFinished();
        QCOMPARE(Found(window), QStringLiteral("(not a format that can be imported)"));

        // A refused start leaves the project as it was and the choices in the
        // controls; View/Edit Sitemap stores them.
        at::Control<QPushButton>(window, QStringLiteral("cmdStart"))->click();
        // A text file in no importable format, so Start is refused.
        QTRY_VERIFY(!at::Messages().isEmpty());
        QTRY_VERIFY(at::Idle(window));
        QCOMPARE(project.ImportSourceFormat(), std::string("cdx"));
        QCOMPARE(format->currentIndex(), 0);
        // View/Edit Sitemap stores the controls: index 0 as "auto" and the typed path as the
        // source.
        at::Control<QPushButton>(window, QStringLiteral("cmdViewMap"))->click();
        QCOMPARE(project.ImportSourceFormat(), std::string("auto"));
        QCOMPARE(project.ImportSource(), (dir / "prose.txt").string());
    }

    void refusalsLeaveTheWindowIdleWithTheCaretWhereTheFaultIs_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caretIn");
        // Each row: source file, prefix, expected icon, title and text, and the box that should
        // hold the caret; the third row checks no caret.
        QTest::newRow("no file") << ""
                                 << "https://www.example.com/" << int(QMessageBox::Warning) << kImportInputTitle.source
                                 << kImportNoSource.source << "txtImportFile";
        QTest::newRow("log without the site") << "access.log"
                                              << "http://" << int(QMessageBox::Warning) << kImportInputTitle.source
                                              << kImportShortPrefix.source << "txtURLPrefix";
        QTest::newRow("not a format") << "prose.txt"
                                      << "https://www.example.com/" << int(QMessageBox::Critical)
                                      << kImportErrorTitle.source
                                      << "The file prose.txt is not a list of URLs, a web server access log, a web "
                                         "archive index or a sitemap."
                                      << "";
    }
    void refusalsLeaveTheWindowIdleWithTheCaretWhereTheFaultIs() {
        QFETCH(QString, file);
        QFETCH(QString, prefix);
        QFETCH(int, icon);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, caretIn);
        vt::TempDir dir;
        vt::WriteFile(dir / "access.log", LogLine("/", 200));
        vt::WriteFile(dir / "prose.txt", "Dear owner,\nthese are the pages.\n");
        // One empty item, so a count of 1 afterwards shows a refused start left the site map
        // alone.
        app::CurrentProject().SiteMap().Add(cvSiteMapItem::New());
        QWidget* window = OpenImport();
        // Activated, so the caret check can see where the focus went.
        window->activateWindow();
        SetText(window, QStringLiteral("txtImportFile"),
                file.isEmpty() ? QString() : QString::fromStdString((dir / file.toStdString()).string()));
        SetText(window, QStringLiteral("txtURLPrefix"), prefix);
        at::Control<QPushButton>(window, QStringLiteral("cmdStart"))->click();
        QTRY_VERIFY(!at::Messages().isEmpty());
        const auto shown = at::Messages().first();
        QCOMPARE(int(shown.icon), icon);
        QCOMPARE(shown.title, title);
        QCOMPARE(shown.text, text);
        QTRY_VERIFY(at::Idle(window));
        QVERIFY(!at::FindWindow(QStringLiteral("frmSummary")));
        QVERIFY(app::CurrentProject().LastReport().empty());
        QCOMPARE(app::CurrentProject().SiteMap().Count(), 1);
        // The focus check is skipped when the row names no box.
        if (!caretIn.isEmpty()) QCOMPARE(window->focusWidget(), at::Control<QLineEdit>(window, caretIn));
    }

    // A list of the fixture site's pages, imported with Verify and
    // Synchronize ticked: the report, then the editor fetching the titles
    // from the live site.
    void importsAListAndSynchronizesWithTheLiveSite() {
        vt::NginxServer::Options o;
        o.root = vt::DataDir() / "collect" / "site";
        vt::NginxServer web(o);
        vt::TempDir dir;
        vt::WriteFile(dir / "urls.txt", web.URL("/") + "\r\n/a.html\r\n" + web.URL("/a.html") + "\r\nnot a url\r\n");
        QWidget* window = OpenImport();
        SetText(window, QStringLiteral("txtImportFile"), QString::fromStdString((dir / "urls.txt").string()));
        // The prefix is given without a final slash; the project stores it with one.
        SetText(window, QStringLiteral("txtURLPrefix"), QString::fromStdString(web.URL("")));
        at::Control<QCheckBox>(window, QStringLiteral("chkVerify"))->setChecked(true);
        at::Control<QPushButton>(window, QStringLiteral("cmdStart"))->click();
        QWidget* report = at::WaitForReport();
        QVERIFY(report);
        const QString text = at::ReportText(report);
        QVERIFY(text.contains(QStringLiteral("Starting Import From: ") +
                              QString::fromStdString((dir / "urls.txt").string()) +
                              QStringLiteral(" (List of URLs (One a Line), detected)")));
        QVERIFY(text.contains(QStringLiteral("3 total pages were spidered!")));
        QVERIFY(text.contains(QStringLiteral("1 duplicate items were found!")));
        QVERIFY(text.contains(QStringLiteral("1 lines could not be read!")));
        QVERIFY(text.contains(QStringLiteral("Line 4: ")));
        QCOMPARE(at::SiteMapURLs(app::CurrentProject()),
                 (QStringList{QString::fromStdString(web.URL("/")), QString::fromStdString(web.URL("/a.html"))}));
        QCOMPARE(app::CurrentProject().ImportURLPrefix(), web.URL("/"));
        // The root item's date before synchronisation, compared after it.
        const std::string date(app::CurrentProject().SiteMap().Items(1)->LastMod());

        QTest::mouseClick(at::Control<QPushButton>(report, QStringLiteral("cmdCancel")), Qt::LeftButton);
        QTRY_VERIFY(!at::FindWindow(QStringLiteral("frmImportSite")));
        // Closing the report opens the site map editor, which fetches titles from the live site.
        QVERIFY(at::FindWindow(QStringLiteral("frmViewMap")));
        // Items(1) is the root and Items(2) the a.html page, the order the site map holds them;
        // titles may take up to 30 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(app::CurrentProject().SiteMap().Items(2)->Title(), std::string("Page A"), 30000);
        QCOMPARE(app::CurrentProject().SiteMap().Items(1)->Title(), std::string("Home"));
        // The synchronisation after a collection keeps the dates it gave.
        QCOMPARE(app::CurrentProject().SiteMap().Items(1)->LastMod(), date);
    }

    // Under German the import's report names the format and why lines
    // could not be read in German; the project keeps the English report.
    void aGermanImportReportsInGerman() {
        // UseLanguage returns whether German could be switched on.
        QVERIFY(UseLanguage(QLocale(QStringLiteral("de_DE"))));
        vt::TempDir dir;
        vt::WriteFile(dir / "urls.txt", "http://www.example.org/\r\nmailto:owner@example.org\r\n/a.html\r\n");
        QWidget* window = OpenImport();
        const QString file = QString::fromStdString((dir / "urls.txt").string());
        SetText(window, QStringLiteral("txtImportFile"), file);
        SetText(window, QStringLiteral("txtURLPrefix"), QStringLiteral("http://www.example.org/"));
        at::Control<QPushButton>(window, QStringLiteral("cmdStart"))->click();
        QWidget* report = at::WaitForReport();
        QVERIFY(report);
        const QString text = at::ReportText(report);
        // Each German phrase is reported by itself when missing.
        for (const QString& german :
             {QStringLiteral("Import aus: ") + file + QStringLiteral(" (URL-Liste (eine pro Zeile), erkannt)"),
              QStringLiteral("1 Zeile konnte nicht gelesen werden!"),
              QStringLiteral("Zeilen, die nicht gelesen werden konnten:"),
              QStringLiteral("Zeile 2: keine http://- oder https://-URL: mailto:owner@example.org"),
              QStringLiteral("Beim Import einer URL-Liste werden Seitentitel und Meta-Tags nicht geprüft.")})
            QVERIFY2(text.contains(german), qPrintable(german));
        // The project's stored report is the English one, turned from RTF into plain text.
        const std::string stored = Report::FromRtf(app::CurrentProject().LastReport()).PlainText();
        QVERIFY(stored.find("Line 2: not an http:// or https:// URL: mailto:owner@example.org") != std::string::npos);
    }
};

QTEST_MAIN(ImportSiteWindowTest)
#include "ImportSiteWindowTest.moc"
