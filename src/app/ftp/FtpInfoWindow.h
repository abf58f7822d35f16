#pragma once

#include "app/ftp/FtpBrowserDialog.h"

namespace varnolt::app {

// "FTP Host and Folder Information...": the FTP folder collector's way to
// choose the server and folder. Use Current Folder stores them in the
// current project and accepts the dialog.
class FtpInfoWindow : public FtpBrowserDialog {
    Q_OBJECT

public:
    explicit FtpInfoWindow(QWidget* parent = nullptr);

protected:
    void UseCurrent() override;
};

} // namespace varnolt::app
