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
    for (const char* path : {"", "about.html", "contact.html", "products/", "products/widgets.html"}) {
        auto item = cvSiteMapItem::New();
        item->SetURL(std::string("http://www.example.com/") + path);
        project.SiteMap().Add(item);
    }
}

Report SampleReport() {
    Report report;
    report.AddReportLine("Beginning Sitemap Collection at: 12/13/2026 9:12:40 AM", kReportBlack, true, true);
    report.AddReportLine("Starting at URL: http://www.example.com/", kReportBlack, true, true);
    report.AddReportLine("-", kReportBlack, true, false);
    report.AddReportLine("", kReportBlack, true, false);
    report.AddReportLine("Fetching robots.txt...", kReportBlack, true, false);
    report.AddReportLine("User Clicked Stop!", kReportRed, true, true);
    report.AddReportLine("Stop Complete!", kReportRed, true, true);
    report.AddReportLine("-", kReportBlack, true, false);
    report.AddReportLine("", kReportBlack, true, false);
    report.AddReportLine("Collection Summary:", kReportBlack, true, true);
    report.AddReportLine("-", kReportBlack, true, false);
    for (const char* line :
         {"5 total pages were spidered!", "4 new and unique URLs mapped!", "1 duplicate items were found!",
          "0 items were ignored based on advanced options settings!", "1 items were ignored due to invalid extensions!",
          "1 items returned an error when spidering!", "1 items were missing an HTML <title> tag!",
          "2 items were missing the meta keywords tag!", "2 items were missing the meta description tag!"})
        report.AddReportLine(line, kReportBlack, true, false);
    report.AddReportLine("-", kReportBlack, true, false);
    report.AddReportLine("", kReportBlack, true, false);
    report.AddReportLine("Spider Errors Summary: (Including URLs that exceeded Max Length)", kReportBlack, true, false);
    report.AddReportLine("-", kReportBlack, true, false);
    report.AddReportLine("http://www.example.com/old-page.html\r\nLinked on: http://www.example.com/about.html\r\n",
                         kReportBlack, false, false);
    report.AddReportLine("-", kReportBlack, true, false);
    return report;
}

template <class Window>
void GrabIdle(ScreenshotWriter& writer, const QString& name) {
    auto window = std::make_unique<Window>();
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
        live->ShowRunPanel(true);
        writer.Grab(live.get(), QStringLiteral("frmLiveSite-running"));
        RenderSettings rendering;
        rendering.pages = 4;
        sample.mode = RenderModeLabel(rendering, 2);
        live->ShowProgress(sample);
        writer.Grab(live.get(), QStringLiteral("frmLiveSite-rendering"));
        live->ShowRunPanel(false);
    }

    {
        ReportWindow report(SampleReport());
        writer.Grab(&report, QStringLiteral("frmSummary"));
    }
    NewCurrentProject();
}

} // namespace varnolt::app
