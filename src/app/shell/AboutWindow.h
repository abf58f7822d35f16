#pragma once

#include <QDialog>

namespace varnolt::app {

// frmAbout: the program's version, its web site and the licences of the
// libraries it is built with.
class AboutWindow : public QDialog {
    Q_OBJECT

public:
    explicit AboutWindow(QWidget* parent = nullptr);

    // The licence notice of the libraries the program ships with (HTML).
    static QString LicenceText();
};

} // namespace varnolt::app
