#pragma once

#include "app/collect/CollectorWindow.h"

class QCheckBox;

namespace varnolt::app {

// "Create Sitemap from Live Website": crawls the site from a starting URL.
class LiveSiteWindow : public CollectorWindow {
    Q_OBJECT

public:
    explicit LiveSiteWindow();

protected:
    void LoadSettings() override;
    void SaveSettings() override;
    std::shared_ptr<CollectionRun> MakeRun() override;
    QWidget* RefusalFocus(const UserMessage& message) override;

private:
    QLineEdit* txtStartURL_ = nullptr;
    QComboBox* cmbUpdate_ = nullptr;
    QComboBox* cmbMaxLength_ = nullptr;
    QCheckBox* chkRobots_ = nullptr;
    QCheckBox* chkCaseSensitive_ = nullptr;
    QCheckBox* chkIgnoreDynamic_ = nullptr;
};

} // namespace varnolt::app
