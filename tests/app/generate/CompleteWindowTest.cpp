/*
 * Checks the window shown after a sitemap is generated. The tests cover which numbered instruction
 * labels each generator kind shows and in what vertical order, whether the file list and the
 * "?"-joined upload string pass through unchanged, and whether the upload window opens over this
 * one. They also check that the links, the folder button and the robots line reach the recorded
 * URLs and the clipboard. Every test builds its Completion with ThreeFiles, whose folder contains
 * spaces, and resets the application first.
 */
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "AppTest.h"
#include "OpenedUrls.h"
#include "app/generate/CompleteWindow.h"
#include "app/shell/Dialogs.h"

using namespace varnolt::app;

namespace {

// Three files in a folder whose name has spaces. submitPage feeds the clickable submit label, and
// sitemapAddress feeds the robots line.
Completion ThreeFiles(GeneratorKind kind) {
    Completion completion;
    completion.kind = kind;
    completion.files.sOutputFolder = "/tmp/my site maps/";
    for (const char* name : {"Sitemap.xml", "Sitemap-1.xml", "Sitemap-2.xml"})
        completion.files.Add(std::string("/tmp/my site maps/") + name);
    completion.submitPage = "https://search.example/sitemaps?site=x";
    completion.sitemapAddress = "http://www.example.com/Sitemap.xml";
    return completion;
}

// Looks up labels named like "lblGoogle(0)" through "(4)" and returns the indices visible within
// the window, skipping names with no label. For example, the static kind gives "0 1" for
// lblStatic.
QStringList Visible(QWidget* window, const QString& group) {
    QStringList shown;
    for (int i = 0; i <= 4; ++i)
        if (auto* label = test::Control<QLabel>(window, QString("%1(%2)").arg(group).arg(i));
            label && label->isVisibleTo(window))
            shown << QString::number(i);
    return shown;
}

} // namespace

class CompleteWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() { test::ResetApp(); }

    void eachGeneratorShowsItsOwnGroup_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("google");
        QTest::addColumn<QString>("yahoo");
        QTest::addColumn<QString>("statics");
        QTest::addColumn<bool>("robots");
        // Google and text each show all five labels of their own group plus the robots line;
        // static shows only labels 0 and 1 and no robots line.
        QTest::newRow("google") << int(GeneratorKind::GoogleXml) << "0 1 2 3 4"
                                << ""
                                << "" << true;
        QTest::newRow("text") << int(GeneratorKind::YahooText) << ""
                              << "0 1 2 3 4"
                              << "" << true;
        QTest::newRow("static") << int(GeneratorKind::StaticHtml) << ""
                                << ""
                                << "0 1" << false;
    }

    void eachGeneratorShowsItsOwnGroup() {
        QFETCH(int, kind);
        QFETCH(QString, google);
        QFETCH(QString, yahoo);
        QFETCH(QString, statics);
        QFETCH(bool, robots);
        // The data column holds an int, so it is cast back to the enum.
        CompleteWindow window(ThreeFiles(GeneratorKind(kind)));
        window.show();
        QCOMPARE(window.windowTitle(), QString("Generation Complete!"));
        QCOMPARE(Visible(&window, "lblGoogle").join(' '), google);
        QCOMPARE(Visible(&window, "lblYahoo").join(' '), yahoo);
        QCOMPARE(Visible(&window, "lblStatic").join(' '), statics);
        QCOMPARE(test::Control<QLineEdit>(&window, "txtRobotsLine")->isVisibleTo(&window), robots);
        // All three files are listed whatever the kind.
        QCOMPARE(test::Control<QListWidget>(&window, "lstFiles")->count(), 3);
    }

    void googleRowsComeInTheirOrder() {
        CompleteWindow window(ThreeFiles(GeneratorKind::GoogleXml));
        window.show();
        // Label 3 sits below label 4, so the rows read 1, 2, 4, 3 from the top.
        auto y = [&](int i) { return test::Control<QLabel>(&window, QString("lblGoogle(%1)").arg(i))->y(); };
        QVERIFY(y(1) < y(2));
        QVERIFY(y(2) < y(4));
        QVERIFY(y(4) < y(3));
        // Positions are mapped to window coordinates because label 0 and the Close button may have
        // different parents; label 0 lies below Close.
        QVERIFY(test::Control<QLabel>(&window, "lblGoogle(0)")->mapTo(&window, QPoint()).y() >
                test::Control<QPushButton>(&window, "cmdClose")->mapTo(&window, QPoint()).y());
        QCOMPARE(test::Control<QLabel>(&window, "lblYahoo(4)")->text(),
                 QString("Once you've uploaded the file submit it to Bing Webmaster Tools using the clickable link "
                         "at the bottom of this screen."));
    }

    void theFilesGoOnUnchanged() {
        const Completion completion = ThreeFiles(GeneratorKind::GoogleXml);
        CompleteWindow window(completion);
        window.show();
        QCOMPARE(window.Files(), (QStringList{"/tmp/my site maps/Sitemap.xml", "/tmp/my site maps/Sitemap-1.xml",
                                              "/tmp/my site maps/Sitemap-2.xml"}));
        // Every path is followed by one "?", including the last.
        QCOMPARE(window.sUploadFiles(), QString("/tmp/my site maps/Sitemap.xml?/tmp/my site maps/Sitemap-1.xml?"
                                                "/tmp/my site maps/Sitemap-2.xml?"));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(test::Control<QListWidget>(&window, "lstFiles")->item(i)->text(), window.Files()[i]);
        // The upload window opens over this one, which stays.
        bool uploadShown = false;
        // The hook runs when the upload window appears, checks that it is parented to this window,
        // and closes it at once.
        test::WhenShown("frmUpload", [&](QWidget* upload) {
            uploadShown = true;
            QCOMPARE(upload->parentWidget(), &window);
            upload->close();
        });
        test::Control<QPushButton>(&window, "cmdUpload")->click();
        QVERIFY(uploadShown);
        QVERIFY(window.isVisible());
    }

    void linksFolderAndRobotsLine() {
        test::OpenedUrls opened;
        CompleteWindow window(ThreeFiles(GeneratorKind::YahooText));
        window.show();
        // Only label 0 opens a link; label 1 is clicked to show it opens nothing, so the two URLs
        // come from label 0 and the folder button.
        QTest::mouseClick(test::Control<QLabel>(&window, "lblYahoo(0)"), Qt::LeftButton);
        QTest::mouseClick(test::Control<QLabel>(&window, "lblYahoo(1)"), Qt::LeftButton); // not a link
        test::Control<QPushButton>(&window, "cmdOpenFolder")->click();
        QCOMPARE(opened.urls.size(), 2);
        QCOMPARE(opened.urls[0], QUrl("https://search.example/sitemaps?site=x"));
        // A folder with spaces reaches the file manager whole.
        QCOMPARE(opened.urls[1].toLocalFile(), QString("/tmp/my site maps/"));

        test::Control<QPushButton>(&window, "cmdCopyRobots")->click();
        // The robots line is "Sitemap: " followed by the sitemap address.
        QCOMPARE(QApplication::clipboard()->text(), QString("Sitemap: http://www.example.com/Sitemap.xml"));
        test::Control<QPushButton>(&window, "cmdClose")->click();
        QVERIFY(!window.isVisible());
    }
};

QTEST_MAIN(CompleteWindowTest)
#include "CompleteWindowTest.moc"
