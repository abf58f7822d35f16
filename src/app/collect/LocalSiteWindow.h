#pragma once

#include "collect/CollectorWindow.h"

class QCheckBox;

namespace varnolt::app {

// "Create Sitemap from a Local Folder": collects the files of a folder on
// this machine under a URL prefix.
class LocalSiteWindow : public CollectorWindow {
    Q_OBJECT

public:
    explicit LocalSiteWindow();

protected:
    void LoadSettings() override;
    void SaveSettings() override;
    std::shared_ptr<CollectionRun> MakeRun() override;
    QWidget* RefusalFocus(const UserMessage& message) override;
    bool SynchronizeAfterReport() const override;

private:
    void BrowseFolder();

    QLineEdit* txtLocal_ = nullptr;
    QLineEdit* txtURLPrefix_ = nullptr;
    QComboBox* cmbChangeFreq_ = nullptr;
    QComboBox* cmbMaxLength_ = nullptr;
    QCheckBox* chkLastMod_ = nullptr;
    QCheckBox* chkVerify_ = nullptr;
};

} // namespace varnolt::app
