#include "app/editor/InputWindow.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/editor/EditorDialogs.h"

namespace varnolt::app {

InputWindow::InputWindow(const QString& title, const QString& prompt, const QString& defaultText, QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("frmInput"));
    setWindowTitle(title);

    lblCaption_ = new QLabel(prompt, this);
    lblCaption_->setObjectName(QStringLiteral("lblCaption"));
    lblCaption_->setWordWrap(true);
    lblCaption_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    txtInput_ = new QLineEdit(defaultText, this);
    txtInput_->setObjectName(QStringLiteral("txtInput"));
    txtInput_->setMaxLength(1000);
    txtInput_->setMinimumWidth(6135 / 15); // twips to pixels
    lblCaption_->setBuddy(txtInput_);
    txtInput_->selectAll();

    const QuestionButtons buttons = MakeQuestionButtons(this, "cmdOK", tr("&OK"));
    cmdOK_ = buttons.accept;
    cmdCancel_ = buttons.cancel;
    connect(cmdOK_, &QPushButton::clicked, this, [this] {
        answer_ = txtInput_->text();
        accept();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCaption_);
    layout->addWidget(txtInput_);
    layout->addStretch(1);
    layout->addWidget(buttons.row);
    setFixedSize(QSize(6390 / 15, 2655 / 15).expandedTo(sizeHint()));
}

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
    return window.Answer();
}

} // namespace varnolt::app
