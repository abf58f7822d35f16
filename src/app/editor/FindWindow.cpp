/*
 * Asks the user for a field and some text, runs Find over the site map and hands the highlight
 * result back. AskFind shows the dialog modally and returns its request after exec. FindNow either
 * shows Find's message and leaves the dialog open, or fills the request and accepts, so
 * request_.accepted is set only by a successful find.
 */
#include "app/editor/FindWindow.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>

#include "app/editor/InputWindow.h"
#include "app/shell/Dialogs.h"
#include "app/shell/UserMessageBox.h"
#include "editor/Find.h"

namespace varnolt::app {
// siteMap may be null; FindNow then searches an empty site map.
FindWindow::FindWindow(const cvSiteMap* siteMap, QWidget* owner) : QDialog(owner), siteMap_(siteMap) {
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(tr("Highlight Based on Find..."));

    auto* frame = new QGroupBox(tr("Find and Highlight Items..."), this);

    cmbField_ = new QComboBox(frame);
    cmbField_->setObjectName(QStringLiteral("cmbField"));
    // The names of kFindFields, in the same order, as the list shows them.
    static const char* const kShown[] = {QT_TR_NOOP("URL"),
                                         QT_TR_NOOP("Link Found On URL"),
                                         QT_TR_NOOP("Title Tag"),
                                         QT_TR_NOOP("Meta Keywords Tag"),
                                         QT_TR_NOOP("Meta Description Tag"),
                                         QT_TR_NOOP("User Notes")};
    // The assert only keeps the shown names and kFindFields the same length at compile time; their
    // order still has to match by hand.
    static_assert(std::size(kShown) == kFindFields.size());
    for (std::size_t i = 0; i < kFindFields.size(); ++i) {
        const std::string_view field = kFindFields[i];
        // The combo shows the translated name but stores the field key as item data, which FindNow
        // reads back.
        cmbField_->addItem(tr(kShown[i]), QString::fromUtf8(field.data(), qsizetype(field.size())));
    }
    cmbField_->setCurrentIndex(0);
    auto* fieldLabel = new QLabel(tr("Items Where Field:"), frame);
    fieldLabel->setBuddy(cmbField_);

    txtContain_ = new QLineEdit(frame);
    txtContain_->setObjectName(QStringLiteral("txtContain"));
    // The search text is capped at 100 characters.
    txtContain_->setMaxLength(100);
    auto* containLabel = new QLabel(tr("Contains Text:"), frame);
    containLabel->setBuddy(txtContain_);

    auto* grid = new QGridLayout(frame);
    grid->addWidget(fieldLabel, 0, 0);
    grid->addWidget(cmbField_, 0, 1);
    grid->addWidget(containLabel, 1, 0);
    grid->addWidget(txtContain_, 1, 1);
    grid->setColumnStretch(1, 1);

    // Only the accept button is connected here, to FindNow, so the dialog is accepted only after a
    // successful find.
    const QuestionButtons buttons = MakeQuestionButtons(this, "cmdFindNow", tr("&Find Now"));
    cmdFindNow_ = buttons.accept;
    cmdCancel_ = buttons.cancel;
    connect(cmdFindNow_, &QPushButton::clicked, this, &FindWindow::FindNow);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(buttons.row);
    // Designed 6750 x 2325 twips (15 twips a pixel).
    setFixedSize(QSize(6750 / 15, 2325 / 15).expandedTo(sizeHint()));
    txtContain_->setFocus();
}

void FindWindow::FindNow() {
    const std::string field = cmbField_->currentData().toString().toStdString();
    const std::string text = txtContain_->text().toStdString();
    // Searched instead when no site map was given.
    const cvSiteMap none;
    auto found = Find(siteMap_ ? *siteMap_ : none, field, text);
    // Find returns either a message, shown here with the dialog left open and focus back on the
    // text, or a highlight result.
    if (const auto* message = std::get_if<UserMessage>(&found)) {
        ShowUserMessage(this, *message);
        txtContain_->setFocus();
        return;
    }
    request_.accepted = true;
    request_.field = QString::fromStdString(field);
    request_.text = txtContain_->text();
    request_.result = std::get<HighlightResult>(std::move(found));
    accept();
}

// Runs modally; the window keeps the site map's address only until this call returns.
FindRequest AskFind(const cvSiteMap& siteMap, QWidget* owner) {
    FindWindow window(&siteMap, owner);
    window.exec();
    return window.Request();
}

} // namespace varnolt::app
