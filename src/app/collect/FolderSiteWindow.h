#pragma once

#include "app/collect/CollectorWindow.h"

class QCheckBox;
class QToolButton;

namespace varnolt::app {

// The frame of the two folder collectors (local and FTP): a read-only
// folder box with its browse button, the URL prefix, the change frequency,
// the maximum URL length, the file-date and the Verify and Synchronize
// check boxes. A ticked Verify and Synchronize box makes closing the report
// start a synchronisation of every item.
class FolderSiteWindow : public CollectorWindow {
    Q_OBJECT

protected:
    struct Captions {
        QString objectName;
        QString caption;
        QString folderBox; // object name of the folder box
        QString folderLabel;
        QString lastModCheck;
        TextId shortPrefixMessage; // the refusal that sends the caret to the prefix
    };
    FolderSiteWindow(CollectorKind kind, const Captions& captions);

    QWidget* RefusalFocus(const UserMessage& message) override;
    bool SynchronizeAfterReport() const override;
    virtual void BrowseFolder() = 0;

    QLineEdit* txtFolder_ = nullptr;
    QLineEdit* txtURLPrefix_ = nullptr;
    QComboBox* cmbChangeFreq_ = nullptr;
    QComboBox* cmbMaxLength_ = nullptr;
    QCheckBox* chkLastMod_ = nullptr;
    QCheckBox* chkVerify_ = nullptr;

private:
    TextId shortPrefixMessage_;
};

} // namespace varnolt::app
