/*
 * Builds and drives the panel shown over the editor's list during a run. Begin fills its labels,
 * shows it and starts a one-second timer whose Tick animates the dots; Show copies the non-empty
 * texts of a run's snapshot; End stops the timer and hides the panel. A click on Stop first
 * disables the button and shows the stopping text, then emits stopRequested, so the panel already
 * reads as stopping when receivers act.
 */
#include "app/editor/ProgressPanel.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/shell/ShownText.h"
#include "app/shell/WindowLook.h"
#include "collect/TagSync.h"
#include "run/LongRun.h"

namespace varnolt::app {

namespace {

// Sizes are given in twips and turned into pixels at 15 a pixel: the panel's 6735 x 2775 becomes
// 449 x 185.
constexpr int kTwipsPerPixel = 15;
// The dots grow from one to this many, then start over at one.
constexpr int kMaxDots = 12;

// Engine label texts may carry a line end for the old label control.
QString LabelText(const UserText& text) { return Shown(text).trimmed(); }

} // namespace

ProgressPanel::ProgressPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("picInProgress"));
    setFrameShape(QFrame::Box);
    UseBackground(this, kLightGreen);
    setFixedSize(6735 / kTwipsPerPixel, 2775 / kTwipsPerPixel);

    progress_ = ProgressPanelLabel(this, QStringLiteral("lblProgress"), tr("Data Refresh In Progress..."), true);
    dots_ = ProgressPanelLabel(this, QStringLiteral("lblDots"), QStringLiteral("............"), true);
    collected_ = ProgressPanelLabel(this, QStringLiteral("lblCollected"), tr("URLs Synchronized So Far:"), false);
    remaining_ = ProgressPanelLabel(this, QStringLiteral("lblURLsRemaining"), tr("URLs Left to Synchronize:"), false);
    time_ = ProgressPanelLabel(this, QStringLiteral("lblTimeRemaining"), Shown(kTimeCalculating), false);
    // The render-mode label stays hidden until a snapshot carries a mode, and Begin hides it again
    // for each run.
    mode_ = ProgressPanelLabel(this, QStringLiteral("lblRenderMode"), QString(), false);
    mode_->hide();
    stop_ = new QPushButton(tr("&Stop Collection"), this);
    stop_->setObjectName(QStringLiteral("cmdStop"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 10);
    layout->setSpacing(2);
    layout->addWidget(progress_);
    layout->addWidget(dots_);
    layout->addSpacing(4);
    layout->addWidget(collected_);
    layout->addWidget(remaining_);
    layout->addWidget(time_);
    layout->addWidget(mode_);
    layout->addStretch(1);
    layout->addWidget(stop_, 0, Qt::AlignHCenter);

    dotsTimer_.setParent(this);
    dotsTimer_.setObjectName(QStringLiteral("tmrDots"));
    dotsTimer_.setInterval(1000);
    connect(&dotsTimer_, &QTimer::timeout, this, &ProgressPanel::Tick);
    connect(stop_, &QPushButton::clicked, this, [this] {
        Stopping();
        emit stopRequested();
    });
    hide();
}

void ProgressPanel::Begin(const QString& progress, const QString& collected, const QString& remaining) {
    // An empty progress text keeps the label's previous text. The other labels are always
    // replaced, and the time goes back to its calculating text.
    if (!progress.isEmpty()) progress_->setText(progress);
    collected_->setText(collected);
    remaining_->setText(remaining);
    time_->setText(Shown(kTimeCalculating));
    mode_->hide();
    stop_->setEnabled(true);
    show();
    raise();
    dotsTimer_.start();
}

void ProgressPanel::End() {
    dotsTimer_.stop();
    hide();
}

void ProgressPanel::Show(const ProgressSnapshot& snapshot) {
    // Once Stop is disabled the progress label is left alone, so later snapshots do not overwrite
    // the stopping text.
    if (!snapshot.progress.Empty() && stop_->isEnabled()) progress_->setText(LabelText(snapshot.progress));
    if (!snapshot.collected.Empty()) collected_->setText(LabelText(snapshot.collected));
    if (!snapshot.remaining.Empty()) remaining_->setText(LabelText(snapshot.remaining));
    if (!snapshot.timeRemaining.Empty()) time_->setText(LabelText(snapshot.timeRemaining));
    if (!snapshot.mode.Empty()) {
        mode_->setText(LabelText(snapshot.mode));
        mode_->show();
    }
}

void ProgressPanel::Stopping() {
    stop_->setEnabled(false);
    progress_->setText(Shown(kSyncStopping));
}

void ProgressPanel::Tick() {
    // Counts 1, 2, ..., 12 and then back to 1, and the label shows that many " ." pairs. raise
    // keeps the panel above the list on every tick.
    dotCount_ = dotCount_ >= kMaxDots ? 1 : dotCount_ + 1;
    dots_->setText(QStringLiteral(" .").repeated(dotCount_));
    raise();
}

} // namespace varnolt::app
