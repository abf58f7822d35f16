/*
 * Builds a local sample project of 1250 pages, with output names under a sample user's folder. It
 * then grabs each sitemap generator window, the text window again in its running state, and the
 * completion window after an XML run and after a static HTML run. Shoot builds a window from
 * forwarded arguments, grabs it and hides it, and the window is destroyed when Shoot returns. The
 * project is local rather than the current one and lives for the whole function, so every window
 * built on it can keep referring to it.
 */
#include <QComboBox>
#include <QLineEdit>

#include "app/generate/CompleteWindow.h"
#include "app/generate/GoogleSitemapWindow.h"
#include "app/generate/StaticSitemapWindow.h"
#include "app/generate/TextSitemapWindow.h"
#include "app/screenshots/Screenshots.h"
#include "model/DorvaneProject.h"

namespace varnolt::app {

namespace {

// The pictures show the folders of a user, not of the machine that took them.
constexpr const char* kSampleOutput = "/home/owner/varnolt/Output/";

void FillSample(DorvaneProject& project) {
    const char* pages[] = {"", "about.html", "products/index.html", "products/widgets.html", "contact.html"};
    // 250 rounds of 5 pages give 1250 items; round 0 uses the site root, and round 3 puts the same
    // five pages under the folder "3/".
    for (int round = 0; round < 250; ++round)
        for (const char* page : pages) {
            auto item = cvSiteMapItem::New();
            item->SetURL(std::string("http://www.example.com/") + (round ? std::to_string(round) + "/" : "") + page);
            item->SetTitle("Example page");
            item->SetLastMod("2026-11-02");
            item->SetChangeFreq("Weekly");
            item->SetPriority(5);
            project.SiteMap().Add(item);
        }
    // out is the common stem; the XML, text and HTML names add .xml, .txt and .html to it.
    const QString out = QString::fromLatin1(kSampleOutput) + QStringLiteral("Sitemap");
    project.SetXMLSiteMapName((out + QStringLiteral(".xml")).toStdString());
    project.SetXMLIncludeModified(true);
    project.SetXMLIncludePriorities(true);
    project.SetTextSiteMapName((out + QStringLiteral(".txt")).toStdString());
    project.SetHTMLSiteMapName((out + QStringLiteral(".html")).toStdString());
    project.SetHTMLInputTemplate("/home/owner/varnolt/StaticTemplates/SampleTemplate.html");
    project.SetHTMLColor3("#123456"); // off the colour list: shown as "Custom..."
}

// The text window while it writes.
class RunningTextWindow : public TextSitemapWindow {
public:
    using TextSitemapWindow::TextSitemapWindow;
    // A public wrapper around SetRunning, so the screenshot code can switch the running state on
    // and off.
    void ShowBusy(bool busy) { SetRunning(busy); }
};

// Window must be constructible from Args; it lives on Shoot's stack and is destroyed right after
// its grab.
template <class Window, class... Args>
void Shoot(ScreenshotWriter& writer, const QString& name, Args&&... args) {
    Window window(std::forward<Args>(args)...);
    writer.Grab(&window, name);
    window.hide();
}

} // namespace

void TakeGenerateScreenshots(ScreenshotWriter& writer) {
    DorvaneProject project;
    FillSample(project);
    Shoot<GoogleSitemapWindow>(writer, QStringLiteral("frmGenerateGoogle"), project, nullptr,
                               GoogleSitemapWindow::FolderQuestion());
    Shoot<TextSitemapWindow>(writer, QStringLiteral("frmGenerateYahoo"), project, nullptr);
    {
        RunningTextWindow running(project, nullptr);
        running.ShowBusy(true);
        writer.Grab(&running, QStringLiteral("frmGenerateYahoo-running"));
        // The running state is switched back off before the window is hidden and destroyed.
        running.ShowBusy(false);
        running.hide();
    }
    // SitemapListOrder{} passes that type's default-constructed order.
    Shoot<StaticSitemapWindow>(writer, QStringLiteral("frmGenerateStatic"), project, SitemapListOrder{}, nullptr);

    Completion completion;
    completion.kind = GeneratorKind::GoogleXml;
    const QString folder = QString::fromLatin1(kSampleOutput);
    completion.files.sOutputFolder = folder.toStdString();
    // The XML completion lists three files in the sample output folder, plus a submit page and a
    // sitemap address.
    for (const char* name : {"Sitemap.xml", "Sitemap-1.xml", "Sitemap-2.xml"})
        completion.files.Add((folder + QLatin1String(name)).toStdString());
    completion.submitPage = QStringLiteral("https://search.google.com/search-console/sitemaps");
    completion.sitemapAddress = QStringLiteral("http://www.example.com/Sitemap.xml");
    Shoot<CompleteWindow>(writer, QStringLiteral("frmComplete"), completion, nullptr);

    // A second completion, of the static HTML kind, with its own three files and no submit page or
    // sitemap address set.
    Completion pages;
    pages.kind = GeneratorKind::StaticHtml;
    pages.files.sOutputFolder = folder.toStdString();
    for (const char* name : {"Sitemap.html", "Sitemap-2.html", "Sitemap-3.html"})
        pages.files.Add((folder + QLatin1String(name)).toStdString());
    Shoot<CompleteWindow>(writer, QStringLiteral("frmComplete-static"), pages, nullptr);
}

} // namespace varnolt::app
