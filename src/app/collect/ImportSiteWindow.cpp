/*
 * Lays out the import collector's rows and keeps a label beside the format combo showing what
 * automatic detection would find. The label is refreshed when the file box's editing finishes,
 * when the format choice changes, after a browse and after settings load. LoadSettings and
 * SaveSettings copy the controls to and from the project's Import values, and MakeRun hands the
 * current project to a new import collector.
 */
#include "app/collect/ImportSiteWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/collect/CollectorSettings.h"
#include "app/shell/AppFolders.h"
#include "app/shell/CurrentProject.h"
#include "app/shell/Dialogs.h"
#include "app/shell/ShownText.h"
#include "collect/ImportCollector.h"
#include "import/ImportFormat.h"
#include "sitemaps/SitemapWalk.h"

namespace varnolt::app {

namespace {

// File paths and sitemap URLs are longer than the collectors' other boxes allow.
constexpr int kSourceLimit = 2000;

// Converts UTF-8 text using its explicit length, so the view need not end in a null character.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

} // namespace

ImportSiteWindow::ImportSiteWindow()
    : CollectorWindow(CollectorKind::Import, QStringLiteral("frmImportSite"),
                      tr("Create Sitemap from a List of URLs")) {
    auto* browse = new QToolButton(this);
    browse->setObjectName(QStringLiteral("cmdBrowseFile"));
    browse->setText(QStringLiteral("..."));
    browse->setToolTip(tr("Browse for the file"));
    browse->setAccessibleName(tr("Browse for the file"));
    txtImportFile_ = AddTextRow(QStringLiteral("txtImportFile"), tr("File or Sitemap URL:"), browse);
    txtImportFile_->setMaxLength(kSourceLimit);
    txtImportFile_->setToolTip(tr("A list of URLs, a web server access log, a web archive index (CDX) or a "
                                  "sitemap; gzip-compressed files are read as well"));

    // Each format's shown caption is paired with its name, which is the value stored in the
    // project and compared in ShowDetectedFormat.
    std::vector<StoredChoice> formats;
    for (const ImportFormat format : kImportFormats)
        formats.push_back({Shown(ImportFormatCaption(format)), Q(ImportFormatName(format))});
    cmbFormat_ = AddComboRow(QStringLiteral("cmbFormat"), tr("File Format:"), formats);
    lblFormatFound_ = new QLabel(this);
    lblFormatFound_->setObjectName(QStringLiteral("lblFormatFound"));
    lblFormatFound_->setAccessibleName(tr("Format found in the file"));
    // AddComboRow has just added the format row, so the last row is that one; when its field is a
    // horizontal layout the label goes right after its first item, otherwise the label is left out
    // of the layout.
    if (auto* row = qobject_cast<QHBoxLayout*>(
            SettingsForm()->itemAt(SettingsForm()->rowCount() - 1, QFormLayout::FieldRole)->layout()))
        row->insertWidget(1, lblFormatFound_);

    txtURLPrefix_ = AddTextRow(QStringLiteral("txtURLPrefix"), tr("Site URL Prefix:"));
    txtURLPrefix_->setToolTip(tr("The address of the site (include http:// and trailing /); access logs and "
                                 "archive indexes need it, and only URLs below it are imported"));
    cmbChangeFreq_ = AddComboRow(QStringLiteral("cmbChangeFreq"), tr("Change Frequency:"), ChangeFrequencyChoices());
    cmbMaxLength_ = AddComboRow(QStringLiteral("cmbMaxLength"), tr("Max URL Length:"), MaxURLLengthChoices());
    chkIgnoreDynamic_ = AddCheck(QStringLiteral("chkIgnoreDynamic"), tr("Ignore Dynamic URLs (drop query strings)"));
    chkVerify_ = AddCheck(QStringLiteral("chkVerify"), tr("Verify and Synchronize with Live Web Site"));

    connect(browse, &QToolButton::clicked, this, &ImportSiteWindow::BrowseFile);
    connect(txtImportFile_, &QLineEdit::editingFinished, this, &ImportSiteWindow::ShowDetectedFormat);
    connect(cmbFormat_, &QComboBox::currentIndexChanged, this, &ImportSiteWindow::ShowDetectedFormat);
    FinishLayout();
}

// The file box says its editing finished when it loses the focus, which it
// does while the window's controls are taken down, after this part of the
// window is gone.
ImportSiteWindow::~ImportSiteWindow() {
    disconnect(txtImportFile_, nullptr, this, nullptr);
    disconnect(cmbFormat_, nullptr, this, nullptr);
}

void ImportSiteWindow::LoadSettings() {
    const DorvaneProject& project = CurrentProject();
    txtImportFile_->setText(QString::fromStdString(project.ImportSource()));
    // A missing or unreadable stored format falls back to Detect Automatically.
    const ImportFormat format = ParseImportFormat(project.ImportSourceFormat()).value_or(ImportFormat::Detect);
    ShowStoredValue(cmbFormat_, Q(ImportFormatName(format)));
    txtURLPrefix_->setText(QString::fromStdString(project.ImportURLPrefix()));
    ShowStoredValue(cmbChangeFreq_, QString::fromStdString(project.ImportUpdateFreq()));
    ShowStoredValue(cmbMaxLength_, QString::fromStdString(project.ImportMaxURLLength()));
    chkIgnoreDynamic_->setChecked(project.ImportIgnoreDynamic());
    chkVerify_->setChecked(project.ImportVerifyOnline());
    // Needed because setText does not emit editingFinished, and the combo signal fires only if the
    // stored format moved its index.
    ShowDetectedFormat();
}

void ImportSiteWindow::SaveSettings() {
    DorvaneProject& project = CurrentProject();
    // The source is trimmed before it is stored; the prefix is stored as typed.
    project.SetImportSource(txtImportFile_->text().trimmed().toStdString());
    project.SetImportSourceFormat(StoredValue(cmbFormat_).toStdString());
    project.SetImportURLPrefix(txtURLPrefix_->text().toStdString());
    project.SetImportUpdateFreq(StoredValue(cmbChangeFreq_).toStdString());
    project.SetImportMaxURLLength(StoredValue(cmbMaxLength_).toStdString());
    project.SetImportIgnoreDynamic(chkIgnoreDynamic_->isChecked());
    project.SetImportVerifyOnline(chkVerify_->isChecked());
}

std::shared_ptr<CollectionRun> ImportSiteWindow::MakeRun() {
    return std::make_shared<ImportCollector>(CurrentProject(), WindowRunEnvironment());
}

// Only the two refusals about the source or the prefix move the caret; others return null and
// leave the focus alone.
QWidget* ImportSiteWindow::RefusalFocus(const UserMessage& message) {
    if (message.text.id == kImportNoSource) return txtImportFile_;
    if (message.text.id == kImportShortPrefix) return txtURLPrefix_;
    return nullptr;
}

bool ImportSiteWindow::SynchronizeAfterReport() const { return chkVerify_->isChecked(); }

void ImportSiteWindow::BrowseFile() {
    const QString file = Dialogs::OpenFile(
        this, tr("Select File to Import..."),
        tr("URL Lists, Logs, Archive Indexes and Sitemaps|*.txt;*.log;*.cdx;*.cdxj;*.xml;*.gz|All Files|*"),
        ProjectsFolder());
    // An empty name means the dialog was cancelled, and the box keeps its text.
    if (file.isEmpty()) return;
    txtImportFile_->setText(file);
    // Called directly because setText does not emit editingFinished.
    ShowDetectedFormat();
}

void ImportSiteWindow::ShowDetectedFormat() {
    const QString source = txtImportFile_->text().trimmed();
    // The label stays blank unless Detect Automatically is chosen and the box holds something; a
    // web URL is examined only when the run starts, a path that is not a file is reported as
    // missing, and a real file is read here by DetectFileFormat.
    if (StoredValue(cmbFormat_) != Q(ImportFormatName(ImportFormat::Detect)) || source.isEmpty()) {
        lblFormatFound_->clear();
        return;
    }
    if (IsWebURL(source.toStdString())) {
        lblFormatFound_->setText(tr("(detected when the import starts)"));
        return;
    }
    if (!QFileInfo(source).isFile()) {
        lblFormatFound_->setText(tr("(no such file)"));
        return;
    }
    const auto found = DetectFileFormat(source.toStdString());
    // DetectFileFormat gives an empty result when it recognises no importable format.
    lblFormatFound_->setText(found ? tr("Found: %1").arg(Shown(ImportFormatCaption(*found)))
                                   : tr("(not a format that can be imported)"));
}

} // namespace varnolt::app
