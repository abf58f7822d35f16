/*
 * Builds the window that lets the user narrow the "site:" query before a Google index check. When
 * a project is given, it also sets how many results the check reads and how long it waits between
 * result pages. The constructor lays out the wrapped captions, the query box, the two limit spin
 * boxes and the shared question button row, then fixes the window's size. Scan Now copies the box
 * into query_ and, with a project, writes both limits back to it as text before accepting; Cancel
 * clears query_. AskGoogleQuery runs the window modally and returns query_, whatever closed it.
 */
#include "app/editor/GoogleIndexWindow.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/editor/EditorDialogs.h"
#include "app/editor/InputWindow.h"
#include "editor/IndexCheck.h"

namespace varnolt::app {
namespace {

// Word wrap lets each caption break to fit the fixed 480-pixel width that the end of the
// constructor sets, and the height follows from it.
QLabel* WrappedLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

} // namespace

GoogleIndexWindow::GoogleIndexWindow(const QString& query, QWidget* owner, DorvaneProject* project)
    : QDialog(owner), project_(project), query_(query) {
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
    // QLineEdit applies the limit to text already set as well, so a query passed in with more than
    // 100 characters is cut to its first 100.
    txtQuery_->setMaxLength(100);
    label3->setBuddy(txtQuery_);

    // How far the check reads; the engine holds the values to its own bounds.
    const IndexCheckLimits limits = project_ ? IndexCheckLimits::FromProject(*project_) : IndexCheckLimits{};
    txtMaxResults_ = new QSpinBox(this);
    txtMaxResults_->setObjectName(QStringLiteral("txtMaxResults"));
    // QSpinBox clamps any value outside its range. A project limit of 2,000,000 is first capped to
    // 1,000,000 by the std::min, which also keeps it within int for the cast, and a limit of 50
    // shows as 100.
    txtMaxResults_->setRange(100, 1000000);
    txtMaxResults_->setSingleStep(100);
    txtMaxResults_->setValue(static_cast<int>(std::min<std::int64_t>(limits.maxResults, 1000000)));
    txtPagePause_ = new QSpinBox(this);
    txtPagePause_->setObjectName(QStringLiteral("txtPagePause"));
    // The pause is clamped the same way, to between 1 and 3600 seconds.
    txtPagePause_->setRange(1, 3600);
    txtPagePause_->setSuffix(tr(" s"));
    txtPagePause_->setValue(static_cast<int>(limits.pauseSeconds));
    auto* limitsForm = new QFormLayout;
    auto* lblMaxResults = new QLabel(tr("Most Results to Read:"), this);
    lblMaxResults->setObjectName(QStringLiteral("lblMaxResults"));
    lblMaxResults->setBuddy(txtMaxResults_);
    auto* lblPagePause = new QLabel(tr("Wait Between Result Pages:"), this);
    lblPagePause->setObjectName(QStringLiteral("lblPagePause"));
    lblPagePause->setBuddy(txtPagePause_);
    limitsForm->addRow(lblMaxResults, txtMaxResults_);
    limitsForm->addRow(lblPagePause, txtPagePause_);
    // Without a project all four widgets are hidden, so the layout leaves them out of the height
    // computed below, and Scan Now stores nothing.
    for (QWidget* w : {static_cast<QWidget*>(lblMaxResults), static_cast<QWidget*>(txtMaxResults_),
                       static_cast<QWidget*>(lblPagePause), static_cast<QWidget*>(txtPagePause_)})
        w->setVisible(project_ != nullptr);

    const QuestionButtons buttons = MakeQuestionButtons(this, "cmdFindNow", tr("&Scan Now"));
    cmdFindNow_ = buttons.accept;
    cmdCancel_ = buttons.cancel;
    // The limits are written as decimal text, so a spin box showing 300 stores "300".
    connect(cmdFindNow_, &QPushButton::clicked, this, [this] {
        query_ = txtQuery_->text();
        if (project_) {
            project_->SetGoogleMaxResults(std::to_string(txtMaxResults_->value()));
            project_->SetGooglePagePause(std::to_string(txtPagePause_->value()));
        }
        accept();
    });
    // Cancel's reject is wired inside MakeQuestionButtons. This second handler runs in the same
    // click, before exec returns, so the caller sees an empty query. The title-bar box rejects
    // without it and so leaves the query that was given.
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { query_.clear(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCaption);
    layout->addWidget(label1);
    layout->addWidget(label2);
    layout->addSpacing(6);
    layout->addWidget(label3);
    layout->addWidget(txtQuery_);
    layout->addLayout(limitsForm);
    layout->addWidget(buttons.row);
    // Fixed size: the wrapped texts decide the height at this width.
    constexpr int kWidth = 480;
    // totalHeightForWidth asks the layout how tall the wrapped captions and the visible rows need
    // to be at 480 pixels, so the window is exactly that tall.
    setFixedSize(kWidth, layout->totalHeightForWidth(kWidth));
}

// exec blocks until the window closes; the result is query_ as the buttons left it.
QString AskGoogleQuery(const QString& query, QWidget* owner, DorvaneProject* project) {
    GoogleIndexWindow window(query, owner, project);
    window.exec();
    return window.Query();
}

} // namespace varnolt::app
