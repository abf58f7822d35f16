/*
 * Implements the base shared by the generator dialogs. It lays out the options frame, runs a
 * GenerateRun on RunWorker's thread, and turns the run's outcome into message boxes or the
 * completion window. A subclass adds its rows to FrameGrid, usually through AddFileRow, calls
 * FinishLayout, and implements Generate, which checks its input and calls Begin. Begin puts the
 * window into the busy state through SetRunning. The worker's progressed signal then updates the
 * bar, and each of refused, failed and finished returns the window to idle and emits
 * generationEnded. While busy, Stop, Escape and closing the window stop the worker instead of
 * closing the dialog.
 */
#include "app/generate/GeneratorWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/shell/AppFolders.h"
#include "app/shell/Dialogs.h"
#include "app/shell/ShownText.h"
#include "app/shell/UserMessageBox.h"
#include "app/shell/WindowLook.h"
#include "generate/GenerateTexts.h"
#include "text/TextUtil.h"

namespace varnolt::app {

GeneratorWindow::GeneratorWindow(DorvaneProject& project, const QString& objectName, const QString& caption,
                                 QWidget* parent)
    : QDialog(parent), project_(project) {
    setObjectName(objectName);
    setWindowTitle(caption);
    UseLightGreyBackground(this);

    frame_ = new QGroupBox(tr("Sitemap Output Statistics and Options"), this);
    frame_->setObjectName(QStringLiteral("fraOptions"));
    grid_ = new QGridLayout;
    grid_->setColumnStretch(1, 1);

    cmdGenerate_ = new QPushButton(tr("&Generate Now"), frame_);
    cmdGenerate_->setObjectName(QStringLiteral("cmdGenerate"));
    cmdCancel_ = new QPushButton(tr("&Close"), frame_);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdGenerate_->setDefault(true);
    // A second click while running is ignored. If Generate returned without starting a run, the
    // window is still idle and the end is reported here, since no worker signal will follow.
    connect(cmdGenerate_, &QPushButton::clicked, this, [this] {
        if (Running()) return;
        Generate();
        // Refused before the engine was asked.
        if (!Running()) emit generationEnded(false);
    });
    connect(cmdCancel_, &QPushButton::clicked, this, &GeneratorWindow::reject);

    connect(&worker_, &RunWorker::progressed, this, &GeneratorWindow::ShowProgress);
    // A refusal carries a ready message for the user, unlike failed, whose raw text is wrapped in
    // the generation error box.
    connect(&worker_, &RunWorker::refused, this, [this](const UserMessage& message) {
        SetRunning(false);
        ShowUserMessage(this, message);
        emit generationEnded(false);
    });
    connect(&worker_, &RunWorker::failed, this, [this](const QString& text) {
        SetRunning(false);
        ShowGenerateError(Verbatim(text.toStdString()));
        emit generationEnded(false);
    });
    // Ended reads the run itself to tell success, failure and a stop apart.
    connect(&worker_, &RunWorker::finished, this, &GeneratorWindow::Ended);
}

// Each file row takes two grid rows. The label spans row `row`, and the text box with its browse
// button fills `row + 1`, so a caller starting at row 2 places its next widgets at row 4.
QLineEdit* GeneratorWindow::AddFileRow(int row, const QString& labelName, const QString& caption,
                                       const QString& editName, const QString& buttonName, QToolButton** button) {
    auto* label = new QLabel(caption, frame_);
    label->setObjectName(labelName);
    auto* edit = new QLineEdit(frame_);
    edit->setObjectName(editName);
    edit->setReadOnly(true);
    edit->setMaxLength(100);
    edit->setMinimumWidth(360);
    // Long paths show from their start.
    connect(edit, &QLineEdit::textChanged, edit, [edit] { edit->setCursorPosition(0); });
    label->setBuddy(edit);
    auto* browse = new QToolButton(frame_);
    browse->setObjectName(buttonName);
    browse->setText(QStringLiteral("..."));
    browse->setToolTip(tr("Browse for the folder"));
    browse->setAccessibleName(tr("Browse for the folder"));
    grid_->addWidget(label, row, 0, 1, 2);
    auto* line = new QHBoxLayout;
    line->addWidget(edit, 1);
    line->addWidget(browse);
    grid_->addLayout(line, row + 1, 0, 1, 2);
    // The browse button is handed back only when the caller asks for it; it is parented to the
    // frame either way.
    if (button) *button = browse;
    return edit;
}

// Places the grid in the frame's layout, so it runs after all rows are in the grid. The progress
// label and bar start hidden and appear only while SetRunning(true) holds.
void GeneratorWindow::FinishLayout(QWidget* below) {
    lblProgress_ = new QLabel(frame_);
    lblProgress_->setObjectName(QStringLiteral("lblProgress"));
    prgProgress_ = new QProgressBar(frame_);
    prgProgress_->setObjectName(QStringLiteral("prgProgress"));
    prgProgress_->setAccessibleName(tr("Progress"));
    prgProgress_->setTextVisible(true);
    lblProgress_->setVisible(false);
    prgProgress_->setVisible(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdGenerate_);
    buttons->addWidget(cmdCancel_);

    auto* inside = new QVBoxLayout(frame_);
    inside->addLayout(grid_);
    inside->addSpacing(4);
    inside->addWidget(lblProgress_);
    inside->addWidget(prgProgress_);
    inside->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame_);
    if (below) layout->addWidget(below);
    // The fixed size lets the dialog grow and shrink as the progress widgets are shown and hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void GeneratorWindow::BrowseOutput(const QString& title, const QString& filter, const QString& defaultName) {
    const QString current = txtMasterName_->text();
    // An empty current name falls back to `defaultName`. A cancelled dialog returns an empty path
    // and leaves the box untouched.
    const QString path =
        Dialogs::SaveFile(this, title, filter, OutputFolder(), current.isEmpty() ? defaultName : current);
    if (!path.isEmpty()) txtMasterName_->setText(path);
}

bool GeneratorWindow::CheckOutputName() {
    // A name that TrimSpaces reduces to nothing counts as empty and is refused.
    if (!TrimSpaces(txtMasterName_->text().toStdString()).empty()) return true;
    Dialogs::Message(this, QMessageBox::Critical, Shown(kInputRequiredTitle), Shown(kNoOutputNameText));
    return false;
}

void GeneratorWindow::Begin(std::shared_ptr<GenerateRun> run, Completion completion) {
    // The run gets the project file name before it starts. `run_` keeps a second owner, so Ended
    // can read the outcome after the worker is done.
    run->ProtectInput(project_.ProjectFileName());
    run_ = run;
    completion_ = std::move(completion);
    SetRunning(true);
    worker_.Begin(std::move(run));
}

void GeneratorWindow::ShowGenerateError(const UserText& reason) {
    Dialogs::Message(this, QMessageBox::Critical, Shown(kGenerateErrorTitle), Shown(Words(kGenerateErrorText, reason)));
}

void GeneratorWindow::SetRunning(bool running) {
    // Returning when nothing changes keeps setOverrideCursor and restoreOverrideCursor paired; Qt
    // stacks override cursors, so an extra set would leave the busy cursor behind.
    if (running == busy_) return;
    busy_ = running;
    if (running) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        // A range of 0 to 0 makes the bar show activity without a percentage until ShowProgress
        // learns a total.
        prgProgress_->setRange(0, 0);
        lblProgress_->setText(Shown(VARNOLT_TR("Progress", "Generating Sitemap...")));
    } else {
        QApplication::restoreOverrideCursor();
    }
    lblProgress_->setVisible(running);
    prgProgress_->setVisible(running);
    cmdGenerate_->setEnabled(!running);
    cmdCancel_->setText(running ? tr("&Stop") : tr("&Close"));
    // Every child of the frame is disabled while running, except Stop/Close, the progress widgets
    // and labels, which covers a subclass's rows and Generate Now too.
    for (QWidget* control : frame_->findChildren<QWidget*>())
        if (control != cmdCancel_ && control != lblProgress_ && control != prgProgress_ &&
            qobject_cast<QLabel*>(control) == nullptr)
            control->setEnabled(!running);
}

void GeneratorWindow::ShowProgress(const ProgressSnapshot& snapshot) {
    // Negative queued counts are treated as zero. Example: done 1,500,000 and queued 1,000,000
    // give a total of 2,500,000; scale is 2,500,000 / 1,000,000 + 1 = 3, so the range becomes 0 to
    // 833,333 and the value 500,000.
    const std::int64_t total = snapshot.done + std::max<std::int64_t>(0, snapshot.queued);
    // With no total yet, the bar keeps its current state, such as the busy display.
    if (total > 0) {
        // QProgressBar counts in int; scale large runs down.
        const std::int64_t scale = total > 1000000 ? total / 1000000 + 1 : 1;
        prgProgress_->setRange(0, static_cast<int>(total / scale));
        prgProgress_->setValue(static_cast<int>(snapshot.done / scale));
    }
    // The label changes only when the snapshot carries progress text; otherwise the last text
    // stays.
    if (!snapshot.progress.Empty())
        lblProgress_->setText(Shown(snapshot.progress) + QStringLiteral("  ") + Shown(snapshot.collected));
}

void GeneratorWindow::Ended() {
    SetRunning(false);
    // Moving out of `run_` releases the window's share of the run, so a later Begin starts from an
    // empty slot.
    auto run = std::move(run_);
    bool written = false;
    // A failure wins over everything else. A stopped run shows nothing, and only a run that
    // neither failed nor stopped counts as written.
    if (run && run->Failure()) {
        ShowUserMessage(this, *run->Failure());
    } else if (run && !run->Stopped()) {
        written = true;
        // The completion given to Begin receives the files the run reports, so the completion
        // window lists what was actually written.
        completion_.files = run->Files();
        QStringList leftOut;
        for (const UserText& sentence : run->LeftOutTexts()) leftOut.append(Shown(sentence));
        // The left-out warning comes before the completion window, with its sentences joined by
        // single spaces.
        if (!leftOut.isEmpty())
            Dialogs::Message(this, QMessageBox::Warning, tr("Items Left Out"), leftOut.join(QLatin1Char(' ')));
        complete_ = new CompleteWindow(completion_, this);
        // open() shows the completion window window-modally and returns at once, so Ended goes on
        // to emit the signal; the window deletes itself when closed.
        complete_->setAttribute(Qt::WA_DeleteOnClose);
        complete_->open();
    }
    emit generationEnded(written);
    // The flag is cleared before close(), so closeEvent finds the window idle and lets the close
    // go through.
    if (closeWhenEnded_) {
        closeWhenEnded_ = false;
        close();
    }
}

void GeneratorWindow::reject() {
    // While busy, Stop, Escape and Close all land here. They only ask the worker to stop, and the
    // dialog stays open until the run ends.
    if (Running()) {
        if (worker_.Running()) worker_.Stop();
        return;
    }
    QDialog::reject();
}

void GeneratorWindow::closeEvent(QCloseEvent* event) {
    if (Running()) {
        // The files are put into place only at the end: stop, then close.
        closeWhenEnded_ = true;
        if (worker_.Running()) worker_.Stop();
        // Ignoring the event keeps the window open; Ended closes it after the run has stopped.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace varnolt::app
