#include "editor/InputWindow.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/EditorDialogs.h"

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
    txtInput_->setMinimumWidth(6135 / 15);  // twips to pixels
    lblCaption_->setBuddy(txtInput_);
    txtInput_->selectAll();

    cmdOK_ = new QPushButton(tr("&OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton(tr("&Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(cmdOK_, QDialogButtonBox::AcceptRole);
    buttons->addButton(cmdCancel_, QDialogButtonBox::RejectRole);
    connect(cmdOK_, &QPushButton::clicked, this, [this] {
        answer_ = txtInput_->text();
        accept();
    });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCaption_);
    layout->addWidget(txtInput_);
    layout->addStretch(1);
    layout->addWidget(buttons);
    setFixedSize(QSize(6390 / 15, 2655 / 15).expandedTo(sizeHint()));
}

QString InputQuestion(const QString& title, const QString& prompt, const QString& defaultText, QWidget* owner) {
    InputWindow window(title, prompt, defaultText, owner);
    window.exec();
    return window.Answer();
}

} // namespace varnolt::app
