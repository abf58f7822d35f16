/*
 * Takes the screenshots of the site-collecting windows. It fills a new current project with sample
 * settings and five pages, then grabs the four collect windows idle. It grabs the live window
 * twice with sample progress, once running and once rendering, and the summary window with a
 * made-up report. Finally it calls NewCurrentProject again so the sample project does not stay
 * current.
 */
#include <QApplication>

#include <memory>

#include "app/collect/FtpSiteWindow.h"
#include "app/collect/ImportSiteWindow.h"
#include "app/collect/LiveSiteWindow.h"
#include "app/collect/LocalSiteWindow.h"
#include "app/collect/ReportWindow.h"
#include "app/screenshots/Screenshots.h"
#include "app/shell/CurrentProject.h"
#include "collect/JavaScriptRendering.h"
#include "collect/ProgressTexts.h"
#include "collect/ReportTexts.h"

namespace varnolt::app {

namespace {

void FillSampleProject(DorvaneProject& project) {
    project.SetLocalFolder("/home/owner/www/example.com/");
    project.SetLocalURLPrefix("http://www.example.com/");
    project.SetLiveStartURL("http://www.example.com/");
    project.SetFTPHost("ftp.example.com");
    project.SetFTPFolder("/public_html/");
    project.SetFTPURLPrefix("http://www.example.com/");
    project.SetImportSource("/var/log/nginx/access.log.1.gz");
    project.SetImportSourceFormat("log");
    project.SetImportURLPrefix("http://www.example.com/");
    // The empty path gives the site root itself; the rest are pages and a folder under it.
    for (const char* path : {"", "about.html", "contact.html", "products/", "products/widgets.html"}) {
        auto item = cvSiteMapItem::New();
        item->SetURL(std::string("http://www.example.com/") + path);
        project.SiteMap().Add(item);
    }
}

Report SampleReport() {
    const std::string start = "http://www.example.com/";
    const std::string failed = start + "old-page.html";
    const std::string linkedOn = start + "about.html";
    Report report;
    report.AddReportLine(Words(report::kBeginning, std::string("2026-12-13 09:12:40")), kReportBlack, true, true);
    report.AddReportLine(Words(report::kStartingAtURL, start), kReportBlack, true, true);
    report.AddReportLine("-", kReportBlack, true, false);
    report.AddReportLine("", kReportBlack, true, false);
    report.AddReportLine(report::kFetchingRobots, kReportBlack, true, false);
    report.AddReportLine(report::kUserClickedStop, kReportRed, true, true);
    report.AddReportLine(report::kStopComplete, kReportRed, true, true);
    report.AddReportLine("-", kReportBlack, true, false);
    report.AddReportLine("", kReportBlack, true, false);
    report.AddReportLine(report::kSummary, kReportBlack, true, true);
    report.AddReportLine("-", kReportBlack, true, false);
    // Sample counts for the picture only; each is worded through Counted with its text.
    const std::pair<TextId, std::int64_t> counts[] = {
        {report::kTotalSpidered, 1250}, {report::kNewURLs, 1248},        {report::kDuplicates, 2},
        {report::kIgnored, 0},          {report::kInvalidExtensions, 1}, {report::kSpiderErrors, 1},
        {report::kMissingTitles, 1},    {report::kMissingKeywords, 2},   {report::kMissingDescriptions, 2},
    };
    for (const auto& [text, count] : counts) report.AddReportLine(Counted(text, count), kReportBlack, true, false);
    report.AddReportLine("-", kReportBlack, true, false);
    report.AddReportLine("", kReportBlack, true, false);
    report.AddReportLine(report::kSpiderErrorsSummary, kReportBlack, true, false);
    report.AddReportLine("-", kReportBlack, true, false);
    report.AddReportLine(failed, kReportBlack, true, false);
    report.AddReportLine(Words(report::kFailedLinkedOn, linkedOn), kReportBlack, true, false);
    report.AddReportLine("-", kReportBlack, true, false);
    return report;
}

template <class Window>
void GrabIdle(ScreenshotWriter& writer, const QString& name) {
    auto window = std::make_unique<Window>();
    // The unique_ptr owns the window, so turning off delete-on-close leaves its deletion to the
    // pointer alone.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    writer.Grab(window.get(), name);
}

} // namespace

void TakeCollectScreenshots(ScreenshotWriter& writer) {
    FillSampleProject(NewCurrentProject());
    GrabIdle<LocalSiteWindow>(writer, QStringLiteral("frmLocalSite"));
    GrabIdle<LiveSiteWindow>(writer, QStringLiteral("frmLiveSite"));
    GrabIdle<FtpSiteWindow>(writer, QStringLiteral("frmFTPSite"));
    GrabIdle<ImportSiteWindow>(writer, QStringLiteral("frmImportSite"));

    {
        auto live = std::make_unique<LiveSiteWindow>();
        live->setAttribute(Qt::WA_DeleteOnClose, false);
        ProgressSnapshot sample;
        sample.progress = VARNOLT_TR("Progress", "Sitemapping In Progress...");
        sample.collected = Words(kCollectedLabel, 1284);
        sample.remaining = Words(kLeftToSpiderLabel, 312);
        sample.timeRemaining = Words(kTimeRemainingLabel, Seconds{72});
        live->ShowProgress(sample);
        // The run panel is shown so the grab includes the progress texts, and it is hidden again
        // before the window is destroyed.
        live->ShowRunPanel(true);
        writer.Grab(live.get(), QStringLiteral("frmLiveSite-running"));
        RenderSettings rendering;
        rendering.pages = 4;
        // The second grab differs from the first only by the mode line from RenderModeLabel.
        sample.mode = RenderModeLabel(rendering, 2);
        live->ShowProgress(sample);
        writer.Grab(live.get(), QStringLiteral("frmLiveSite-rendering"));
        live->ShowRunPanel(false);
    }

    {
        // A stack object in its own block, so the report window is gone before the project is
        // reset.
        ReportWindow report(SampleReport());
        writer.Grab(&report, QStringLiteral("frmSummary"));
    }
    // Resetting last leaves no sample pages for whatever runs after these screenshots.
    NewCurrentProject();
}

} // namespace varnolt::app
