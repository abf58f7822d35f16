#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace varnolt::app {

// `frmInput`: one question, one line of answer. OK accepts with the typed
// text; Cancel, Esc and the title-bar box reject, so Answer() stays empty.
class InputWindow : public QDialog {
    Q_OBJECT

public:
    InputWindow(const QString& title, const QString& prompt, const QString& defaultText,
                QWidget* owner = nullptr);

    // The text of txtInput when OK closed the window, else empty.
    const QString& Answer() const { return answer_; }

private:
    QLabel* lblCaption_;
    QLineEdit* txtInput_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    QString answer_;
};

} // namespace varnolt::app
