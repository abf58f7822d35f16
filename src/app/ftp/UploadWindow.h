#pragma once

#include <QStringList>

#include <memory>
#include <string>

#include "app/ftp/FtpBrowserDialog.h"
#include "app/run/RunWorker.h"
#include "ftp/FtpUpload.h"
#include "generate/IndexNow.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;

namespace varnolt::app {

// "Upload Sitemap...": the host and folder pages of the FTP host window,
// whose action button uploads the files a generator wrote into the chosen
// folder. The upload runs on a worker thread with its progress shown;
// Cancel stops it, says so and closes the window; files stored before stay
// on the server. With "chkIndexNow" ticked the project's IndexNow key file
// goes up with the files, and once they are all stored the search engines
// are told which pages changed (a second run, also stoppable).
class UploadWindow : public FtpBrowserDialog {
    Q_OBJECT

public:
    // `files`: full local paths, uploaded in this order.
    explicit UploadWindow(const QStringList& files, QWidget* parent = nullptr);

    bool Uploading() const { return upload_ != nullptr || notify_ != nullptr; }
    void reject() override;

protected:
    void UseCurrent() override;

private:
    void Progressed(const ProgressSnapshot& snapshot);
    void UploadEnded();
    void UploadFailed(const UserMessage& message);
    void NotifyEnded(const UserMessage& notified);
    void SetUploading(bool uploading);

    std::string uploadFiles_; // the upload list: each path followed by "?"
    int fileCount_ = 0;
    bool closeWhenDone_ = false;
    QLabel* lblUploadProgress_ = nullptr;
    QProgressBar* prgUpload_ = nullptr;
    std::shared_ptr<FtpUpload> upload_;
    RunWorker uploadWorker_;
    QCheckBox* chkIndexNow_ = nullptr;
    QLineEdit* txtIndexNowEndpoint_ = nullptr;
    UserMessage uploaded_; // the upload's outcome, while the notification runs
    std::shared_ptr<IndexNowRun> notify_;
    RunWorker notifyWorker_;
};

} // namespace varnolt::app
