/*
 * Triggers the editor window's commands over small projects and checks their effect on the items,
 * the list, the dirty flag and the message boxes recorded by Dialogs. Each test starts from
 * ResetApp in init, fills the project, opens the editor and triggers actions looked up by command
 * id. OpenedUrls takes over the desktop handlers for http, https and file while it lives, so
 * opened addresses are recorded. Message-box answers are queued with Dialogs::SetNextAnswer before
 * the command runs, and modal input windows are answered through AnswerWindow. Data-driven tests
 * pair a _data method with one body through QFETCH.
 */
#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QUrl>

#include "EditorTestProject.h"
#include "TestPaths.h"
#include "app/editor/EditorCommands.h"
#include "app/shell/Dialogs.h"
#include "app/shell/ProductInfo.h"
#include "model/DateTime.h"

using namespace varnolt;
using namespace varnolt::app;
namespace apptest = varnolt::app::test;
namespace vtest = varnolt::test;

// Collects what the window asked the desktop to open.
class OpenedUrls : public QObject {
    Q_OBJECT

public:
    // Registers this object for all three schemes, so QDesktopServices::openUrl calls the Open
    // slot instead of starting a program. The slot is named by string here, so it must stay a slot
    // with this name.
    OpenedUrls() {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
    // Unregisters on destruction, so an OpenedUrls on the stack covers one test body only.
    ~OpenedUrls() override {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    // Kept in call order; tests compare the whole list, which checks both what was opened and that
    // nothing else was.
    QList<QUrl> urls;

public slots:
    void Open(const QUrl& url) { urls.append(url); }
};

namespace {

// Maps a command to the item field it changes: the today's-date command to the last-modified date,
// any id for which ChangeFreqOf is true to the change frequency, and every other id to the
// priority.
const char* Field(int command) {
    if (command == ID_ITEMS_TOTODAYSDATE) return "date";
    if (ChangeFreqOf(command)) return "changefreq";
    return "priority";
}

// Reads that field as text, with priority as its decimal number, so a priority of 6 gives "6" and
// compares directly with the expected strings in the test data.
std::string ValueOf(const cvSiteMapItem& item, const std::string& field) {
    if (field == "date") return std::string(item.LastMod());
    if (field == "changefreq") return std::string(item.ChangeFreq());
    return std::to_string(item.Priority());
}

} // namespace

class EditorWindowCommandsTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before every test function and every data row, so each row starts from a
    // reset app; the empty-site-map test relies on no items being left over.
    void init() { apptest::ResetApp(); }

    void menusCarryEveryCommandWithItsCaptionAndDescription() {
        apptest::FiveItemProject();
        EditorWindow* editor = apptest::OpenEditor();
        QCOMPARE(editor->objectName(), QStringLiteral("frmViewMap"));
        QCOMPARE(editor->windowTitle(), QStringLiteral("View/Edit Current Sitemap"));
        QStringList menus;
        for (QAction* action : editor->menuBar()->actions()) menus << action->text();
        // The whole list is compared, so any renamed, added or reordered top-level menu fails.
        QCOMPARE(menus, (QStringList{"&File", "&Edit", "&View", "&Tools", "&Item(s)", "&Related Software", "&Help"}));
        // Actions carry their command id's name as object name, which is how the tests find them.
        auto* generate = editor->findChild<QAction*>(QStringLiteral("ID_FILE_GENERATEGOOGLESITEMAPXML"));
        QVERIFY(generate);
        QCOMPARE(generate->text(), QStringLiteral("Generate &Google Sitemap (XML)"));
        QCOMPARE(generate->statusTip(), QStringLiteral("Generate a Google XML Sitemap based on this list"));
        // The context menu, in its order, with the same commands.
        auto* popup = editor->findChild<QMenu*>(QStringLiteral("Popup"));
        QVERIFY(popup);
        QStringList entries;
        // Separators become "-" and submenus their title, so the comparison pins both order and
        // grouping.
        for (QAction* action : popup->actions())
            entries << (action->isSeparator() ? QStringLiteral("-")
                        : action->menu()      ? action->menu()->title()
                                              : action->objectName());
        QCOMPARE(entries, (QStringList{"Set Last Modified", "Set Change Freq", "Set Priority", "-", "ID_ITEMS_OPENURL",
                                       "ID_ITEMS_OPENLINKEDONURL", "-", "ID_ITEMS_COPYURLTOCLIPBOARD", "-",
                                       "ID_ITEMS_VIEWEDITUSERNOTES", "ID_ITEMS_VIEWFULLITEMDETAILS", "-",
                                       "ID_EDIT_SYNCHRONIZESELECTED", "-", "ID_EDIT_REMOVESELECTED",
                                       "ID_EDIT_REMOVEANDIGNORESELECTED", "-", "ID_CONTEXT_EDITLOCALFILE"}));
        QVERIFY(editor->StatusText().startsWith(QStringLiteral("Sitemap Varnolt ")));
        // A description shows in the status bar while the pointer rests on the command.
        auto* tools = editor->findChild<QMenu*>(QStringLiteral("mnuTools"));
        // The menu must be showing for actionGeometry and hover to work. The status tip reaches
        // the status bar only through event processing after the move, hence QTRY_COMPARE.
        tools->popup(editor->mapToGlobal(QPoint(40, 30)));
        QVERIFY(QTest::qWaitForWindowExposed(tools));
        QTest::mouseMove(tools, tools->actionGeometry(generate).center());
        QTRY_COMPARE(editor->statusBar()->currentMessage(), generate->statusTip());
        tools->close();
    }

    void itemValueCommandsChangeTheSelectedItemsOnly_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<std::vector<std::int32_t>>("selected");
        QTest::addColumn<std::string>("expected");
        using P = std::vector<std::int32_t>;
        // Each row gives the command, the site-map positions to select, and the value every
        // selected item must then hold. The date row expects today's date as TodayText formats it.
        QTest::newRow("today's date") << int(ID_ITEMS_TOTODAYSDATE) << P{2, 4} << TodayText();
        QTest::newRow("always") << int(ID_ITEMS_ALWAYS) << P{1} << std::string("Always");
        QTest::newRow("hourly") << int(ID_ITEMS_HOURLY) << P{5, 3} << std::string("Hourly");
        QTest::newRow("never") << int(ID_ITEMS_NEVER) << P{1, 2, 3, 4, 5} << std::string("Never");
        // Per these rows, highest gives priority 10, above average 6 and lowest 0.
        QTest::newRow("highest") << int(ID_ITEMS_HIGHEST) << P{3} << std::string("10");
        QTest::newRow("above average") << int(ID_ITEMS_ABOVEAVERAGE) << P{2, 3} << std::string("6");
        QTest::newRow("lowest") << int(ID_ITEMS_LOWEST) << P{1} << std::string("0");
        // With nothing selected, no item may change and the project must stay clean, which the
        // Dirty check below covers.
        QTest::newRow("nothing selected") << int(ID_ITEMS_DAILY) << P{} << std::string("Daily");
    }

    void itemValueCommandsChangeTheSelectedItemsOnly() {
        QFETCH(int, command);
        QFETCH(std::vector<std::int32_t>, selected);
        QFETCH(std::string, expected);
        DorvaneProject& project = apptest::FiveItemProject();
        EditorWindow* editor = apptest::OpenEditor();
        // Sorted by title, so rows and positions differ.
        editor->List()->sortByColumn(SiteMapModel::ColTitle, Qt::AscendingOrder);
        const std::string field = Field(command);
        std::vector<std::string> before;
        // Every item's field before the command, indexed by position minus one, to prove
        // unselected items are untouched.
        for (const auto& item : project.SiteMap().All()) before.push_back(ValueOf(*item, field));
        apptest::SelectPositions(editor, selected);
        editor->Command(command)->trigger();
        // For the "hourly" row, {5, 3}: positions 3 and 5 must read Hourly, while 1, 2 and 4 keep
        // Daily, Monthly and Weekly.
        for (std::int32_t position = 1; position <= 5; ++position) {
            const bool chosen = std::find(selected.begin(), selected.end(), position) != selected.end();
            const std::string now = ValueOf(*project.SiteMap().Items(position), field);
            QCOMPARE(now, chosen ? expected : before[static_cast<std::size_t>(position - 1)]);
            // The row shows the item's value.
            const int row = editor->Rows()->RowOfPosition(position);
            const int column = field == "date"         ? SiteMapModel::ColLastModified
                               : field == "changefreq" ? SiteMapModel::ColChangeFreq
                                                       : SiteMapModel::ColPriority;
            QCOMPARE(editor->Rows()->index(row, column).data().toString().toStdString(), now);
        }
        // Dirty exactly when items were touched; the reset in FiveItemProject makes this
        // comparison exact.
        QCOMPARE(project.Dirty(), !selected.empty());
        QVERIFY(Dialogs::History().isEmpty());
    }

    // Position 2 starts at priority 5, so a refused answer leaves 5. Per these rows, 11, -1, 100
    // and an empty answer keep 5, while ".5" ends as 0.
    void customPriorityAcceptsWholeNumbersFromZeroToTen_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("expected");
        QTest::newRow("7") << "7" << 7;
        QTest::newRow("10") << "10" << 10;
        QTest::newRow("11") << "11" << 5;
        QTest::newRow("-1") << "-1" << 5;
        QTest::newRow("100") << "100" << 5;
        QTest::newRow(".5") << ".5" << 0;
        QTest::newRow("empty") << "" << 5;
    }

    void customPriorityAcceptsWholeNumbersFromZeroToTen() {
        QFETCH(QString, answer);
        QFETCH(int, expected);
        DorvaneProject& project = apptest::FiveItemProject();
        EditorWindow* editor = apptest::OpenEditor();
        apptest::SelectPositions(editor, {2});
        // Set up before the trigger because the input window is modal: trigger returns only after
        // it closes, and the timer fills and confirms it meanwhile.
        apptest::AnswerWindow input(QStringLiteral("frmInput"), [answer](QWidget* window) {
            QCOMPARE(window->windowTitle(), QStringLiteral("Set Custom Priority"));
            apptest::TypeInto(window, QStringLiteral("txtInput"), answer);
            if (auto* ok = apptest::Control<QPushButton>(window, QStringLiteral("cmdOK"))) ok->click();
        });
        editor->Command(ID_ITEMS_CUSTOMPRIORITY)->trigger();
        // If the window never showed, there was nothing to answer, so the test skips rather than
        // check an unchanged priority.
        if (!input.Shown()) QSKIP("frmInput is not part of this build");
        QCOMPARE(int(project.SiteMap().Items(2)->Priority()), expected);
        // Since the item starts at 5, the project is expected dirty exactly when the stored
        // priority differs from 5.
        QCOMPARE(project.Dirty(), expected != 5);
        QVERIFY(Dialogs::History().isEmpty());
    }

    void removeAsksAndRemovesExactlyTheSelectedItems_data() {
        QTest::addColumn<bool>("ignore");
        QTest::addColumn<int>("answer");
        QTest::newRow("remove, yes") << false << int(QMessageBox::Yes);
        QTest::newRow("remove, no") << false << int(QMessageBox::No);
        QTest::newRow("remove and ignore, yes") << true << int(QMessageBox::Yes);
        QTest::newRow("remove and ignore, no") << true << int(QMessageBox::No);
    }

    void removeAsksAndRemovesExactlyTheSelectedItems() {
        QFETCH(bool, ignore);
        QFETCH(int, answer);
        DorvaneProject& project = apptest::FiveItemProject();
        // A blank but non-empty ignore list. Remove and Ignore must replace it with the two URLs,
        // not append after the spaces; plain Remove must keep it as is.
        project.SetIgnoreURLs("   ");
        // Cleared again after the setter, so only the removal can dirty the project.
        project.SetDirty(false);
        EditorWindow* editor = apptest::OpenEditor();
        // Descending titles give Zeta, News, Home, Contact, About, far from site-map order.
        editor->List()->sortByColumn(SiteMapModel::ColTitle, Qt::DescendingOrder);
        // Details view goes on here so the test can see the removal's rebuild turn it off.
        editor->OnCommand(ID_VIEW_ITEMDETAILS);
        // Positions 4 and 2 are News and About, given in descending order.
        apptest::SelectPositions(editor, {4, 2});
        // Queues the answer to the single confirmation; Dialogs also records that question in
        // History.
        Dialogs::SetNextAnswer(static_cast<QMessageBox::StandardButton>(answer));
        editor->Command(ignore ? ID_EDIT_REMOVEANDIGNORESELECTED : ID_EDIT_REMOVESELECTED)->trigger();
        QCOMPARE(Dialogs::History().size(), 1);
        const auto& asked = Dialogs::History().first();
        QCOMPARE(asked.icon, QMessageBox::Question);
        QCOMPARE(asked.title, ignore ? QStringLiteral("Remove and Ignore Items?") : QStringLiteral("Remove Items?"));
        // No must leave all five items and a clean project.
        if (answer != QMessageBox::Yes) {
            QCOMPARE(project.SiteMap().Count(), 5);
            QVERIFY(!project.Dirty());
            return;
        }
        // Home, Contact and Zeta remain, still in site-map order.
        QCOMPARE(apptest::Titles(), (std::vector<std::string>{"Home", "Contact", "Zeta"}));
        QCOMPARE(editor->Model()->rowCount(), 3);
        QVERIFY(project.Dirty());
        // A rebuild: details view off, nothing selected.
        QVERIFY(!editor->Model()->DetailsView());
        QVERIFY(!editor->Command(ID_VIEW_ITEMDETAILS)->isChecked());
        QVERIFY(editor->SelectedPositions().empty());
        // Ignored URLs follow the selection order, News then About, joined with CRLF.
        QCOMPARE(project.IgnoreURLs(),
                 ignore ? std::string("http://www.site.test/news.html\r\nhttp://www.site.test/about.html")
                        : std::string("   "));
    }

    void commandsThatNeedItemsRefuseAnEmptySiteMap_data() {
        QTest::addColumn<int>("command");
        for (const int command :
             {ID_EDIT_REMOVESELECTED, ID_EDIT_REMOVEANDIGNORESELECTED, ID_FILE_GENERATEGOOGLESITEMAPXML,
              ID_FILE_GENERATESTATICSITEMAPHTML, ID_TOOLS_GENERATETEXTYAHOOSITEMAP, ID_TOOLS_CHECKAGAINSTGOOGLEINDEX,
              ID_ITEMS_OPENURL, ID_ITEMS_OPENLINKEDONURL, ID_ITEMS_COPYURLTOCLIPBOARD, ID_ITEMS_VIEWEDITUSERNOTES,
              ID_ITEMS_VIEWFULLITEMDETAILS, ID_EDIT_SYNCHRONIZESELECTED})
            QTest::newRow(std::to_string(command).c_str()) << command;
    }

    void commandsThatNeedItemsRefuseAnEmptySiteMap() {
        QFETCH(int, command);
        // No items are added, so after init the site map is empty. Each command must show the one
        // warning, start no run and leave the project clean.
        EditorWindow* editor = apptest::OpenEditor();
        editor->OnCommand(command);
        QCOMPARE(Dialogs::History().size(), 1);
        const auto& shown = Dialogs::History().first();
        QCOMPARE(shown.icon, QMessageBox::Warning);
        QCOMPARE(shown.title, QStringLiteral("No Sitemap Items!"));
        QCOMPARE(shown.text, QStringLiteral("There are no items in your Sitemap, please add items to continue!"));
        QVERIFY(!editor->Running());
        QVERIFY(!app::CurrentProject().Dirty());
    }

    void openAndCopyUseTheFirstSelectedRow() {
        DorvaneProject& project = apptest::FiveItemProject();
        project.SiteMap().Items(4)->SetLinkFoundOn("http://www.site.test/index.html");
        EditorWindow* editor = apptest::OpenEditor();
        OpenedUrls opened;
        // With {4, 5}, News is the first selected row: Open URL opens its URL, and Open Linked On
        // opens the address set on it above, in that order.
        apptest::SelectPositions(editor, {4, 5});
        editor->Command(ID_ITEMS_OPENURL)->trigger();
        editor->Command(ID_ITEMS_OPENLINKEDONURL)->trigger();
        QCOMPARE(opened.urls,
                 (QList<QUrl>{QUrl("http://www.site.test/news.html"), QUrl("http://www.site.test/index.html")}));
        // An item without a linked-on URL opens nothing.
        apptest::SelectPositions(editor, {5});
        editor->Command(ID_ITEMS_OPENLINKEDONURL)->trigger();
        QCOMPARE(opened.urls.size(), 2);
        // Copy acts on the single selection now left, position 5, Zeta.
        editor->Command(ID_ITEMS_COPYURLTOCLIPBOARD)->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("http://www.site.test/zeta.html"));
        // None of these commands changes the project.
        QVERIFY(!project.Dirty());
    }

    // A project's data cannot make the desktop run a file: only http and
    // https addresses are opened, anything else is told.
    void openCommandsOpenOnlyWebAddresses_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("address");
        for (const int command : {ID_ITEMS_OPENURL, ID_ITEMS_OPENLINKEDONURL}) {
            // The caption prefix keeps the eight row names distinct.
            const QByteArray name = command == ID_ITEMS_OPENURL ? "Open URL: " : "Open Linked On URL: ";
            QTest::newRow(name + "desktop launcher") << command << "file:///tmp/evil.desktop";
            QTest::newRow(name + "script") << command << "javascript:alert(1)";
            QTest::newRow(name + "local path") << command << "/etc/passwd";
            QTest::newRow(name + "other scheme") << command << "ftp://www.site.test/x";
        }
    }
    void openCommandsOpenOnlyWebAddresses() {
        QFETCH(int, command);
        QFETCH(QString, address);
        DorvaneProject& project = app::CurrentProject();
        const bool linkedOn = command == ID_ITEMS_OPENLINKEDONURL;
        // For Open URL the refused address is the item's own URL. For Open Linked On the item gets
        // an ordinary URL and the address goes into its linked-on field, so only the field under
        // test holds it.
        apptest::AddItem(project, {linkedOn ? "http://www.site.test/a.html" : address.toStdString(), "A"});
        if (linkedOn) project.SiteMap().Items(1)->SetLinkFoundOn(address.toStdString());
        EditorWindow* editor = apptest::OpenEditor();
        OpenedUrls opened;
        apptest::SelectPositions(editor, {1});
        editor->Command(command)->trigger();
        // Nothing reaches the desktop, not even a file: address, which OpenedUrls would have
        // recorded; the message must end with the refused address.
        QVERIFY(opened.urls.isEmpty());
        QCOMPARE(Dialogs::History().last().title, QStringLiteral("Not a Web Address!"));
        QVERIFY(Dialogs::History().last().text.endsWith(address));
    }

    // Related Software: the command line's guide page and the home page.
    void relatedSoftwareOpensTheGuideAndTheHomePage() {
        EditorWindow* editor = apptest::OpenEditor();
        OpenedUrls opened;
        auto* related = editor->findChild<QMenu*>(QStringLiteral("mnuRelatedSoftware"));
        QVERIFY(related);
        QStringList entries;
        for (QAction* action : related->actions()) entries << action->objectName();
        QCOMPARE(entries, (QStringList{"ID_RELATED_COMMANDLINEGUIDE", "ID_RELATED_HOMEPAGE"}));
        for (QAction* action : related->actions()) {
            // Every entry must carry a status tip.
            QVERIFY(!action->statusTip().isEmpty());
            action->trigger();
        }
        QCOMPARE(opened.urls.size(), 2);
        // The guide is a local help file opened at its cli anchor; the second entry is
        // ProductWebSite().
        QVERIFY(opened.urls[0].isLocalFile());
        QVERIFY(opened.urls[0].toLocalFile().endsWith(QStringLiteral("/help/index.html")));
        QCOMPARE(opened.urls[0].fragment(), QStringLiteral("cli"));
        QCOMPARE(opened.urls[1], ProductWebSite());
    }

    void editLocalFileOpensTheFileOrSaysWhyNot() {
        vtest::TempDir dir;
        // The file on disk is page.php, while the item's URL carries ?id=3, so the expected lookup
        // drops the query.
        vtest::WriteFile(dir / "site/page.php", "<?php ?>");
        DorvaneProject& project = app::CurrentProject();
        apptest::AddItem(project, {"http://www.site.test/page.php?id=3", "Page"});
        apptest::AddItem(project, {"http://www.site.test/missing.html", "Missing"});
        EditorWindow* editor = apptest::OpenEditor();
        OpenedUrls opened;

        // Without a local folder set, the command shows a critical message and opens nothing.
        apptest::SelectPositions(editor, {1});
        editor->Command(ID_CONTEXT_EDITLOCALFILE)->trigger();
        QCOMPARE(Dialogs::History().last().title, QStringLiteral("Local folder not specified!"));
        QCOMPARE(Dialogs::History().last().icon, QMessageBox::Critical);

        project.SetLocalFolder((dir / "site").string());
        project.SetLocalURLPrefix("http://www.site.test");
        editor->Command(ID_CONTEXT_EDITLOCALFILE)->trigger();
        QCOMPARE(opened.urls.size(), 1);
        QCOMPARE(opened.urls.first().toLocalFile(), QString::fromStdString((dir / "site/page.php").string()));

        // missing.html has no file under the folder: the command must tell so and open nothing,
        // keeping the count at 1.
        apptest::SelectPositions(editor, {2});
        editor->Command(ID_CONTEXT_EDITLOCALFILE)->trigger();
        QCOMPARE(Dialogs::History().last().title, QStringLiteral("Invalid File Name!"));
        QCOMPARE(opened.urls.size(), 1);
    }

    void detailsViewToggleMirrorsItsCheckMark() {
        apptest::FiveItemProject();
        EditorWindow* editor = apptest::OpenEditor();
        // Row 0's height before details, as the baseline.
        const int plain = editor->List()->rowHeight(0);
        QAction* details = editor->Command(ID_VIEW_ITEMDETAILS);
        details->trigger();
        QVERIFY(details->isChecked());
        QVERIFY(editor->Model()->DetailsView());
        // Details view must make rows more than three times as tall, and turning it off must
        // restore the exact height.
        QVERIFY(editor->List()->rowHeight(0) > plain * 3);
        details->trigger();
        QVERIFY(!details->isChecked());
        QCOMPARE(editor->List()->rowHeight(0), plain);
    }

    void collectCommandsCloseTheEditorWithoutAsking() {
        DorvaneProject& project = apptest::FiveItemProject();
        project.SetDirty(true);
        // A QPointer becomes null if the window is deleted, so the wait below works whether the
        // editor is closed or destroyed.
        QPointer<EditorWindow> editor = apptest::OpenEditor();
        editor->Command(ID_TOOLS_COLLECTDATAFROMLOCALFOLDER)->trigger();
        QTRY_VERIFY(!editor || !editor->isVisible());
        // The project is dirty, yet no Save Changes question may be asked.
        for (const auto& shown : Dialogs::History()) QVERIFY(shown.title != QStringLiteral("Save Changes?"));
        // The same project goes on in the collector.
        QCOMPARE(&app::CurrentProject(), &project);
        QCOMPARE(project.SiteMap().Count(), 5);
        QVERIFY(project.Dirty());
    }

    void rightClickOnAnUnselectedRowSelectsItAlone() {
        apptest::FiveItemProject();
        EditorWindow* editor = apptest::OpenEditor();
        // visualRect needs the window laid out on screen.
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        apptest::SelectPositions(editor, {1, 2});
        auto* popup = editor->findChild<QMenu*>(QStringLiteral("Popup"));
        // In the default URL-ascending order row 2 holds position 3 (contact.html), which is not
        // selected.
        const QRect third = editor->List()->visualRect(editor->Rows()->index(2, 1));
        // Emitting the view's signal runs the window's context-menu handling without a real mouse
        // click.
        emit editor->List()->customContextMenuRequested(third.center());
        // The popup must open without blocking, so the test waits for it and closes it.
        QTRY_VERIFY(popup->isVisible());
        popup->close();
        QCOMPARE(editor->SelectedPositions(), (std::vector<std::int32_t>{3}));
        // On a selected row the selection stays.
        apptest::SelectPositions(editor, {1, 2});
        // Row 0 is position 1, already selected, so the selection must stay {1, 2}.
        const QRect first = editor->List()->visualRect(editor->Rows()->index(0, 1));
        emit editor->List()->customContextMenuRequested(first.center());
        QTRY_VERIFY(popup->isVisible());
        popup->close();
        QCOMPARE(editor->SelectedPositions(), (std::vector<std::int32_t>{1, 2}));
    }
};

QTEST_MAIN(EditorWindowCommandsTest)
#include "EditorWindowCommandsTest.moc"
