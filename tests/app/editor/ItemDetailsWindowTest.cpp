// frmURLDetails: the item's fields, Refresh Tags Now against a loopback web
// server, the linked-on link and the browser's navigation guard.
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "AppTest.h"
#include "NginxServer.h"
#include "PortUtil.h"
#include "StallingServer.h"
#include "TestPaths.h"
#include "app/editor/EditorDialogs.h"
#include "app/editor/ItemDetailsNavigation.h"
#include "app/editor/ItemDetailsWindow.h"
#include "app/run/RunWorker.h"
#include "app/shell/CurrentProject.h"
#include "app/shell/Dialogs.h"

#ifdef VARNOLT_HAVE_WEBENGINE
#include <QWebEngineView>

#include "app/editor/ItemDetailsPage.h"
#endif

using namespace varnolt::app;
using varnolt::cvSiteMapItem;
using varnolt::SiteMapItemPtr;
namespace support = varnolt::test;

namespace {

// Served as about.html. Its title, keywords and description are what a refresh must copy into the
// item, and its byte length is the expected page size. The anchor with id "away" points at
// other.html and gives the browser test a link to refuse; "here" points only at an anchor of the
// same page.
constexpr const char* kPage =
    "<html><head><title>Fresh Title</title>"
    "<meta name=\"keywords\" content=\"fresh, keywords\">"
    "<meta name=\"description\" content=\"Fresh description.\"></head>"
    "<body><a id=\"away\" href=\"other.html\">Elsewhere</a> <a id=\"here\" href=\"#top\">Top</a></body></html>";

// Fills every field with a known old value so each test can tell whether a refresh changed it. The
// page size of 7 lets the failure test check that size too. The item is added to the current
// project's site map, which is where ShowItemDetails and the refresh look for it.
SiteMapItemPtr AddItem(const std::string& url, const std::string& linkedOn = {}) {
    auto item = cvSiteMapItem::New();
    item->SetURL(url);
    item->SetTitle("Old Title");
    item->SetKeywords("old");
    item->SetDescription("Old description.");
    item->SetPageSize(7);
    item->SetLinkFoundOn(linkedOn);
    CurrentProject().SiteMap().Add(item);
    return item;
}

// Reads a line edit of the window by its object name, the names the window's own form uses.
QString Text(QWidget* window, const char* box) { return test::Control<QLineEdit>(window, box)->text(); }

// The spy exists before the click, so a refresh that ends quickly is still counted. The wait is
// bounded at 30 seconds.
void RefreshAndWait(ItemDetailsWindow& window) {
    QSignalSpy ended(&window, &ItemDetailsWindow::refreshEnded);
    test::Control<QPushButton>(&window, "cmdRefresh")->click();
    QVERIFY(ended.wait(30000));
}

// Another window's run that holds the project until released.
class HeldRun : public varnolt::LongRun {
public:
    // Atomic because Step runs on the run's worker thread, while the test thread sets the flag.
    std::atomic<bool> release{false};
    std::optional<varnolt::UserMessage> Start() override { return std::nullopt; }
    // Stays in a 5 ms sleep loop until released, so the run keeps the project busy for as long as
    // the test needs.
    bool Step(const varnolt::StepBudget&) override {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return true;
    }
};

} // namespace

// Receives what the window asks the desktop to open.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    // Every URL handed to the desktop, in the order it arrived.
    QList<QUrl> urls;
public slots:
    // The name "open" is what setUrlHandler is given, and QDesktopServices invokes the slot by
    // that name.
    void open(const QUrl& url) { urls << url; }
};

class ItemDetailsWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<support::TempDir> site_;
    // One nginx instance serves site_ for every test in the class. It is started once in
    // initTestCase.
    std::unique_ptr<support::NginxServer> web_;

private slots:
    // Writes the pages the tests fetch: about.html (kPage), other.html as a link target, b.html
    // with its own title for the second item, and extras.html, whose alternate and image use
    // relative URLs that must be resolved against the server.
    void initTestCase() {
        site_ = std::make_unique<support::TempDir>();
        support::WriteFile(*site_ / "about.html", kPage);
        support::WriteFile(*site_ / "other.html", "<html><title>Other</title></html>");
        support::WriteFile(*site_ / "b.html", "<title>Page B</title>");
        support::WriteFile(*site_ / "extras.html",
                           "<html><head><title>Extras</title>"
                           "<link rel=\"alternate\" hreflang=\"fr\" href=\"/fr/extras.html\"></head>"
                           "<body><img src=\"img/one.png\"></body></html>");
        support::NginxServer::Options options;
        options.root = site_->path();
        web_ = std::make_unique<support::NginxServer>(options);
    }
    void cleanupTestCase() {
        // The server is stopped before the directory it serves from is removed.
        web_.reset();
        site_.reset();
    }
    // Runs before every test function and before every data row.
    void init() { test::ResetApp(); }

    void showsTheItem() {
        const auto item = AddItem("http://www.example.com/about.html", "http://www.example.com/index.html");
        // The third argument is false here, while theBrowserShowsThePageAndRefusesItsLinks passes
        // true and expects a loaded browser.
        ItemDetailsWindow window(*item, nullptr, false);
        QCOMPARE(window.objectName(), QStringLiteral("frmURLDetails"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Sitemap Item Detailed Summary"));
        QCOMPARE(Text(&window, "txtURL"), QStringLiteral("http://www.example.com/about.html"));
        QCOMPARE(Text(&window, "txtTitle"), QStringLiteral("Old Title"));
        QCOMPARE(Text(&window, "txtKeywords"), QStringLiteral("old"));
        QCOMPARE(Text(&window, "txtDescription"), QStringLiteral("Old description."));
        for (const char* box : {"txtURL", "txtTitle", "txtKeywords", "txtDescription"})
            QVERIFY(test::Control<QLineEdit>(&window, box)->isReadOnly());
        auto* link = test::Control<QLabel>(&window, "lblLinkedOn");
        QCOMPARE(link->text(), QStringLiteral("http://www.example.com/index.html"));
        QVERIFY(link->font().underline());
        // The linked-on label looks like a link: underlined, with navy text.
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
        QCOMPARE(window.size(), QSize(778, 464));
    }

    // The page's language alternates and images, and again after Refresh
    // Tags Now has read them from the page.
    void showsAndRefreshesAlternatesAndImages() {
        const auto item = AddItem(web_->URL("/extras.html"));
        // Stored alternates are set before the window is built, so the first check shows what the
        // item already holds, one "language: URL" line each, in the order given.
        item->SetAlternates({{"de", "http://www.example.com/de/"}, {"x-default", "http://www.example.com/"}});
        ItemDetailsWindow window(*item, nullptr, false);
        window.show();
        auto* alternates = test::Control<QPlainTextEdit>(&window, "txtAlternates");
        auto* images = test::Control<QPlainTextEdit>(&window, "txtImages");
        QVERIFY(alternates->isReadOnly() && images->isReadOnly());
        QCOMPARE(alternates->toPlainText(),
                 QStringLiteral("de: http://www.example.com/de/\nx-default: http://www.example.com/\n"));
        QCOMPARE(images->toPlainText(), QString());
        RefreshAndWait(window);
        // After the refresh only the page's fr alternate remains, and de and x-default are gone.
        // The relative href is made absolute against the server.
        QCOMPARE(alternates->toPlainText(), QString::fromStdString("fr: " + web_->URL("/fr/extras.html") + "\n"));
        QCOMPARE(images->toPlainText(), QString::fromStdString(web_->URL("/img/one.png") + "\n"));
        // The images are also written back to the item, not only shown.
        QCOMPARE(item->Images(), std::vector<std::string>{web_->URL("/img/one.png")});
    }

    // One window per item: asking again for the same item raises its
    // window; another item gets a window of its own; a closed one goes.
    void showItemDetailsOpensOneWindowPerItemDeletedOnClose() {
        const auto a = AddItem(web_->URL("/about.html"));
        const auto b = AddItem(web_->URL("/b.html"));
        // Counts only visible top-level windows with the details object name, so hidden or deleted
        // ones are left out.
        const auto shownWindows = [] {
            QList<QWidget*> windows;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (widget->objectName() == "frmURLDetails" && widget->isVisible()) windows << widget;
            return windows;
        };
        ShowItemDetails(*a, CurrentProject(), nullptr);
        ShowItemDetails(*b, CurrentProject(), nullptr);
        // Asking again for a raises its existing window, so three calls leave two windows.
        ShowItemDetails(*a, CurrentProject(), nullptr);
        QList<QWidget*> windows = shownWindows();
        QCOMPARE(windows.size(), 2);
        QPointer<QWidget> first = windows[0];
        // The window is deleted some time after the click, so QTRY_VERIFY spins the event loop
        // until the QPointer clears.
        test::Control<QPushButton>(first, "cmdClose")->click();
        QTRY_VERIFY(first.isNull());
        // The closed item's window opens afresh.
        ShowItemDetails(*a, CurrentProject(), nullptr);
        ShowItemDetails(*b, CurrentProject(), nullptr);
        // a gets a new window while b's window is reused, which brings the count back to 2.
        QCOMPARE(shownWindows().size(), 2);
    }

    void refreshTagsNowUpdatesTheItemAndMarksTheProject() {
        const auto item = AddItem(web_->URL("/about.html"));
        // Cleared first, so Dirty() being true afterwards proves the refresh marked the project.
        CurrentProject().SetDirty(false);
        ItemDetailsWindow window(*item, nullptr, false);
        window.show();
        auto* button = test::Control<QPushButton>(&window, "cmdRefresh");
        QSignalSpy ended(&window, &ItemDetailsWindow::refreshEnded);
        button->click();
        // The fetch runs on a worker; the window waits with the button off.
        QCOMPARE(button->text(), QStringLiteral("Refreshing..."));
        QVERIFY(!button->isEnabled());
        QVERIFY(ended.wait(30000));
        QCOMPARE(item->Title(), std::string("Fresh Title"));
        QCOMPARE(item->Keywords(), std::string("fresh, keywords"));
        QCOMPARE(item->Description(), std::string("Fresh description."));
        // The page size is the byte count of the served body: kPage as written to about.html.
        QCOMPARE(item->PageSize(), static_cast<std::int32_t>(std::string(kPage).size()));
        QVERIFY(CurrentProject().Dirty());
        QCOMPARE(Text(&window, "txtTitle"), QStringLiteral("Fresh Title"));
        QCOMPARE(Text(&window, "txtKeywords"), QStringLiteral("fresh, keywords"));
        QCOMPARE(Text(&window, "txtDescription"), QStringLiteral("Fresh description."));
        QCOMPARE(button->text(), QStringLiteral("&Refresh Tags Now"));
        QVERIFY(button->isEnabled());
        // A successful refresh shows no dialog.
        QVERIFY(Dialogs::History().isEmpty());
    }

    void twoWindowsRefreshTheirOwnItems() {
        const auto a = AddItem(web_->URL("/about.html"));
        const auto b = AddItem(web_->URL("/b.html"));
        ItemDetailsWindow first(*a, nullptr, false);
        ItemDetailsWindow second(*b, nullptr, false);
        QSignalSpy firstEnded(&first, &ItemDetailsWindow::refreshEnded);
        QSignalSpy secondEnded(&second, &ItemDetailsWindow::refreshEnded);
        test::Control<QPushButton>(&first, "cmdRefresh")->click();
        test::Control<QPushButton>(&second, "cmdRefresh")->click();
        // Both buttons are clicked before either fetch ends. Then b's title "Page B" shows that
        // the results were not swapped or shared between the windows.
        QTRY_VERIFY_WITH_TIMEOUT(firstEnded.size() == 1 && secondEnded.size() == 1, 30000);
        QCOMPARE(a->Title(), std::string("Fresh Title"));
        QCOMPARE(b->Title(), std::string("Page B"));
        QCOMPARE(Text(&second, "txtTitle"), QStringLiteral("Page B"));
    }

    void aFailedFetchIsReportedAndChangesNothing_data() {
        QTest::addColumn<QString>("url");
        // An HTTP 404 from a live server.
        QTest::newRow("missing page (404)") << QString::fromStdString(web_->URL("/gone.html"));
        // A refused connection: a free port has nothing listening on it.
        QTest::newRow("nobody listening")
            << QStringLiteral("http://127.0.0.1:%1/about.html").arg(support::FindFreePort());
    }
    void aFailedFetchIsReportedAndChangesNothing() {
        QFETCH(QString, url);
        const auto item = AddItem(url.toStdString());
        CurrentProject().SetDirty(false);
        ItemDetailsWindow window(*item, nullptr, false);
        RefreshAndWait(window);
        QCOMPARE(Dialogs::History().size(), 1);
        QCOMPARE(Dialogs::History()[0].icon, QMessageBox::Critical);
        QCOMPARE(Dialogs::History()[0].title, QStringLiteral("Data Collect Error"));
        QVERIFY(Dialogs::History()[0].text.startsWith("There was an error collecting the specified data: "));
        // The prefix is 50 characters, so a length over 51 means at least two characters of reason
        // follow it.
        QVERIFY(Dialogs::History()[0].text.size() > 51);
        QCOMPARE(item->Title(), std::string("Old Title"));
        // The size set by AddItem, 7, is unchanged.
        QCOMPARE(item->PageSize(), 7);
        QVERIFY(!CurrentProject().Dirty());
        QCOMPARE(Text(&window, "txtTitle"), QStringLiteral("Old Title"));
        auto* button = test::Control<QPushButton>(&window, "cmdRefresh");
        QCOMPARE(button->text(), QStringLiteral("&Refresh Tags Now"));
        QVERIFY(button->isEnabled());
    }

    void refreshWaitsForAnotherWindowsRun() {
        const auto item = AddItem(web_->URL("/about.html"));
        QWidget editor;
        // The editor widget owns the worker. Beginning the held run makes the project busy before
        // the details window exists.
        auto* run = new varnolt::app::RunWorker(&editor);
        auto held = std::make_shared<HeldRun>();
        run->Begin(held);
        ItemDetailsWindow window(*item, nullptr, false);
        QSignalSpy ended(&window, &ItemDetailsWindow::refreshEnded);
        // Requests served so far, so the next check can tell that the click made exactly one more.
        const std::size_t served = web_->AccessLog().size();
        test::Control<QPushButton>(&window, "cmdRefresh")->click();
        // The page arrives, but the project stays untouched while the run works.
        QCOMPARE(web_->AccessLog(served + 1).size(), served + 1);
        // For 500 ms no refreshEnded arrives, and the title stays old: the result is held back,
        // not applied.
        QVERIFY(!ended.wait(500));
        QCOMPARE(item->Title(), std::string("Old Title"));
        QCOMPARE(test::Control<QPushButton>(&window, "cmdRefresh")->text(), QStringLiteral("Refreshing..."));
        // Lets Step return, and the pending refresh can then apply its result.
        held->release = true;
        QVERIFY(ended.wait(30000));
        QCOMPARE(item->Title(), std::string("Fresh Title"));
    }

    void closingWhileRefreshingDropsTheFetch() {
        support::StallingServer silent;
        // The fetch goes to a StallingServer, so it is still outstanding when the window closes.
        const auto item = AddItem(silent.URL("http", "/about.html"));
        CurrentProject().SetDirty(false);
        // Made on the heap and watched by a QPointer, because closing deletes the window, as the
        // isNull check below relies on.
        QPointer<ItemDetailsWindow> window = new ItemDetailsWindow(*item, nullptr, false);
        window->show();
        test::Control<QPushButton>(window, "cmdRefresh")->click();
        // Waits until the request has reached the server, so the close really happens during the
        // fetch.
        QTRY_VERIFY_WITH_TIMEOUT(silent.Received() > 0, 10000);
        window->close();
        QTRY_VERIFY(window.isNull());
        // Lets anything the dropped fetch still posts be delivered before checking that nothing
        // reached the dialog, the item or the dirty flag.
        QCoreApplication::processEvents();
        QVERIFY(Dialogs::History().isEmpty());
        QCOMPARE(item->Title(), std::string("Old Title"));
        QVERIFY(!CurrentProject().Dirty());
    }

    void linkedOnOpensInTheDesktopBrowser_data() {
        QTest::addColumn<QString>("linkedOn");
        QTest::addColumn<int>("opened");
        QTest::newRow("a page") << "http://www.example.com/index.html" << 1;
        // An empty linked-on URL opens nothing.
        QTest::newRow("no linked-on URL") << "" << 0;
        // Project data never makes the desktop open a file or a launcher.
        QTest::newRow("desktop launcher") << "file:///tmp/evil.desktop" << 0;
        QTest::newRow("bare file name") << "evil.desktop" << 0;
    }
    void linkedOnOpensInTheDesktopBrowser() {
        QFETCH(QString, linkedOn);
        QFETCH(int, opened);
        OpenedUrls desktop;
        // Both schemes are routed to the recorder, so nothing is launched for real, and any file
        // URL that gets through is caught as well.
        for (const char* scheme : {"http", "file"}) QDesktopServices::setUrlHandler(scheme, &desktop, "open");
        const auto item = AddItem("http://www.example.com/about.html", linkedOn.toStdString());
        ItemDetailsWindow window(*item, nullptr, false);
        window.show();
        QTest::mouseClick(test::Control<QLabel>(&window, "lblLinkedOn"), Qt::LeftButton);
        // Unset before the comparisons, so a failing check cannot leave the handlers installed for
        // later tests.
        for (const char* scheme : {"http", "file"}) QDesktopServices::unsetUrlHandler(scheme);
        QCOMPARE(desktop.urls.size(), opened);
        if (opened) QCOMPARE(desktop.urls[0], QUrl(linkedOn));
    }

#ifdef VARNOLT_HAVE_WEBENGINE
    void navigationGuardKeepsTheItemsPage_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("mainFrame");
        QTest::addColumn<bool>("allowed");
        // Stored as int because the test data column is typed int. They are cast back to
        // NavigationType when the guard is called.
        const int typed = QWebEnginePage::NavigationTypeTyped;
        const int link = QWebEnginePage::NavigationTypeLinkClicked;
        const int form = QWebEnginePage::NavigationTypeFormSubmitted;
        const int other = QWebEnginePage::NavigationTypeOther;
        const int redirect = QWebEnginePage::NavigationTypeRedirect;
        const int reload = QWebEnginePage::NavigationTypeReload;
        // The guard compares against the item URL given to the page. The same URL typed or
        // reloaded, a host in other letter case, an added anchor, a redirect and a subframe's own
        // load are allowed. Another path, another host, a form, a script in the main frame, a path
        // in other letter case and a link clicked inside a frame are refused.
        QTest::newRow("the page itself") << "http://www.example.com/a/about.html" << typed << true << true;
        QTest::newRow("reloading it") << "http://www.example.com/a/about.html" << reload << true << true;
        QTest::newRow("host in other letter case") << "http://WWW.Example.com/a/about.html" << typed << true << true;
        QTest::newRow("an anchor of the page") << "http://www.example.com/a/about.html#top" << link << true << true;
        QTest::newRow("a link to another page") << "http://www.example.com/a/other.html" << link << true << false;
        QTest::newRow("a link to another site") << "http://elsewhere.org/" << link << true << false;
        QTest::newRow("a form sent elsewhere") << "http://www.example.com/a/send.cgi" << form << true << false;
        QTest::newRow("a script going elsewhere") << "http://www.example.com/a/other.html" << other << true << false;
        QTest::newRow("path in other letter case") << "http://www.example.com/a/ABOUT.html" << link << true << false;
        QTest::newRow("the server redirecting") << "https://www.example.com/a/about.html" << redirect << true << true;
        QTest::newRow("an embedded frame loading") << "http://ads.example.net/frame.html" << other << false << true;
        QTest::newRow("a link inside a frame") << "http://ads.example.net/click.html" << link << false << false;
    }
    void navigationGuardKeepsTheItemsPage() {
        QFETCH(QString, target);
        QFETCH(int, type);
        QFETCH(bool, mainFrame);
        QFETCH(bool, allowed);
        // The page is built on its own from the item's URL, with no view, so the guard can be
        // called directly.
        ItemDetailsPage page("http://www.example.com/a/about.html");
        QSignalSpy refused(&page, &ItemDetailsPage::navigationRefused);
        QCOMPARE(
            page.acceptNavigationRequest(QUrl(target), static_cast<QWebEnginePage::NavigationType>(type), mainFrame),
            allowed);
        // Each refusal emits navigationRefused exactly once, and an allowed request emits nothing.
        QCOMPARE(refused.size(), allowed ? 0 : 1);
    }
#endif

    void aSiteRootIsItsOwnPage() {
        // An item URL without a trailing slash still matches its root URL with one.
        QVERIFY(IsItemPage(QUrl("http://www.example.com/"), "http://www.example.com"));
        // Only web schemes count: file and javascript URLs are rejected, https is accepted.
        QVERIFY(!IsWebPage("file:///etc/passwd"));
        QVERIFY(!IsWebPage("javascript:alert(1)"));
        QVERIFY(IsWebPage("https://www.example.com/"));
    }

#ifdef VARNOLT_HAVE_WEBENGINE
    void theBrowserShowsThePageAndRefusesItsLinks() {
        const auto item = AddItem(web_->URL("/about.html"));
        ItemDetailsWindow window(*item, nullptr, true);
        window.show();
        auto* view = qobject_cast<QWebEngineView*>(window.Browser());
        QVERIFY(view);
        // The title comes from kPage, so seeing it proves the page was loaded from the server.
        QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("Fresh Title"), 30000);
        QSignalSpy refused(&window, &ItemDetailsWindow::navigationRefused);
        // Clicks the "away" anchor from script, which the guard treats as a link to other.html.
        view->page()->runJavaScript("document.getElementById('away').click();");
        QVERIFY(refused.wait(30000));
        // The refused URL is the absolute form of the anchor's relative href.
        QCOMPARE(refused[0][0].toUrl(), QUrl(QString::fromStdString(web_->URL("/other.html"))));
        // Still the item's page, and the other page was never asked for.
        QCOMPARE(view->url(), QUrl(QString::fromStdString(web_->URL("/about.html"))));
        // Nothing asked the server for other.html, so the refusal came before any request was
        // made.
        for (const std::string& path : web_->RequestedPaths()) QVERIFY(path != "/other.html");
    }
#endif
};

QTEST_MAIN(ItemDetailsWindowTest)
#include "ItemDetailsWindowTest.moc"
