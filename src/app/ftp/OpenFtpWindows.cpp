/*
 * Opens each FTP window modally on the stack; only the folder window reports whether the user
 * accepted.
 */
#include "app/ftp/FtpInfoWindow.h"
#include "app/ftp/UploadWindow.h"
#include "app/shell/Windows.h"

namespace varnolt::app {

bool ShowFtpFolderWindow(QWidget* owner) {
    FtpInfoWindow window(owner);
    return window.exec() == QDialog::Accepted;
}

void ShowUploadWindow(const QStringList& files, QWidget* owner) {
    UploadWindow window(files, owner);
    window.exec();
}

} // namespace varnolt::app
