#pragma once

#include "app/collect/CollectorWindow.h"

class QCheckBox;
class QLabel;

namespace varnolt::app {

// "Create Sitemap from a List of URLs": imports the pages named in a file
// (a list of URLs, a web server access log, a web archive index or a
// sitemap, local or by URL) under the site's URL prefix. Beside the format
// choice it shows what "Detect Automatically" finds in the chosen file.
class ImportSiteWindow : public CollectorWindow {
    Q_OBJECT

public:
    ImportSiteWindow();

protected:
    void LoadSettings() override;
    void SaveSettings() override;
    std::shared_ptr<CollectionRun> MakeRun() override;
    QWidget* RefusalFocus(const UserMessage& message) override;
    bool SynchronizeAfterReport() const override;

private:
    void BrowseFile();
    void ShowDetectedFormat();

    QLineEdit* txtImportFile_ = nullptr;
    QComboBox* cmbFormat_ = nullptr;
    QLabel* lblFormatFound_ = nullptr;
    QLineEdit* txtURLPrefix_ = nullptr;
    QComboBox* cmbChangeFreq_ = nullptr;
    QComboBox* cmbMaxLength_ = nullptr;
    QCheckBox* chkIgnoreDynamic_ = nullptr;
    QCheckBox* chkVerify_ = nullptr;
};

} // namespace varnolt::app
