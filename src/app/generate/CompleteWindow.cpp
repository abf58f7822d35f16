/*
 * Builds the modal dialog shown after a sitemap has been written, and wires its buttons to the
 * desktop, the clipboard and the upload window. The constructor copies the output folder, the
 * upload list and the file paths out of the Completion. It then builds three sets of hidden
 * explanation labels, one per generator kind, and the closing switch on the kind reveals one set
 * through ShowGoogle, ShowYahoo or ShowStatic. The first entry of the Google and Yahoo sets is a
 * clickable link placed under the frame, so the chosen kind also decides which link shows.
 * Everything else is decided once in the constructor, and the slots only read the copied fields.
 */
#include "app/generate/CompleteWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/generate/WebLink.h"
#include "app/shell/WindowLook.h"
#include "generate/SubmissionLinks.h"

namespace varnolt::app {

namespace {

// Makes a word-wrapped label that starts hidden, so every explanation row stays out of sight until
// one of the Show methods reveals its set.
QLabel* Row(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setVisible(false);
    return label;
}

} // namespace

CompleteWindow::CompleteWindow(const Completion& completion, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmComplete"));
    setWindowTitle(tr("Generation Complete!"));
    setModal(true);
    // Copies are kept because the slots below run after the constructor has returned and cannot
    // rely on `completion` still being alive.
    outputFolder_ = QString::fromStdString(completion.files.sOutputFolder);
    uploadFiles_ = QString::fromStdString(completion.files.sUploadFiles);
    for (const auto& path : completion.files.paths) files_ << QString::fromStdString(path);
    // An empty submit page makes both link clicks do nothing; see OpenSubmitPage.
    submitPage_ = completion.submitPage;

    UseLightGreyBackground(this);

    auto* frame = new QGroupBox(tr("Site Map Generation Complete!"), this);
    frame->setObjectName(QStringLiteral("fraComplete"));
    // These two sentences are shared by several sets, so one translation serves the Google, Yahoo
    // and, for uploadIt, static rows.
    const QString uploadIt = tr("You can either upload it with your favorite FTP program or use the button below "
                                "to upload it from within Sitemap Varnolt.  ");
    const QString rootDir = tr("Be sure to upload it to the root directory of the web site that the Sitemap is for. ");

    // The link line (index 0) sits below the frame; rows 1 to 4 inside it.
    auto* googleLink = MakeWebLink(QStringLiteral("lblGoogle(0)"),
                                   tr("Once you've uploaded your Sitemap, click here to submit it to Google!"), this);
    auto* yahooLink =
        MakeWebLink(QStringLiteral("lblYahoo(0)"),
                    tr("Once you've uploaded your Sitemap, click here to submit it to Bing Webmaster Tools!"), this);
    // Both links start hidden. ShowGoogle or ShowYahoo shows the link at index 0 of its own set,
    // and the static kind shows neither.
    googleLink->setVisible(false);
    yahooLink->setVisible(false);
    // Index 0 is the link and indexes 1 to 4 are the rows in the frame; the Show methods walk the
    // whole list, so all five become visible together.
    lblGoogle_ = {googleLink,
                  Row(QStringLiteral("lblGoogle(1)"),
                      tr("Now that you've generated your Google Sitemap it needs to be uploaded to your web server "
                         "so that Google can access it. "),
                      frame),
                  Row(QStringLiteral("lblGoogle(2)"), uploadIt, frame),
                  Row(QStringLiteral("lblGoogle(3)"),
                      tr("Once you've uploaded the file submit it to Google using the clickable link at the bottom "
                         "of this screen."),
                      frame),
                  Row(QStringLiteral("lblGoogle(4)"), rootDir, frame)};
    lblYahoo_ = {yahooLink,
                 Row(QStringLiteral("lblYahoo(1)"),
                     tr("Now that you've generated your Yahoo Sitemap it needs to be uploaded to your web server so "
                        "that Yahoo can access it. "),
                     frame),
                 Row(QStringLiteral("lblYahoo(2)"), uploadIt, frame),
                 Row(QStringLiteral("lblYahoo(3)"), rootDir, frame),
                 Row(QStringLiteral("lblYahoo(4)"),
                     tr("Once you've uploaded the file submit it to Bing Webmaster Tools using the clickable link at "
                        "the bottom of this screen."),
                     frame)};
    // The static set holds only two rows and no link, so indexes 0 and 1 both sit inside the
    // frame.
    lblStatic_ = {Row(QStringLiteral("lblStatic(0)"),
                      tr("Now that you've generated your Static Sitemap you should upload it to your web server."),
                      frame),
                  Row(QStringLiteral("lblStatic(1)"), uploadIt, frame)};

    // All ten rows are added even though only one set will show; hidden widgets take no room in a
    // QVBoxLayout, so the frame fits the set that is shown.
    auto* rows = new QVBoxLayout(frame);
    // Row order: Google 1, 2, 4, 3; Yahoo 1 to 4; static 0, 1.
    for (QLabel* label : {lblGoogle_[1], lblGoogle_[2], lblGoogle_[4], lblGoogle_[3], lblYahoo_[1], lblYahoo_[2],
                          lblYahoo_[3], lblYahoo_[4], lblStatic_[0], lblStatic_[1]})
        rows->addWidget(label);

    auto* lblFiles = new QLabel(tr("Files written:"), frame);
    lblFiles->setObjectName(QStringLiteral("lblFiles"));
    lstFiles_ = new QListWidget(frame);
    lstFiles_->setObjectName(QStringLiteral("lstFiles"));
    lstFiles_->addItems(files_);
    // Caps the list at a few lines, so a run that writes many files scrolls the list instead of
    // stretching the fixed-size dialog.
    lstFiles_->setMaximumHeight(72);
    lblFiles->setBuddy(lstFiles_);
    rows->addSpacing(6);
    rows->addWidget(lblFiles);
    rows->addWidget(lstFiles_);

    auto* buttons = new QHBoxLayout;
    auto* cmdUpload = NamedButton(frame, QStringLiteral("cmdUpload"), tr("&Upload Now"));
    auto* cmdOpenFolder = NamedButton(frame, QStringLiteral("cmdOpenFolder"), tr("&Open Folder"));
    // Static pages are for people: a look at the first one is the user's choice.
    auto* cmdOpenBrowser = NamedButton(frame, QStringLiteral("cmdOpenBrowser"), tr("Open in &Browser"));
    cmdOpenBrowser->setToolTip(tr("Open the first page in your default browser"));
    // Shown only for static output with at least one file, which matches the guard in
    // OpenFirstPage.
    cmdOpenBrowser->setVisible(completion.kind == GeneratorKind::StaticHtml && !files_.isEmpty());
    auto* cmdClose = NamedButton(frame, QStringLiteral("cmdClose"), tr("&Close"));
    buttons->addStretch();
    buttons->addWidget(cmdUpload);
    buttons->addWidget(cmdOpenFolder);
    buttons->addWidget(cmdOpenBrowser);
    buttons->addWidget(cmdClose);
    buttons->addStretch();
    rows->addLayout(buttons);

    // robots.txt announces the sitemap to every search engine that reads it.
    lblRobots_ = new QLabel(tr("Add this line to your web site's robots.txt so that search engines find your "
                               "Sitemap by themselves:"),
                            this);
    lblRobots_->setObjectName(QStringLiteral("lblRobots"));
    lblRobots_->setWordWrap(true);
    txtRobotsLine_ = new QLineEdit(this);
    txtRobotsLine_->setObjectName(QStringLiteral("txtRobotsLine"));
    txtRobotsLine_->setReadOnly(true);
    lblRobots_->setBuddy(txtRobotsLine_);
    cmdCopyRobots_ = NamedButton(this, QStringLiteral("cmdCopyRobots"), tr("Co&py"));
    cmdCopyRobots_->setToolTip(tr("Copy the line to the clipboard"));
    auto* robotsRow = new QHBoxLayout;
    robotsRow->addWidget(txtRobotsLine_, 1);
    robotsRow->addWidget(cmdCopyRobots_);
    // The line is filled whenever an address is known, even for static pages, where the check
    // below then hides the row.
    if (!completion.sitemapAddress.isEmpty())
        txtRobotsLine_->setText(QString::fromStdString(RobotsSitemapLine(completion.sitemapAddress.toStdString())));
    // With no address there is nothing to put in robots.txt, so the label, the box and the Copy
    // button hide together.
    const bool robots = completion.kind != GeneratorKind::StaticHtml && !completion.sitemapAddress.isEmpty();
    lblRobots_->setVisible(robots);
    txtRobotsLine_->setVisible(robots);
    cmdCopyRobots_->setVisible(robots);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(googleLink);
    layout->addWidget(yahooLink);
    layout->addWidget(lblRobots_);
    layout->addLayout(robotsRow);
    // SetFixedSize keeps the dialog at its layout's size hint, so it fits whichever rows are
    // visible; the fixed frame width gives the word-wrapped labels a width to wrap at.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    frame->setFixedWidth(480);

    connect(cmdUpload, &QPushButton::clicked, this, &CompleteWindow::Upload);
    connect(cmdOpenFolder, &QPushButton::clicked, this, &CompleteWindow::OpenFolder);
    connect(cmdOpenBrowser, &QPushButton::clicked, this, &CompleteWindow::OpenFirstPage);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCopyRobots_, &QPushButton::clicked, this, &CompleteWindow::CopyRobotsLine);
    // Both links lead to the same page, and only the one belonging to the shown set is visible.
    connect(googleLink, &LinkLabel::clicked, this, &CompleteWindow::OpenSubmitPage);
    connect(yahooLink, &LinkLabel::clicked, this, &CompleteWindow::OpenSubmitPage);
    // Enter closes the dialog, because Close is the default button.
    cmdClose->setDefault(true);

    // Each kind listed reveals exactly one label set, and the visible link follows from that set.
    switch (completion.kind) {
    case GeneratorKind::GoogleXml: ShowGoogle(); break;
    case GeneratorKind::YahooText: ShowYahoo(); break;
    case GeneratorKind::StaticHtml: ShowStatic(); break;
    }
}

void CompleteWindow::ShowGoogle() {
    for (QLabel* label : lblGoogle_) label->setVisible(true);
}

void CompleteWindow::ShowYahoo() {
    for (QLabel* label : lblYahoo_) label->setVisible(true);
}

void CompleteWindow::ShowStatic() {
    for (QLabel* label : lblStatic_) label->setVisible(true);
}

void CompleteWindow::OpenSubmitPage() {
    // An empty page opens nothing, rather than handing an empty URL to the desktop.
    if (!submitPage_.isEmpty()) QDesktopServices::openUrl(QUrl(submitPage_));
}

// fromLocalFile turns the folder path into a file URL, which the desktop opens in its file
// manager.
void CompleteWindow::OpenFolder() { QDesktopServices::openUrl(QUrl::fromLocalFile(outputFolder_)); }

void CompleteWindow::OpenFirstPage() {
    // The first path in the list stands for the first page. With no files the button is hidden,
    // and this call does nothing.
    if (!files_.isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(files_.first()));
}

// Hands the full list of written files to the upload window, with this dialog as its parent.
void CompleteWindow::Upload() { ShowUploadWindow(files_, this); }

// Copies whatever the read-only box holds, which is the robots.txt line built in the constructor.
void CompleteWindow::CopyRobotsLine() { QApplication::clipboard()->setText(txtRobotsLine_->text()); }

} // namespace varnolt::app
