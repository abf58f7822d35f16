#include <QLineEdit>

#include "CollectWindowTest.h"
#include "NginxServer.h"
#include "TestPaths.h"
#include "app/shell/CurrentProject.h"
#include "app/shell/Windows.h"
#include "collect/Report.h"
#include "project/ProjectFile.h"

using namespace varnolt;
using namespace varnolt::app;

// From the live collector window to a saved project file the engine reads
// back: crawl, report, hand-over, reopen the collector, Save Project.
class CollectEndToEndTest : public QObject {
    Q_OBJECT

private slots:
    void init() { at::ResetApp(); }

    void crawlReportAndSaveTheProject() {
        vt::NginxServer::Options o;
        o.root = vt::DataDir() / "collect" / "site";
        o.serverConfig = "location = /old { return 301 /new.html; }";
        vt::NginxServer web(o);
        const std::string root = web.URL("/");

        ShowCollectorWindow(CollectorKind::Live);
        QWidget* live = at::FindWindow(QStringLiteral("frmLiveSite"));
        QVERIFY(live);
        at::Control<QLineEdit>(live, QStringLiteral("txtStartURL"))->setText(QString::fromStdString(root));
        QTest::mouseClick(at::Control<QPushButton>(live, QStringLiteral("cmdStart")), Qt::LeftButton);
        QWidget* report = at::WaitForReport();
        QVERIFY(report);
        QTest::mouseClick(at::Control<QPushButton>(report, QStringLiteral("cmdCancel")), Qt::LeftButton);
        QTRY_VERIFY(!at::FindWindow(QStringLiteral("frmLiveSite")));

        // Back to collecting on the same project, then Save Project.
        ShowCollectorWindow(CollectorKind::Live);
        live = at::FindWindow(QStringLiteral("frmLiveSite"));
        const int count = app::CurrentProject().SiteMap().Count();
        QCOMPARE(at::LabelText(live, QStringLiteral("lblURLs")), QStringLiteral("URLs In Sitemap:  %1").arg(count));
        vt::TempDir dir;
        const auto file = dir / "crawled.vlt";
        Dialogs::SetNextFile(QString::fromStdString(file.string()));
        QTest::mouseClick(at::Control<QPushButton>(live, QStringLiteral("cmdSaveProject")), Qt::LeftButton);
        QCOMPARE(at::Messages().last().text, QStringLiteral("Project Saved!"));

        DorvaneProject loaded;
        QVERIFY(LoadFromXML(loaded, file.string()));
        QStringList urls = at::SiteMapURLs(loaded);
        urls.sort();
        QStringList expected;
        // a.html links "/index.html#top": the crawler fetches it as a page
        // of its own.
        for (const char* path : {"", "index.html", "a.html", "sub/", "sub/deep.htm", "mapped.html", "latin1.html",
                                 "behind.html", "new.html"})
            expected.append(QString::fromStdString(root + path));
        expected.sort();
        QCOMPARE(urls, expected);
        QCOMPARE(loaded.LiveStartURL(), root);
        QVERIFY(!loaded.LastReport().empty());
        QVERIFY(Report::FromRtf(loaded.LastReport()).PlainText().find("Starting at URL: " + root) != std::string::npos);
    }
};

QTEST_MAIN(CollectEndToEndTest)
#include "CollectEndToEndTest.moc"
