#pragma once

#include <QDialog>

#include "app/editor/EditorDialogs.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace varnolt::app {

// `frmFind`: the field to search and the text to find. Find Now refuses a
// blank text with the engine's message and stays open; otherwise it runs
// the engine's Find over the given site map (none: nothing is marked) and
// closes. Cancel closes with nothing found.
class FindWindow : public QDialog {
    Q_OBJECT

public:
    explicit FindWindow(const cvSiteMap* siteMap, QWidget* owner = nullptr);

    const FindRequest& Request() const { return request_; }

private:
    void FindNow();

    const cvSiteMap* siteMap_;
    QComboBox* cmbField_;
    QLineEdit* txtContain_;
    QPushButton* cmdFindNow_;
    QPushButton* cmdCancel_;
    FindRequest request_;
};

} // namespace varnolt::app
