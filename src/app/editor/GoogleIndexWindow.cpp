#include "app/editor/GoogleIndexWindow.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/editor/EditorDialogs.h"
#include "app/editor/InputWindow.h"

namespace varnolt::app {
namespace {

QLabel* WrappedLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

} // namespace

GoogleIndexWindow::GoogleIndexWindow(const QString& query, QWidget* owner) : QDialog(owner), query_(query) {
    setObjectName(QStringLiteral("frmGoogleIndex"));
    setWindowTitle(tr("Google Results Limit"));

    auto* lblCaption = WrappedLabel(
        QStringLiteral("lblCaption"),
        tr("Your current Sitemap has over 500 pages.  Google limits the number of results it will provide on a "
           "given query to between 500 and 1,000 pages.  As a result the basic domain name query for your site may "
           "not return all of your indexed items. "),
        this);
    auto* label1 = WrappedLabel(
        QStringLiteral("Label1"),
        tr("You may use the box below to specify more specific queries in order to help build a more complete "
           "picture of Google's index of your site.  For instance you may want to add a folder name to the end of "
           "the query in order to ensure your map of that folder is complete (as long as the folder has less than "
           "500 files.) "),
        this);
    auto* label2 = WrappedLabel(
        QStringLiteral("Label2"),
        tr("If this is your first time collecting Google index data for this project we recommend leaving the "
           "query as-is to see how your results end up.  This will allow you to easily see which folders you may "
           "need to map with additional queries. "),
        this);
    auto* label3 = WrappedLabel(QStringLiteral("Label3"), tr("Google Site Index Query:"), this);
    QFont bold = label3->font();
    bold.setBold(true);
    label3->setFont(bold);

    txtQuery_ = new QLineEdit(query, this);
    txtQuery_->setObjectName(QStringLiteral("txtQuery"));
    txtQuery_->setMaxLength(100);
    label3->setBuddy(txtQuery_);

    const QuestionButtons buttons = MakeQuestionButtons(this, "cmdFindNow", tr("&Scan Now"));
    cmdFindNow_ = buttons.accept;
    cmdCancel_ = buttons.cancel;
    connect(cmdFindNow_, &QPushButton::clicked, this, [this] {
        query_ = txtQuery_->text();
        accept();
    });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { query_.clear(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCaption);
    layout->addWidget(label1);
    layout->addWidget(label2);
    layout->addSpacing(6);
    layout->addWidget(label3);
    layout->addWidget(txtQuery_);
    layout->addWidget(buttons.row);
    // Fixed size: the wrapped texts decide the height at this width.
    constexpr int kWidth = 480;
    setFixedSize(kWidth, layout->totalHeightForWidth(kWidth));
}

QString AskGoogleQuery(const QString& query, QWidget* owner) {
    GoogleIndexWindow window(query, owner);
    window.exec();
    return window.Query();
}

} // namespace varnolt::app
