#pragma once

#include <QDialog>
#include <QString>

#include <memory>
#include <vector>

#include "app/run/RunWorker.h"
#include "ftp/FtpHostSession.h"
#include "ftp/FtpHostTask.h"
#include "net/FtpClient.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace varnolt::app {

// The FTP host page and server folder page that the FTP host window and the
// upload window share. The host page holds the account (filled from the
// current project; the password from the keyring); the folder page lists
// the server's folders. Every server operation runs on a worker thread with
// the window's buttons disabled and a busy pointer; Cancel, or closing the
// window, stops it. Subclasses give the folder page's action button its
// caption and its work.
class FtpBrowserDialog : public QDialog {
    Q_OBJECT

public:
    ~FtpBrowserDialog() override;

    // The host page's fields as they stand.
    FtpHostFields Fields() const;
    // A server operation is running.
    bool Busy() const;
    // Shows the folder page with the given label and folder entries (for
    // pictures of the window; no server is asked).
    void ShowFolders(const QString& label, const std::vector<FtpFolderEntry>& entries);

    void reject() override;

protected:
    FtpBrowserDialog(const QString& objectName, const QString& caption, const QString& actionCaption, QWidget* parent);

    // The folder page's action button was pressed.
    virtual void UseCurrent() = 0;
    // Stores the host fields and the chosen folder in the current project,
    // the password in the keyring.
    void StoreSettings();
    // Disables the controls a running operation must not be touched by.
    void SetBusy(bool busy);
    // The window is being closed: late results are not shown.
    bool Closing() const { return closing_; }
    // Shows an engine message with the icon of its severity.
    void ShowMessage(const UserMessage& message);

    FtpClient& Client() { return ftp_; }
    QPushButton* UseCurrentButton() const { return cmdUseCurrent_; }
    QPushButton* HostSettingsButton() const { return cmdHostSettings_; }
    QPushButton* HostCancelButton() const { return cmdCancel_; }
    QListWidget* FolderList() const { return lstFolders_; }
    // Room on the folder page between the list and its buttons.
    QVBoxLayout* FolderExtras() const { return folderExtras_; }

private:
    QGroupBox* BuildHostPage();
    QGroupBox* BuildFolderPage(const QString& actionCaption);
    void TestConnection();
    void SelectFolder();
    void PickEntry(QListWidgetItem* item);
    void ShowHostPage();
    void ShowPage(int index);
    void Begin(std::shared_ptr<FtpHostTask> task);
    void TaskEnded();
    void TaskFailed(const QString& text);
    void ShowSessionFolders();

    // Declared before the worker: a running task uses them until the
    // worker, destroyed first, has joined it.
    FtpClient ftp_;
    FtpHostSession session_{ftp_};
    RunWorker worker_;
    std::shared_ptr<FtpHostTask> task_;
    bool busy_ = false;
    bool closing_ = false;

    QStackedWidget* pages_ = nullptr;
    QLineEdit* txtFTPServer_ = nullptr;
    QLineEdit* txtFTPPort_ = nullptr;
    QLineEdit* txtFTPUser_ = nullptr;
    QLineEdit* txtFTPPW_ = nullptr;
    QCheckBox* chkPASV_ = nullptr;
    QPushButton* cmdTestFTP_ = nullptr;
    QPushButton* cmdSelectFolder_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QLabel* lblCurrentFolder_ = nullptr;
    QListWidget* lstFolders_ = nullptr;
    QVBoxLayout* folderExtras_ = nullptr;
    QPushButton* cmdHostSettings_ = nullptr;
    QPushButton* cmdUseCurrent_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
};

} // namespace varnolt::app
