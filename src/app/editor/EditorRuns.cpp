// The editor's long runs: tag synchronisation, the index check and the
// comparison with the published sitemap, on the worker thread behind the
// progress panel.
#include <QApplication>
#include <QLabel>
#include <QStackedLayout>
#include <QTableView>

#include <utility>

#include "app/editor/EditorDialogs.h"
#include "app/editor/EditorWindow.h"
#include "app/editor/ProgressPanel.h"
#include "app/editor/SiteMapModel.h"
#include "app/run/RunWorker.h"
#include "app/shell/AppFolders.h"
#include "app/shell/Dialogs.h"
#include "app/shell/ShownText.h"
#include "app/shell/Translation.h"
#include "app/shell/UserMessageBox.h"
#include "app/shell/Windows.h"
#include "collect/TagSync.h"
#include "editor/IndexCheck.h"
#include "editor/IndexedList.h"
#include "editor/SitemapComparison.h"
#include "text/FileBytes.h"
#include "text/Format.h"

namespace varnolt::app {

namespace {
// An indexed-pages list larger than this is refused rather than read.
constexpr std::size_t kMaxIndexedListBytes = std::size_t{256} << 20;
} // namespace

// Synchronises the selected items' tags on the worker thread; with no selection it only beeps.
// `updateLastMod` is handed to TagSync.
void EditorWindow::SpiderSelected(bool updateLastMod) {
    if (Running()) return;
    std::vector<std::int32_t> positions = SelectedPositions();
    if (positions.empty()) {
        QApplication::beep();
        return;
    }
    // Counted before the positions are moved into the run.
    const std::int64_t count = static_cast<std::int64_t>(positions.size());
    // Clears the flag so FinishRefresh does not read this run as an index check.
    indexCheck_ = false;
    BeginRun(std::make_shared<TagSync>(Project(), WindowRunEnvironment(), std::move(positions), updateLastMod),
             QString(), Shown(Words(kSynchronizedLabel, 0)), Shown(Words(kLeftToSynchronizeLabel, count)));
}

void EditorWindow::StartGoogleIndexCheck() {
    if (Running()) return;
    auto check = std::make_shared<IndexCheck>(Project(), WindowRunEnvironment(), engine_);
    // Starts from the check's own query word. When the check asks for confirmation, the user may
    // change the word. An empty answer from Cancel starts nothing, while a title-bar close keeps
    // the word offered.
    googleQueryWord_ = QString::fromStdString(check->QueryWord());
    if (check->NeedsQueryConfirmation()) {
        googleQueryWord_ = AskGoogleQuery(googleQueryWord_, this, &Project());
        if (googleQueryWord_.isEmpty()) return;
        check->ConfirmQuery(googleQueryWord_.toStdString());
    }
    indexCheck_ = true;
    BeginRun(check, Shown(kIndexRefreshingLabel), Shown(Words(kIndexScannedLabel, 0)), Shown(kIndexCountQueryingLabel));
}

void EditorWindow::StartIndexedListCheck() {
    if (Running()) return;
    const QString path = Dialogs::OpenFile(this, tr("Open Indexed Pages List..."),
                                           tr("Indexed Pages Lists|*.csv;*.txt|All Files|*.*"), ProjectsFolder());
    if (path.isEmpty()) return;
    std::string bytes;
    std::string error;
    // Files over 256 MiB (256 << 20 bytes) or unreadable ones are refused with the data-collect
    // error and no run starts.
    if (!ReadFileBytes(path.toStdString(), kMaxIndexedListBytes, &bytes, &error)) {
        ShowUserMessage(this, UserMessage::Error(kDataCollectErrorTitle, Words(kDataCollectErrorText, error)));
        return;
    }
    indexCheck_ = true;
    BeginRun(std::make_shared<IndexCheck>(Project(), WindowRunEnvironment(), ReadIndexedList(bytes)),
             Shown(kIndexRefreshingLabel), Shown(Words(kIndexScannedLabel, 0)), Shown(kIndexCountQueryingLabel));
}

void EditorWindow::StartSitemapComparison() {
    if (Running()) return;
    // Offers the last address used in this window, or the project's default before the first
    // comparison.
    const QString offered =
        publishedSitemap_.isEmpty() ? QString::fromStdString(DefaultPublishedSitemap(Project())) : publishedSitemap_;
    const QString source =
        InputQuestion(Shown(kCompareTitle),
                      tr("Enter the address of your published sitemap or sitemap index, or the path of a sitemap file"),
                      offered, this)
            .trimmed();
    if (source.isEmpty()) return;
    // Remembered only once a non-blank address is given, so a cancel keeps the previous one.
    publishedSitemap_ = source;
    comparison_ = true;
    BeginRun(std::make_shared<PublishedSitemapCheck>(Project(), source.toStdString()), Shown(kCompareReadingLabel),
             Shown(Words(kCompareFilesReadLabel, 0)), Shown(Words(kCompareURLsReadLabel, 0)));
}

void EditorWindow::FinishSitemapComparison(const LongRun* run) {
    // Only a PublishedSitemapCheck is handled; any other run is ignored.
    const auto* check = dynamic_cast<const PublishedSitemapCheck*>(run);
    if (!check) return;
    if (const auto& failure = check->Failure()) {
        ShowUserMessage(this, *failure);
        return;
    }
    const SitemapComparison& result = check->Result();
    ShowHighlights(HighlightMissingFromPublished(Project().SiteMap(), result));
    // The report opens only when the published sitemap has URLs the list lacks or reading it met
    // problems.
    if (!result.publishedOnly.empty() || !result.problems.empty())
        ShowReportWindow(ComparisonReport(result, Project().SiteMap()), this);
}

// Messages kept from an earlier run are cleared. The list is swapped for a picture of itself and
// its window disabled. The panel is set up with its three texts, and the worker starts last, once
// the window is ready.
void EditorWindow::BeginRun(std::shared_ptr<LongRun> run, const QString& progress, const QString& collected,
                            const QString& remaining) {
    run_ = std::move(run);
    refusal_.reset();
    failure_.reset();
    // The run changes the items on its own thread: the list shows a picture
    // of itself meanwhile and reads nothing.
    frozen_->setPixmap(list_->grab());
    report_->setCurrentWidget(frozen_);
    model_->SetFrozen(true);
    report_->parentWidget()->setEnabled(false);
    panel_->Begin(progress, collected, remaining);
    PlacePanel();
    UpdateCommands();
    worker_->Begin(run_);
}

// Rebuilds the panel from a snapshot's texts and figures. Unlike BeginRun, it neither freezes the
// model nor starts the worker.
void EditorWindow::ShowRunPanel(const ProgressSnapshot& snapshot) {
    frozen_->setPixmap(list_->grab());
    report_->setCurrentWidget(frozen_);
    report_->parentWidget()->setEnabled(false);
    panel_->Begin(Shown(snapshot.progress), Shown(snapshot.collected), Shown(snapshot.remaining));
    panel_->Show(snapshot);
    PlacePanel();
    UpdateCommands();
}

void EditorWindow::FinishRefresh() {
    // Takes the finished run out of `run_`, so it stays alive for the result reading below.
    std::shared_ptr<LongRun> run = std::move(run_);
    run_.reset();
    QString note;
    // Reads and clears the comparison flag in one step, so the next run starts with it off.
    const bool comparison = std::exchange(comparison_, false);
    if (indexCheck_) {
        if (const auto* check = dynamic_cast<const IndexCheck*>(run.get())) {
            // An index check's failure joins the window's stored failure and its note is kept for
            // the completion message.
            if (check->Failure()) failure_ = check->Failure();
            note = Shown(check->Note());
        }
        indexCheck_ = false;
    }
    // The model is unfrozen before the list replaces the picture, so the rows it shows are read
    // again.
    model_->SetFrozen(false);
    panel_->End();
    report_->parentWidget()->setEnabled(true);
    report_->setCurrentWidget(list_);
    frozen_->clear();
    UpdateCommands();
    if (isMinimized()) showNormal();
    list_->viewport()->update();
    if (closeAfterRun_) {
        // The window was closed during the run: no messages, it closes now.
        closeAfterRun_ = false;
        refusal_.reset();
        failure_.reset();
        close();
        return;
    }
    // A refusal is shown alone; no failure or completion message follows.
    if (refusal_) {
        ShowUserMessage(this, *refusal_);
        refusal_.reset();
        return;
    }
    if (failure_) {
        ShowUserMessage(this, *failure_);
        failure_.reset();
        // A failed comparison ends here, with no highlights or report.
        if (comparison) return;
    }
    if (comparison) {
        FinishSitemapComparison(run.get());
        return;
    }
    // A limit that ended an index check is told with the completion.
    const QString complete = Shown(kSyncComplete);
    // Shown after a tag sync or an index check; an index check's note, if any, follows the
    // completion text after a blank line.
    Dialogs::Message(this, QMessageBox::Warning, Shown(kSyncCompleteTitle),
                     note.isEmpty() ? complete : complete + QStringLiteral("\n\n") + note);
}

} // namespace varnolt::app
