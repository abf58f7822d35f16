/*
 * Builds the multi-line question window and the button row that the editor's question windows
 * share. The constructor fills the answer box with the default text, caps its length at kMaxAnswer
 * characters, and wires OK, Ctrl+Enter and the shared Cancel. InputQuestion runs the window
 * modally and returns its answer. Line breaks are kept as LF inside the box and become CR LF only
 * in an accepted answer.
 */
#include "app/editor/InputWindow.h"

#include <QDialogButtonBox>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

#include "app/editor/EditorDialogs.h"

namespace varnolt::app {

namespace {
constexpr int kMaxAnswer = 1000;
} // namespace

InputWindow::InputWindow(const QString& title, const QString& prompt, const QString& defaultText, QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("frmInput"));
    setWindowTitle(title);

    lblCaption_ = new QLabel(prompt, this);
    lblCaption_->setObjectName(QStringLiteral("lblCaption"));
    lblCaption_->setWordWrap(true);
    lblCaption_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    txtInput_ = new QPlainTextEdit(this);
    txtInput_->setObjectName(QStringLiteral("txtInput"));
    // CR LF is turned into LF before the cut, so each line break counts as one character toward
    // the 1000.
    txtInput_->setPlainText(
        QString(defaultText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).left(kMaxAnswer));
    txtInput_->setTabChangesFocus(true);
    // At 15 twips a pixel, the box is 409 by 81 pixels.
    txtInput_->setFixedSize(6135 / 15, 1215 / 15); // twips to pixels
    lblCaption_->setBuddy(txtInput_);
    // With everything selected, the first keystroke replaces the default text.
    txtInput_->selectAll();
    // At most 1000 characters, as typed or pasted.
    connect(txtInput_, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = txtInput_->toPlainText();
        // Setting the shortened text fires textChanged again, and that call returns here because
        // the text now fits. For example, a paste that leaves 1005 characters with the cursor at
        // 1005 is cut to 1000, and the cursor is put back at 1000.
        if (text.size() <= kMaxAnswer) return;
        QTextCursor cursor = txtInput_->textCursor();
        const int at = std::min(cursor.position(), kMaxAnswer);
        txtInput_->setPlainText(text.left(kMaxAnswer));
        cursor = txtInput_->textCursor();
        cursor.setPosition(at);
        txtInput_->setTextCursor(cursor);
    });

    const QuestionButtons buttons = MakeQuestionButtons(this, "cmdOK", tr("&OK"));
    cmdOK_ = buttons.accept;
    cmdCancel_ = buttons.cancel;
    connect(cmdOK_, &QPushButton::clicked, this, [this] {
        answer_ = txtInput_->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        accept();
    });
    // Both the main Return key and the keypad Enter key with Ctrl click OK, because a plain Enter
    // goes to the box as a new line.
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)})
        connect(new QShortcut(keys, this), &QShortcut::activated, cmdOK_, &QPushButton::click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCaption_);
    layout->addWidget(txtInput_, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    layout->addWidget(buttons.row);
    // expandedTo keeps the 426 by 177 pixel design size unless the contents need more room.
    setFixedSize(QSize(6390 / 15, 2655 / 15).expandedTo(sizeHint()));
}

// The box's own accepted and rejected signals are left unconnected. Only the Cancel connection
// made here and each window's handler for its default button close the window.
QuestionButtons MakeQuestionButtons(QDialog* window, const char* acceptName, const QString& acceptCaption) {
    auto* accept = new QPushButton(acceptCaption, window);
    accept->setObjectName(QLatin1String(acceptName));
    accept->setDefault(true);
    auto* cancel = new QPushButton(QDialog::tr("&Cancel"), window);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* row = new QDialogButtonBox(window);
    row->addButton(accept, QDialogButtonBox::AcceptRole);
    row->addButton(cancel, QDialogButtonBox::RejectRole);
    QObject::connect(cancel, &QPushButton::clicked, window, &QDialog::reject);
    return {row, accept, cancel};
}

QString InputQuestion(const QString& title, const QString& prompt, const QString& defaultText, QWidget* owner) {
    InputWindow window(title, prompt, defaultText, owner);
    window.exec();
    // The answer stays empty unless the OK handler ran before the window closed.
    return window.Answer();
}

} // namespace varnolt::app
