#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QSpinBox;

namespace varnolt {
class DorvaneProject;
}

namespace varnolt::app {

// `frmGoogleIndex`: offered before an index check of a large site map, to
// narrow the "site:" query. Scan Now answers the box's text, Cancel answers
// empty text, and the title-bar box leaves the query it was given. With a
// project, it also shows how far the check reads (GoogleMaxResults,
// GooglePagePause), and Scan Now stores those two settings.
class GoogleIndexWindow : public QDialog {
    Q_OBJECT

public:
    explicit GoogleIndexWindow(const QString& query, QWidget* owner = nullptr, DorvaneProject* project = nullptr);

    const QString& Query() const { return query_; }

private:
    DorvaneProject* project_;
    QLineEdit* txtQuery_;
    QSpinBox* txtMaxResults_;
    QSpinBox* txtPagePause_;
    QPushButton* cmdFindNow_;
    QPushButton* cmdCancel_;
    QString query_;
};

} // namespace varnolt::app
