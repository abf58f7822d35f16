#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

#include "collect/CollectionRun.h"
#include "text/UserText.h"

class QLabel;
class QPushButton;
class QTimer;

namespace varnolt::app {

class LinkLabel;
class RunWorker;

// frmMenu: the first window. Starts a new project from one of the three
// sources (or from an imported list of URLs), opens a saved project, or leaves the program.
class MenuWindow : public QWidget {
    Q_OBJECT

public:
    explicit MenuWindow(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPushButton* AddButton(const QString& name, const QString& caption, const QIcon& icon);
    void CreateProject(CollectorKind kind);
    void ChooseProject();
    void LoadChosenProject();
    void ProjectLoaded();
    void ProjectLoadFailed(const QString& reason);
    void SetButtonsEnabled(bool enabled);

    QLabel* image1_ = nullptr;
    QLabel* lblVersion_ = nullptr;
    LinkLabel* lblWeb_ = nullptr;
    QList<QPushButton*> buttons_;
    QTimer* tmrLoad_ = nullptr;
    RunWorker* loader_ = nullptr;
    QString chosenFile_;
    // Why the last load failed, as the loading thread left it.
    std::shared_ptr<std::optional<UserText>> loadFailure_;
};

} // namespace varnolt::app
