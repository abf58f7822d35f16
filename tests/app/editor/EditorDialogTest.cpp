// The editor's modal question windows, driven through the functions the
// editor calls: frmInput, frmSelectDate, frmFind and frmGoogleIndex.
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "AppTest.h"
#include "app/editor/EditorDialogs.h"
#include "app/editor/FindWindow.h"
#include "app/editor/GoogleIndexWindow.h"
#include "app/editor/InputWindow.h"
#include "app/editor/ItemDetailsWindow.h"
#include "app/shell/Dialogs.h"
#include "model/DorvaneProject.h"
#include "model/cvSiteMap.h"

using namespace varnolt;
using namespace varnolt::app;

namespace {

// Runs `act` on the named window as soon as the modal loop shows it.
using test::WhenShown;

// Finds the named push button in the window and clicks it.
void Click(QWidget* window, const char* button) { test::Control<QPushButton>(window, button)->click(); }

// How a test leaves a window.
void Leave(QWidget* window, const QString& how) {
    // Any other value of `how` does nothing, so callers handle "ctrl+enter" and "enter" themselves
    // before reaching here.
    if (how == "ok")
        Click(window, "cmdOK");
    else if (how == "cancel")
        Click(window, "cmdCancel");
    else if (how == "scan")
        Click(window, "cmdFindNow");
    else if (how == "escape")
        QTest::keyClick(window, Qt::Key_Escape);
    else if (how == "close")
        window->close(); // the title-bar box
}

// Builds a site map item; the third text goes to SetDetails, which is what the find test searches
// as user notes.
SiteMapItemPtr Item(const char* url, const char* description, const char* notes, const char* linkedOn) {
    auto item = cvSiteMapItem::New();
    item->SetURL(url);
    item->SetDescription(description);
    item->SetDetails(notes);
    item->SetLinkFoundOn(linkedOn);
    return item;
}

} // namespace

class EditorDialogTest : public QObject {
    Q_OBJECT

private slots:
    void init() { test::ResetApp(); }

    // Only OK or Ctrl+Enter answer with the box's text; Cancel, Esc and the title-bar box answer
    // an empty string. A null `typed` leaves the default "0.5" in the box.
    void inputQuestionAnswersOnlyOnOk_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("answer");
        QTest::newRow("OK with the default") << QString() << "ok"
                                             << "0.5";
        QTest::newRow("OK with typed text") << "0.8"
                                            << "ok"
                                            << "0.8";
        QTest::newRow("Ctrl+Enter in the box") << "0.9"
                                               << "ctrl+enter"
                                               << "0.9";
        QTest::newRow("Cancel") << "0.8"
                                << "cancel"
                                << "";
        QTest::newRow("Esc") << "0.8"
                             << "escape"
                             << "";
        QTest::newRow("title-bar box") << "0.8"
                                       << "close"
                                       << "";
    }
    void inputQuestionAnswersOnlyOnOk() {
        QFETCH(QString, typed);
        QFETCH(QString, how);
        QFETCH(QString, answer);
        QString caption;
        QString prompt;
        // Registered before InputQuestion starts its modal loop; the lambda fills the captured
        // locals, which are checked after the question returns.
        WhenShown("frmInput", [&](QWidget* window) {
            caption = window->windowTitle();
            prompt = test::Control<QLabel>(window, "lblCaption")->text();
            auto* box = test::Control<QPlainTextEdit>(window, "txtInput");
            // The window is closed before QFAIL so that the modal loop ends; QFAIL only returns
            // from the lambda, and the window would otherwise stay open and block the test.
            if (!box) {
                window->close();
                QFAIL("txtInput is no box of several lines");
            }
            if (!typed.isEmpty()) {
                box->clear();
                QTest::keyClicks(box, typed);
            }
            if (how == "ctrl+enter")
                QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
            else
                Leave(window, how);
        });
        // The arguments are the window title, the prompt label, the default answer and the parent.
        QCOMPARE(InputQuestion("Custom Priority", "Enter the priority:", "0.5", nullptr), answer);
        QCOMPARE(caption, QStringLiteral("Custom Priority"));
        QCOMPARE(prompt, QStringLiteral("Enter the priority:"));
    }

    // User notes of several lines show as lines, and Enter starts another;
    // the answer keeps them as CR LF line ends.
    void inputQuestionKeepsLineBreaks() {
        int shownLines = 0;
        QString shownText;
        WhenShown("frmInput", [&](QWidget* window) {
            auto* box = test::Control<QPlainTextEdit>(window, "txtInput");
            if (!box) {
                window->close();
                QFAIL("txtInput is no box of several lines");
            }
            shownText = box->toPlainText();
            // Counts how many lines fit in the visible area: viewport height divided by line
            // spacing.
            shownLines = box->viewport()->height() / box->fontMetrics().lineSpacing();
            box->moveCursor(QTextCursor::End);
            QTest::keyClick(box, Qt::Key_Return);
            QTest::keyClicks(box, "third");
            Leave(window, "ok");
        });
        QCOMPARE(
            InputQuestion("Update User Notes", "Enter your user notes for this URL Item", "first\r\nsecond", nullptr),
            QStringLiteral("first\r\nsecond\r\nthird"));
        // The default "first\r\nsecond" is shown with plain "\n" line ends, while the answer above
        // comes back with CR LF.
        QCOMPARE(shownText, QStringLiteral("first\nsecond"));
        QVERIFY2(shownLines >= 3, qPrintable(QString::number(shownLines)));
    }

    void textBoxesKeepTheirLengthLimits_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("limit");
        QTest::newRow("frmInput") << "frmInput"
                                  << "txtInput" << 1000;
        QTest::newRow("frmFind") << "frmFind"
                                 << "txtContain" << 100;
        QTest::newRow("frmGoogleIndex") << "frmGoogleIndex"
                                        << "txtQuery" << 100;
        QTest::newRow("frmURLDetails") << "frmURLDetails"
                                       << "txtURL" << 1000;
    }
    // Each window is given text 50 characters over its limit; for example frmFind with limit 100
    // gets 150 'a's and must hold 100, and typing "bbb" at the end must still leave 100.
    void textBoxesKeepTheirLengthLimits() {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(int, limit);
        const QString longText(limit + 50, QLatin1Char('a'));
        cvSiteMapItem item;
        item.SetURL(longText.toStdString());
        std::unique_ptr<QWidget> shown;
        if (window == "frmInput") shown = std::make_unique<InputWindow>("t", "p", longText);
        if (window == "frmFind") shown = std::make_unique<FindWindow>(nullptr);
        if (window == "frmGoogleIndex") shown = std::make_unique<GoogleIndexWindow>(longText);
        if (window == "frmURLDetails") shown = std::make_unique<ItemDetailsWindow>(item, nullptr, false);
        // A box of several lines has no built-in length limit, so the window has to cut the text
        // itself; a QLineEdit is checked below instead.
        if (auto* lines = test::Control<QPlainTextEdit>(shown.get(), box)) {
            QCOMPARE(lines->toPlainText().size(), limit);
            lines->moveCursor(QTextCursor::End);
            QTest::keyClicks(lines, "bbb");
            QCOMPARE(lines->toPlainText().size(), limit);
            return;
        }
        auto* field = test::Control<QLineEdit>(shown.get(), box);
        QVERIFY(field);
        // FindWindow takes no initial text, so the long text is set on the field here;
        // QLineEdit::setText cuts it to the field's maximum length.
        if (window == "frmFind") field->setText(longText);
        QCOMPARE(field->text().size(), limit);
        // Moves the cursor to the end without selecting, so the typed characters are appended and
        // not put in place of a selection.
        field->end(false);
        QTest::keyClicks(field, "bbb");
        QCOMPARE(field->text().size(), limit);
    }

    // Every way of leaving the calendar answers its selected date as yyyy-MM-dd; no path answers
    // an empty string.
    void selectDateAlwaysAnswersTheCalendarsDate_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("answer");
        QTest::newRow("Close") << QDate(2006, 3, 5) << "cancel"
                               << "2006-03-05";
        QTest::newRow("title-bar box") << QDate(2006, 3, 5) << "close"
                                       << "2006-03-05";
        QTest::newRow("Esc") << QDate(2024, 12, 31) << "escape"
                             << "2024-12-31";
        QTest::newRow("Enter on a day") << QDate(2010, 10, 9) << "enter"
                                        << "2010-10-09";
    }
    void selectDateAlwaysAnswersTheCalendarsDate() {
        QFETCH(QDate, date);
        QFETCH(QString, how);
        QFETCH(QString, answer);
        QString closeCaption;
        WhenShown("frmSelectDate", [&](QWidget* window) {
            closeCaption = test::Control<QPushButton>(window, "cmdCancel")->text();
            auto* calendar = test::Control<QCalendarWidget>(window, "ctMonth");
            calendar->setSelectedDate(date);
            if (how == "enter")
                QTest::keyClick(calendar->findChild<QWidget*>("qt_calendar_calendarview"), Qt::Key_Return);
            else
                Leave(window, how);
        });
        QCOMPARE(SelectDate(nullptr), answer);
        // The button named cmdCancel must read "&Close", because leaving by it still answers a
        // date.
        QCOMPARE(closeCaption, QStringLiteral("&Close"));
    }

    // `marks` has one character per site map item, in order, with '1' for a match. "ABOUT" matches
    // only about.html, so the search ignores case; " page" matches "A page" but not "Company
    // homepage", so the leading space is kept.
    void findRunsTheEnginesFindOverTheSiteMap_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("marks");
        QTest::newRow("URL in capitals") << "URL"
                                         << "ABOUT"
                                         << "100";
        QTest::newRow("user notes") << "User Notes"
                                    << "check"
                                    << "010";
        QTest::newRow("description, not linked-on") << "Meta Description Tag"
                                                    << "index"
                                                    << "001";
        QTest::newRow("linked-on") << "Link Found On URL"
                                   << "index"
                                   << "110";
        QTest::newRow("leading space kept") << "Meta Description Tag"
                                            << " page"
                                            << "010";
    }
    void findRunsTheEnginesFindOverTheSiteMap() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, marks);
        cvSiteMap siteMap;
        // The linked-on URLs are index, index and a, so a search for "index" in linked-on marks
        // the first two items, while in the description it marks only "Our index".
        siteMap.Add(Item("http://h/about.html", "Company homepage", "", "http://h/index.html"));
        siteMap.Add(Item("http://h/b.html", "A page", "Check me", "http://h/index.html"));
        siteMap.Add(Item("http://h/c.html", "Our index", "", "http://h/a.html"));
        QString firstField;
        int fields = 0;
        WhenShown("frmFind", [&](QWidget* window) {
            auto* combo = test::Control<QComboBox>(window, "cmbField");
            firstField = combo->currentText();
            fields = combo->count();
            // Chooses the field by its shown text.
            combo->setCurrentIndex(combo->findText(field));
            QTest::keyClicks(test::Control<QLineEdit>(window, "txtContain"), text);
            Click(window, "cmdFindNow");
        });
        const FindRequest request = AskFind(siteMap, nullptr);
        QCOMPARE(firstField, QStringLiteral("URL"));
        // The combo offers six fields and starts on URL.
        QCOMPARE(fields, 6);
        QVERIFY(request.accepted);
        QCOMPARE(request.field, field);
        QCOMPARE(request.text, text);
        QString got;
        // Marked is indexed from 1 to Count.
        for (std::int32_t i = 1; i <= siteMap.Count(); ++i) got += request.result.Marked(i) ? '1' : '0';
        QCOMPARE(got, marks);
        // The result's count equals the number of marked items.
        QCOMPARE(request.result.count, marks.count('1'));
        QVERIFY(QString::fromStdString(request.result.statusText.English()).endsWith(field + " contains " + text));
        // A successful find shows no message box.
        QVERIFY(Dialogs::History().isEmpty());
    }

    void findRefusesABlankTextAndStaysOpen_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("spaces") << "   ";
    }
    // Empty and spaces-only text must both be refused with a warning while the window stays open;
    // Cancel then ends the modal loop so that AskFind returns.
    void findRefusesABlankTextAndStaysOpen() {
        QFETCH(QString, text);
        bool stayedOpen = false;
        WhenShown("frmFind", [&](QWidget* window) {
            QTest::keyClicks(test::Control<QLineEdit>(window, "txtContain"), text);
            Click(window, "cmdFindNow");
            stayedOpen = window->isVisible();
            Click(window, "cmdCancel");
        });
        cvSiteMap siteMap;
        siteMap.Add(Item("http://h/a.html", "", "", ""));
        const FindRequest request = AskFind(siteMap, nullptr);
        QVERIFY(stayedOpen);
        QVERIFY(!request.accepted);
        QCOMPARE(Dialogs::History().size(), 1);
        QCOMPARE(Dialogs::History()[0].icon, QMessageBox::Warning);
        QCOMPARE(Dialogs::History()[0].title, QStringLiteral("Data Required!"));
        QCOMPARE(Dialogs::History()[0].text, QStringLiteral("Enter some text to find to continue!"));
    }

    void findCancelledAnswersNothing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("title-bar box") << "close";
    }
    void findCancelledAnswersNothing() {
        QFETCH(QString, how);
        WhenShown("frmFind", [&](QWidget* window) {
            QTest::keyClicks(test::Control<QLineEdit>(window, "txtContain"), "about");
            Leave(window, how);
        });
        // An empty site map: a cancelled find answers not accepted and with no marks.
        const cvSiteMap siteMap;
        const FindRequest request = AskFind(siteMap, nullptr);
        QVERIFY(!request.accepted);
        QVERIFY(request.result.marks.empty());
    }

    // "-" means the offered text is left as it is. Scan Now answers the box's text, even when
    // empty; Cancel answers empty; the title-bar box answers the offered query, not the typed one.
    void googleQueryAnswer_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("answer");
        QTest::newRow("Scan Now as offered") << "-"
                                             << "scan"
                                             << "www.example.com";
        QTest::newRow("Scan Now with a folder") << "www.example.com/blog"
                                                << "scan"
                                                << "www.example.com/blog";
        QTest::newRow("Scan Now with an empty box") << ""
                                                    << "scan"
                                                    << "";
        QTest::newRow("Cancel") << "www.example.com/blog"
                                << "cancel"
                                << "";
        QTest::newRow("title-bar box keeps the query") << "www.example.com/blog"
                                                       << "close"
                                                       << "www.example.com";
    }
    void googleQueryAnswer() {
        QFETCH(QString, typed);
        QFETCH(QString, how);
        QFETCH(QString, answer);
        QString offered;
        // How far the check reads: shown from the project, stored by Scan
        // Now only.
        DorvaneProject project;
        // Only the page pause is set; the project's max results reads "1000" without being set
        // here, and the window must offer that.
        project.SetGooglePagePause("2");
        int offeredResults = 0;
        int offeredPause = 0;
        WhenShown("frmGoogleIndex", [&](QWidget* window) {
            auto* box = test::Control<QLineEdit>(window, "txtQuery");
            offered = box->text();
            auto* results = test::Control<QSpinBox>(window, "txtMaxResults");
            auto* pause = test::Control<QSpinBox>(window, "txtPagePause");
            offeredResults = results->value();
            offeredPause = pause->value();
            results->setValue(300);
            pause->setValue(5);
            if (typed != "-") {
                box->clear();
                QTest::keyClicks(box, typed);
            }
            Leave(window, how);
        });
        QCOMPARE(AskGoogleQuery("www.example.com", nullptr, &project), answer);
        QCOMPARE(offered, QStringLiteral("www.example.com"));
        QCOMPARE(offeredResults, 1000);
        QCOMPARE(offeredPause, 2);
        const bool scanned = how == "scan";
        QCOMPARE(project.GoogleMaxResults(), std::string(scanned ? "300" : "1000"));
        QCOMPARE(project.GooglePagePause(), std::string(scanned ? "5" : "2"));
    }
};

QTEST_MAIN(EditorDialogTest)
#include "EditorDialogTest.moc"
