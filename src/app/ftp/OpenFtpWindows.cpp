#include "ftp/FtpInfoWindow.h"
#include "ftp/UploadWindow.h"
#include "shell/Windows.h"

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
