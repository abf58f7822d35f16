#pragma once

#include "app/collect/FolderSiteWindow.h"

namespace varnolt::app {

// "Create Sitemap from a Local Folder": collects the files of a folder on
// this machine under a URL prefix.
class LocalSiteWindow : public FolderSiteWindow {
    Q_OBJECT

public:
    LocalSiteWindow();

protected:
    void LoadSettings() override;
    void SaveSettings() override;
    std::shared_ptr<CollectionRun> MakeRun() override;
    void BrowseFolder() override;
};

} // namespace varnolt::app
