// The Google sitemap window's choices for language alternates and images.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "AppTest.h"
#include "GeneratorTestSupport.h"
#include "app/generate/GoogleSitemapWindow.h"
#include "app/shell/CurrentProject.h"
#include "app/shell/Windows.h"
#include "generate/XmlSitemapWriter.h"

using namespace varnolt::app;
using varnolt::DorvaneProject;
using varnolt::XmlSitemapOptions;

namespace {

// Milliseconds to wait for the window's generation to end.
constexpr int kTimeout = 20000;

// Opens the Google XML generator with no parent and empty arguments, then looks the window up by
// object name; the caller checks the result with QVERIFY before using it.
GeneratorWindow* OpenGoogle() {
    ShowGeneratorWindow(GeneratorKind::GoogleXml, nullptr, {});
    return test::Window<GeneratorWindow>(QStringLiteral("frmGenerateGoogle"));
}

} // namespace

class GoogleExtrasWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each data row, so every row starts from a freshly reset CurrentProject.
    void init() { test::ResetApp(); }

    // Alternates are ticked when a page has them, images never by default;
    // what is written is what the engine writes with the ticked choices, and
    // the project keeps only the choice that departs from the default.
    void choicesFollowTheItemsAndReachTheFile_data() {
        QTest::addColumn<bool>("withAlternates");
        QTest::newRow("pages with alternates") << true;
        QTest::newRow("pages without") << false;
    }
    void choicesFollowTheItemsAndReachTheFile() {
        QFETCH(bool, withAlternates);
        test::TempDir dir;
        DorvaneProject& project = CurrentProject();
        // Three items, so indexes 1 and 2 below both exist.
        test::FillProject(project, 3);
        if (withAlternates)
            project.SiteMap().Items(1)->SetAlternates(
                {{"en", "http://www.example.com/page1.html"}, {"de", "http://www.example.com/de/page1.html"}});
        // Item 2 has an image in both rows, yet the images box must still start unticked: its
        // default does not follow the items.
        project.SiteMap().Items(2)->SetImages({"http://cdn.example.com/a.png"});
        project.SetXMLSiteMapName((dir / "Sitemap.xml").string());
        auto* window = OpenGoogle();
        QVERIFY(window);
        auto* alternates = test::Control<QCheckBox>(window, "chkIncludeAlternates");
        auto* images = test::Control<QCheckBox>(window, "chkIncludeImages");
        QCOMPARE(alternates->text(), QStringLiteral("Include language alternates"));
        QCOMPARE(images->text(), QStringLiteral("Include images"));
        QCOMPARE(alternates->isChecked(), withAlternates);
        QVERIFY(!images->isChecked());
        // Ticking images departs from the default, so the project should store this choice, as
        // checked below.
        images->setChecked(true);

        QSignalSpy ended(window, &GeneratorWindow::generationEnded);
        test::Control<QPushButton>(window, "cmdGenerate")->click();
        // The signal may already have fired during click(), so the spy is checked before waiting.
        QVERIFY(!ended.isEmpty() || ended.wait(kTimeout));
        // The first argument of the first emission is the success flag.
        QVERIFY(ended.first().first().toBool());

        // Alternates were left at their default (ticked exactly when a page has them), so nothing
        // is stored; images were ticked against the default, so "True" is stored.
        QCOMPARE(project.XMLIncludeAlternates(), std::string());
        QCOMPARE(project.XMLIncludeImages(), std::string("True"));
        // The engine writes a reference file with the same choices, to a separate path in the same
        // folder, for a byte-for-byte comparison.
        XmlSitemapOptions options;
        options.masterPath = (dir / "reference.xml").string();
        options.includeAlternates = withAlternates;
        options.includeImages = true;
        varnolt::WriteXmlSitemap(project.SiteMap(), options);
        const std::string written = test::ReadFile(dir / "Sitemap.xml");
        QCOMPARE(written, test::ReadFile(dir / "reference.xml"));
        // A German hreflang appears only in the row where item 1 has alternates.
        QCOMPARE(written.find("hreflang=\"de\"") != std::string::npos, withAlternates);
        QVERIFY(written.find("<image:loc>http://cdn.example.com/a.png</image:loc>") != std::string::npos);
    }
};

QTEST_MAIN(GoogleExtrasWindowTest)
#include "GoogleExtrasWindowTest.moc"
