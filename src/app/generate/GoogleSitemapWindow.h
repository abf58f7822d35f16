#pragma once

#include <functional>

#include "app/generate/GeneratorWindow.h"
#include "generate/XmlSitemapWriter.h"

class QCheckBox;
class QComboBox;

namespace varnolt::app {

// frmGenerateGoogle: writes the project's site map as an XML sitemap, split
// under a sitemap index when it is large, and hands the files to the
// completion window.
class GoogleSitemapWindow : public GeneratorWindow {
    Q_OBJECT

public:
    // Asks for the web folder of a split sitemap (title, prompt, owner);
    // empty when cancelled.
    using FolderQuestion = std::function<QString(const QString&, const QString&, QWidget*)>;

    explicit GoogleSitemapWindow(DorvaneProject& project, QWidget* parent = nullptr, FolderQuestion askFolder = {});

    // The options the window's controls stand for.
    XmlSitemapOptions Options() const;

protected:
    void Generate() override;

private:
    void Planned();
    void UpdateFileCount();
    void StoreChoices();
    QString SubmitPage() const;

    FolderQuestion askFolder_;
    // Plans the files on a worker thread (a large site map takes a while).
    RunWorker planWorker_;
    std::shared_ptr<LongRun> plan_;
    QLabel* lblTotalPages_ = nullptr;
    QLabel* lblSiteMaps_ = nullptr;
    QCheckBox* chkIncludeModified_ = nullptr;
    QCheckBox* chkIncludeChangeFreq_ = nullptr;
    QCheckBox* chkIncludePriorities_ = nullptr;
    QCheckBox* chkIncludeAlternates_ = nullptr;
    QCheckBox* chkIncludeImages_ = nullptr;
    QComboBox* cmbNamespace_ = nullptr;
    QComboBox* cmbUrlsPerFile_ = nullptr;
    QCheckBox* chkGzip_ = nullptr;
};

} // namespace varnolt::app
