#include "app/collect/FtpSiteWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "app/ftp/FtpPasswords.h"
#include "app/run/RunWorker.h"
#include "app/shell/AppFolders.h"
#include "app/shell/CurrentProject.h"
#include "app/shell/Dialogs.h"
#include "app/shell/ShownText.h"
#include "app/shell/Windows.h"
#include "collect/FtpCollector.h"
#include "ftp/FtpCredentials.h"
#include "net/FtpClient.h"
#include "platform/SecretStore.h"

namespace varnolt::app {

namespace {

// The window's FTP client and the collector that uses it, alive as long as
// the run (the worker thread holds the run).
struct FtpRun {
    FtpRun(DorvaneProject& project, RunEnvironment env) : collector(project, std::move(env), ftp) {}
    FtpClient ftp;
    FtpCollector collector;
};

} // namespace

FtpSiteWindow::FtpSiteWindow()
    : FolderSiteWindow(CollectorKind::FTP, {QStringLiteral("frmFTPSite"), tr("Create Sitemap from FTP Folder"),
                                            QStringLiteral("txtFTPFolder"), tr("FTP Folder:"),
                                            tr("Set Last Modified to File Dates"), kFtpShortPrefix}) {
    FinishLayout();
}

void FtpSiteWindow::LoadSettings() {
    const DorvaneProject& project = CurrentProject();
    txtFolder_->setText(QString::fromStdString(FtpFolderBoxText(project)));
    txtURLPrefix_->setText(QString::fromStdString(project.FTPURLPrefix()));
    ShowStoredValue(cmbChangeFreq_, QString::fromStdString(project.FTPUpdateFreq()));
    ShowStoredValue(cmbMaxLength_, QString::fromStdString(project.FTPMaxURLLength()));
    chkLastMod_->setChecked(project.FTPSetLastMod());
    chkVerify_->setChecked(project.FTPVerifyOnline());
}

void FtpSiteWindow::SaveSettings() {
    DorvaneProject& project = CurrentProject();
    project.SetFTPURLPrefix(txtURLPrefix_->text().toStdString());
    project.SetFTPUpdateFreq(StoredValue(cmbChangeFreq_).toStdString());
    project.SetFTPMaxURLLength(StoredValue(cmbMaxLength_).toStdString());
    project.SetFTPSetLastMod(chkLastMod_->isChecked());
    project.SetFTPVerifyOnline(chkVerify_->isChecked());
}

std::shared_ptr<CollectionRun> FtpSiteWindow::MakeRun() {
    DorvaneProject& project = CurrentProject();
    auto run = std::make_shared<FtpRun>(project, WindowRunEnvironment());
    // The kept password: the keyring's, or one given earlier in this session.
    const ResolvedFtpPassword password = ResolveFtpPassword(project, &FtpPasswordStore(), std::nullopt);
    run->ftp.settings().useNetrc = password.useNetrc();
    run->collector.SetPassword(password.password);
    // A walk error waits for the user to close its message (or for a stop,
    // so that closing the window never waits on a message nobody sees).
    RunWorker* worker = Worker();
    connect(worker, &RunWorker::asked, this, [this, worker](const UserMessage& message) {
        Dialogs::Message(this, QMessageBox::NoIcon, tr("Sitemap Varnolt"), Shown(message.text));
        worker->Answer(true);
    });
    run->collector.SetErrorHandler(
        [worker](const UserText& text) { worker->Ask(UserMessage::Information(UserText(), text)); });
    return std::shared_ptr<CollectionRun>(run, &run->collector);
}

void FtpSiteWindow::BrowseFolder() {
    ShowFtpFolderWindow(this);
    txtFolder_->setText(QString::fromStdString(FtpFolderBoxText(CurrentProject())));
}

} // namespace varnolt::app
