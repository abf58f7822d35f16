/*
 * Builds the window that writes the site map as a plain text file: a page count, an output file
 * row and a link to the Bing sitemaps page. Generate checks the name, stores it in the project and
 * starts a TextSitemapRun through the base window's Begin. It passes a completion that carries the
 * submission page and the sitemap's web address.
 */
#include "app/generate/TextSitemapWindow.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QUrl>

#include "app/generate/SubmissionSettings.h"
#include "app/generate/WebLink.h"
#include "app/shell/Translation.h"
#include "generate/SubmissionLinks.h"
#include "generate/TextSitemapWriter.h"
#include "text/Format.h"

namespace varnolt::app {

TextSitemapWindow::TextSitemapWindow(DorvaneProject& project, QWidget* parent)
    : GeneratorWindow(project, QStringLiteral("frmGenerateYahoo"), tr("Generate Yahoo/Text Sitemap (TXT)"), parent) {
    auto* lblTotalPages = new QLabel(tr("Total Pages in Sitemap: ") + ShownCount(project.SiteMap().Count()), Frame());
    lblTotalPages->setObjectName(QStringLiteral("lblTotalPages"));
    FrameGrid()->addWidget(lblTotalPages, 0, 0, 1, 2);

    QToolButton* browse = nullptr;
    txtMasterName_ = AddFileRow(1, QStringLiteral("Label1"), tr("Plain Text Sitemap File Name:"),
                                QStringLiteral("txtMasterName"), QStringLiteral("cmdBrowseOutput"), &browse);
    txtMasterName_->setText(QString::fromStdString(project.TextSiteMapName()));

    auto* lblSubmit =
        MakeWebLink(QStringLiteral("lblSubmit"),
                    tr("Once you've generated and uploaded your Sitemap, click here to submit it to Bing Webmaster "
                       "Tools!"),
                    this);
    FinishLayout(lblSubmit);

    connect(browse, &QToolButton::clicked, this,
            [this] { BrowseOutput(tr("Save TXT Sitemap..."), tr("TXT Files|*.txt"), QStringLiteral("Sitemap.txt")); });
    // The address is built at click time, so a changed environment setting or site root is picked
    // up without reopening the window.
    connect(lblSubmit, &LinkLabel::clicked, this, [this] { QDesktopServices::openUrl(QUrl(SubmitPage())); });
}

QString TextSitemapWindow::SubmitPage() const {
    return QString::fromStdString(
        SubmissionPage(BingSitemapsPage(), kBingSiteParameter, SiteRootAddress(project_.SiteMap())));
}

void TextSitemapWindow::Generate() {
    if (!CheckOutputName()) return;
    const std::string path = txtMasterName_->text().toStdString();
    // The name is stored in the project before the run starts, whatever the run's outcome.
    project_.SetTextSiteMapName(path);
    Completion completion;
    completion.kind = GeneratorKind::YahooText;
    completion.submitPage = SubmitPage();
    // The sitemap's web address joins the site root address with the chosen file path and goes to
    // the completion window.
    completion.sitemapAddress = QString::fromStdString(SitemapAddress(SiteRootAddress(project_.SiteMap()), path));
    Begin(std::make_shared<TextSitemapRun>(project_.SiteMap(), path), std::move(completion));
}

} // namespace varnolt::app
