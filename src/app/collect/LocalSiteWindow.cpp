/*
 * Supplies the local folder collector's values on top of the shared folder frame. The project's
 * Local settings go into and out of the controls, MakeRun gives the current project to a new local
 * collector, and browsing picks a folder with the system dialog.
 */
#include "app/collect/LocalSiteWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>

#include "app/shell/AppFolders.h"
#include "app/shell/CurrentProject.h"
#include "app/shell/Dialogs.h"
#include "collect/LocalCollector.h"

namespace varnolt::app {

LocalSiteWindow::LocalSiteWindow()
    : FolderSiteWindow(CollectorKind::Local, {QStringLiteral("frmLocalSite"), tr("Create Sitemap from a Local Folder"),
                                              QStringLiteral("txtLocal"), tr("Local Folder:"),
                                              tr("Set Last Mod to File Dates"), kLocalShortPrefix}) {
    FinishLayout();
}

void LocalSiteWindow::LoadSettings() {
    const DorvaneProject& project = CurrentProject();
    txtFolder_->setText(QString::fromStdString(project.LocalFolder()));
    txtURLPrefix_->setText(QString::fromStdString(project.LocalURLPrefix()));
    ShowStoredValue(cmbChangeFreq_, QString::fromStdString(project.LocalUpdateFreq()));
    ShowStoredValue(cmbMaxLength_, QString::fromStdString(project.LocalMaxURLLength()));
    chkLastMod_->setChecked(project.LocalSetLastMod());
    chkVerify_->setChecked(project.LocalVerifyOnline());
}

void LocalSiteWindow::SaveSettings() {
    DorvaneProject& project = CurrentProject();
    // The folder is stored exactly as the box shows it, native separators and all.
    project.SetLocalFolder(txtFolder_->text().toStdString());
    project.SetLocalURLPrefix(txtURLPrefix_->text().toStdString());
    project.SetLocalUpdateFreq(StoredValue(cmbChangeFreq_).toStdString());
    project.SetLocalMaxURLLength(StoredValue(cmbMaxLength_).toStdString());
    project.SetLocalSetLastMod(chkLastMod_->isChecked());
    project.SetLocalVerifyOnline(chkVerify_->isChecked());
}

std::shared_ptr<CollectionRun> LocalSiteWindow::MakeRun() {
    return std::make_shared<LocalCollector>(CurrentProject(), WindowRunEnvironment());
}

void LocalSiteWindow::BrowseFolder() {
    // The dialog starts at the folder now in the box; an empty answer means it was cancelled, and
    // the box is kept.
    const QString folder = Dialogs::Folder(this, tr("Select Local Folder..."), txtFolder_->text());
    if (folder.isEmpty()) return;
    QString text = QDir::toNativeSeparators(folder);
    // After a browse the box always ends in a separator; on Windows, for example, C:/site becomes
    // C:\site\.
    if (!text.endsWith(QDir::separator())) text += QDir::separator();
    txtFolder_->setText(text);
}

} // namespace varnolt::app
