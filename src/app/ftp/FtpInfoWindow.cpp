/*
 * Gives the shared FTP host and folder pages a button that stores the account and chosen folder,
 * then accepts the dialog.
 */
#include "app/ftp/FtpInfoWindow.h"

namespace varnolt::app {

FtpInfoWindow::FtpInfoWindow(QWidget* parent)
    : FtpBrowserDialog(QStringLiteral("frmFTPInfo"), tr("FTP Host and Folder Information..."),
                       tr("&Use Current Folder"), parent) {}

void FtpInfoWindow::UseCurrent() {
    // Ignores the press while a server operation is still running.
    if (Busy()) return;
    StoreSettings();
    accept();
}

} // namespace varnolt::app
