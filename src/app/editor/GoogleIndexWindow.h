#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace varnolt::app {

// `frmGoogleIndex`: offered before an index check of a large site map, to
// narrow the "site:" query. Scan Now answers the box's text, Cancel answers
// empty text, and the title-bar box leaves the query it was given.
class GoogleIndexWindow : public QDialog {
    Q_OBJECT

public:
    explicit GoogleIndexWindow(const QString& query, QWidget* owner = nullptr);

    const QString& Query() const { return query_; }

private:
    QLineEdit* txtQuery_;
    QPushButton* cmdFindNow_;
    QPushButton* cmdCancel_;
    QString query_;
};

} // namespace varnolt::app
