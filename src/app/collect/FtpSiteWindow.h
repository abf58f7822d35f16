#pragma once

#include "app/collect/FolderSiteWindow.h"

namespace varnolt::app {

// "Create Sitemap from FTP Folder": collects the files of a folder on the
// site's FTP server (the project's FTP settings) under a URL prefix.
class FtpSiteWindow : public FolderSiteWindow {
    Q_OBJECT

public:
    FtpSiteWindow();

protected:
    void LoadSettings() override;
    void SaveSettings() override;
    std::shared_ptr<CollectionRun> MakeRun() override;
    void BrowseFolder() override;
};

} // namespace varnolt::app
