/*
 * Tests the summary report window by feeding it the RTF of a fixed sample report and checking what
 * the user sees and can do with it. Each test opens the window through OpenSample, then checks one
 * path: the shown runs with their colours and weight, saving to RTF and reading it back, a
 * cancelled or failing save, and printing to PDF. File names are handed to the window through
 * Dialogs::SetNextFile before the button is clicked. The outcome is checked through
 * Dialogs::History or at::Messages.
 */
#include <QPrinterInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <tuple>

#include "CollectWindowTest.h"
#include "TestPaths.h"
#include "app/shell/Windows.h"
#include "collect/Report.h"

using namespace varnolt;
using namespace varnolt::app;

namespace {

using RunTuple = std::tuple<std::string, std::uint32_t, bool>;

// Flattens each run into a (text, colour, bold) tuple so that a whole report can be compared with
// one QCOMPARE, in order, run by run.
std::vector<RunTuple> Runs(const Report& report) {
    std::vector<RunTuple> runs;
    for (const auto& run : report.Runs()) runs.emplace_back(run.text, run.colour, run.bold);
    return runs;
}

// Black bold heading, a red bold stop line, a blue (0xFF0000 in
// blue-green-red) plain line with a non-ASCII character, and dashes.
Report Sample() {
    // The fourth argument is the weight: the heading and the stop line are bold, and the test
    // below expects the Café line to be plain.
    Report report;
    report.AddReportLine("Beginning Sitemap Collection at: now", kReportBlack, true, true);
    report.AddReportLine("User Clicked Stop!", kReportRed, true, true);
    report.AddReportLine("Caf\xC3\xA9 page", 0xFF0000, true, false);
    report.AddReportLine("-", kReportBlack, true, false);
    report.AddReportLine("12 total pages were spidered!", kReportBlack, true, false);
    return report;
}

// Opens the window with no parent and then looks it up by its object name, so the tests reach it
// the same way the app's window list does.
QWidget* OpenSample() {
    ShowReportWindow(Sample().ToRtf(), nullptr);
    return at::FindWindow(QStringLiteral("frmSummary"));
}

} // namespace

class ReportWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init before every test function, so each test starts from the reset app state
    // and not from windows or dialog records left by the previous one.
    void init() { at::ResetApp(); }

    void showsTheRunsWithTheirColoursAndWeight() {
        QWidget* report = OpenSample();
        QVERIFY(report);
        QVERIFY(report->isVisible());
        QCOMPARE(report->windowTitle(), QStringLiteral("Action Summary"));
        QVERIFY(report->isModal());
        auto* box = at::Control<QTextEdit>(report, QStringLiteral("rtbReport"));
        QVERIFY(box->isReadOnly());

        struct Seen {
            QString text;
            QColor colour;
            bool bold;
        };
        QList<Seen> seen;
        // Each fragment is a stretch of text with one character format, so every Seen pairs a
        // piece of text with the colour and boldness it is drawn with; any weight from QFont::Bold
        // up counts as bold.
        for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                seen.append({fragment.text(), fragment.charFormat().foreground().color(),
                             fragment.charFormat().fontWeight() >= QFont::Bold});
            }
        }
        // Returns the first fragment whose text contains the search text, or nullptr when none
        // does.
        const auto find = [&](const QString& text) -> const Seen* {
            for (const Seen& s : seen)
                if (s.text.contains(text)) return &s;
            return nullptr;
        };
        QVERIFY(find(QStringLiteral("Beginning Sitemap")));
        QCOMPARE(find(QStringLiteral("Beginning Sitemap"))->colour, QColor(Qt::black));
        QVERIFY(find(QStringLiteral("Beginning Sitemap"))->bold);
        QCOMPARE(find(QStringLiteral("User Clicked Stop!"))->colour, QColor(255, 0, 0));
        QVERIFY(find(QStringLiteral("User Clicked Stop!"))->bold);
        // The report stored 0xFF0000 in blue-green-red order, so the window must show pure blue
        // (0, 0, 255), not red.
        QCOMPARE(find(QStringLiteral("Café page"))->colour, QColor(0, 0, 255));
        QVERIFY(!find(QStringLiteral("Café page"))->bold);
        // The single "-" line of the sample must appear as a rule of at least 150 dashes in a row.
        QVERIFY(box->toPlainText().contains(QString(150, QLatin1Char('-'))));
        // The cursor starts at position 0, so the report opens scrolled to its top.
        QCOMPARE(box->textCursor().position(), 0);

        QTest::mouseClick(at::Control<QPushButton>(report, QStringLiteral("cmdCancel")), Qt::LeftButton);
        // Polls until the window is gone, because closing may finish only after the click's event
        // has been handled.
        QTRY_VERIFY(!at::FindWindow(QStringLiteral("frmSummary")));
    }

    void savedReportReadsBackWithTheEngine() {
        vt::TempDir dir;
        const auto file = dir / "summary.rtf";
        QWidget* report = OpenSample();
        // The next file dialog answers with this path, so the save goes to the temporary folder
        // without user input.
        Dialogs::SetNextFile(QString::fromStdString(file.string()));
        QTest::mouseClick(at::Control<QPushButton>(report, QStringLiteral("cmdSaveReport")), Qt::LeftButton);

        const Report back = Report::FromRtf(vt::ReadFile(file));
        // Reading the saved file back with Report::FromRtf must give the same text, colour and
        // bold for every run as the sample, so the saved RTF keeps all three.
        QCOMPARE(Runs(back), Runs(Sample()));
        const auto history = Dialogs::History();
        // Exactly two dialogs are recorded: the save-file question and then the confirmation box.
        QCOMPARE(history.size(), 2);
        QCOMPARE(history[0].kind, Dialogs::Kind::SaveFile);
        QCOMPARE(history[0].title, QStringLiteral("Save Summary Report..."));
        QCOMPARE(history[0].filter, QStringLiteral("Rich Text|*.rtf"));
        QVERIFY(history[0].folder.endsWith(QStringLiteral("Projects")));
        QCOMPARE(history[1].icon, QMessageBox::Warning);
        QCOMPARE(history[1].title, QStringLiteral("Save Complete!"));
        QCOMPARE(history[1].text, QStringLiteral("Report Saved Successfully!"));
    }

    void cancelledOrFailedSaveWritesNothingAndSaysSo() {
        QWidget* report = OpenSample();
        auto* save = at::Control<QPushButton>(report, QStringLiteral("cmdSaveReport"));
        // An empty answer stands for a cancelled file dialog; nothing is written and no message is
        // shown.
        Dialogs::SetNextFile({});
        save->click();
        QCOMPARE(at::Messages().size(), 0);

        // A path under a folder that does not exist makes the write fail, which must give one
        // Critical message whose text begins with the fixed prefix.
        Dialogs::SetNextFile(QStringLiteral("/nonexistent-folder/x/summary.rtf"));
        save->click();
        const auto messages = at::Messages();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].icon, QMessageBox::Critical);
        QVERIFY(messages[0].text.startsWith(QStringLiteral("There was an error saving your report: ")));
    }

    void printsToAPdfFileWithoutAPrinter() {
        // With no printer installed, the print button writes a PDF to the file chosen in the
        // dialog; with a printer the path differs, so the test is skipped.
        if (!QPrinterInfo::availablePrinters().isEmpty()) QSKIP("a printer is installed");
        vt::TempDir dir;
        const auto file = dir / "summary.pdf";
        QWidget* report = OpenSample();
        Dialogs::SetNextFile(QString::fromStdString(file.string()));
        at::Control<QPushButton>(report, QStringLiteral("cmdPrintReport"))->click();
        // A PDF file begins with the bytes "%PDF".
        QCOMPARE(vt::ReadFile(file).substr(0, 4), std::string("%PDF"));
        QCOMPARE(at::Messages().size(), 1);
        QCOMPARE(at::Messages()[0].icon, QMessageBox::Information);
        QCOMPARE(Dialogs::History().last().filter, QStringLiteral("PDF Document|*.pdf"));
    }
};

QTEST_MAIN(ReportWindowTest)
#include "ReportWindowTest.moc"
