/*
 * Builds a 100,001-item project and has the Google sitemap window write it split at 50,000 URLs
 * per file, with modified date, change frequency and priority all ticked. It then saves the same
 * project and runs the command line with matching flags. The files each side lists are compared
 * pair by pair, in order, by name, extension and content. Two rows cover the 0.9 namespace written
 * plain and the 0.84 namespace gzipped. In the plain row, the index's lastmod dates are blanked on
 * both sides before the comparison, because they record when the file was written.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <regex>

#include "AppTest.h"
#include "CliRun.h"
#include "GeneratorTestSupport.h"
#include "app/generate/CompleteWindow.h"
#include "app/generate/GoogleSitemapWindow.h"
#include "project/ProjectFile.h"

using namespace varnolt::app;
using varnolt::DorvaneProject;
using varnolt::test::ShellQuote;

namespace {

// Two minutes, because the window writes over a hundred thousand items.
constexpr int kTimeout = 120000;
// At 50,000 per file this makes parts of 50,000, 50,000 and 1 URLs, plus the index: the four files
// expected below.
constexpr int kItems = 100'001;
// Returned by the window's injected prompt and passed to the command line as --folder-address, so
// both indexes point their parts at the same place.
const char* const kFolder = "http://www.example.com/maps/";

// An index's dates of its parts are the day it was written: they are
// blanked; everything else must match.
std::string WithoutIndexDates(const std::string& text) {
    // Group 1 keeps everything up to and including the opening lastmod tag and group 2 keeps the
    // closing tag, so "$1$2" drops only the date text of each index entry.
    static const std::regex date("(<sitemap><loc>[^<]*</loc><lastmod>)[^<]*(</lastmod>)");
    return std::regex_replace(text, date, "$1$2");
}

} // namespace

// A site map split under an index, written from the XML generator window,
// is the one the command line writes for the same saved project and the
// same choices, file for file and byte for byte.
class XmlSplitMatchesCliTest : public QObject {
    Q_OBJECT

private slots:
    void init() { test::ResetApp(); }

    void windowAndCommandLineWriteTheSameFiles_data() {
        QTest::addColumn<bool>("modern");
        QTest::addColumn<bool>("gzip");
        QTest::newRow("0.9 with every field") << true << false;
        QTest::newRow("0.84 gzip") << false << true;
    }
    void windowAndCommandLineWriteTheSameFiles() {
        QFETCH(bool, modern);
        QFETCH(bool, gzip);
        test::TempDir dir;
        // A local project handed straight to the window, not CurrentProject, so it can later be
        // saved and given to the command line.
        DorvaneProject project;
        test::FillProject(project, kItems);
        project.SetXMLSiteMapName((dir / "window" / "Sitemap.xml").string());
        // The output folder must exist before generation writes into it.
        std::filesystem::create_directories(dir / "window");

        // The lambda stands in for the prompt for the folder address: it ignores its arguments and
        // always answers kFolder.
        GoogleSitemapWindow window(project, nullptr,
                                   [](const QString&, const QString&, QWidget*) { return QString(kFolder); });
        window.show();
        for (const char* name : {"chkIncludeModified", "chkIncludeChangeFreq", "chkIncludePriorities"})
            test::Control<QCheckBox>(&window, name)->setChecked(true);
        // Index 0 is the 0.9 namespace and 1 is 0.84, matching the --namespace value chosen below.
        test::Control<QComboBox>(&window, "cmbNamespace")->setCurrentIndex(modern ? 0 : 1);
        auto* perFile = test::Control<QComboBox>(&window, "cmbUrlsPerFile");
        // If the entry is missing, findText gives -1 and the selection is cleared, so the next
        // check catches it.
        perFile->setCurrentIndex(perFile->findText(QStringLiteral("50,000")));
        QCOMPARE(perFile->currentText(), QStringLiteral("50,000"));
        test::Control<QCheckBox>(&window, "chkGzip")->setChecked(gzip);

        QSignalSpy ended(&window, &GeneratorWindow::generationEnded);
        test::Control<QPushButton>(&window, "cmdGenerate")->click();
        QVERIFY(!ended.isEmpty() || ended.wait(kTimeout));
        QVERIFY(ended.first().first().toBool());
        QVERIFY(window.Complete());
        // The list starts with the index, which the first pass of the comparison loop relies on.
        const QStringList written = window.Complete()->Files();
        QCOMPARE(written.size(), 4); // the index and three parts

        // The same project saved, and the command line given the same choices.
        const auto saved = dir / "project.vlt";
        // The command line reads this saved copy, so both sides start from the same items.
        QVERIFY(varnolt::SaveToXML(project, saved.string()));
        const std::string ext = gzip ? ".xml.gz" : ".xml";
        std::string args = "generate xml --project " + ShellQuote(saved.string()) + " --out " +
                           ShellQuote((dir / "cli" / "Sitemap.xml").string()) +
                           " --include-modified --include-changefreq --include-priority --limit 50000" +
                           " --folder-address " + ShellQuote(kFolder) + " --namespace " + (modern ? "0.9" : "0.84");
        if (gzip) args += " --gzip";
        std::filesystem::create_directories(dir / "cli");
        // The command line runs in the temporary folder and prints one written path per line, in
        // the same order as the window's list.
        const auto run = varnolt::test::RunCli(args, dir);
        QVERIFY2(run.exitCode == 0, run.err.c_str());
        const auto lines = run.Lines();
        QCOMPARE(static_cast<int>(lines.size()), written.size());

        for (int i = 0; i < written.size(); ++i) {
            const std::filesystem::path mine = written[i].toStdString();
            const std::filesystem::path theirs = lines[static_cast<std::size_t>(i)];
            // Only the file names must match, because the two sides write to different folders.
            QCOMPARE(mine.filename().string(), theirs.filename().string());
            QVERIFY2(mine.filename().string().ends_with(ext), mine.c_str());
            std::string a = test::ReadFile(mine), b = test::ReadFile(theirs);
            // Only the plain index is checked for the sitemapindex tag and has its dates blanked;
            // gzipped files are compared as raw bytes.
            if (i == 0 && !gzip) {
                QVERIFY(a.find("<sitemapindex") != std::string::npos);
                a = WithoutIndexDates(a);
                b = WithoutIndexDates(b);
            }
            // The non-empty check keeps two failed reads from passing as equal.
            QVERIFY2(!a.empty() && a == b, mine.c_str());
        }
    }
};

QTEST_MAIN(XmlSplitMatchesCliTest)
#include "XmlSplitMatchesCliTest.moc"
