/*
 * Checks the editor's highlight rules over a ten-item project. Each command marks the items
 * matching its rule, puts them first, shows the Match column with "X" and writes a status line
 * with the count and share; Clear Highlights undoes all of it. RuleProject builds the items so
 * each rule has known hits, with items 1 to 8 on Google and the last index check one day old.
 * ProbeDelegate opens the delegate's style options so a test can measure where cell text starts.
 * The other tests cover Select Highlighted, removal of marked items, the question before the
 * not-indexed rule, the Find window and German status lines.
 */
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>

#include "EditorTestProject.h"
#include "app/editor/DetailsDelegate.h"
#include "app/editor/EditorCommands.h"
#include "app/shell/Dialogs.h"
#include "app/shell/Translation.h"
#include "editor/HighlightPass.h"
#include "model/DateTime.h"

using namespace varnolt;
using namespace varnolt::app;
namespace apptest = varnolt::app::test;
namespace vtest = varnolt::test;

namespace {

// Ten items; each rule marks the ones named in its row below.
DorvaneProject& RuleProject() {
    DorvaneProject& project = app::CurrentProject();
    apptest::AddItem(project, {"http://www.site.test/", "Home"});
    // Positions 2 and 3 are the hits the 404 rule is expected to mark.
    apptest::AddItem(project, {"http://www.site.test/old.html", "Error 404"});
    apptest::AddItem(project, {"http://www.site.test/gone.html", "The page cannot be displayed"});
    apptest::AddItem(project, {"http://www.site.test/notfound.html", "404 - File or directory not found."});
    // Positions 5 and 6, a placeholder title and a blank one, are the missing-title hits.
    apptest::AddItem(project, {"http://www.site.test/draft.html", "Untitled Document"});
    apptest::AddItem(project, {"http://www.site.test/blank.html", "   "});
    // Position 7, with ID= in its query, is the Google-ignored hit; position 8, with pid=, is not.
    apptest::AddItem(project, {"http://www.site.test/page.asp?ID=4", "Item"});
    apptest::AddItem(project, {"http://www.site.test/page.asp?pid=4", "Contents"});
    // Position 9 is on another host, the URL-consistency hit.
    apptest::AddItem(project, {"http://shop.site.test/cart.html", "Cart"});
    // Position 10 has empty keywords and a blank description, so both meta rules mark it.
    apptest::AddItem(project, {"http://www.site.test/nokw.html", "No tags", "2006-01-01", "Monthly", 5, "", "  "});
    // Only 1 to 8 are on Google, making 9 and 10 the not-indexed hits.
    for (std::int32_t i = 1; i <= 8; ++i) project.SiteMap().Items(i)->SetOnGoogle(true);
    // A last index check one day (86400 s) ago, recent enough that the not-indexed rule asks no
    // question.
    project.SetLastGoogleIndex(DateTime::FromSeconds(DateTime::Now().Seconds() - 86400));
    // Cleared after the setup changes, so the tests can prove highlighting leaves the project
    // clean.
    project.SetDirty(false);
    return project;
}

} // namespace

// The list's delegate with its cell options in reach.
class ProbeDelegate : public DetailsDelegate {
public:
    using DetailsDelegate::DetailsDelegate;
    using DetailsDelegate::initStyleOption;
};

class EditorWindowHighlightTest : public QObject {
    Q_OBJECT

private slots:
    void init() { apptest::ResetApp(); }
    void cleanup() { UseLanguage(QLocale(QLocale::English)); }

    // The window opens with every column in view; a highlight brings the
    // Match column in view too. The URLs of rows with and without an index
    // mark start in one line.
    void columnsFitTheWindowAndUrlsStartInOneLine() {
        DorvaneProject& project = RuleProject();
        EditorWindow* editor = apptest::OpenEditor();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        QTableView* list = editor->List();
        // A column is in view when its left edge is not scrolled off and its right edge fits
        // inside the viewport.
        const auto inView = [list](int column) {
            const QHeaderView* header = list->horizontalHeader();
            const int left = header->sectionViewportPosition(column);
            return left >= 0 && left + header->sectionSize(column) <= list->viewport()->width();
        };
        // The columns from URL through Title are the ones shown at opening; Match is checked only
        // after a highlight.
        for (int column = SiteMapModel::ColURL; column <= SiteMapModel::ColTitle; ++column)
            QVERIFY2(inView(column), qPrintable(ColumnCaption(column)));
        const auto rightEdge = [list] {
            const QHeaderView* header = list->horizontalHeader();
            return header->sectionViewportPosition(SiteMapModel::ColTitle) +
                   header->sectionSize(SiteMapModel::ColTitle);
        };
        // Title's right edge before any highlight, compared again after clearing.
        const int openedEdge = rightEdge();
        editor->Command(ID_VIEW_HIGHLIGHTERRORS)->trigger();
        QVERIFY(!list->isColumnHidden(SiteMapModel::ColMatch));
        for (int column = SiteMapModel::ColURL; column < SiteMapModel::ColumnCount; ++column)
            QVERIFY2(inView(column), qPrintable(ColumnCaption(column)));
        // Clear Highlights hands the Match column's room back: no empty band.
        editor->Command(ID_VIEW_CLEARHIGHLIGHTS)->trigger();
        QVERIFY(list->isColumnHidden(SiteMapModel::ColMatch));
        // An equal edge means the room given to Match was handed back.
        QCOMPARE(rightEdge(), openedEdge);

        ProbeDelegate probe(list);
        // Builds the option the way the view would for column 0, lets the delegate fill it,
        // including any index-mark decoration, and asks the style where the text starts.
        const auto textLeft = [&](std::int32_t position) {
            const QModelIndex index = editor->Rows()->index(editor->Rows()->RowOfPosition(position), 0);
            QStyleOptionViewItem option;
            option.initFrom(list);
            option.rect = list->visualRect(index);
            option.decorationSize = QSize(16, 16);
            option.showDecorationSelected = true;
            probe.initStyleOption(&option, index);
            return list->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, list).left();
        };
        QVERIFY(project.SiteMap().Items(1)->OnGoogle());
        QVERIFY(!project.SiteMap().Items(9)->OnGoogle());
        // Position 1 is on Google and 9 is not, yet their URL text must start at the same x.
        QCOMPARE(textLeft(9), textLeft(1));
    }

    void eachRuleMarksItsRowsAndSortsThemFirst_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<std::vector<std::int32_t>>("marked");
        QTest::addColumn<QString>("status");
        using P = std::vector<std::int32_t>;
        // 2 of the 10 items gives 20.0%; the second sentence counts the other 8.
        QTest::newRow("404 errors")
            << int(ID_VIEW_HIGHLIGHTERRORS) << P{2, 3}
            << "2 item(s) (20.0%) highlighted that may be HTTP 404 Errors.  8 items are not as of last site scan.";
        QTest::newRow("missing titles") << int(ID_VIEW_HIGHLIGHTPAGESMISSINGTITLETAG) << P{5, 6}
                                        << "2 item(s) (20.0%) highlighted that do not have HTML <title> tags.  8 items "
                                           "had valid titles on last site scan.";
        QTest::newRow("missing keywords") << int(ID_VIEW_HIGHLIGHTPAGESMISSINGMETAKEYWORDS) << P{10}
                                          << "1 item(s) (10.0%) highlighted that do not have Meta Keywords.  9 items "
                                             "had meta keywords on last site scan.";
        QTest::newRow("missing descriptions") << int(ID_VIEW_HIGHLIGHTPAGESMISSINGMETADESCRIPTION) << P{10}
                                              << "1 item(s) (10.0%) highlighted that do not have Meta Descriptions.  9 "
                                                 "items had valid descriptions on last site scan.";
        QTest::newRow("google ignored") << int(ID_VIEW_HIGHLIGHTGOOGLEIGNOREDURLS) << P{7}
                                        << "1 item(s) (10.0%) highlighted that may ignored by Google due to their URL.";
        QTest::newRow("other hosts") << int(ID_VIEW_CHECKURLCONSISTENCIES) << P{9}
                                     << "1 item(s) (10.0%) highlighted that do not match domain name with your initial "
                                        "site definition.  A sitemap should only contain URLS for one subdomain.";
        QTest::newRow("not indexed")
            << int(ID_VIEW_HIGHLIGHTPAGESNOTINDEXEDONGOOGLE) << P{9, 10}
            << "2 item(s) (20.0%) highlighted that are unindexed on Google.  8 items are known to be indexed.";
    }

    void eachRuleMarksItsRowsAndSortsThemFirst() {
        QFETCH(int, command);
        QFETCH(std::vector<std::int32_t>, marked);
        QFETCH(QString, status);
        DorvaneProject& project = RuleProject();
        EditorWindow* editor = apptest::OpenEditor();
        QVERIFY(editor->List()->isColumnHidden(SiteMapModel::ColMatch));
        editor->Command(command)->trigger();
        QVERIFY(Dialogs::History().isEmpty());
        QCOMPARE(editor->StatusText(), status);
        QVERIFY(!editor->List()->isColumnHidden(SiteMapModel::ColMatch));
        // Marked rows first, each group in site-map order; "X" and light yellow.
        const std::vector<std::int32_t> order = editor->Rows()->DisplayOrder();
        // Marked positions first (ascending in every row), then the rest ascending; for {9, 10}
        // that is 9, 10, 1 to 8.
        std::vector<std::int32_t> expectedOrder = marked;
        for (std::int32_t p = 1; p <= 10; ++p)
            if (std::find(marked.begin(), marked.end(), p) == marked.end()) expectedOrder.push_back(p);
        QCOMPARE(order, expectedOrder);
        for (int row = 0; row < 10; ++row) {
            // Since marked rows come first, exactly the first marked.size() rows must hold "X".
            const bool isMarked = row < static_cast<int>(marked.size());
            QCOMPARE(editor->Rows()->index(row, SiteMapModel::ColMatch).data().toString(),
                     isMarked ? QStringLiteral("X") : QString());
        }
        // The first row is selected and focused.
        QCOMPARE(editor->SelectedPositions(), (std::vector<std::int32_t>{order.front()}));
        QCOMPARE(editor->FocusedPosition(), order.front());

        // Select Highlighted selects exactly the marked rows.
        editor->Command(ID_EDIT_SELECTHIGHLIGHTED)->trigger();
        // The selection order need not match, so both sides are sorted before comparing.
        std::vector<std::int32_t> sorted = marked;
        std::sort(sorted.begin(), sorted.end());
        std::vector<std::int32_t> selected = editor->SelectedPositions();
        std::sort(selected.begin(), selected.end());
        QCOMPARE(selected, sorted);
        // Highlighting touches no item.
        QVERIFY(!project.Dirty());

        editor->Command(ID_VIEW_CLEARHIGHLIGHTS)->trigger();
        QVERIFY(editor->List()->isColumnHidden(SiteMapModel::ColMatch));
        QCOMPARE(editor->StatusText(), QString::fromStdString(VersionStatusText()));
        // Clearing must put the list back in URL-ascending order with the indicator on URL, not
        // leave the highlight's order.
        QCOMPARE(editor->Rows()->DisplayOrder(), UrlAscendingOrder(project.SiteMap()));
        QCOMPARE(editor->List()->horizontalHeader()->sortIndicatorSection(), int(SiteMapModel::ColURL));
        QVERIFY(editor->Model()->Marks().empty());
        QCOMPARE(editor->SelectedPositions().size(), std::size_t{1});
    }

    void selectHighlightedThenRemoveRemovesExactlyTheMarkedItems() {
        DorvaneProject& project = RuleProject();
        EditorWindow* editor = apptest::OpenEditor();
        // The missing-title rule marks 5 and 6, so removing the highlighted items leaves 8.
        editor->Command(ID_VIEW_HIGHLIGHTPAGESMISSINGTITLETAG)->trigger();
        editor->Command(ID_EDIT_SELECTHIGHLIGHTED)->trigger();
        Dialogs::SetNextAnswer(QMessageBox::Yes);
        editor->Command(ID_EDIT_REMOVESELECTED)->trigger();
        QCOMPARE(project.SiteMap().Count(), 8);
        for (const auto& item : project.SiteMap().All()) {
            QVERIFY(item->Title() != "Untitled Document");
            QVERIFY(item->Title() != "   ");
        }
        // The rebuild empties every "Match" cell; the column stays shown.
        QVERIFY(editor->Model()->Marks().empty());
        QVERIFY(!editor->List()->isColumnHidden(SiteMapModel::ColMatch));
    }

    void notIndexedAsksWhenTheIndexDataAreMissingOrOld_data() {
        QTest::addColumn<int>("daysAgo"); // -1: never checked
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("highlighted");
        // -1 means no index date. Per the rows, missing data never highlights; 31-day-old data
        // highlights after No but not after Cancel; 30 days asks nothing and highlights.
        QTest::newRow("never, no") << -1 << int(QMessageBox::No) << "No Google Index Data" << false;
        QTest::newRow("never, cancel") << -1 << int(QMessageBox::Cancel) << "No Google Index Data" << false;
        QTest::newRow("31 days, no") << 31 << int(QMessageBox::No) << "Old Google Index Data" << true;
        QTest::newRow("31 days, cancel") << 31 << int(QMessageBox::Cancel) << "Old Google Index Data" << false;
        // Answer 0 queues nothing, since no question is expected.
        QTest::newRow("30 days") << 30 << 0 << "" << true;
    }

    void notIndexedAsksWhenTheIndexDataAreMissingOrOld() {
        QFETCH(int, daysAgo);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(bool, highlighted);
        DorvaneProject& project = RuleProject();
        // An empty DateTime for -1, otherwise now minus daysAgo days, computed in 64 bits.
        project.SetLastGoogleIndex(
            daysAgo < 0 ? DateTime()
                        : DateTime::FromSeconds(DateTime::Now().Seconds() - std::int64_t{86400} * daysAgo));
        // Cleared again after changing the index date.
        project.SetDirty(false);
        EditorWindow* editor = apptest::OpenEditor();
        if (answer) Dialogs::SetNextAnswer(static_cast<QMessageBox::StandardButton>(answer));
        editor->Command(ID_VIEW_HIGHLIGHTPAGESNOTINDEXEDONGOOGLE)->trigger();
        if (question.isEmpty()) {
            QVERIFY(Dialogs::History().isEmpty());
        } else {
            QCOMPARE(Dialogs::History().size(), 1);
            QCOMPARE(Dialogs::History().first().title, question);
            QCOMPARE(Dialogs::History().first().icon, QMessageBox::Question);
        }
        // The Match column shows exactly when the rule ran.
        QCOMPARE(!editor->List()->isColumnHidden(SiteMapModel::ColMatch), highlighted);
        QVERIFY(!editor->Running());
        QVERIFY(!project.Dirty());
    }

    void findMarksTheRowsWhoseFieldContainsTheText() {
        RuleProject();
        EditorWindow* editor = apptest::OpenEditor();
        // Chooses URL, types NOTFOUND and presses Find Now; position 4's notfound.html is expected
        // to match despite the different case.
        apptest::AnswerWindow find(QStringLiteral("frmFind"), [](QWidget* window) {
            if (auto* field = apptest::Control<QComboBox>(window, QStringLiteral("cmbField")))
                field->setCurrentText("URL");
            apptest::TypeInto(window, QStringLiteral("txtContain"), QStringLiteral("NOTFOUND"));
            if (auto* findNow = apptest::Control<QPushButton>(window, QStringLiteral("cmdFindNow"))) findNow->click();
        });
        editor->Command(ID_EDIT_SELECTBASEDONFIND)->trigger();
        if (!find.Shown()) QSKIP("frmFind is not part of this build");
        QCOMPARE(editor->StatusText(),
                 QStringLiteral("1 item(s) (10.0%) highlighted that matched your search: URL contains NOTFOUND"));
        // The single hit, position 4, comes first.
        QCOMPARE(editor->Rows()->DisplayOrder().front(), 4);
    }

    // Under German the status line words a highlight: the plural form of the
    // count, the share with the decimal comma, the field's name of a find.
    void theStatusLineSpeaksTheWindowsLanguage() {
        QVERIFY(UseLanguage(QLocale(QStringLiteral("de_DE"))));
        RuleProject();
        EditorWindow* editor = apptest::OpenEditor();
        editor->Command(ID_VIEW_HIGHLIGHTERRORS)->trigger();
        // Plural Einträge for 2 here, singular Eintrag for 1 below, with the decimal comma.
        QCOMPARE(editor->StatusText(), QStringLiteral("2 Einträge (20,0 %) hervorgehoben, die HTTP-404-Fehler sein "
                                                      "könnten.  8 Einträge sind es laut letztem Scan der Website "
                                                      "nicht."));
        editor->Command(ID_VIEW_HIGHLIGHTGOOGLEIGNOREDURLS)->trigger();
        QCOMPARE(editor->StatusText(),
                 QStringLiteral("1 Eintrag (10,0 %) hervorgehoben, den Google wegen seiner URL ignorieren könnte."));

        apptest::AnswerWindow find(QStringLiteral("frmFind"), [](QWidget* window) {
            if (auto* field = apptest::Control<QComboBox>(window, QStringLiteral("cmbField")))
                field->setCurrentIndex(2);
            apptest::TypeInto(window, QStringLiteral("txtContain"), QStringLiteral("untitled"));
            if (auto* findNow = apptest::Control<QPushButton>(window, QStringLiteral("cmdFindNow"))) findNow->click();
        });
        editor->Command(ID_EDIT_SELECTBASEDONFIND)->trigger();
        if (!find.Shown()) QSKIP("frmFind is not part of this build");
        QCOMPARE(editor->StatusText(), QStringLiteral("1 Eintrag (10,0 %) hervorgehoben, der zu Ihrer Suche passt: "
                                                      "Title-Tag enthält untitled"));
    }
};

// Creates the application and runs the private slots in declaration order.
QTEST_MAIN(EditorWindowHighlightTest)
#include "EditorWindowHighlightTest.moc"
