#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include <memory>

#include "app/generate/CompleteWindow.h"
#include "app/run/RunWorker.h"
#include "generate/GenerateRun.h"
#include "model/DorvaneProject.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace varnolt::app {

// What the three generator windows share: the frame "Sitemap Output
// Statistics and Options", the output name row with its save dialog, the
// Generate Now and Close buttons, the progress shown while the engine writes
// on a worker thread, the message boxes of a refusal or a failure, and the
// hand-off to the completion window.
class GeneratorWindow : public QDialog {
    Q_OBJECT

public:
    // A generation is under way (the project must not be changed meanwhile).
    bool Running() const { return busy_; }
    // The completion window of the last successful generation while it is
    // open.
    CompleteWindow* Complete() const { return complete_; }

signals:
    // Generate Now ended: written, refused, failed or stopped.
    void generationEnded(bool written);

protected:
    GeneratorWindow(DorvaneProject& project, const QString& objectName, const QString& caption, QWidget* parent);

    // The frame; the window adds its rows to FrameGrid() and then calls
    // FinishLayout().
    QGroupBox* Frame() const { return frame_; }
    QGridLayout* FrameGrid() const { return grid_; }
    // Adds a row "label | read-only text box | browse button" to the frame's
    // grid and returns the text box.
    QLineEdit* AddFileRow(int row, const QString& labelName, const QString& caption, const QString& editName,
                          const QString& buttonName, QToolButton** button);
    // The progress display and the buttons below the rows; `below` (a link
    // line) goes under the frame when given.
    void FinishLayout(QWidget* below = nullptr);

    // The save dialog for the output, starting in the Output folder with the
    // current name or `defaultName`; the chosen path goes into the name box.
    void BrowseOutput(const QString& title, const QString& filter, const QString& defaultName);
    // Refuses an empty output name with the "Input Required!" box.
    bool CheckOutputName();

    // Writes with `run`; on success the completion window gets `completion`
    // with the written files.
    void Begin(std::shared_ptr<GenerateRun> run, Completion completion);
    // Shows the "Sitemap Generation Error!" box for an error found before
    // the run.
    void ShowGenerateError(const UserText& reason);

    // Shows the window busy (progress shown, controls disabled) or idle.
    void SetRunning(bool running);

    // Called by Generate Now.
    virtual void Generate() = 0;

    void closeEvent(QCloseEvent* event) override;
    void reject() override;

    DorvaneProject& project_;
    QLineEdit* txtMasterName_ = nullptr;
    QPushButton* cmdGenerate_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;

private:
    void ShowProgress(const ProgressSnapshot& snapshot);
    void Ended();

    QGroupBox* frame_ = nullptr;
    QGridLayout* grid_ = nullptr;
    QLabel* lblProgress_ = nullptr;
    QProgressBar* prgProgress_ = nullptr;
    RunWorker worker_;
    std::shared_ptr<GenerateRun> run_;
    Completion completion_;
    // Cleared by Qt when the window goes, also while this one is destroyed.
    QPointer<CompleteWindow> complete_;
    bool closeWhenEnded_ = false;
    bool busy_ = false;
};

} // namespace varnolt::app
