// frmURLDetails' embedded browser as the program starts it: as root
// without its sandbox (the engine would otherwise end the whole process),
// and a browser that cannot show the page leaves a line saying why. This
// program starts its browsers the way the program does, not with the
// sandbox switch the other GUI tests get from their environment.
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <unistd.h>
#include <vector>

#include "AppTest.h"
#include "app/editor/EmbeddedBrowser.h"
#include "app/editor/ItemDetailsWindow.h"
#include "app/shell/CurrentProject.h"

#ifdef VARNOLT_HAVE_WEBENGINE
#include <QWebEnginePage>
#include <QWebEngineView>
#endif

using namespace varnolt::app;
using varnolt::cvSiteMapItem;

namespace {

QStringList& Messages() {
    static QStringList messages;
    return messages;
}

QtMessageHandler previousHandler = nullptr;

void KeepMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    Messages() << text;
    if (previousHandler) previousHandler(type, context, text);
}

qsizetype SandboxNotes() {
    qsizetype notes = 0;
    for (const QString& message : Messages()) notes += message.contains(QStringLiteral("without its sandbox")) ? 1 : 0;
    return notes;
}

// An item on a closed loopback port: the browser shows its own error page.
cvSiteMapItem UnreachableItem() {
    cvSiteMapItem item;
    item.SetURL("http://127.0.0.1:9/page.html");
    item.SetTitle("Page");
    return item;
}

} // namespace

class ItemDetailsBrowserTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        previousHandler = qInstallMessageHandler(KeepMessage);
    }
    void cleanupTestCase() { qInstallMessageHandler(previousHandler); }
    void init() { test::ResetApp(); }

    void sandboxIsSwitchedOffOnlyForRootAndOnlyWhenNotAlready_data() {
        QTest::addColumn<bool>("root");
        QTest::addColumn<QByteArray>("disable"); // null: not set
        QTest::addColumn<QByteArray>("flags");
        QTest::addColumn<bool>("off");
        QTest::newRow("user") << false << QByteArray() << QByteArray() << false;
        QTest::newRow("root") << true << QByteArray() << QByteArray() << true;
        QTest::newRow("root, other flags")
            << true << QByteArray() << QByteArray("--disable-gpu --no-sandboxes") << true;
        QTest::newRow("root, already switched off") << true << QByteArray("1") << QByteArray() << false;
        QTest::newRow("root, set but empty") << true << QByteArray("") << QByteArray() << false;
        QTest::newRow("root, engine flag") << true << QByteArray() << QByteArray("--disable-gpu --no-sandbox") << false;
    }
    void sandboxIsSwitchedOffOnlyForRootAndOnlyWhenNotAlready() {
        QFETCH(bool, root);
        QFETCH(QByteArray, disable);
        QFETCH(QByteArray, flags);
        QFETCH(bool, off);
        QCOMPARE(BrowserSandboxMustBeOff(root, disable, flags), off);
    }

#ifdef VARNOLT_HAVE_WEBENGINE
    // Before, the first details window as root ended this whole process.
    void asRootTheBrowserStartsWithoutItsSandboxAndSaysSoOnce() {
        if (getuid() != 0) QSKIP("needs root");
        const cvSiteMapItem item = UnreachableItem();
        // The window starts loading as it is built, so each one is watched
        // from its construction on: a second window built early could finish
        // loading before anyone listens.
        std::vector<std::unique_ptr<ItemDetailsWindow>> windows;
        for (int count = 0; count < 2; ++count) {
            ItemDetailsWindow* window = windows.emplace_back(std::make_unique<ItemDetailsWindow>(item)).get();
            auto* view = qobject_cast<QWebEngineView*>(window->Browser());
            QVERIFY(view);
            QSignalSpy loaded(view, &QWebEngineView::loadFinished);
            window->show();
            QVERIFY(loaded.wait(60000));
            QVERIFY(view->isVisible());
            QVERIFY(!test::Control<QLabel>(window, "lblPageState")->isVisible());
        }
        QCOMPARE(qgetenv("QTWEBENGINE_DISABLE_SANDBOX"), QByteArray("1"));
        QCOMPARE(SandboxNotes(), 1);
    }

    // A page process that ends leaves no page and a line saying why.
    void aBrowserThatCannotShowThePageSaysWhy() {
        const cvSiteMapItem item = UnreachableItem();
        ItemDetailsWindow window(item);
        window.show();
        auto* view = qobject_cast<QWebEngineView*>(window.Browser());
        QVERIFY(view);
        QSignalSpy failed(&window, &ItemDetailsWindow::browserFailed);
        view->page()->triggerAction(QWebEnginePage::Stop);
        view->load(QUrl(QStringLiteral("chrome://crash")));
        QVERIFY(failed.wait(60000));
        auto* line = test::Control<QLabel>(&window, "lblPageState");
        QTRY_VERIFY(line->isVisible());
        QVERIFY(!view->isVisible());
        QVERIFY2(line->text().startsWith(QStringLiteral("The page cannot be shown: ")), qPrintable(line->text()));
        QCOMPARE(line->text(), failed.first().first().toString());
    }
#endif

    void failureLinesNameHowThePageProcessEnded() {
        QCOMPARE(BrowserFailureText(2, 139),
                 QStringLiteral("The page cannot be shown: the browser's page process crashed (exit code 139)."));
        QVERIFY(BrowserFailureText(1, 1).contains(QStringLiteral("could not start")));
        QVERIFY(BrowserFailureText(3, 9).contains(QStringLiteral("was killed")));
    }
};

QTEST_MAIN(ItemDetailsBrowserTest)
#include "ItemDetailsBrowserTest.moc"
