/*
 * Checks SiteMapModel, which turns the current project's site-map items into table cells, and
 * SiteMapSortModel, which orders those rows for display. Each test builds a DorvaneProject through
 * apptest::AddItem, attaches it with SetProject, then reads cells through index().data() under the
 * display, decoration, alignment, background and custom roles. Sorting is checked through
 * DisplayOrder, which lists the 1-based site-map positions in the order shown, so it can be seen
 * that ties keep site-map order. SetMarks, SetDetailsView, SetFrozen, Rebuild and RefreshColumn
 * are called in the order a window would call them, and each test checks what they leave visible.
 */
#include <QAbstractItemModelTester>
#include <QBrush>
#include <QIcon>
#include <QTest>

#include "EditorTestProject.h"
#include "app/editor/SiteMapModel.h"
#include "app/editor/SiteMapSortModel.h"
#include "app/shell/Translation.h"
#include "model/LinkSource.h"

using namespace varnolt;
using namespace varnolt::app;
namespace apptest = varnolt::app::test;
namespace vtest = varnolt::test;

namespace {

// Ties in every sortable column: positions 2/5 share a priority, 1/4 a
// date, 3/5 a change frequency (in other letter case), 2/6 a title.
DorvaneProject& TieProject(DorvaneProject& project) {
    // Positions count from 1 in insertion order; "A" at 2 and "a" at 4 also tie on URL once case
    // is ignored.
    apptest::AddItem(project, {"http://h/b", "Beta", "2006-02-01", "Weekly", 8});
    apptest::AddItem(project, {"http://h/A", "alpha", "2006-01-01", "Daily", 5});
    apptest::AddItem(project, {"http://h/c", "Gamma", "2006-03-01", "monthly", 10});
    apptest::AddItem(project, {"http://h/a", "delta", "2006-02-01", "Yearly", 0});
    apptest::AddItem(project, {"http://h/D", "Epsilon", "2005-12-31", "Monthly", 5});
    apptest::AddItem(project, {"http://h/e", "Alpha", "2006-04-01", "Always", 2});
    return project;
}

// Gives the 1-based positions of the rows as the sort model now shows them, e.g. {2, 4, 1, 3, 5,
// 6} after an ascending URL sort.
std::vector<std::int32_t> Shown(const SiteMapSortModel& rows) { return rows.DisplayOrder(); }

} // namespace

class SiteMapModelTest : public QObject {
    Q_OBJECT

private slots:
    // Each test starts from apptest::ResetApp; cleanup restores English because the German test
    // changes the application-wide language through UseLanguage.
    void init() { apptest::ResetApp(); }
    void cleanup() { UseLanguage(QLocale(QLocale::English)); }

    // Under German the cells show the stored values' names and the details'
    // labels in German, numbers the German way; what is stored is untouched,
    // and a value that is none of the known words shows as stored.
    void cellsWordStoredValuesInTheWindowsLanguage() {
        // QVERIFY stops the test here if switching to German fails, before any German text is
        // compared.
        QVERIFY(UseLanguage(QLocale(QStringLiteral("de_DE"))));
        DorvaneProject project;
        auto item = apptest::AddItem(project, {"http://h/page.html", "Page", "2006-03-05", "Weekly", 7, "kw", "desc"});
        // 1536 * 1024 + 512 = 1,573,376 bytes, which is 1536.5 KB and shows as "1.536,5 KB" with
        // the German grouping dot and decimal comma.
        item->SetPageSize(1536 * 1024 + 512);
        item->SetLinkFoundOn("http://h/");
        // With kStartPageLinkSource.source as its found-on link, this item shows the translated
        // start-page label instead of the raw value.
        apptest::AddItem(project, {"http://h/b", "B", "2006-03-05", "monthly", 5})
            ->SetLinkFoundOn(kStartPageLinkSource.source);
        // "fortnightly" is none of the known frequency words, so its cell keeps the stored text.
        apptest::AddItem(project, {"http://h/c", "C", "2006-03-05", "fortnightly", 5});
        SiteMapModel model;
        model.SetProject(&project);
        model.SetDetailsView(true);
        const auto cell = [&](int row, int column, int role = Qt::DisplayRole) {
            return model.index(row, column).data(role).toString();
        };
        QCOMPARE(cell(0, SiteMapModel::ColChangeFreq), QStringLiteral("Wöchentlich"));
        QCOMPARE(cell(1, SiteMapModel::ColChangeFreq), QStringLiteral("Monatlich"));
        QCOMPARE(cell(2, SiteMapModel::ColChangeFreq), QStringLiteral("fortnightly"));
        QCOMPARE(cell(0, 0, SiteMapModel::DetailsRole),
                 QStringLiteral("Meta-Keywords: kw\r\nMeta-Description: desc\r\nVerlinkt auf: http://h/  Größe: "
                                "1.536,5 KB"));
        QVERIFY(cell(1, 0, SiteMapModel::DetailsRole)
                    .endsWith(QStringLiteral("Verlinkt auf: Vom Benutzer angegebene "
                                             "Startseite  Größe: 0,0 KB")));
        // Items is 1-based; both items still hold their stored words, including the lower-case
        // "monthly", because translation happens only on display.
        QVERIFY(item->ChangeFreq() == "Weekly");
        QVERIFY(project.SiteMap().Items(2)->ChangeFreq() == "monthly");
    }

    void passesTheModelTesterThroughRebuildsMarksAndSorts() {
        DorvaneProject project;
        TieProject(project);
        SiteMapModel model;
        SiteMapSortModel rows(&model);
        // Both testers are attached before SetProject, so every reset, data change and layout
        // change that follows is checked by Qt's model tester, which reports any inconsistency as
        // a QtTest failure.
        QAbstractItemModelTester modelCheck(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester rowsCheck(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.SetProject(&project);
        QCOMPARE(model.rowCount(), 6);
        QCOMPARE(rows.rowCount(), 6);
        // Marks are per row in site-map order; here rows 2 and 4 are matches.
        model.SetMarks({0, 1, 0, 1, 0, 0});
        rows.sort(SiteMapModel::ColMatch, Qt::DescendingOrder);
        model.SetDetailsView(true);
        apptest::AddItem(project, {"http://h/f", "Zeta"});
        // Rebuild picks up the seventh item and drops the marks set before it, so Marks() comes
        // back empty.
        model.Rebuild();
        QCOMPARE(rows.rowCount(), 7);
        QVERIFY(model.Marks().empty());
        // Detaching the project leaves zero rows in the sort model too.
        model.SetProject(nullptr);
        QCOMPARE(rows.rowCount(), 0);
    }

    void showsTheItemsValuesColoursAndIcons() {
        DorvaneProject project;
        auto item = apptest::AddItem(project, {"http://h/page.html", "Page", "2006-03-05", "Weekly", 7, "kw", "desc"});
        // 1536 bytes shows as "1.5k" in the English details, and SetOnGoogle gives the URL cell an
        // icon that the second item lacks.
        item->SetPageSize(1536);
        item->SetOnGoogle(true);
        apptest::AddItem(project, {"http://h/other.html", "Other"});
        SiteMapModel model;
        model.SetProject(&project);
        auto cell = [&](int row, int column, int role = Qt::DisplayRole) {
            return model.index(row, column).data(role);
        };
        QCOMPARE(cell(0, SiteMapModel::ColURL).toString(), QStringLiteral("http://h/page.html"));
        QCOMPARE(cell(0, SiteMapModel::ColLastModified).toString(), QStringLiteral("2006-03-05"));
        QCOMPARE(cell(0, SiteMapModel::ColChangeFreq).toString(), QStringLiteral("Weekly"));
        QCOMPARE(cell(0, SiteMapModel::ColPriority).toInt(), 7);
        QCOMPARE(cell(0, SiteMapModel::ColTitle).toString(), QStringLiteral("Page"));
        // The match column stays empty until marks are set.
        QCOMPARE(cell(0, SiteMapModel::ColMatch).toString(), QString());
        // PositionRole is the 1-based site-map position, so the first row gives 1.
        QCOMPARE(cell(0, SiteMapModel::ColURL, SiteMapModel::PositionRole).toInt(), 1);
        QVERIFY(!cell(0, SiteMapModel::ColURL, Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(!cell(1, SiteMapModel::ColURL, Qt::DecorationRole).isValid());
        // Only the horizontal alignment bits are compared: priority is centred, the URL
        // left-aligned.
        QCOMPARE(cell(0, SiteMapModel::ColPriority, Qt::TextAlignmentRole).value<Qt::Alignment>() &
                     Qt::AlignHorizontal_Mask,
                 Qt::AlignHCenter);
        QCOMPARE(cell(0, SiteMapModel::ColURL, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
                 Qt::AlignLeft);
        QCOMPARE(model.headerData(SiteMapModel::ColChangeFreq, Qt::Horizontal).toString(),
                 QStringLiteral("Change Freq"));

        // Details only while the view is on.
        QCOMPARE(cell(0, 0, SiteMapModel::DetailsRole).toString(), QString());
        model.SetDetailsView(true);
        // This item has no found-on link, so the empty value after "Linked On:" is followed by two
        // blanks and "Size:".
        QCOMPARE(cell(0, 0, SiteMapModel::DetailsRole).toString(),
                 QStringLiteral("Keywords: kw\r\nDescription: desc\r\nLinked On:   Size: 1.5k"));

        // Marks: "X" and light yellow (red 255, green 255, blue 128).
        model.SetMarks({0, 1});
        // With marks {0, 1} only the second row is a match; the first row keeps a white
        // background.
        QCOMPARE(cell(1, SiteMapModel::ColMatch).toString(), QStringLiteral("X"));
        QCOMPARE(cell(1, SiteMapModel::ColTitle, Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 128));
        QCOMPARE(cell(0, SiteMapModel::ColTitle, Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));

        // Frozen while a run works on the items: nothing is read.
        model.SetFrozen(true);
        // While frozen, data() returns an invalid QVariant instead of reading the items;
        // unfreezing makes them readable again.
        QVERIFY(!cell(0, SiteMapModel::ColURL).isValid());
        model.SetFrozen(false);
        QVERIFY(cell(0, SiteMapModel::ColURL).isValid());
    }

    // Expected lists are 1-based positions from TieProject. For example, Priority ascending is 0
    // (4), 2 (6), 5 (2 then 5), 8 (1), 10 (3); 10 after 8 shows the sort is numeric, not textual.
    // Descending still keeps 2 before 5, and URL descending keeps "A" (2) before "a" (4), so ties
    // are never reversed.
    void sortsEachColumnKeepingTiesInSiteMapOrder_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<std::vector<std::int32_t>>("expected");
        using P = std::vector<std::int32_t>;
        QTest::newRow("URL ascending, case ignored") << 0 << false << P{2, 4, 1, 3, 5, 6};
        QTest::newRow("URL descending") << 0 << true << P{6, 5, 3, 1, 2, 4};
        QTest::newRow("Last Modified") << 1 << false << P{5, 2, 1, 4, 3, 6};
        QTest::newRow("Last Modified descending") << 1 << true << P{6, 3, 1, 4, 2, 5};
        // Change frequency sorts as text with case ignored, not by how often a page changes:
        // Always, Daily, monthly (3), Monthly (5), Weekly, Yearly.
        QTest::newRow("Change Freq") << 2 << false << P{6, 2, 3, 5, 1, 4};
        QTest::newRow("Priority numeric") << 3 << false << P{4, 6, 2, 5, 1, 3};
        QTest::newRow("Priority descending") << 3 << true << P{3, 1, 2, 5, 6, 4};
        QTest::newRow("Title") << 4 << false << P{2, 6, 1, 4, 5, 3};
        QTest::newRow("Title descending") << 4 << true << P{3, 5, 4, 1, 2, 6};
    }

    void sortsEachColumnKeepingTiesInSiteMapOrder() {
        QFETCH(int, column);
        QFETCH(bool, descending);
        QFETCH(std::vector<std::int32_t>, expected);
        DorvaneProject project;
        TieProject(project);
        SiteMapModel model;
        SiteMapSortModel rows(&model);
        model.SetProject(&project);
        rows.sort(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        QCOMPARE(Shown(rows), expected);
        // A rebuild keeps the sort column and sorts the new rows.
        apptest::AddItem(project, {"http://h/0", "0", "2000-01-01", "", 0});
        model.Rebuild();
        QCOMPARE(rows.rowCount(), 7);
    }

    void matchesComeFirstAndAValueChangeSortsAgainOnTheNextSort() {
        DorvaneProject project;
        TieProject(project);
        SiteMapModel model;
        SiteMapSortModel rows(&model);
        model.SetProject(&project);
        // Positions 3 and 5 are matches; a descending sort puts them first in site-map order,
        // followed by 1, 2, 4, 6.
        model.SetMarks({0, 0, 1, 0, 1, 0});
        rows.sort(SiteMapModel::ColMatch, Qt::DescendingOrder);
        QCOMPARE(Shown(rows), (std::vector<std::int32_t>{3, 5, 1, 2, 4, 6}));

        rows.sort(SiteMapModel::ColPriority, Qt::AscendingOrder);
        // Items is 1-based, so position 3 drops from priority 10 to 0.
        project.SiteMap().Items(3)->SetPriority(0);
        model.RefreshColumn(SiteMapModel::ColPriority);
        // Rows stay where they are until the list is sorted again.
        QCOMPARE(Shown(rows), (std::vector<std::int32_t>{4, 6, 2, 5, 1, 3}));
        // Sorting again puts position 3 ahead of 4, because their tie at priority 0 keeps site-map
        // order.
        rows.sort(SiteMapModel::ColPriority, Qt::AscendingOrder);
        QCOMPARE(Shown(rows), (std::vector<std::int32_t>{3, 4, 6, 2, 5, 1}));
    }
};

QTEST_MAIN(SiteMapModelTest)
#include "SiteMapModelTest.moc"
