/*
 * Builds the upload window around a file list and runs up to two stages, each on its own worker:
 * the FTP upload, then, with IndexNow ticked, the search-engine notification. UseCurrent stores
 * the settings, adds the key file if needed and starts the upload. UploadEnded either starts the
 * notification or reports and accepts, and NotifyEnded joins both outcomes into one message.
 * upload_ and notify_ are set only while their stage runs, which is what Uploading() and reject go
 * by.
 */
#include "app/ftp/UploadWindow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/shell/CurrentProject.h"
#include "app/shell/Dialogs.h"
#include "app/shell/ShownText.h"
#include "app/shell/UserMessageBox.h"
#include "generate/GenerateError.h"
#include "text/TextUtil.h"

namespace varnolt::app {

UploadWindow::UploadWindow(const QStringList& files, QWidget* parent)
    : FtpBrowserDialog(QStringLiteral("frmUpload"), tr("Upload Sitemap..."), tr("&Upload Now!"), parent) {
    // Builds the upload list; two files a.xml and b.xml give "a.xml?b.xml?".
    for (const QString& file : files) uploadFiles_ += file.toStdString() + "?";
    // Only non-blank pieces are counted, and that count sets the progress bar's range.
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
    chkIndexNow_ = new QCheckBox(tr("Notify search engines of changed pages (IndexNow)"), this);
    chkIndexNow_->setObjectName(QStringLiteral("chkIndexNow"));
    chkIndexNow_->setChecked(IndexNowNotifyOn(CurrentProject()));
    FolderExtras()->addWidget(chkIndexNow_);
    // Empty stands for the endpoint the IndexNow search engines share.
    txtIndexNowEndpoint_ = new QLineEdit(QString::fromStdString(CurrentProject().IndexNowEndpoint()), this);
    txtIndexNowEndpoint_->setObjectName(QStringLiteral("txtIndexNowEndpoint"));
    txtIndexNowEndpoint_->setPlaceholderText(QString::fromLatin1(kDefaultIndexNowEndpoint));
    auto* lblIndexNowEndpoint = new QLabel(tr("IndexNow &Endpoint:"), this);
    lblIndexNowEndpoint->setObjectName(QStringLiteral("lblIndexNowEndpoint"));
    lblIndexNowEndpoint->setBuddy(txtIndexNowEndpoint_);
    auto* endpointRow = new QHBoxLayout;
    endpointRow->addWidget(lblIndexNowEndpoint);
    endpointRow->addWidget(txtIndexNowEndpoint_, 1);
    FolderExtras()->addLayout(endpointRow);
    // Starts the endpoint field in step with the box; the toggle connection keeps it so
    // afterwards.
    txtIndexNowEndpoint_->setEnabled(chkIndexNow_->isChecked());
    connect(chkIndexNow_, &QCheckBox::toggled, txtIndexNowEndpoint_, &QWidget::setEnabled);
    FolderExtras()->addWidget(lblUploadProgress_);
    FolderExtras()->addWidget(prgUpload_);
    lblUploadProgress_->hide();
    prgUpload_->hide();

    // A refusal and a thread failure both end in UploadFailed; the failure text is wrapped in the
    // upload error message first.
    connect(&uploadWorker_, &RunWorker::progressed, this, &UploadWindow::Progressed);
    connect(&uploadWorker_, &RunWorker::finished, this, &UploadWindow::UploadEnded);
    connect(&uploadWorker_, &RunWorker::refused, this, &UploadWindow::UploadFailed);
    connect(&uploadWorker_, &RunWorker::failed, this, [this](const QString& text) {
        UploadFailed(UserMessage::Error(kUploadErrorTitle, Words(kUploadErrorText, text.toStdString())));
    });
    connect(&notifyWorker_, &RunWorker::progressed, this, &UploadWindow::Progressed);
    // Finishing reads the run's own outcome, a refusal passes its message on, and a thread failure
    // becomes an IndexNow error with the text shown as it is.
    connect(&notifyWorker_, &RunWorker::finished, this, [this] { NotifyEnded(notify_->Outcome()); });
    connect(&notifyWorker_, &RunWorker::refused, this, &UploadWindow::NotifyEnded);
    connect(&notifyWorker_, &RunWorker::failed, this, [this](const QString& text) {
        NotifyEnded(UserMessage::Error(kIndexNowTitle, Verbatim(text.toStdString())));
    });
}

void UploadWindow::SetUploading(bool uploading) {
    UseCurrentButton()->setText(uploading ? tr("Uploading...") : tr("Upload Now"));
    for (QWidget* control :
         std::initializer_list<QWidget*>{UseCurrentButton(), HostSettingsButton(), FolderList(), HostCancelButton()})
        control->setEnabled(!uploading);
    chkIndexNow_->setEnabled(!uploading);
    // The endpoint comes back only while the box is ticked, matching the toggle-driven state.
    txtIndexNowEndpoint_->setEnabled(!uploading && chkIndexNow_->isChecked());
    lblUploadProgress_->setVisible(uploading);
    prgUpload_->setVisible(uploading);
    if (uploading)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

void UploadWindow::UseCurrent() {
    // Presses are ignored during a host operation or either upload stage.
    if (Busy() || Uploading()) return;
    StoreSettings();
    DorvaneProject& project = CurrentProject();
    // The project stores the flag as "True" or empty, and each value is written only when it
    // changed.
    const std::string notify = chkIndexNow_->isChecked() ? "True" : "";
    if (project.IndexNowNotify() != notify) project.SetIndexNowNotify(notify);
    const std::string endpoint = txtIndexNowEndpoint_->text().trimmed().toStdString();
    if (project.IndexNowEndpoint() != endpoint) project.SetIndexNowEndpoint(endpoint);
    std::string files = uploadFiles_;
    // Reset on every press, since an earlier press with IndexNow may have left the range at
    // fileCount_ + 1.
    prgUpload_->setRange(0, fileCount_);
    if (!notify.empty()) {
        try {
            // The key file counts as one more file: three files with IndexNow give a range of 0 to
            // 4.
            files = AddIndexNowKeyFile(files, EnsureIndexNowKey(project));
            prgUpload_->setRange(0, fileCount_ + 1);
        } catch (const GenerateError& e) {
            // A key that cannot be made stops here, before any transfer starts or the controls are
            // disabled.
            ShowMessage(UserMessage::Error(kIndexNowTitle,
                                           Words(VARNOLT_TR("Upload", "The files were not uploaded: %1"), e.what())));
            return;
        }
    }
    const FtpHostFields fields = Fields();
    // The account comes from the fields as they stand, password included.
    FtpAccount account{fields.server, fields.port, fields.user, fields.password};
    upload_ = std::make_shared<FtpUpload>(Client(), std::move(account), project.FTPFolder(), files);
    // Clears the progress of any earlier attempt before the worker starts reporting.
    prgUpload_->setValue(0);
    lblUploadProgress_->clear();
    SetUploading(true);
    uploadWorker_.Begin(upload_);
}

void UploadWindow::Progressed(const ProgressSnapshot& snapshot) {
    lblUploadProgress_->setText(Shown(snapshot.progress));
    // done counts the files stored so far, on the same scale as the bar's range.
    prgUpload_->setValue(static_cast<int>(snapshot.done));
}

void UploadWindow::UploadEnded() {
    // Moving out clears upload_; when UploadFailed has already reset it, there is nothing left to
    // report.
    const auto upload = std::move(upload_);
    if (!upload) return;
    if (!upload->Succeeded()) {
        UploadFailed(upload->Outcome());
        return;
    }
    if (chkIndexNow_->isChecked()) {
        // The files are up: now the search engines can find the key file.
        uploaded_ = upload->Outcome();
        notify_ = std::make_shared<IndexNowRun>(CurrentProject());
        // A range of 0 to 0 turns the bar into a busy indicator while the notification runs.
        prgUpload_->setRange(0, 0);
        notifyWorker_.Begin(notify_);
        return;
    }
    unsetCursor();
    ShowMessage(upload->Outcome());
    accept();
}

void UploadWindow::NotifyEnded(const UserMessage& notified) {
    // Clearing notify_ ends the Uploading state before the message is shown and the window closes.
    notify_.reset();
    unsetCursor();
    // One message for both: the upload went well, the notification may not.
    const MessageSeverity severity =
        notified.severity == MessageSeverity::Error ? MessageSeverity::Error : uploaded_.severity;
    Dialogs::Message(this, MessageIcon(severity), Shown(uploaded_.title),
                     Shown(uploaded_.text) + QStringLiteral("\r\n\r\n") + Shown(notified.text));
    // Set when Cancel stopped the notification, so the dialog closes as rejected rather than
    // accepted.
    if (closeWhenDone_)
        FtpBrowserDialog::reject();
    else
        accept();
}

void UploadWindow::UploadFailed(const UserMessage& message) {
    upload_.reset();
    SetUploading(false);
    ShowMessage(message);
    // After Cancel the window closes once the message is read; otherwise it stays open with its
    // controls enabled for another try.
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
    // Only one stage runs at a time: notify_ set means the upload has finished, so only the
    // notification is stopped.
    if (notify_)
        notifyWorker_.Stop();
    else
        uploadWorker_.Stop();
}

} // namespace varnolt::app
