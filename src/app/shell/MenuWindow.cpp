/*
 * Builds the start menu: a header with the program icon, the version and a link to the product
 * site, then six large buttons. Four buttons start a new project of one collector kind, one opens
 * a saved project and one closes the window. Opening a saved project resets the current project,
 * disables the buttons, shows a wait cursor and starts a 200 ms single-shot timer, which then
 * starts the load on a RunWorker thread. If the load finishes, the editor opens and the menu
 * closes. If it fails, the project is reset again, the error is shown and the buttons are enabled
 * again.
 */
#include "app/shell/MenuWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/run/RunWorker.h"
#include "app/shell/AppFolders.h"
#include "app/shell/CurrentProject.h"
#include "app/shell/Dialogs.h"
#include "app/shell/LinkLabel.h"
#include "app/shell/MenuIcons.h"
#include "app/shell/ProductInfo.h"
#include "app/shell/ShownText.h"
#include "app/shell/StartUp.h"
#include "app/shell/WindowLook.h"
#include "app/shell/Windows.h"
#include "project/ProjectFile.h"

namespace varnolt::app {

MenuWindow::MenuWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmMenu"));
    setWindowTitle(tr("Sitemap Varnolt Menu"));
    setWindowIcon(ProgramIcon());
    UseLightGreyBackground(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 18);
    layout->setSpacing(8);

    // Icon at the top left, version and credit line centred beside it.
    auto* header = new QHBoxLayout;
    image1_ = new QLabel(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setPixmap(ProgramIcon().pixmap(64, 64));
    image1_->setFixedSize(64, 64);
    header->addWidget(image1_, 0, Qt::AlignTop | Qt::AlignLeft);
    auto* titles = new QVBoxLayout;
    lblVersion_ = new QLabel(VersionCaption(), this);
    lblVersion_->setObjectName(QStringLiteral("lblVersion"));
    lblVersion_->setAlignment(Qt::AlignCenter);
    lblVersion_->setFont(BoldFont(font(), 14.25));
    lblWeb_ = new LinkLabel(this);
    lblWeb_->setObjectName(QStringLiteral("lblWeb"));
    lblWeb_->setText(CreditLine());
    lblWeb_->setAlignment(Qt::AlignCenter);
    lblWeb_->setFont(BoldFont(font(), 8.25));
    lblWeb_->setToolTip(ProductWebSite().toString());
    lblWeb_->setAccessibleName(tr("Product web site"));
    titles->addStretch();
    titles->addWidget(lblVersion_);
    titles->addWidget(lblWeb_);
    titles->addStretch();
    header->addLayout(titles, 1);
    header->addSpacing(64); // keeps the titles centred on the window
    layout->addLayout(header);
    layout->addSpacing(6);

    auto* live = AddButton(QStringLiteral("cmdLiveSite"), tr("Create Sitemap From a Live &Website"),
                           MenuIcon(MenuPicture::LiveSite));
    auto* ftp = AddButton(QStringLiteral("cmdFTPFolder"), tr("Create Sitemap From a Folder on My &FTP Server"),
                          MenuIcon(MenuPicture::FtpServer));
    auto* local = AddButton(QStringLiteral("cmdMyComputer"), tr("Create Sitemap From a Folder on My &Computer"),
                            MenuIcon(MenuPicture::MyComputer));
    auto* import = AddButton(QStringLiteral("cmdImportList"), tr("Create Sitemap From a &List of URLs"),
                             MenuIcon(MenuPicture::UrlList));
    auto* open = AddButton(QStringLiteral("cmdOpenProject"), tr("&Open a Previously Saved Project"),
                           MenuIcon(MenuPicture::OpenProject));
    auto* exit = AddButton(QStringLiteral("cmdExit"), tr("E&xit Sitemap Varnolt"), MenuIcon(MenuPicture::Exit));
    // AddButton appends to buttons_ in creation order, so the buttons appear top to bottom in that
    // order.
    for (QPushButton* button : buttons_) layout->addWidget(button);

    tmrLoad_ = new QTimer(this);
    tmrLoad_->setObjectName(QStringLiteral("tmrLoad"));
    tmrLoad_->setInterval(200);
    // One timeout per chosen file. The delay lets ChooseProject return to the event loop before
    // the load starts.
    tmrLoad_->setSingleShot(true);

    connect(live, &QPushButton::clicked, this, [this] { CreateProject(CollectorKind::Live); });
    connect(ftp, &QPushButton::clicked, this, [this] { CreateProject(CollectorKind::FTP); });
    connect(local, &QPushButton::clicked, this, [this] { CreateProject(CollectorKind::Local); });
    connect(import, &QPushButton::clicked, this, [this] { CreateProject(CollectorKind::Import); });
    connect(open, &QPushButton::clicked, this, &MenuWindow::ChooseProject);
    // Exit only asks the window to close; closeEvent refuses while a load is pending or running.
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    connect(tmrLoad_, &QTimer::timeout, this, &MenuWindow::LoadChosenProject);
    loader_ = new RunWorker(this);
    connect(loader_, &RunWorker::finished, this, &MenuWindow::ProjectLoaded);
    connect(loader_, &RunWorker::failed, this, &MenuWindow::ProjectLoadFailed);
    connect(lblWeb_, &LinkLabel::clicked, this, &OpenProductWebSite);

    UseFixedSingleBorder(this);
}

QPushButton* MenuWindow::AddButton(const QString& name, const QString& caption, const QIcon& icon) {
    auto* button = new QPushButton(icon, caption, this);
    button->setObjectName(name);
    button->setIconSize(QSize(24, 24));
    button->setMinimumSize(380, 44);
    QFont bigger = button->font();
    bigger.setPointSizeF(bigger.pointSizeF() + 1.5);
    bigger.setBold(true);
    button->setFont(bigger);
    buttons_.append(button);
    return button;
}

void MenuWindow::CreateProject(CollectorKind kind) {
    // Starts from an empty current project before the collector window opens, then this menu
    // closes itself.
    NewCurrentProject();
    ShowCollectorWindow(kind);
    close();
}

void MenuWindow::ChooseProject() {
    const QString file =
        Dialogs::OpenFile(this, tr("Load Project..."), tr("Sitemap Varnolt Projects|*.vlt"), ProjectsFolder());
    // An empty path means the dialog was cancelled, and nothing changes then.
    if (file.isEmpty()) return;
    // The project is reset so the file is read into a fresh one. The path waits in chosenFile_
    // until the timer fires.
    NewCurrentProject();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SetButtonsEnabled(false);
    chosenFile_ = file;
    tmrLoad_->start();
    repaint();
}

void MenuWindow::LoadChosenProject() {
    tmrLoad_->stop();
    // Read on the worker's thread: the window stays painted meanwhile and
    // nothing else uses the fresh project.
    DorvaneProject& project = CurrentProject();
    // Each load gets a new shared slot, and the worker lambda holds its own copy of the pointer.
    // That way the failure text outlives the lambda, and a previous load's result is never reused.
    loadFailure_ = std::make_shared<std::optional<UserText>>();
    // The path is converted here on the window thread, so the worker never reads chosenFile_.
    loader_->BeginWork([&project, path = chosenFile_.toStdString(), failure = loadFailure_] {
        try {
            LoadFromXML(project, path);
        } catch (const ProjectFileError& e) {
            *failure = e.Text();
            // Rethrown so the worker still ends in failed. The stored UserText is then shown in
            // preference to the failed signal's reason.
            throw;
        }
    });
}

void MenuWindow::ProjectLoaded() {
    // Pairs with the setOverrideCursor call in ChooseProject.
    QApplication::restoreOverrideCursor();
    ShowEditorWindow();
    close();
}

void MenuWindow::ProjectLoadFailed(const QString& reason) {
    QApplication::restoreOverrideCursor();
    // Drops whatever the failed load may have partly read.
    NewCurrentProject();
    // Uses the translated ProjectFileError text when the loader stored one, otherwise the reason
    // the worker passed.
    ShowProjectLoadError(this, loadFailure_ && *loadFailure_ ? Shown(**loadFailure_) : reason);
    SetButtonsEnabled(true);
}

void MenuWindow::closeEvent(QCloseEvent* event) {
    // A project is being opened: the load ends it.
    if (tmrLoad_->isActive() || loader_->Running()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void MenuWindow::SetButtonsEnabled(bool enabled) {
    for (QPushButton* button : buttons_) button->setEnabled(enabled);
}

} // namespace varnolt::app
