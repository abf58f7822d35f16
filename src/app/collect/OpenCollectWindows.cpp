/*
 * Opens a collector window for a given kind, and opens the report window either from stored RTF or
 * from a Report.
 */
#include "app/collect/FtpSiteWindow.h"
#include "app/collect/ImportSiteWindow.h"
#include "app/collect/LiveSiteWindow.h"
#include "app/collect/LocalSiteWindow.h"
#include "app/collect/RecentReport.h"
#include "app/collect/ReportWindow.h"
#include "app/shell/Windows.h"

namespace varnolt::app {

void ShowCollectorWindow(CollectorKind kind) {
    // The window is created without a parent, so it opens as a top-level window.
    CollectorWindow* window = nullptr;
    switch (kind) {
    case CollectorKind::Local: window = new LocalSiteWindow; break;
    case CollectorKind::Live: window = new LiveSiteWindow; break;
    case CollectorKind::FTP: window = new FtpSiteWindow; break;
    case CollectorKind::Import: window = new ImportSiteWindow; break;
    }
    window->show();
}

void ShowReportWindow(const std::string& storedRtf, QWidget* owner) {
    ShowReportWindow(ReportForStored(storedRtf), owner);
}

void ShowReportWindow(const Report& shown, QWidget* owner) {
    auto* report = new ReportWindow(shown, owner);
    // The report deletes itself on close and blocks input to every other window, but open returns
    // at once rather than waiting.
    report->setAttribute(Qt::WA_DeleteOnClose);
    report->setWindowModality(Qt::ApplicationModal);
    report->open();
}

} // namespace varnolt::app
