#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/shell/StoredChoice.h"
#include "collect/CollectionRun.h"
#include "project/SettingsSnapshot.h"
#include "run/LongRun.h"
#include "run/UserMessage.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace varnolt::app {

class RunWorker;

// The frame the three collector windows share: the "Project Settings"
// frame (the window's own settings above the Advanced Options, Start and
// Main Menu buttons), the "Current Sitemap" frame (count, Clear, View/Edit,
// Save Project), and the light green progress panel laid over both while a
// run works. The run itself is the engine's collector, driven on a worker
// thread; when it is over the report window opens, and closing that hands
// over to the editor.
class CollectorWindow : public QWidget {
    Q_OBJECT

public:
    ~CollectorWindow() override;

    CollectorKind Kind() const { return kind_; }
    bool Running() const;

    // The panel over the frames (true) or the frames alone (false).
    void ShowRunPanel(bool shown);
    // Copies the run's label texts into the panel and the count label.
    void ShowProgress(const ProgressSnapshot& snapshot);

protected:
    CollectorWindow(CollectorKind kind, const QString& objectName, const QString& caption);

    // For the derived window's constructor: its settings rows go into
    // SettingsForm(), its check boxes into SettingsChecks(); then it calls
    // FinishLayout().
    QFormLayout* SettingsForm() const { return form_; }
    QVBoxLayout* SettingsChecks() const { return checks_; }
    void FinishLayout();

    // Helpers for the settings rows.
    QLineEdit* AddTextRow(const QString& objectName, const QString& caption, QWidget* extra = nullptr);
    // A combo of stored choices (ShowStoredValue, StoredValue).
    QComboBox* AddComboRow(const QString& objectName, const QString& caption, const std::vector<StoredChoice>& choices);
    // A check box below the rows.
    QCheckBox* AddCheck(const QString& objectName, const QString& caption);

    // The project's values into the controls, and back (check boxes true
    // when ticked).
    virtual void LoadSettings() = 0;
    virtual void SaveSettings() = 0;
    // A fresh engine run on the current project, to be driven by Worker().
    virtual std::shared_ptr<CollectionRun> MakeRun() = 0;
    RunWorker* Worker() const { return worker_.get(); }
    // The control that gets the caret after a refusal; null: none.
    virtual QWidget* RefusalFocus(const UserMessage&) { return nullptr; }
    // Whether closing the report starts a synchronisation of every item.
    virtual bool SynchronizeAfterReport() const { return false; }

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildPanel();
    void Start();
    void Stop();
    void DotsTick();
    void Refused(const UserMessage& message);
    void Failed(const QString& text);
    void Finished();
    void ReportClosed();
    void ReturnToIdle();
    void ShowSiteMapCount();
    void ClearSiteMap();
    void SaveProject();
    void ViewMap();
    void MainMenu();
    bool IsLastOpenWindow() const;
    void EndRunAndWait();
    // After a run that ended because the window was closed: closes it.
    bool CloseAfterRun();

    CollectorKind kind_;
    QFormLayout* form_ = nullptr;
    QVBoxLayout* checks_ = nullptr;
    QGroupBox* settingsFrame_ = nullptr;
    QGroupBox* siteMapFrame_ = nullptr;
    QLabel* lblURLs_ = nullptr;
    QFrame* picInProgress_ = nullptr;
    QLabel* lblProgress_ = nullptr;
    QLabel* lblDots_ = nullptr;
    QLabel* lblCollected_ = nullptr;
    QLabel* lblURLsRemaining_ = nullptr;
    QLabel* lblTimeRemaining_ = nullptr;
    QLabel* lblRenderMode_ = nullptr; // live only: shown while pages are rendered
    QPushButton* cmdStop_ = nullptr;
    QTimer* tmrDots_ = nullptr;
    std::uint8_t dots_ = 0;
    bool centred_ = false;
    bool closingWithoutPrompt_ = false;
    bool closeAfterRun_ = false;

    std::shared_ptr<CollectionRun> run_;
    std::unique_ptr<RunWorker> worker_;
    // The project's settings before the running start stored the window's.
    std::optional<ProjectSettingsSnapshot> beforeStart_;
};

} // namespace varnolt::app
