/*
 * Builds the settings rows shared by the local and FTP folder collectors and answers two of the
 * base window's questions from them. The derived constructor must still call FinishLayout after
 * this one and supplies BrowseFolder, LoadSettings and SaveSettings; this part only places the
 * controls and routes the browse button and refusals.
 */
#include "app/collect/FolderSiteWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/collect/CollectorSettings.h"

namespace varnolt::app {

FolderSiteWindow::FolderSiteWindow(CollectorKind kind, const Captions& captions)
    : CollectorWindow(kind, captions.objectName, captions.caption), shortPrefixMessage_(captions.shortPrefixMessage) {
    auto* browse = new QToolButton(this);
    browse->setObjectName(QStringLiteral("cmdBrowseFolder"));
    browse->setText(QStringLiteral("..."));
    browse->setToolTip(tr("Browse for the folder"));
    browse->setAccessibleName(tr("Browse for the folder"));
    // The browse button goes in the folder row as its extra widget; the box is read-only, so only
    // BrowseFolder changes its text.
    txtFolder_ = AddTextRow(captions.folderBox, captions.folderLabel, browse);
    txtFolder_->setReadOnly(true);
    txtURLPrefix_ = AddTextRow(QStringLiteral("txtURLPrefix"), tr("URL Prefix:"));
    cmbChangeFreq_ = AddComboRow(QStringLiteral("cmbChangeFreq"), tr("Change Frequency:"), ChangeFrequencyChoices());
    cmbMaxLength_ = AddComboRow(QStringLiteral("cmbMaxLength"), tr("Max URL Length:"), MaxURLLengthChoices());
    chkLastMod_ = new QCheckBox(captions.lastModCheck, this);
    chkLastMod_->setObjectName(QStringLiteral("chkLastMod"));
    chkVerify_ = new QCheckBox(tr("Verify and Synchronize with Live Web Site"), this);
    chkVerify_->setObjectName(QStringLiteral("chkVerify"));
    SettingsChecks()->addWidget(chkLastMod_);
    SettingsChecks()->addWidget(chkVerify_);
    connect(browse, &QToolButton::clicked, this, [this] { BrowseFolder(); });
}

// Only the refusal named in the captions sends the caret to the prefix; any other returns null and
// leaves the focus alone.
QWidget* FolderSiteWindow::RefusalFocus(const UserMessage& message) {
    return message.text.id == shortPrefixMessage_ ? txtURLPrefix_ : nullptr;
}

bool FolderSiteWindow::SynchronizeAfterReport() const { return chkVerify_->isChecked(); }

} // namespace varnolt::app
