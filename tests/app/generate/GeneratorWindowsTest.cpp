/*
 * Drives the three sitemap generator windows (Google XML, plain text and static HTML) through
 * their controls. Each written file is compared with what the engine writers produce when called
 * directly with the same options. Dialogs records every message box and file or colour dialog and
 * serves the answer queued by SetNextFile or SetNextColour, so no real dialog opens. OpenedUrls
 * collects the links that would open in a browser. Generate clicks the button and waits on
 * generationEnded, whose flag tells whether files were written. Further tests cover refusals made
 * before anything is written, write failures, the completion window and the submit links.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "AppTest.h"
#include "GeneratorTestSupport.h"
#include "OpenedUrls.h"
#include "app/generate/ColorCombo.h"
#include "app/generate/CompleteWindow.h"
#include "app/generate/GoogleSitemapWindow.h"
#include "app/generate/StaticSitemapWindow.h"
#include "app/generate/TextSitemapWindow.h"
#include "app/shell/CurrentProject.h"
#include "app/shell/Dialogs.h"
#include "app/shell/Windows.h"
#include "generate/HtmlSitemapWriter.h"
#include "generate/SitemapOrder.h"
#include "generate/XmlSitemapWriter.h"

using namespace varnolt::app;
using varnolt::AllPositions;
using varnolt::DorvaneProject;
using varnolt::GeneratedFiles;
using varnolt::HtmlOutputOrder;
using varnolt::HtmlSitemapOptions;
using varnolt::kSitemapNamespace084;
using varnolt::SortPositions;
using varnolt::WriteHtmlSitemap;
using varnolt::WriteXmlSitemap;
using varnolt::XmlSitemapOptions;

namespace {

// Upper limit in milliseconds for one generation run.
constexpr int kTimeout = 20000;

// Static HTML template with the placeholders the writer fills, including a repeat section. Some
// markers are in lower case (%color2%, <!--repeatend-->), and the tests that generate with this
// template still expect a successful run.
const char* const kTemplate =
    "<html><head><title>%DOMAINNAME% page %PAGENUM%</title></head>\r\n"
    "<body bgcolor=\"%COLOR1%\" text=\"%color2%\">\r\n"
    "<table>\r\n<!--REPEATBEGIN--><tr bgcolor=\"%ALTERNATECOLORS%\"><td><a href=\"%INDEXEDURL%\">"
    "%PAGETITLE%</a> %METADESCRIPTION%</td></tr><!--repeatend-->\r\n"
    "</table>\r\n%PAGENAVLINKS%\r\n</body></html>\r\n";

// Path to QString, for comparing with text boxes and file lists.
QString Q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// Opens the window for a kind and finds it by object name. The name is picked by the enum's
// integer value, so the array has to follow the order GoogleXml, YahooText, StaticHtml. The result
// is null if no window with that name is found, which the callers check.
GeneratorWindow* Open(GeneratorKind kind, const SitemapListOrder& list = {}) {
    ShowGeneratorWindow(kind, nullptr, list);
    const char* names[] = {"frmGenerateGoogle", "frmGenerateYahoo", "frmGenerateStatic"};
    return test::Window<GeneratorWindow>(QString::fromLatin1(names[static_cast<int>(kind)]));
}

// Clicks Generate Now and waits for the run to end; true when written.
bool Generate(GeneratorWindow* window) {
    // The spy is created before the click so an emission made during the click itself is caught.
    // It waits only if nothing has arrived yet, and a timeout counts as not written.
    QSignalSpy ended(window, &GeneratorWindow::generationEnded);
    test::Control<QPushButton>(window, "cmdGenerate")->click();
    if (ended.isEmpty() && !ended.wait(kTimeout)) return false;
    return ended.first().first().toBool();
}

// The name box through its save dialog.
void ChooseOutput(GeneratorWindow* window, const QString& path) {
    // Queues the path the next file dialog returns; an empty path acts as a cancel, as the text
    // test shows.
    Dialogs::SetNextFile(path);
    test::Control<QToolButton>(window, "cmdBrowseOutput")->click();
}

// True when both lists have the same length and each pair of files has equal contents in the same
// order. The reference files live in another folder, so only contents are compared, never names.
bool SameFiles(const QStringList& written, const GeneratedFiles& reference) {
    if (written.size() != static_cast<int>(reference.paths.size())) return false;
    for (int i = 0; i < written.size(); ++i)
        if (test::ReadFile(written[i].toStdString()) != test::ReadFile(reference.paths[static_cast<std::size_t>(i)]))
            return false;
    return true;
}

} // namespace

class GeneratorWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // The colour list next to the program is made current once for the run, since the static
    // window's colour combos read it.
    void initTestCase() { test::EnsureColorList(); }
    // Each test starts from a fresh application and an empty Dialogs history.
    void init() { test::ResetApp(); }

    void googleWindowWritesWhatTheEngineWrites() {
        test::TempDir dir;
        DorvaneProject& project = CurrentProject();
        // Seven items fit in one file at the default of 40,000 URLs per file.
        test::FillProject(project, 7);
        project.SetXMLIncludeModified(true);
        auto* window = Open(GeneratorKind::GoogleXml);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString("Generate Google Sitemap (XML)"));
        QCOMPARE(test::Control<QLabel>(window, "lblTotalPages")->text(), QString("Total Pages in Sitemap: 7"));
        QCOMPARE(test::Control<QLabel>(window, "lblSiteMaps")->text(),
                 QString("Number of Sitemap Files to Generate: 1"));
        QVERIFY(test::Control<QCheckBox>(window, "chkIncludeModified")->isChecked());
        QVERIFY(!test::Control<QCheckBox>(window, "chkIncludePriorities")->isChecked());
        QCOMPARE(test::Control<QComboBox>(window, "cmbUrlsPerFile")->currentText(), QString("40,000"));

        // The output folder has a space in its name, so the path is passed through whole.
        const QString master = Q(dir / "my out" / "Sitemap.xml");
        std::filesystem::create_directories(dir / "my out");
        ChooseOutput(window, master);
        // The save dialog offers "XML Files|*.xml", starts in OutputFolder() and suggests
        // "Sitemap.xml".
        const auto dialog = Dialogs::History().last();
        QCOMPARE(dialog.kind, Dialogs::Kind::SaveFile);
        QCOMPARE(dialog.title, QString("Save Google XML Sitemap..."));
        QCOMPARE(dialog.filter, QString("XML Files|*.xml"));
        QCOMPARE(dialog.folder, OutputFolder());
        QCOMPARE(dialog.name, QString("Sitemap.xml"));
        QCOMPARE(test::Control<QLineEdit>(window, "txtMasterName")->text(), master);

        test::Control<QCheckBox>(window, "chkIncludePriorities")->setChecked(true);
        // Index 1 of the namespace box is the 0.84 namespace that the project records below.
        test::Control<QComboBox>(window, "cmbNamespace")->setCurrentIndex(1);
        // Dirty is cleared so the check after generation shows the window stored its choices in
        // the project.
        project.SetDirty(false);
        QVERIFY(Generate(window));

        QCOMPARE(QString::fromStdString(project.XMLSiteMapName()), master);
        QVERIFY(project.XMLIncludePriorities());
        QVERIFY(!project.XMLIncludeChangeFreq());
        QCOMPARE(project.XMLNamespace(), std::string(kSitemapNamespace084));
        QVERIFY(project.Dirty());

        XmlSitemapOptions options;
        options.masterPath = (dir / "reference.xml").string();
        options.includeModified = options.includePriorities = true;
        options.namespaceUri = kSitemapNamespace084;
        const auto reference = WriteXmlSitemap(project.SiteMap(), options);
        QVERIFY(SameFiles({master}, reference));
        // FillProject gives item i a priority of i % 11, so item 7 writes 0.7.
        QVERIFY(test::ReadFile(master.toStdString()).find("<priority>0.7</priority>") != std::string::npos);

        auto* complete = window->Complete();
        QVERIFY(complete);
        QTRY_VERIFY_WITH_TIMEOUT(complete->isVisible(), kTimeout);
        // The completion window is modal over the generator, which stays open behind it.
        QVERIFY(complete->isModal());
        QCOMPARE(complete->Files(), QStringList{master});
        QCOMPARE(complete->sUploadFiles(), master + "?");
        // The output folder is the master file's folder with a trailing "/".
        QCOMPARE(complete->sOutputFolder(), Q(dir / "my out") + "/");
        QVERIFY(test::Control<QLabel>(complete, "lblGoogle(1)")->isVisible());
        QVERIFY(!test::Control<QLabel>(complete, "lblYahoo(1)")->isVisible());
        QCOMPARE(test::Control<QLineEdit>(complete, "txtRobotsLine")->text(),
                 QString("Sitemap: http://www.example.com/Sitemap.xml"));
        // The generator stays open behind it.
        test::Control<QPushButton>(complete, "cmdClose")->click();
        // Complete() returns null once the completion window has been closed.
        QTRY_VERIFY(window->Complete() == nullptr);
        QVERIFY(window->isVisible());
    }

    void googleWindowSplitsUnderAnIndexWithTheFolderAsked() {
        test::TempDir dir;
        // A standalone project, not the current one; the window is built directly so its folder
        // prompt can be replaced.
        DorvaneProject project;
        // 40,001 items at 40,000 per file give two sitemap files, Sitemap-1 and Sitemap-2, under
        // an index written as Sitemap.xml.
        test::FillProject(project, 40001);
        project.SetXMLSiteMapName((dir / "Sitemap.xml").string());
        QStringList asked;
        QString answer;
        // Stands in for the folder question: it records the title and prompt and returns answer.
        // An empty answer counts as a cancel.
        GoogleSitemapWindow window(project, nullptr, [&](const QString& title, const QString& prompt, QWidget*) {
            asked << title << prompt;
            return answer;
        });
        window.show();
        QCOMPARE(test::Control<QLabel>(&window, "lblSiteMaps")->text(),
                 QString("Number of Sitemap Files to Generate: 2"));

        // Cancelling the question writes nothing but keeps the choices.
        test::Control<QCheckBox>(&window, "chkIncludeChangeFreq")->setChecked(true);
        // The question is asked only because an index is needed, and cancelling it still leaves
        // the ticked option stored in the project.
        QVERIFY(!Generate(&window));
        QCOMPARE(asked.value(0), QString("Sitemap Folder"));
        QVERIFY(asked.value(1).startsWith("Enter the full folder on your web site where the Sitemap will reside.\r\n"
                                          "Include http:// and the trailing / as needed.  (ex: "));
        QVERIFY(!window.Running());
        QVERIFY(project.XMLIncludeChangeFreq());
        QVERIFY(!std::filesystem::exists(dir / "Sitemap.xml"));
        QVERIFY(!window.Complete());

        // With an answer the run goes ahead, and the index names each part file under this web
        // folder.
        answer = "http://www.example.com/maps/";
        QVERIFY(Generate(&window));
        const QStringList written{Q(dir / "Sitemap.xml"), Q(dir / "Sitemap-1.xml"), Q(dir / "Sitemap-2.xml")};
        QVERIFY(window.Complete());
        QCOMPARE(window.Complete()->Files(), written);
        QCOMPARE(window.Complete()->sUploadFiles(), written.join("?") + "?");

        test::TempDir other;
        XmlSitemapOptions options;
        options.masterPath = (other / "Sitemap.xml").string();
        options.includeChangeFreq = true;
        options.folderAddress = "http://www.example.com/maps/";
        QVERIFY(SameFiles(written, WriteXmlSitemap(project.SiteMap(), options)));
        QVERIFY(test::ReadFile(dir / "Sitemap.xml").find("<loc>http://www.example.com/maps/Sitemap-2.xml</loc>") !=
                std::string::npos);
    }

    void textWindowWritesOneUrlALine() {
        test::TempDir dir;
        DorvaneProject& project = CurrentProject();
        test::FillProject(project, 3);
        auto* window = Open(GeneratorKind::YahooText);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString("Generate Yahoo/Text Sitemap (TXT)"));
        QCOMPARE(test::Control<QLabel>(window, "Label1")->text(), QString("Plain Text Sitemap File Name:"));
        const QString path = Q(dir / "Sitemap.txt");
        ChooseOutput(window, path);
        ChooseOutput(window, QString()); // cancelled: the name stays
        QCOMPARE(test::Control<QLineEdit>(window, "txtMasterName")->text(), path);
        // Two dialog records, one for each browse, the second being the cancelled one.
        QCOMPARE(Dialogs::History().size(), 2);
        QCOMPARE(Dialogs::History().first().title, QString("Save TXT Sitemap..."));
        QCOMPARE(Dialogs::History().first().filter, QString("TXT Files|*.txt"));
        QCOMPARE(Dialogs::History().first().name, QString("Sitemap.txt"));
        QVERIFY(Generate(window));
        // One URL per line, each ending in CR LF, in the project's order.
        QCOMPARE(test::ReadFile(dir / "Sitemap.txt"), std::string("http://www.example.com/page1.html\r\n"
                                                                  "http://www.example.com/page2.html\r\n"
                                                                  "http://www.example.com/page3.html\r\n"));
        QCOMPARE(QString::fromStdString(project.TextSiteMapName()), path);
        auto* complete = window->Complete();
        QVERIFY(complete);
        QCOMPARE(complete->Files(), QStringList{path});
        QVERIFY(test::Control<QLabel>(complete, "lblYahoo(4)")->isVisibleTo(complete));
        QVERIFY(!test::Control<QLabel>(complete, "lblGoogle(1)")->isVisibleTo(complete));
        auto* openBrowser = test::Control<QPushButton>(complete, "cmdOpenBrowser");
        QVERIFY(openBrowser);
        // The browser button exists on every completion window but is shown only for static HTML.
        QVERIFY(!openBrowser->isVisibleTo(complete));
    }

    void staticWindowWritesPagesAndStoresItsChoices() {
        test::TempDir dir;
        test::WriteFile(dir / "templates" / "t.html", kTemplate);
        DorvaneProject& project = CurrentProject();
        test::FillProject(project, 30);
        // cmbColor(n) shows the project's colour n + 1, so cmbColor(2) shows this stored #123456
        // as "Custom...", and cmbColor(4) and (5) feed colours 5 and 6.
        project.SetHTMLColor3("#123456");
        QStringList sorts;
        SitemapListOrder list;
        // rows hands the window every item position, and sortBy records each order the window asks
        // the list to sort by.
        list.rows = [&project] { return AllPositions(project.SiteMap()); };
        list.sortBy = [&sorts](const QString& order) { sorts << order; };
        test::OpenedUrls opened;
        auto* window = Open(GeneratorKind::StaticHtml, list);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString("Generate Static HTML Sitemap"));
        QCOMPARE(test::Control<QLabel>(window, "lblSiteMaps")->text(),
                 QString("Number of Sitemap Pages to Generate: 2"));

        // Defaults and the stored colours as the window opens.
        auto* color2 = test::Control<ColorCombo>(window, "cmbColor(2)");
        QCOMPARE(color2->currentText(), QString("Custom..."));
        QCOMPARE(color2->Color(), QString("#123456"));
        QCOMPARE(test::Control<ColorCombo>(window, "cmbColor(3)")->currentText(), QString("Navy"));
        QCOMPARE(test::Control<QLabel>(window, "lblColor(4)")->text(), QString("Alternate 1:"));
        // A new project's second alternate colour, #EEEEEE, has a name too.
        QCOMPARE(test::Control<ColorCombo>(window, "cmbColor(5)")->currentText(), QString("PaleGray"));
        QCOMPARE(test::Control<ColorCombo>(window, "cmbColor(5)")->Color(), QString("#EEEEEE"));

        // 30 items at 10 per page give 4 pages, and the label follows the change at once.
        test::Control<QComboBox>(window, "cmbPerPage")->setCurrentText("10");
        QCOMPARE(test::Control<QLabel>(window, "lblSiteMaps")->text(),
                 QString("Number of Sitemap Pages to Generate: 4"));
        test::Control<QComboBox>(window, "cmbOutputOrder")->setCurrentText("By URL Alphabetic");

        Dialogs::SetNextFile(Q(dir / "templates" / "t.html"));
        test::Control<QToolButton>(window, "cmdBrowseTemplate")->click();
        QCOMPARE(Dialogs::History().last().title, QString("Select Static Sitemap Template..."));
        QCOMPARE(Dialogs::History().last().filter, QString("html Files|*.html"));
        QCOMPARE(Dialogs::History().last().folder, StaticTemplatesFolder());
        ChooseOutput(window, Q(dir / "Sitemap.html"));
        QCOMPARE(Dialogs::History().last().name, QString("Sitemap.html"));

        // A named colour and a custom one.
        auto* alt1 = test::Control<ColorCombo>(window, "cmbColor(4)");
        // setCurrentIndex does not emit activated, so the signal is sent by hand to run the
        // window's handler as a user pick would.
        const int red = alt1->findText("Red");
        QVERIFY(red >= 0);
        alt1->setCurrentIndex(red);
        emit alt1->activated(red);
        auto* alt2 = test::Control<ColorCombo>(window, "cmbColor(5)");
        // The last entry of the combo is the custom one; choosing it opens the colour dialog,
        // which returns the queued colour.
        Dialogs::SetNextColour(QColor(0xAB, 0xCD, 0xEF));
        alt2->setCurrentIndex(alt2->count() - 1);
        emit alt2->activated(alt2->count() - 1);
        QCOMPARE(Dialogs::History().last().title, QString("Choose Custom Color..."));
        QCOMPARE(alt2->Color(), QString("#ABCDEF"));

        QVERIFY(Generate(window));
        // The window asks the list to sort once, by the order chosen, before writing.
        QCOMPARE(sorts, QStringList{"By URL Alphabetic"});
        QCOMPARE(project.HTMLPerPage(), std::string("10"));
        QCOMPARE(project.HTMLOutputOrder(), std::string("By URL Alphabetic"));
        QCOMPARE(project.HTMLInputTemplate(), (dir / "templates" / "t.html").string());
        QCOMPARE(project.HTMLSiteMapName(), (dir / "Sitemap.html").string());
        QCOMPARE(project.HTMLColor3(), std::string("#123456"));
        QCOMPARE(project.HTMLColor5(), std::string("#FF0000"));
        QCOMPARE(project.HTMLColor6(), std::string("#ABCDEF"));

        // Static pages after the first are numbered from 2, unlike the XML parts, which start at
        // -1.
        const QStringList written{Q(dir / "Sitemap.html"), Q(dir / "Sitemap-2.html"), Q(dir / "Sitemap-3.html"),
                                  Q(dir / "Sitemap-4.html")};
        QVERIFY(window->Complete());
        QCOMPARE(window->Complete()->Files(), written);
        QVERIFY(test::Control<QLabel>(window->Complete(), "lblStatic(0)")->isVisibleTo(window->Complete()));
        // Nothing opens by itself; the completion window offers the first page.
        QVERIFY(opened.urls.isEmpty());
        auto* openBrowser = test::Control<QPushButton>(window->Complete(), "cmdOpenBrowser");
        QVERIFY(openBrowser);
        QVERIFY(openBrowser->isVisibleTo(window->Complete()));
        openBrowser->click();
        QCOMPARE(opened.urls, QList<QUrl>{QUrl::fromLocalFile(written[0])});

        test::TempDir other;
        HtmlSitemapOptions options;
        options.masterPath = (other / "Sitemap.html").string();
        options.perPage = 10;
        options.templatePath = (dir / "templates" / "t.html").string();
        // Reference colours 1 to 6: the two defaults, the stored #123456, Navy, the Red just
        // picked and the custom #ABCDEF.
        options.colors = {"#FFFFFF", "#000000", "#123456", "#000080", "#FF0000", "#ABCDEF"};
        options.rows = AllPositions(project.SiteMap());
        // The reference is sorted by URL to match "By URL Alphabetic".
        SortPositions(project.SiteMap(), options.rows, HtmlOutputOrder::ByUrl);
        QVERIFY(SameFiles(written, WriteHtmlSitemap(project.SiteMap(), options)));
        // A reopened window shows the stored choices.
        window->close();
        auto* again = Open(GeneratorKind::StaticHtml);
        QCOMPARE(test::Control<ColorCombo>(again, "cmbColor(4)")->currentText(), QString("Red"));
        QCOMPARE(test::Control<ColorCombo>(again, "cmbColor(5)")->Color(), QString("#ABCDEF"));
        QCOMPARE(test::Control<QComboBox>(again, "cmbPerPage")->currentText(), QString("10"));
    }

    void staticWindowReadsTheRowsInTheListsOrder() {
        test::TempDir dir;
        test::WriteFile(dir / "t.html", kTemplate);
        DorvaneProject& project = CurrentProject();
        test::FillProject(project, 3);
        project.SetHTMLInputTemplate((dir / "t.html").string());
        project.SetHTMLSiteMapName((dir / "map.html").string());
        bool sorted = false;
        SitemapListOrder list;
        // The rows come back as 3, 1, 2, and the page lists page3 before page1 before page2, so
        // the window writes in the list's order.
        list.rows = [] { return std::vector<std::int32_t>{3, 1, 2}; };
        list.sortBy = [&sorted](const QString&) { sorted = true; };
        test::OpenedUrls opened;
        auto* window = Open(GeneratorKind::StaticHtml, list);
        QVERIFY(Generate(window));
        // With the project's output order left unchanged, the list's sort hook is not called.
        QVERIFY(!sorted);
        const std::string page = test::ReadFile(dir / "map.html");
        const auto third = page.find("page3.html");
        const auto first = page.find("page1.html");
        const auto second = page.find("page2.html");
        QVERIFY(third != std::string::npos && third < first && first < second);
    }

    void refusalsComeBeforeAnythingIsWritten_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("templateText"); // "-": no template chosen
        QTest::addColumn<QString>("perPage");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("stored"); // the choices reached the project

        const QString required = "Input Required!";
        const QString noName = "Please choose an output file name to continue!";
        const QString error = "Sitemap Generation Error!";
        const QString errorText = "There was an error generating your Sitemap: ";
        // Kinds are stored as ints in the data table.
        const int google = int(GeneratorKind::GoogleXml), text = int(GeneratorKind::YahooText),
                  html = int(GeneratorKind::StaticHtml);
        // Empty names and names made only of spaces are refused before any choice reaches the
        // project, so Dirty stays false.
        QTest::newRow("xml without a name") << google << ""
                                            << "-"
                                            << "" << required << noName << false;
        QTest::newRow("xml name of spaces") << google << "   "
                                            << "-"
                                            << "" << required << noName << false;
        QTest::newRow("text without a name") << text << " "
                                             << "-"
                                             << "" << required << noName << false;
        QTest::newRow("html without a name") << html << "" << QString(kTemplate) << "25" << required << noName << false;
        QTest::newRow("html without a template")
            << html << "map.html"
            << "-"
            << "25" << required << "Please choose an input template to continue!" << false;
        // The repeat markers are present but empty, and this is refused as an invalid template. By
        // then the choices were already stored, so Dirty turns true.
        QTest::newRow("html template without a repeat section")
            << html << "map.html"
            << "<html>%PAGENUM%<!--REPEATBEGIN--><!--REPEATEND--></html>"
            << "25"
            << "Invalid Template!"
            << "The Sitemap repeat section could not be found in the specified template file.  Please refer to the "
               "sample Sitemap file and documentation to learn how to prepare your template file."
            << true;
        // A per-page count that is not a number, or is zero, fails as a generation error after the
        // choices are stored.
        QTest::newRow("html per page not a number")
            << html << "map.html" << QString(kTemplate) << "ten" << error << errorText << true;
        QTest::newRow("html per page zero")
            << html << "map.html" << QString(kTemplate) << "0" << error << errorText << true;
    }

    void refusalsComeBeforeAnythingIsWritten() {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QString, templateText);
        QFETCH(QString, perPage);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(bool, stored);
        test::TempDir dir;
        DorvaneProject& project = CurrentProject();
        test::FillProject(project, 5);
        // No stored template, so the "-" rows really have none.
        project.SetHTMLInputTemplate("");
        // Dirty starts false, so the stored column can tell whether the window wrote its choices
        // into the project.
        project.SetDirty(false);
        auto* window = Open(GeneratorKind(kind));
        QVERIFY(window);
        test::Control<QLineEdit>(window, "txtMasterName")
            ->setText(name.trimmed().isEmpty() ? name : Q(dir / name.toStdString()));
        if (templateText != "-") {
            test::WriteFile(dir / "t.html", templateText.toStdString());
            test::Control<QLineEdit>(window, "txtTemplateFile")->setText(Q(dir / "t.html"));
        }
        if (!perPage.isEmpty()) test::Control<QComboBox>(window, "cmbPerPage")->setCurrentText(perPage);

        // Each refusal gives exactly one Critical message, writes nothing, opens no completion
        // window and leaves Generate usable for another try.
        QVERIFY(!Generate(window));
        QCOMPARE(Dialogs::History().size(), 1);
        const auto box = Dialogs::History().first();
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.title, title);
        QVERIFY2(box.text.startsWith(text), qPrintable(box.text));
        QCOMPARE(project.Dirty(), stored);
        QVERIFY(!window->Complete());
        QVERIFY(!std::filesystem::exists(dir / "map.html"));
        QVERIFY(window->isVisible());
        QVERIFY(test::Control<QPushButton>(window, "cmdGenerate")->isEnabled());
    }

    void aWriteFailureShowsTheErrorAndNoCompletion_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("xml") << int(GeneratorKind::GoogleXml);
        QTest::newRow("text") << int(GeneratorKind::YahooText);
        QTest::newRow("html") << int(GeneratorKind::StaticHtml);
    }

    void aWriteFailureShowsTheErrorAndNoCompletion() {
        QFETCH(int, kind);
        test::TempDir dir;
        test::WriteFile(dir / "t.html", kTemplate);
        // A plain file stands where the output folder would be, so that folder cannot be created.
        test::WriteFile(dir / "plain-file", "not a folder");
        DorvaneProject& project = CurrentProject();
        test::FillProject(project, 5);
        project.SetHTMLInputTemplate((dir / "t.html").string());
        auto* window = Open(GeneratorKind(kind));
        // A folder that cannot be created: its parent is a file.
        test::Control<QLineEdit>(window, "txtMasterName")
            ->setText(Q(dir / "plain-file" / (kind == int(GeneratorKind::YahooText) ? "Sitemap.txt" : "Sitemap.xml")));
        // The static kind gets an .html name in the same impossible folder.
        if (kind == int(GeneratorKind::StaticHtml))
            test::Control<QLineEdit>(window, "txtMasterName")->setText(Q(dir / "plain-file" / "Sitemap.html"));
        QVERIFY(!Generate(window));
        QCOMPARE(Dialogs::History().size(), 1);
        QCOMPARE(Dialogs::History().first().icon, QMessageBox::Critical);
        QCOMPARE(Dialogs::History().first().title, QString("Sitemap Generation Error!"));
        QVERIFY(Dialogs::History().first().text.startsWith("There was an error generating your Sitemap: "));
        QVERIFY(!window->Complete());
        QVERIFY(!test::FindWindow("frmComplete"));
        QVERIFY(test::Control<QPushButton>(window, "cmdGenerate")->isEnabled());
        // After a failed run the cancel button reads "&Close".
        QCOMPARE(test::Control<QPushButton>(window, "cmdCancel")->text(), QString("&Close"));
    }

    void submitLinksOpenTheEnginesSitemapsPages() {
        test::FillProject(CurrentProject(), 2);
        test::OpenedUrls opened;
        auto* google = Open(GeneratorKind::GoogleXml);
        QTest::mouseClick(test::Control<QLabel>(google, "lblSubmit"), Qt::LeftButton);
        google->close();
        auto* text = Open(GeneratorKind::YahooText);
        QTest::mouseClick(test::Control<QLabel>(text, "lblSubmit"), Qt::LeftButton);
        QCOMPARE(opened.urls.size(), 2);
        QCOMPARE(
            opened.urls[0].toString(QUrl::FullyEncoded),
            QString("https://search.google.com/search-console/sitemaps?resource_id=http%3A%2F%2Fwww.example.com%2F"));
        QCOMPARE(opened.urls[1].toString(QUrl::FullyEncoded),
                 QString("https://www.bing.com/webmasters/sitemaps?siteUrl=http%3A%2F%2Fwww.example.com%2F"));
        // The text sitemap's links say where they lead.
        QCOMPARE(test::Control<QLabel>(text, "lblSubmit")->text(),
                 QString("Once you've generated and uploaded your Sitemap, click here to submit it to Bing Webmaster "
                         "Tools!"));
        Completion textCompletion;
        textCompletion.kind = GeneratorKind::YahooText;
        // The completion window gets the same page, so its label 0 opens exactly what the
        // generator's link opened.
        textCompletion.submitPage = opened.urls[1].toString();
        CompleteWindow complete(textCompletion);
        QCOMPARE(test::Control<QLabel>(&complete, "lblYahoo(0)")->text(),
                 QString("Once you've uploaded your Sitemap, click here to submit it to Bing Webmaster Tools!"));
        QTest::mouseClick(test::Control<QLabel>(&complete, "lblYahoo(0)"), Qt::LeftButton);
        QCOMPARE(opened.urls.size(), 3);
        QCOMPARE(opened.urls[2], opened.urls[1]);
        text->close();

        // The pages are settings: when a console moves, so do the links.
        qputenv("VARNOLT_GOOGLE_SITEMAPS_PAGE", "https://console.example/sitemaps");
        google = Open(GeneratorKind::GoogleXml);
        QTest::mouseClick(test::Control<QLabel>(google, "lblSubmit"), Qt::LeftButton);
        qunsetenv("VARNOLT_GOOGLE_SITEMAPS_PAGE");
        QCOMPARE(opened.urls.last().toString(QUrl::FullyEncoded),
                 QString("https://console.example/sitemaps?resource_id=http%3A%2F%2Fwww.example.com%2F"));
    }
};

QTEST_MAIN(GeneratorWindowsTest)
#include "GeneratorWindowsTest.moc"
