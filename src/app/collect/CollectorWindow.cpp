/*
 * Provides the window shared by the local, FTP and live collectors, chosen by kind_. Rows added
 * through AddTextRow, AddComboRow and AddCheck go into form_ and checks_. FinishLayout then places
 * those with the buttons and the hidden progress panel, connects the buttons and loads the
 * settings. Start snapshots the project, writes the controls to it, shows the panel and hands the
 * run to a RunWorker, whose progressed, refused, failed and finished signals drive the window back
 * to idle. closeAfterRun_ and closingWithoutPrompt_ carry a close request across a running run and
 * past the save prompt. The destructor stops the worker and waits for it.
 */
#include "app/collect/CollectorWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "app/collect/ProjectSave.h"
#include "app/collect/RecentReport.h"
#include "app/collect/ReportWindow.h"
#include "app/run/RunWorker.h"
#include "app/shell/CurrentProject.h"
#include "app/shell/Dialogs.h"
#include "app/shell/ShownText.h"
#include "app/shell/Translation.h"
#include "app/shell/UserMessageBox.h"
#include "app/shell/WindowLook.h"
#include "app/shell/Windows.h"
#include "text/Format.h"

namespace varnolt::app {

namespace {

// Each text row accepts at most this many characters.
constexpr int kTextLimit = 100;

QLabel* Label(QWidget* parent, const QString& objectName, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    return label;
}

// Shown text is trimmed of surrounding whitespace before it goes on a label.
QString LabelText(const UserText& text) { return Shown(text).trimmed(); }

} // namespace

// Only the frames, the two layouts, the sitemap label and the timer are made here; the buttons and
// the panel wait for FinishLayout. WA_DeleteOnClose means an accepted close deletes the window,
// which runs the destructor.
CollectorWindow::CollectorWindow(CollectorKind kind, const QString& objectName, const QString& caption) : kind_(kind) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    // Only the live kind gets a minimise button; Finished restores a minimised window before
    // showing the report.
    if (kind == CollectorKind::Live) flags |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(flags);
    UseLightGreyBackground(this);

    settingsFrame_ = new QGroupBox(tr("Project Settings"), this);
    settingsFrame_->setObjectName(QStringLiteral("fraSettings"));
    form_ = new QFormLayout;
    form_->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form_->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    checks_ = new QVBoxLayout;
    checks_->setSpacing(4);

    siteMapFrame_ = new QGroupBox(tr("Current Sitemap"), this);
    siteMapFrame_->setObjectName(QStringLiteral("fraSiteMap"));
    lblURLs_ = Label(siteMapFrame_, QStringLiteral("lblURLs"), QString());

    tmrDots_ = new QTimer(this);
    tmrDots_->setObjectName(QStringLiteral("tmrDots"));
    // The timer ticks once a second, and ShowRunPanel starts and stops it.
    tmrDots_->setInterval(1000);
    connect(tmrDots_, &QTimer::timeout, this, &CollectorWindow::DotsTick);
}

CollectorWindow::~CollectorWindow() { EndRunAndWait(); }

// With an extra widget, the edit takes all spare width (stretch 1) and the extra sits to its right
// on the same row.
QLineEdit* CollectorWindow::AddTextRow(const QString& objectName, const QString& caption, QWidget* extra) {
    auto* edit = new QLineEdit(settingsFrame_);
    edit->setObjectName(objectName);
    edit->setMaxLength(kTextLimit);
    edit->setMinimumWidth(300);
    auto* label = new QLabel(caption, settingsFrame_);
    label->setBuddy(edit);
    if (!extra) {
        form_->addRow(label, edit);
        return edit;
    }
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(edit, 1);
    row->addWidget(extra);
    form_->addRow(label, row);
    return edit;
}

// The combo is sized to its contents, and the trailing stretch keeps it from widening with the
// form.
QComboBox* CollectorWindow::AddComboRow(const QString& objectName, const QString& caption,
                                        const std::vector<StoredChoice>& choices) {
    auto* combo = new QComboBox(settingsFrame_);
    combo->setObjectName(objectName);
    SetStoredChoices(combo, choices);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* label = new QLabel(caption, settingsFrame_);
    label->setBuddy(combo);
    auto* row = new QHBoxLayout;
    row->addWidget(combo);
    row->addStretch();
    form_->addRow(label, row);
    return combo;
}

// Checks stack in a vertical list below the form rows.
QCheckBox* CollectorWindow::AddCheck(const QString& objectName, const QString& caption) {
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(objectName);
    checks_->addWidget(box);
    return box;
}

void CollectorWindow::FinishLayout() {
    auto* cmdAdvanced = NamedButton(settingsFrame_, QStringLiteral("cmdAdvanced"), tr("&Advanced Options"));
    auto* cmdStart = NamedButton(settingsFrame_, QStringLiteral("cmdStart"), tr("&Start Mapping"));
    auto* cmdMenu = NamedButton(settingsFrame_, QStringLiteral("cmdMenu"), tr("&Main Menu"));
    cmdStart->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdAdvanced);
    buttons->addStretch();
    buttons->addWidget(cmdStart);
    buttons->addWidget(cmdMenu);
    auto* settings = new QVBoxLayout(settingsFrame_);
    settings->addLayout(form_);
    settings->addLayout(checks_);
    settings->addSpacing(6);
    settings->addLayout(buttons);

    // The local kind's caption spells "Site Map" as two words.
    auto* cmdClear = NamedButton(siteMapFrame_, QStringLiteral("cmdClear"),
                                 kind_ == CollectorKind::Local ? tr("&Clear Site Map") : tr("&Clear Sitemap"));
    auto* cmdViewMap = NamedButton(siteMapFrame_, QStringLiteral("cmdViewMap"), tr("&View/Edit Sitemap"));
    auto* cmdSaveProject = NamedButton(siteMapFrame_, QStringLiteral("cmdSaveProject"), tr("Save &Project"));
    auto* siteMap = new QHBoxLayout(siteMapFrame_);
    siteMap->addWidget(lblURLs_, 1);
    siteMap->addWidget(cmdClear);
    siteMap->addWidget(cmdViewMap);
    siteMap->addWidget(cmdSaveProject);

    auto* frames = new QWidget(this);
    auto* framesLayout = new QVBoxLayout(frames);
    framesLayout->setContentsMargins(0, 0, 0, 0);
    framesLayout->addWidget(settingsFrame_);
    framesLayout->addWidget(siteMapFrame_);

    // BuildPanel has to run first because the grid below places picInProgress_.
    BuildPanel();
    auto* layout = new QGridLayout(this);
    // The frames and the panel share grid cell 0,0, so the panel sits centred over the frames. It
    // stays hidden until a run shows it.
    layout->addWidget(frames, 0, 0);
    layout->addWidget(picInProgress_, 0, 0, Qt::AlignCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    picInProgress_->hide();

    connect(cmdAdvanced, &QPushButton::clicked, this, [this] { ShowAdvancedOptions(this); });
    connect(cmdStart, &QPushButton::clicked, this, &CollectorWindow::Start);
    connect(cmdMenu, &QPushButton::clicked, this, &CollectorWindow::MainMenu);
    connect(cmdClear, &QPushButton::clicked, this, &CollectorWindow::ClearSiteMap);
    connect(cmdViewMap, &QPushButton::clicked, this, &CollectorWindow::ViewMap);
    connect(cmdSaveProject, &QPushButton::clicked, this, &CollectorWindow::SaveProject);

    // Settings load only once every control exists; ShowSiteMapCount fills lblURLs_.
    LoadSettings();
    ShowSiteMapCount();
}

void CollectorWindow::BuildPanel() {
    picInProgress_ = new QFrame(this);
    picInProgress_->setObjectName(QStringLiteral("picInProgress"));
    picInProgress_->setFrameShape(QFrame::Box);
    // The editor's panel: 6735 by 2775 twips, centred over the frames.
    picInProgress_->setFixedSize(6735 / 15, 2775 / 15);
    UseBackground(picInProgress_, kLightGreen);

    // Centred labels from the top, Stop at the bottom.
    lblProgress_ = ProgressPanelLabel(
        picInProgress_, QStringLiteral("lblProgress"),
        kind_ == CollectorKind::FTP ? tr("FTP Site Mapping In Progress...") : tr("Site Mapping In Progress..."), true);
    lblDots_ = ProgressPanelLabel(picInProgress_, QStringLiteral("lblDots"), QStringLiteral("............"), true);
    lblCollected_ =
        ProgressPanelLabel(picInProgress_, QStringLiteral("lblCollected"), tr("URLs Collected So far:"), false);
    cmdStop_ = NamedButton(picInProgress_, QStringLiteral("cmdStop"), tr("&Stop Collection"));

    auto* panel = new QVBoxLayout(picInProgress_);
    panel->setContentsMargins(12, 8, 12, 10);
    panel->setSpacing(2);
    panel->addWidget(lblProgress_);
    panel->addWidget(lblDots_);
    panel->addSpacing(4);
    panel->addWidget(lblCollected_);
    // Only the live kind gets these three labels. ShowProgress skips a null label, so the other
    // kinds' panels show only the first three lines.
    if (kind_ == CollectorKind::Live) {
        lblURLsRemaining_ = ProgressPanelLabel(picInProgress_, QStringLiteral("lblURLsRemaining"),
                                               tr("Known URLs Left to Spider:"), false);
        lblTimeRemaining_ = ProgressPanelLabel(picInProgress_, QStringLiteral("lblTimeRemaining"),
                                               tr("Approximate Time Remaining:  Calculating..."), false);
        // The render-mode label starts empty and hidden, and appears once a snapshot brings a
        // mode.
        lblRenderMode_ = ProgressPanelLabel(picInProgress_, QStringLiteral("lblRenderMode"), QString(), false);
        lblRenderMode_->hide();
        panel->addWidget(lblURLsRemaining_);
        panel->addWidget(lblTimeRemaining_);
        panel->addWidget(lblRenderMode_);
    }
    panel->addStretch(1);
    panel->addWidget(cmdStop_, 0, Qt::AlignHCenter);
    connect(cmdStop_, &QPushButton::clicked, this, &CollectorWindow::Stop);
}

// This is false with no worker, and true only while the worker reports a run.
bool CollectorWindow::Running() const { return worker_ && worker_->Running(); }

// The frames are disabled while the panel shows. raise keeps the panel above them in the shared
// cell. Stop is re-enabled for each run because pressing it disables it.
void CollectorWindow::ShowRunPanel(bool shown) {
    settingsFrame_->setEnabled(!shown);
    siteMapFrame_->setEnabled(!shown);
    picInProgress_->setVisible(shown);
    if (shown) {
        picInProgress_->raise();
        cmdStop_->setEnabled(true);
        tmrDots_->start();
    } else {
        tmrDots_->stop();
    }
}

void CollectorWindow::ShowProgress(const ProgressSnapshot& snapshot) {
    // An empty text leaves its label unchanged, so a snapshot may update some lines only.
    const auto show = [](QLabel* label, const UserText& text) {
        if (label && !text.Empty()) label->setText(LabelText(text));
    };
    show(lblProgress_, snapshot.progress);
    show(lblCollected_, snapshot.collected);
    show(lblURLsRemaining_, snapshot.remaining);
    show(lblTimeRemaining_, snapshot.timeRemaining);
    show(lblURLs_, snapshot.urlsInSiteMap);
    // Once shown, the mode label stays visible until the next Start hides it.
    if (lblRenderMode_ && !snapshot.mode.Empty()) {
        lblRenderMode_->setText(LabelText(snapshot.mode));
        lblRenderMode_->show();
    }
}

void CollectorWindow::Start() {
    if (Running()) return;
    // The run reads the settings from the project and checks them as it
    // starts; a start it refuses gives the project back as it was.
    beforeStart_.emplace(CurrentProject());
    SaveSettings();
    ProgressSnapshot opening;
    opening.progress = kind_ == CollectorKind::FTP ? kFtpSiteMappingLabel : kSiteMappingLabel;
    // The opening panel counts 0 URLs collected and 1 left to spider.
    opening.collected = Words(kCollectedAtStartLabel, 0);
    opening.remaining = Words(kLeftToSpiderLabel, 1);
    opening.timeRemaining = kTimeCalculating;
    // Shown again by the run when it renders pages.
    if (lblRenderMode_) lblRenderMode_->hide();
    ShowProgress(opening);
    ShowRunPanel(true);

    // The worker first: a run may ask the user through it.
    worker_ = std::make_unique<RunWorker>();
    connect(worker_.get(), &RunWorker::progressed, this, &CollectorWindow::ShowProgress);
    connect(worker_.get(), &RunWorker::refused, this, &CollectorWindow::Refused);
    connect(worker_.get(), &RunWorker::failed, this, &CollectorWindow::Failed);
    connect(worker_.get(), &RunWorker::finished, this, &CollectorWindow::Finished);
    // run_ is kept because Finished fetches the report from it.
    run_ = MakeRun();
    worker_->Begin(run_);
}

// The button is disabled so a second press does nothing. The window returns to idle only when the
// worker signals how the run ended.
void CollectorWindow::Stop() {
    if (!Running()) return;
    cmdStop_->setEnabled(false);
    lblProgress_->setText(tr("Stopping..."));
    worker_->Stop();
}

void CollectorWindow::DotsTick() {
    // dots_ cycles from 1 to 12: from 12, 12 % 12 + 1 gives 1, and the first tick, from 0, also
    // gives 1. The label repeats " ." that many times.
    dots_ = static_cast<std::uint8_t>(dots_ % 12 + 1);
    lblDots_->setText(QStringLiteral(" .").repeated(dots_));
    picInProgress_->raise();
}

// The project is restored before the close check, so a window that is closing still leaves the
// project as it was before Start.
void CollectorWindow::Refused(const UserMessage& message) {
    // The settings stay in the controls, for the user to put right.
    if (beforeStart_) beforeStart_->Restore(CurrentProject());
    beforeStart_.reset();
    if (CloseAfterRun()) return;
    ShowRunPanel(false);
    ShowSiteMapCount();
    ShowUserMessage(this, message);
    if (QWidget* focus = RefusalFocus(message)) focus->setFocus();
}

// After a failure the project is not restored; the snapshot is simply dropped.
void CollectorWindow::Failed(const QString& text) {
    beforeStart_.reset();
    if (CloseAfterRun()) return;
    ReturnToIdle();
    Dialogs::Message(this, QMessageBox::Critical, tr("Collection Error!"),
                     tr("There was an error collecting your Sitemap: ") + text);
}

// The controls are reloaded from the project through LoadSettings, and the count is refreshed.
void CollectorWindow::ReturnToIdle() {
    ShowRunPanel(false);
    LoadSettings();
    ShowSiteMapCount();
}

void CollectorWindow::Finished() {
    beforeStart_.reset();
    // The report is kept before the close check, so a run ended by closing the window still leaves
    // its recent report.
    KeepRecentReport(run_->GetReport(), CurrentProject().LastReport());
    // The run ends with what it collected; no report for a closed window.
    if (CloseAfterRun()) return;
    ReturnToIdle();
    if (isMinimized()) showNormal();
    // The report is application-modal and open() returns at once; ReportClosed runs when the
    // report finishes.
    auto* report = new ReportWindow(run_->GetReport(), this);
    report->setAttribute(Qt::WA_DeleteOnClose);
    report->setWindowModality(Qt::ApplicationModal);
    connect(report, &QDialog::finished, this, &CollectorWindow::ReportClosed);
    report->open();
}

// Either the editor opens to synchronise everything, or the controls are saved and the editor
// opens plainly. Only the second branch calls SaveSettings. Either way the window then closes
// without the save prompt.
void CollectorWindow::ReportClosed() {
    if (SynchronizeAfterReport()) {
        ShowEditorWindow(EditorRequest{.synchronizeAll = true});
    } else {
        SaveSettings();
        ShowEditorWindow();
    }
    // closeEvent skips QuerySave while this flag is set, and clears it when it accepts.
    closingWithoutPrompt_ = true;
    close();
}

void CollectorWindow::ShowSiteMapCount() {
    lblURLs_->setText(Shown(Words(kURLsInSiteMapLabel, CurrentProject().SiteMap().Count())));
}

// No is the default button, so only an explicit Yes removes every item.
void CollectorWindow::ClearSiteMap() {
    const auto answer = Dialogs::Message(
        this, QMessageBox::Critical, tr("Clear Sitemap Data?"),
        tr("This will remove all collected Sitemap data from this project, are you sure you want to continue?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes) return;
    CurrentProject().SiteMap().RemoveAll();
    ShowSiteMapCount();
}

// The controls are written to the project first, so the saved file carries the current settings.
// The message shows only when saving succeeds.
void CollectorWindow::SaveProject() {
    SaveSettings();
    if (SaveCurrentProject(this))
        Dialogs::Message(this, QMessageBox::Warning, tr("Save Complete!"), tr("Project Saved!"));
}

// The settings are written to the project before the editor opens, then this window closes without
// the prompt.
void CollectorWindow::ViewMap() {
    SaveSettings();
    ShowEditorWindow();
    closingWithoutPrompt_ = true;
    close();
}

// The save question comes only when this is the last open window, and refusing it keeps the window
// open. The menu window opens only if the project is not dirty at that point.
void CollectorWindow::MainMenu() {
    if (IsLastOpenWindow() && !QuerySave(this, [this] { SaveSettings(); })) return;
    if (!CurrentProject().Dirty()) ShowMenuWindow();
    closingWithoutPrompt_ = true;
    close();
}

// Any other visible top-level window counts as open, except this one, windows this window is an
// ancestor of (such as its report), tooltips and popups. The first one found ends the search with
// false.
bool CollectorWindow::IsLastOpenWindow() const {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget == this || !widget->isVisible() || !widget->isWindow()) continue;
        if (isAncestorOf(widget)) continue;
        if (widget->windowType() == Qt::ToolTip || widget->windowType() == Qt::Popup) continue;
        return false;
    }
    return true;
}

// With no worker this does nothing. Otherwise the run is asked to stop, and destroying the worker
// waits for its thread.
void CollectorWindow::EndRunAndWait() {
    if (!worker_) return;
    worker_->Stop();
    worker_.reset(); // joins the run's thread
}

// The flag is cleared before close(), so the second closeEvent, with the run over, goes on
// normally and may still ask to save.
bool CollectorWindow::CloseAfterRun() {
    if (!closeAfterRun_) return false;
    closeAfterRun_ = false;
    ReturnToIdle();
    close();
    return true;
}

// While a run is going, the close is refused and recorded in the flag, and CloseAfterRun repeats
// it once the worker signals. When idle, the save prompt is skipped if closingWithoutPrompt_ is
// set or another window is still open.
void CollectorWindow::closeEvent(QCloseEvent* event) {
    if (Running()) {
        // The run is asked to stop; the window closes when it has.
        closeAfterRun_ = true;
        Stop();
        event->ignore();
        return;
    }
    if (!closingWithoutPrompt_ && IsLastOpenWindow() && !QuerySave(this, [this] { SaveSettings(); })) {
        event->ignore();
        return;
    }
    closingWithoutPrompt_ = false;
    event->accept();
}

// The window is centred on its screen on the first show only; later shows keep wherever it was
// moved.
void CollectorWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (centred_) return;
    centred_ = true;
    if (const QScreen* where = screen()) move(where->availableGeometry().center() - rect().center());
}

} // namespace varnolt::app
