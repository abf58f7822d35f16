/*
 * Builds the feedback dialog and sends its text to the feedback server without blocking the
 * window. Send disables the window, shows the busy pointer and hands SendFeedback to a RunWorker.
 * The worker writes into a FeedbackResult shared through result_. Either the worker's finished or
 * failed signal leads to Ended, which re-enables the window, shows the message and closes the
 * dialog only on delivery. While sending_ is true, closeEvent refuses to close.
 */
#include "app/shell/SuggestWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include <memory>

#include "app/run/RunWorker.h"
#include "app/shell/ProductInfo.h"
#include "app/shell/UserMessageBox.h"
#include "app/shell/WindowLook.h"
#include "shell/Feedback.h"
#include "text/TextUtil.h"

namespace varnolt::app {

SuggestWindow::SuggestWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSuggest"));
    setWindowTitle(tr("Bug Report/Suggestion Box"));
    UseLightGreyBackground(this);

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(10);

    auto* image1 = new QLabel(frame);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setPixmap(ProgramIcon().pixmap(48, 48));
    image1->setFixedSize(48, 48);
    auto* label5 = new QLabel(
        tr("To submit a bug report or suggestion, enter the information in the box below.  Be sure to include your "
           "email address if you'd like a response or would like to be notified when we implement your "
           "suggestion.  Please include as much detail as you can within the alloted space."),
        frame);
    label5->setObjectName(QStringLiteral("Label5"));
    label5->setWordWrap(true);
    label5->setMinimumWidth(400);
    auto* label1 = new QLabel(tr("Email Address:"), frame);
    label1->setObjectName(QStringLiteral("Label1"));
    txtEmail_ = new QLineEdit(frame);
    txtEmail_->setObjectName(QStringLiteral("txtEmail"));
    // QPlainTextEdit has no length limit of its own, so the feedback box is cut by LimitFeedback
    // on every change instead.
    txtEmail_->setMaxLength(kMaxEmail);
    label1->setBuddy(txtEmail_);
    txtFeedback_ = new QPlainTextEdit(frame);
    txtFeedback_->setObjectName(QStringLiteral("txtFeedback"));
    txtFeedback_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtFeedback_->setTabChangesFocus(true);
    txtFeedback_->setMinimumSize(460, 170);
    txtFeedback_->setAccessibleName(tr("Details"));
    label5->setBuddy(txtFeedback_);

    grid->addWidget(image1, 0, 0, Qt::AlignTop);
    grid->addWidget(label5, 0, 1, 1, 2);
    grid->addWidget(label1, 1, 0, 1, 2);
    grid->addWidget(txtEmail_, 1, 2);
    grid->addWidget(txtFeedback_, 2, 0, 1, 3);
    grid->setColumnStretch(2, 1);

    cmdOK_ = new QPushButton(tr("&Send"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    // Neither button is auto-default, so Enter in the email field presses neither of them.
    cmdOK_->setDefault(false);
    cmdOK_->setAutoDefault(false);
    cmdCancel_ = new QPushButton(tr("&Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    UseFixedSingleBorder(this);

    connect(cmdOK_, &QPushButton::clicked, this, &SuggestWindow::Send);
    sender_ = new RunWorker(this);
    // The finished handler reads the result that the worker's lambda wrote through its own shared
    // copy of result_.
    connect(sender_, &RunWorker::finished, this, [this] { Ended(*result_); });
    // A failure of the worker itself becomes a SendError result, with the error text shown as it
    // is.
    connect(sender_, &RunWorker::failed, this, [this](const QString& error) {
        Ended({FeedbackResult::Outcome::SendError,
               UserMessage::Error(kFeedbackSendErrorTitle, Verbatim(error.toStdString()))});
    });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(txtFeedback_, &QPlainTextEdit::textChanged, this, &SuggestWindow::LimitFeedback);
}

void SuggestWindow::LimitFeedback() {
    const QString text = txtFeedback_->toPlainText();
    if (text.size() <= kMaxFeedback) return;
    // Blocking signals keeps setPlainText from calling LimitFeedback again. The cursor is then
    // moved to the end of the text. For example, pasting up to 800 characters keeps the first 750.
    QSignalBlocker block(txtFeedback_);
    txtFeedback_->setPlainText(text.left(kMaxFeedback));
    txtFeedback_->moveCursor(QTextCursor::End);
}

void SuggestWindow::Send() {
    // The text box's lines end in CR LF, as the server expects them.
    std::string comment = txtFeedback_->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString();
    // A blank or space-only comment never reaches the worker. SendFeedback is called here
    // directly, only its message is shown, and focus goes back to the box.
    if (TrimSpaces(comment).empty()) {
        ShowUserMessage(this, SendFeedback(txtEmail_->text().toStdString(), comment).message);
        txtFeedback_->setFocus();
        return;
    }
    // sending_ must be set before the window gives up control, because closeEvent reads it.
    sending_ = true;
    setEnabled(false);
    cmdOK_->setText(tr("Sending..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);

    // Each send gets a fresh result. The lambda holds its own shared copy, so what it writes stays
    // alive even if result_ is replaced.
    result_ = std::make_shared<FeedbackResult>();
    // The email and comment are captured by value here, on the window's thread, before the work
    // starts.
    sender_->BeginWork([result = result_, email = txtEmail_->text().toStdString(), comment = std::move(comment)] {
        *result = SendFeedback(email, comment);
    });
}

void SuggestWindow::Ended(const FeedbackResult& result) {
    sending_ = false;
    // This pairs with the override cursor pushed in Send.
    QApplication::restoreOverrideCursor();
    setEnabled(true);
    cmdOK_->setText(tr("&Send"));
    ShowUserMessage(this, result.message);
    emit sendEnded();
    // Other outcomes leave the dialog open with the text kept, so the user can try again.
    if (result.outcome == FeedbackResult::Outcome::Delivered) accept();
}

void SuggestWindow::closeEvent(QCloseEvent* event) {
    // The answer of a request on its way is awaited (at most the HTTP
    // time-out).
    if (sending_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace varnolt::app
