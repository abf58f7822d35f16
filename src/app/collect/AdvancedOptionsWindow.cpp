/*
 * Builds the Advanced Options dialog, fills it from the current project and writes it back to the
 * project only in Apply. The constructor lays out the ignore-pattern box, the extension line, the
 * query-variant limit and three checks, and BuildRenderBox adds the rendering group. SetTexts and
 * IgnoreURLs convert the ignore text between the project's CR LF line ends and the box's LF. Save
 * Options and Load Options exchange just those two texts with an option file. Apply stores every
 * control in the project, with the spin-box numbers written as decimal text, and then accepts.
 */
#include "app/collect/AdvancedOptionsWindow.h"

#include <algorithm>

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "app/shell/AppFolders.h"
#include "app/shell/CurrentProject.h"
#include "app/shell/Dialogs.h"
#include "app/shell/WindowLook.h"
#include "collect/JavaScriptRendering.h"
#include "collect/OptionFile.h"
#include "net/RenderProtocol.h"
#include "text/TextUtil.h"

namespace varnolt::app {

namespace {
// The ignore box keeps at most this many characters while typing; LimitIgnoreText cuts anything
// beyond.
constexpr int kMaxIgnoreText = 20000;
// This is the typing limit of the extension line. SetTexts raises it when a longer stored text
// arrives.
constexpr int kMaxExtensionText = 1000;

// The same filter text is handed to both the save and the open file dialogs.
QString OptionFilter() { return QObject::tr("Option Files|*.opt"); }

// The helper sets range, step and suffix only; each caller sets the starting value.
QSpinBox* Spin(QWidget* parent, const QString& objectName, int min, int max, int step, const QString& suffix) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(objectName);
    box->setRange(min, max);
    box->setSingleStep(step);
    box->setSuffix(suffix);
    return box;
}

// This is the upper end of the query-variant spin box. A larger project value is shown clamped to
// it.
constexpr int kMostQueryVariants = 1000000;
} // namespace

// Widgets are built first and filled from the project after that, so that BuildRenderBox's spin
// boxes exist before any value is loaded. The signals are connected last.
AdvancedOptionsWindow::AdvancedOptionsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAdvanced"));
    setWindowTitle(tr("Advanced Options"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* label5 = new QLabel(
        tr("Always Ignore URLs Containing (one per line, use * as a wild card to ignore multiple URLS):"), this);
    label5->setObjectName(QStringLiteral("Label5"));
    label5->setWordWrap(true);
    txtIgnoreURLS_ = new QPlainTextEdit(this);
    txtIgnoreURLS_->setObjectName(QStringLiteral("txtIgnoreURLS"));
    txtIgnoreURLS_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtIgnoreURLS_->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtIgnoreURLS_->setTabChangesFocus(true);
    txtIgnoreURLS_->setMinimumSize(440, 220);
    label5->setBuddy(txtIgnoreURLS_);

    auto* label1 = new QLabel(tr("File Extensions to Index (Separate with ;):"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    txtValidExtensions_ = new QLineEdit(this);
    txtValidExtensions_->setObjectName(QStringLiteral("txtValidExtensions"));
    txtValidExtensions_->setMaxLength(kMaxExtensionText);
    label1->setBuddy(txtValidExtensions_);

    auto* lblMaxQueryVariants = new QLabel(tr("Most Query-String Variants of One Page (live crawl):"), this);
    lblMaxQueryVariants->setObjectName(QStringLiteral("lblMaxQueryVariants"));
    txtMaxQueryVariants_ = new QSpinBox(this);
    txtMaxQueryVariants_->setObjectName(QStringLiteral("txtMaxQueryVariants"));
    // The range starts at 1, so zero or a negative limit cannot be chosen here.
    txtMaxQueryVariants_->setRange(1, kMostQueryVariants);
    lblMaxQueryVariants->setBuddy(txtMaxQueryVariants_);
    auto* limitRow = new QHBoxLayout;
    limitRow->addWidget(lblMaxQueryVariants);
    limitRow->addWidget(txtMaxQueryVariants_);
    limitRow->addStretch();
    chkFollowLinks_ = new QCheckBox(tr("Follow Links That Lead Out of the Local Folder"), this);
    chkFollowLinks_->setObjectName(QStringLiteral("chkFollowLinks"));
    chkCanonical_ = new QCheckBox(tr("Respect canonical links (leave out pages whose canonical link names another "
                                     "page)"),
                                  this);
    chkCanonical_->setObjectName(QStringLiteral("chkCanonical"));
    chkSiteSitemaps_ =
        new QCheckBox(tr("Read the site's own sitemaps for pages no link reaches (live web site)"), this);
    chkSiteSitemaps_->setObjectName(QStringLiteral("chkSiteSitemaps"));

    auto* cmdSaveOptions = NamedButton(this, QStringLiteral("cmdSaveOptions"), tr("&Save Options"), false);
    auto* cmdLoadOptions = NamedButton(this, QStringLiteral("cmdLoadOptions"), tr("&Load Options"), false);
    auto* cmdApply = NamedButton(this, QStringLiteral("cmdApply"), tr("&Apply Settings"), false);
    auto* cmdCancel = NamedButton(this, QStringLiteral("cmdCancel"), tr("&Cancel"), false);
    // Apply is the default button, so Enter in the single-line fields applies the settings.
    cmdApply->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSaveOptions);
    buttons->addWidget(cmdLoadOptions);
    buttons->addStretch();
    buttons->addWidget(cmdApply);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label5);
    layout->addWidget(txtIgnoreURLS_);
    layout->addSpacing(6);
    layout->addWidget(label1);
    layout->addWidget(txtValidExtensions_);
    layout->addSpacing(6);
    layout->addLayout(limitRow);
    layout->addWidget(chkFollowLinks_);
    layout->addWidget(chkCanonical_);
    layout->addWidget(chkSiteSitemaps_);
    layout->addSpacing(6);
    layout->addWidget(BuildRenderBox());
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // SetFixedSize makes the dialog take its layout's size hint; the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    const DorvaneProject& project = CurrentProject();
    SetTexts(project.IgnoreURLs(), project.ValidExtensions());
    // The stored text goes through LimitSetting with its default, and the result is clamped so it
    // fits an int and the spin range. For example, a stored 5000000 shows as 1000000. Values below
    // 1 are raised to 1 by the spin box's own range.
    txtMaxQueryVariants_->setValue(static_cast<int>(std::min<std::int64_t>(
        LimitSetting(project.LiveMaxQueryVariants(), kDefaultLiveMaxQueryVariants), kMostQueryVariants)));
    chkFollowLinks_->setChecked(project.LocalFollowLinks());
    chkCanonical_->setChecked(project.RespectCanonical());
    chkSiteSitemaps_->setChecked(project.LiveReadSitemaps());

    // SetTexts blocks this signal, so loading text never triggers the cut; only edits in the box
    // do.
    connect(txtIgnoreURLS_, &QPlainTextEdit::textChanged, this, &AdvancedOptionsWindow::LimitIgnoreText);
    connect(cmdApply, &QPushButton::clicked, this, &AdvancedOptionsWindow::Apply);
    // Cancel rejects without touching the project.
    connect(cmdCancel, &QPushButton::clicked, this, &AdvancedOptionsWindow::reject);
    connect(cmdSaveOptions, &QPushButton::clicked, this, &AdvancedOptionsWindow::SaveOptions);
    connect(cmdLoadOptions, &QPushButton::clicked, this, &AdvancedOptionsWindow::LoadOptions);
}

// The group's controls are filled from RenderSettingsOf, not from the raw project texts, so they
// show the numbers a run would actually use.
QGroupBox* AdvancedOptionsWindow::BuildRenderBox() {
    auto* box = new QGroupBox(tr("JavaScript Rendering (live web site)"), this);
    box->setObjectName(QStringLiteral("fraRenderJavaScript"));
    chkRenderJavaScript_ = new QCheckBox(tr("&Render JavaScript: find the links, titles and meta tags that a "
                                            "site's scripts make (slower)"),
                                         box);
    chkRenderJavaScript_->setObjectName(QStringLiteral("chkRenderJavaScript"));
    spnRenderPages_ = Spin(box, QStringLiteral("spnRenderPages"), 1, kMaxRenderPages, 1, QString());
    // Quiet time runs from 50 to 60000 ms in steps of 100; the timeout runs from 1 to 600 seconds.
    spnRenderQuietMs_ = Spin(box, QStringLiteral("spnRenderQuietMs"), 50, 60000, 100, tr(" ms"));
    spnRenderTimeout_ = Spin(box, QStringLiteral("spnRenderTimeout"), 1, 600, 1, tr(" s"));
    auto* numbers = new QFormLayout;
    numbers->addRow(tr("Pages rendered at &once:"), spnRenderPages_);
    numbers->addRow(tr("A page is done when &quiet for:"), spnRenderQuietMs_);
    numbers->addRow(tr("&Most time for one page:"), spnRenderTimeout_);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(chkRenderJavaScript_);
    layout->addLayout(numbers);

    // The numbers show what a run would use (out-of-range texts read as it reads them).
    const DorvaneProject& project = CurrentProject();
    const RenderSettings settings = RenderSettingsOf(project);
    chkRenderJavaScript_->setChecked(project.LiveRenderJavaScript());
    spnRenderPages_->setValue(settings.pages);
    spnRenderQuietMs_->setValue(static_cast<int>(settings.quietMs));
    // RenderSettings holds the timeout in milliseconds and the box shows whole seconds, so integer
    // division drops the rest: 2500 ms shows as 2 s. Apply writes the seconds count back.
    spnRenderTimeout_->setValue(static_cast<int>(settings.pageTimeoutMs / 1000));
    // The three spin boxes are usable only while rendering is checked.
    const auto enable = [this](bool on) {
        for (QSpinBox* spin : {spnRenderPages_, spnRenderQuietMs_, spnRenderTimeout_}) spin->setEnabled(on);
    };
    // This is called once by hand because toggled fires only on later changes, not for the state
    // set just above.
    enable(chkRenderJavaScript_->isChecked());
    connect(chkRenderJavaScript_, &QCheckBox::toggled, this, enable);
    return box;
}

// For example, "a\nb" becomes "a\r\nb". No CR LF is added after the last line.
std::string AdvancedOptionsWindow::IgnoreURLs() const {
    // The box separates lines with LF; the project and option files with CR LF.
    return txtIgnoreURLS_->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString();
}

std::string AdvancedOptionsWindow::ValidExtensions() const { return txtValidExtensions_->text().toStdString(); }

// CR LF turns into LF, so IgnoreURLs gives the same text back. A bare CR is left as it is. The
// extension limit is raised to the text's length before setText, because QLineEdit would otherwise
// cut the text to maxLength: a 1500-character text raises the limit to 1500.
void AdvancedOptionsWindow::SetTexts(const std::string& ignoreURLs, const std::string& validExtensions) {
    // Text set here (from the project or a file) is taken whole; the length
    // limit is for typing.
    const QSignalBlocker blocker(txtIgnoreURLS_);
    txtIgnoreURLS_->setPlainText(
        QString::fromStdString(ignoreURLs).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    txtValidExtensions_->setMaxLength(std::max<int>(kMaxExtensionText, static_cast<int>(validExtensions.size())));
    txtValidExtensions_->setText(QString::fromStdString(validExtensions));
}

void AdvancedOptionsWindow::LimitIgnoreText() {
    // characterCount includes the document's final paragraph separator, hence the minus one. At
    // 20000 characters or fewer, nothing is cut.
    if (txtIgnoreURLS_->document()->characterCount() - 1 <= kMaxIgnoreText) return;
    // The blocker stops the removal below from firing textChanged and re-entering this slot.
    const QSignalBlocker blocker(txtIgnoreURLS_);
    QTextCursor cursor = txtIgnoreURLS_->textCursor();
    // The selection runs from position 20000 to the end and is removed. For example, pasting into
    // a box that reaches 20050 characters keeps the first 20000, with the cursor left at the cut
    // point.
    cursor.setPosition(kMaxIgnoreText);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    txtIgnoreURLS_->setTextCursor(cursor);
}

// This is the only place the dialog changes the project. Numbers are stored as decimal text, for
// example a value of 250 is stored as "250". accept() then closes the dialog.
void AdvancedOptionsWindow::Apply() {
    DorvaneProject& project = CurrentProject();
    project.SetIgnoreURLs(IgnoreURLs());
    project.SetValidExtensions(ValidExtensions());
    project.SetLiveMaxQueryVariants(std::to_string(txtMaxQueryVariants_->value()));
    project.SetLocalFollowLinks(chkFollowLinks_->isChecked());
    project.SetRespectCanonical(chkCanonical_->isChecked());
    project.SetLiveReadSitemaps(chkSiteSitemaps_->isChecked());
    project.SetLiveRenderJavaScript(chkRenderJavaScript_->isChecked());
    project.SetLiveRenderPages(std::to_string(spnRenderPages_->value()));
    project.SetLiveRenderQuietMs(std::to_string(spnRenderQuietMs_->value()));
    project.SetLiveRenderTimeout(std::to_string(spnRenderTimeout_->value()));
    accept();
}

// An empty path means the file dialog was cancelled. Only the extension and ignore texts go into
// the file; the limit, the checks and the rendering settings do not.
void AdvancedOptionsWindow::SaveOptions() {
    const QString path = Dialogs::SaveFile(this, tr("Save Advanced Options..."), OptionFilter(), ProjectsFolder());
    if (path.isEmpty()) return;
    std::string error;
    if (!SaveOptionFile(path.toStdString(), {ValidExtensions(), IgnoreURLs()}, &error)) {
        Dialogs::Message(this, QMessageBox::Critical, tr("Save Failed!"),
                         tr("The options could not be saved: %1").arg(QString::fromStdString(error)));
        return;
    }
    Dialogs::Message(this, QMessageBox::Warning, tr("Save Complete!"), tr("Options Saved Successfully!"));
}

// A loaded file only refills the two text controls. The project changes only if Apply follows.
void AdvancedOptionsWindow::LoadOptions() {
    const QString path = Dialogs::OpenFile(this, tr("Load Advanced Options..."), OptionFilter(), ProjectsFolder());
    if (path.isEmpty()) return;
    OptionTexts texts;
    std::string error;
    if (!LoadOptionFile(path.toStdString(), &texts, &error)) {
        // The lists in the window stay as they were.
        Dialogs::Message(this, QMessageBox::Critical, tr("Load Failed!"),
                         tr("The options could not be loaded: %1").arg(QString::fromStdString(error)));
        return;
    }
    // Loaded text goes through SetTexts, so a longer extension text raises the line's limit rather
    // than being cut.
    SetTexts(texts.ignoreURLs, texts.validExtensions);
    Dialogs::Message(this, QMessageBox::Warning, tr("Load Complete!"), tr("Options Loaded Successfully!"));
}

} // namespace varnolt::app
