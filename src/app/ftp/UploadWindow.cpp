#include "app/ftp/UploadWindow.h"

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/shell/CurrentProject.h"
#include "text/TextUtil.h"

namespace varnolt::app {

UploadWindow::UploadWindow(const QStringList& files, QWidget* parent)
    : FtpBrowserDialog(QStringLiteral("frmUpload"), tr("Upload Sitemap..."), tr("&Upload Now!"), parent) {
    for (const QString& file : files) uploadFiles_ += file.toStdString() + "?";
    for (const std::string& piece : SplitUploadList(uploadFiles_))
        if (!TrimSpaces(piece).empty()) ++fileCount_;

    lblUploadProgress_ = new QLabel(this);
    lblUploadProgress_->setObjectName(QStringLiteral("lblUploadProgress"));
    lblUploadProgress_->setTextFormat(Qt::PlainText);
    lblUploadProgress_->setWordWrap(true);
    prgUpload_ = new QProgressBar(this);
    prgUpload_->setObjectName(QStringLiteral("prgUpload"));
    prgUpload_->setRange(0, fileCount_);
    prgUpload_->setAccessibleName(tr("Files uploaded"));
    FolderExtras()->addWidget(lblUploadProgress_);
    FolderExtras()->addWidget(prgUpload_);
    lblUploadProgress_->hide();
    prgUpload_->hide();

    connect(&uploadWorker_, &RunWorker::progressed, this, &UploadWindow::Progressed);
    connect(&uploadWorker_, &RunWorker::finished, this, &UploadWindow::UploadEnded);
    connect(&uploadWorker_, &RunWorker::refused, this, &UploadWindow::UploadFailed);
    connect(&uploadWorker_, &RunWorker::failed, this, [this](const QString& text) {
        UploadFailed(UserMessage::Error(kUploadErrorTitle, "FTP Upload Error - " + text.toStdString() + "!"));
    });
}

void UploadWindow::SetUploading(bool uploading) {
    UseCurrentButton()->setText(uploading ? tr("Uploading...") : tr("Upload Now"));
    for (QWidget* control :
         std::initializer_list<QWidget*>{UseCurrentButton(), HostSettingsButton(), FolderList(), HostCancelButton()})
        control->setEnabled(!uploading);
    lblUploadProgress_->setVisible(uploading);
    prgUpload_->setVisible(uploading);
    if (uploading)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

void UploadWindow::UseCurrent() {
    if (Busy() || Uploading()) return;
    StoreSettings();
    const FtpHostFields fields = Fields();
    FtpAccount account{fields.server, fields.port, fields.user, fields.password};
    upload_ = std::make_shared<FtpUpload>(Client(), std::move(account), CurrentProject().FTPFolder(), uploadFiles_);
    prgUpload_->setValue(0);
    lblUploadProgress_->clear();
    SetUploading(true);
    uploadWorker_.Begin(upload_);
}

void UploadWindow::Progressed(const ProgressSnapshot& snapshot) {
    lblUploadProgress_->setText(QString::fromStdString(snapshot.progress));
    prgUpload_->setValue(static_cast<int>(snapshot.done));
}

void UploadWindow::UploadEnded() {
    const auto upload = std::move(upload_);
    if (!upload) return;
    if (!upload->Succeeded()) {
        UploadFailed(upload->Outcome());
        return;
    }
    unsetCursor();
    ShowMessage(upload->Outcome());
    accept();
}

void UploadWindow::UploadFailed(const UserMessage& message) {
    upload_.reset();
    SetUploading(false);
    ShowMessage(message);
    if (closeWhenDone_) FtpBrowserDialog::reject();
}

void UploadWindow::reject() {
    if (!Uploading()) {
        FtpBrowserDialog::reject();
        return;
    }
    // The stop ends the transfer in progress; the window closes once the
    // user has been told that the upload stopped.
    closeWhenDone_ = true;
    uploadWorker_.Stop();
}

} // namespace varnolt::app
