#pragma once

#include <QStringList>

#include <memory>
#include <string>

#include "app/ftp/FtpBrowserDialog.h"
#include "app/run/RunWorker.h"
#include "ftp/FtpUpload.h"

class QLabel;
class QProgressBar;

namespace varnolt::app {

// "Upload Sitemap...": the host and folder pages of the FTP host window,
// whose action button uploads the files a generator wrote into the chosen
// folder. The upload runs on a worker thread with its progress shown;
// Cancel stops it, says so and closes the window; files stored before stay
// on the server.
class UploadWindow : public FtpBrowserDialog {
    Q_OBJECT

public:
    // `files`: full local paths, uploaded in this order.
    explicit UploadWindow(const QStringList& files, QWidget* parent = nullptr);

    bool Uploading() const { return upload_ != nullptr; }
    void reject() override;

protected:
    void UseCurrent() override;

private:
    void Progressed(const ProgressSnapshot& snapshot);
    void UploadEnded();
    void UploadFailed(const UserMessage& message);
    void SetUploading(bool uploading);

    std::string uploadFiles_; // the upload list: each path followed by "?"
    int fileCount_ = 0;
    bool closeWhenDone_ = false;
    QLabel* lblUploadProgress_ = nullptr;
    QProgressBar* prgUpload_ = nullptr;
    std::shared_ptr<FtpUpload> upload_;
    RunWorker uploadWorker_;
};

} // namespace varnolt::app
