#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace varnolt::app {

// `frmInput`: one question and a tall answer box of several lines (user
// notes may have line breaks). OK, or Ctrl+Enter, accepts with the typed
// text, its lines joined by CR LF; Enter starts a new line. Cancel, Esc and
// the title-bar box reject, so Answer() stays empty.
class InputWindow : public QDialog {
    Q_OBJECT

public:
    InputWindow(const QString& title, const QString& prompt, const QString& defaultText, QWidget* owner = nullptr);

    // The text of txtInput when OK closed the window, else empty.
    const QString& Answer() const { return answer_; }

private:
    QLabel* lblCaption_;
    QPlainTextEdit* txtInput_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    QString answer_;
};

// The button row of the editor's question windows: the default button
// `acceptName` with `acceptCaption`, and `cmdCancel` "&Cancel", which
// rejects the window. What the default button does is the window's.
struct QuestionButtons {
    QDialogButtonBox* row;
    QPushButton* accept;
    QPushButton* cancel;
};
QuestionButtons MakeQuestionButtons(QDialog* window, const char* acceptName, const QString& acceptCaption);

} // namespace varnolt::app
