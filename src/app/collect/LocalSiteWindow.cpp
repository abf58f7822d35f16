#include "collect/LocalSiteWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "collect/CollectorSettings.h"
#include "collect/LocalCollector.h"
#include "shell/AppFolders.h"
#include "shell/CurrentProject.h"
#include "shell/Dialogs.h"

namespace varnolt::app {

LocalSiteWindow::LocalSiteWindow()
    : CollectorWindow(CollectorKind::Local, QStringLiteral("frmLocalSite"), tr("Create Sitemap from a Local Folder")) {
    auto* browse = new QToolButton(this);
    browse->setObjectName(QStringLiteral("cmdBrowseFolder"));
    browse->setText(QStringLiteral("..."));
    browse->setToolTip(tr("Browse for the folder"));
    browse->setAccessibleName(tr("Browse for the folder"));
    txtLocal_ = AddTextRow(QStringLiteral("txtLocal"), tr("Local Folder:"), browse);
    txtLocal_->setReadOnly(true);
    txtURLPrefix_ = AddTextRow(QStringLiteral("txtURLPrefix"), tr("URL Prefix:"));
    cmbChangeFreq_ = AddComboRow(QStringLiteral("cmbChangeFreq"), tr("Change Frequency:"), ChangeFrequencyChoices());
    cmbMaxLength_ = AddComboRow(QStringLiteral("cmbMaxLength"), tr("Max URL Length:"), MaxURLLengthChoices());
    chkLastMod_ = new QCheckBox(tr("Set Last Mod to File Dates"), this);
    chkLastMod_->setObjectName(QStringLiteral("chkLastMod"));
    chkVerify_ = new QCheckBox(tr("Verify and Synchronize with Live Web Site"), this);
    chkVerify_->setObjectName(QStringLiteral("chkVerify"));
    SettingsChecks()->addWidget(chkLastMod_);
    SettingsChecks()->addWidget(chkVerify_);
    connect(browse, &QToolButton::clicked, this, &LocalSiteWindow::BrowseFolder);
    FinishLayout();
}

void LocalSiteWindow::LoadSettings() {
    const DorvaneProject& project = CurrentProject();
    txtLocal_->setText(QString::fromStdString(project.LocalFolder()));
    txtURLPrefix_->setText(QString::fromStdString(project.LocalURLPrefix()));
    ShowComboValue(cmbChangeFreq_, project.LocalUpdateFreq());
    ShowComboValue(cmbMaxLength_, project.LocalMaxURLLength());
    chkLastMod_->setChecked(project.LocalSetLastMod());
    chkVerify_->setChecked(project.LocalVerifyOnline());
}

void LocalSiteWindow::SaveSettings() {
    DorvaneProject& project = CurrentProject();
    project.SetLocalFolder(txtLocal_->text().toStdString());
    project.SetLocalURLPrefix(txtURLPrefix_->text().toStdString());
    project.SetLocalUpdateFreq(cmbChangeFreq_->currentText().toStdString());
    project.SetLocalMaxURLLength(cmbMaxLength_->currentText().toStdString());
    project.SetLocalSetLastMod(chkLastMod_->isChecked());
    project.SetLocalVerifyOnline(chkVerify_->isChecked());
}

std::shared_ptr<CollectionRun> LocalSiteWindow::MakeRun() {
    return std::make_shared<LocalCollector>(CurrentProject(), WindowRunEnvironment());
}

QWidget* LocalSiteWindow::RefusalFocus(const UserMessage& message) {
    return message.text == kLocalShortPrefix ? txtURLPrefix_ : nullptr;
}

bool LocalSiteWindow::SynchronizeAfterReport() const { return chkVerify_->isChecked(); }

void LocalSiteWindow::BrowseFolder() {
    const QString folder = Dialogs::Folder(this, tr("Select Local Folder..."), txtLocal_->text());
    if (folder.isEmpty()) return;
    QString text = QDir::toNativeSeparators(folder);
    if (!text.endsWith(QDir::separator())) text += QDir::separator();
    txtLocal_->setText(text);
}

} // namespace varnolt::app
