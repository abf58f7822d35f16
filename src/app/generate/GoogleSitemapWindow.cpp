/*
 * Builds the dialog that writes an XML sitemap in two worker stages. Generate checks the output
 * name, stores the dialog's choices in the project and starts PlanTask on planWorker_, which cuts
 * the site map into files. Planned then reads the plan, and when the plan splits into several
 * files it asks the user for the web folder that will hold them. Finally Planned builds the
 * Completion and hands an XmlSitemapRun with the same options to the base window's Begin, which
 * writes the files and opens the completion window. Options gathers the controls into
 * XmlSitemapOptions, and UpdateFileCount estimates the file count from the site map's size.
 */
#include "app/generate/GoogleSitemapWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QUrl>

#include "app/editor/EditorDialogs.h"
#include "app/generate/SubmissionSettings.h"
#include "app/generate/WebLink.h"
#include "app/shell/Translation.h"
#include "generate/GenerateError.h"
#include "generate/OutputPaths.h"
#include "generate/SubmissionLinks.h"
#include "generate/XmlExtrasChoice.h"
#include "text/Format.h"

namespace varnolt::app {

namespace {

// Cuts the site map into files, in one step.
class PlanTask final : public LongRun {
public:
    // `siteMap_` is kept by reference, so the site map must outlive the task; Generate passes the
    // project's own site map.
    PlanTask(const cvSiteMap& siteMap, XmlSitemapOptions options) : siteMap_(siteMap), options_(std::move(options)) {}
    // Returns no message, so the task never refuses to start.
    std::optional<UserMessage> Start() override { return std::nullopt; }
    // Throws GenerateError.
    bool Step(const StepBudget&) override {
        // The whole plan is made in this single call, which then returns true. Planned reads
        // `plan` after the worker finishes.
        plan = PlanXmlSitemap(siteMap_, options_);
        return true;
    }
    // Gives Planned the options back, so they can take the folder address and then be moved into
    // the writing run.
    XmlSitemapOptions& Options() { return options_; }
    XmlSitemapPlan plan;

private:
    const cvSiteMap& siteMap_;
    XmlSitemapOptions options_;
};

QCheckBox* Check(const QString& name, const QString& caption, bool checked, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

QLabel* Label(const QString& name, const QString& caption, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

GoogleSitemapWindow::GoogleSitemapWindow(DorvaneProject& project, QWidget* parent, FolderQuestion askFolder)
    : GeneratorWindow(project, QStringLiteral("frmGenerateGoogle"), tr("Generate Google Sitemap (XML)"), parent),
      askFolder_(std::move(askFolder)) {
    // Without an injected question, the folder is asked for with InputQuestion and an empty
    // starting answer.
    if (!askFolder_)
        askFolder_ = [](const QString& title, const QString& prompt, QWidget* owner) {
            return InputQuestion(title, prompt, QString(), owner);
        };
    QWidget* frame = Frame();
    QGridLayout* grid = FrameGrid();
    // The total is the site map's whole count, taken once when the window opens.
    lblTotalPages_ = Label(QStringLiteral("lblTotalPages"),
                           tr("Total Pages in Sitemap: ") + ShownCount(project.SiteMap().Count()), frame);
    // UpdateFileCount fills this at the end of the constructor and again whenever the file size
    // changes.
    lblSiteMaps_ = Label(QStringLiteral("lblSiteMaps"), QString(), frame);
    grid->addWidget(lblTotalPages_, 0, 0, 1, 2);
    grid->addWidget(lblSiteMaps_, 1, 0, 1, 2);

    QToolButton* browse = nullptr;
    // Starting at row 2 gives the label row 2 and the name box row 3, so the check boxes begin at
    // row 4.
    txtMasterName_ = AddFileRow(2, QStringLiteral("Label1"), tr("Master Sitemap File Name:"),
                                QStringLiteral("txtMasterName"), QStringLiteral("cmdBrowseOutput"), &browse);
    txtMasterName_->setText(QString::fromStdString(project.XMLSiteMapName()));

    chkIncludeModified_ =
        Check(QStringLiteral("chkIncludeModified"), tr("Include Modified Date"), project.XMLIncludeModified(), frame);
    chkIncludeChangeFreq_ = Check(QStringLiteral("chkIncludeChangeFreq"), tr("Include Change Frequency"),
                                  project.XMLIncludeChangeFreq(), frame);
    chkIncludePriorities_ = Check(QStringLiteral("chkIncludePriorities"), tr("Include Relative Priorities"),
                                  project.XMLIncludePriorities(), frame);
    grid->addWidget(chkIncludeModified_, 4, 0, 1, 2);
    grid->addWidget(chkIncludeChangeFreq_, 5, 0, 1, 2);
    grid->addWidget(chkIncludePriorities_, 6, 0, 1, 2);
    // The pages' language versions and images, read during collection.
    chkIncludeAlternates_ = Check(QStringLiteral("chkIncludeAlternates"), tr("Include language alternates"),
                                  IncludeAlternatesChoice(project), frame);
    chkIncludeImages_ =
        Check(QStringLiteral("chkIncludeImages"), tr("Include images"), IncludeImagesChoice(project), frame);
    grid->addWidget(chkIncludeAlternates_, 10, 0, 1, 2);
    grid->addWidget(chkIncludeImages_, 11, 0, 1, 2);

    // The protocol version, the file size limit and compression.
    cmbNamespace_ = new QComboBox(frame);
    cmbNamespace_->setObjectName(QStringLiteral("cmbNamespace"));
    cmbNamespace_->addItem(tr("sitemaps.org 0.9"), QString::fromLatin1(kSitemapNamespace09));
    cmbNamespace_->addItem(tr("Google 0.84"), QString::fromLatin1(kSitemapNamespace084));
    // The stored namespace is mapped to its URI and looked up among the item data. Both an unknown
    // URI (index -1) and a GenerateError from the mapping fall back to the first item.
    try {
        const int index = cmbNamespace_->findData(QString::fromStdString(XmlNamespaceUri(project.XMLNamespace())));
        cmbNamespace_->setCurrentIndex(index < 0 ? 0 : index);
    } catch (const GenerateError&) {
        cmbNamespace_->setCurrentIndex(0);
    }
    auto* lblNamespace = Label(QStringLiteral("lblNamespace"), tr("Sitemap &Protocol:"), frame);
    lblNamespace->setBuddy(cmbNamespace_);

    cmbUrlsPerFile_ = new QComboBox(frame);
    cmbUrlsPerFile_->setObjectName(QStringLiteral("cmbUrlsPerFile"));
    // Each item shows its count and carries the same number as data, which Options and
    // UpdateFileCount read back.
    for (const std::int32_t limit : {kDefaultUrlsPerFile, kMaxUrlsPerFile})
        cmbUrlsPerFile_->addItem(ShownCount(limit), limit);
    auto* lblUrlsPerFile = Label(QStringLiteral("lblUrlsPerFile"), tr("&URLs per Sitemap File:"), frame);
    lblUrlsPerFile->setBuddy(cmbUrlsPerFile_);

    // Compression always starts off, and StoreChoices does not save it in the project.
    chkGzip_ = Check(QStringLiteral("chkGzip"), tr("Compress the Files with g&zip (.xml.gz)"), false, frame);

    grid->addWidget(lblNamespace, 7, 0);
    grid->addWidget(cmbNamespace_, 7, 1, Qt::AlignLeft);
    grid->addWidget(lblUrlsPerFile, 8, 0);
    grid->addWidget(cmbUrlsPerFile_, 8, 1, Qt::AlignLeft);
    grid->addWidget(chkGzip_, 9, 0, 1, 2);

    auto* lblSubmit =
        MakeWebLink(QStringLiteral("lblSubmit"),
                    tr("Once you've generated and uploaded your Sitemap, click here to submit it to Google!"), this);
    // The submit link goes below the frame.
    FinishLayout(lblSubmit);
    resize(sizeHint());

    connect(browse, &QToolButton::clicked, this, [this] {
        BrowseOutput(tr("Save Google XML Sitemap..."), tr("XML Files|*.xml"), QStringLiteral("Sitemap.xml"));
    });
    // The file estimate follows the chosen file size at once.
    connect(cmbUrlsPerFile_, &QComboBox::currentIndexChanged, this, &GoogleSitemapWindow::UpdateFileCount);
    // The link opens the submit page built from the site root, whether or not anything has been
    // generated.
    connect(lblSubmit, &LinkLabel::clicked, this, [this] { QDesktopServices::openUrl(QUrl(SubmitPage())); });
    connect(&planWorker_, &RunWorker::finished, this, &GoogleSitemapWindow::Planned);
    // A failed plan leaves no run. The task is dropped, the window goes idle, and the error box
    // shows the worker's text as it is.
    connect(&planWorker_, &RunWorker::failed, this, [this](const QString& text) {
        plan_.reset();
        SetRunning(false);
        ShowGenerateError(Verbatim(text.toStdString()));
        emit generationEnded(false);
    });
    UpdateFileCount();
}

// Read on the UI thread when Generate starts, so the plan and the run both see the controls as
// they were at that moment.
XmlSitemapOptions GoogleSitemapWindow::Options() const {
    XmlSitemapOptions options;
    options.masterPath = txtMasterName_->text().toStdString();
    options.includeModified = chkIncludeModified_->isChecked();
    options.includeChangeFreq = chkIncludeChangeFreq_->isChecked();
    options.includePriorities = chkIncludePriorities_->isChecked();
    options.includeAlternates = chkIncludeAlternates_->isChecked();
    options.includeImages = chkIncludeImages_->isChecked();
    // The URI is the selected item's data, so the first item gives the 0.9 namespace constant and
    // the second gives the 0.84 one.
    options.namespaceUri = cmbNamespace_->currentData().toString().toStdString();
    options.urlsPerFile = cmbUrlsPerFile_->currentData().toInt();
    options.gzip = chkGzip_->isChecked();
    return options;
}

void GoogleSitemapWindow::UpdateFileCount() {
    // The files of the chosen size the items fill (the writer leaves out
    // items without a web address, and starts a file early only for entries
    // far longer than any usual URL). Counting them would take a while on a
    // large site map; the writer's plan decides.
    const std::int64_t kept = project_.SiteMap().Count();
    const std::int64_t perFile = cmbUrlsPerFile_->currentData().toInt();
    // Rounds up. Example: 250 items at 100 per file give (250 + 99) / 100 = 3 files, and no items
    // give 0.
    const std::int64_t files = kept == 0 ? 0 : (kept + perFile - 1) / perFile;
    lblSiteMaps_->setText(tr("Number of Sitemap Files to Generate: ") + ShownCount(files));
}

QString GoogleSitemapWindow::SubmitPage() const {
    // Combines the search engine's sitemaps page with the site root address, passed under
    // kGoogleSiteParameter.
    return QString::fromStdString(
        SubmissionPage(GoogleSitemapsPage(), kGoogleSiteParameter, SiteRootAddress(project_.SiteMap())));
}

// Called before generating, so the choices stay in the project even if the run later fails or is
// stopped.
void GoogleSitemapWindow::StoreChoices() {
    project_.SetXMLSiteMapName(txtMasterName_->text().toStdString());
    project_.SetXMLIncludeModified(chkIncludeModified_->isChecked());
    project_.SetXMLIncludeChangeFreq(chkIncludeChangeFreq_->isChecked());
    project_.SetXMLIncludePriorities(chkIncludePriorities_->isChecked());
    StoreIncludeAlternates(project_, chkIncludeAlternates_->isChecked());
    StoreIncludeImages(project_, chkIncludeImages_->isChecked());
    // Empty stands for the current protocol.
    project_.SetXMLNamespace(cmbNamespace_->currentIndex() == 0 ? std::string() : std::string(kSitemapNamespace084));
}

void GoogleSitemapWindow::Generate() {
    // An empty name stops here, and the Generate Now handler reports the end, since no run has
    // started.
    if (!CheckOutputName()) return;
    StoreChoices();
    plan_ = std::make_shared<PlanTask>(project_.SiteMap(), Options());
    // The window is busy during planning too, so the controls are locked while the plan is made.
    SetRunning(true);
    planWorker_.Begin(plan_);
}

void GoogleSitemapWindow::Planned() {
    // The cast holds because Generate is the only place that sets plan_, and it always sets a
    // PlanTask.
    auto* task = static_cast<PlanTask*>(plan_.get());
    XmlSitemapOptions options = task->Options();
    const bool split = task->plan.Split();
    // The options and the split flag are copied out first, because resetting plan_ may free the
    // task.
    plan_.reset();
    std::string webFolder = SiteRootAddress(project_.SiteMap());
    // When the plan splits into several files, the user is asked for the web folder. That answer
    // replaces the site root both in the options and in the robots.txt address, and the window
    // goes idle first so the question is not asked in the busy state.
    if (split) {
        SetRunning(false);
        const QString prompt = tr("Enter the full folder on your web site where the Sitemap will reside.") +
                               QStringLiteral("\r\n") +
                               tr("Include http:// and the trailing / as needed.  (ex: http://www.example.com/)");
        const QString answer = askFolder_(tr("Sitemap Folder"), prompt, this);
        // An empty answer ends without writing; the window is already idle at this point.
        if (answer.isEmpty()) {
            emit generationEnded(false);
            return;
        }
        options.folderAddress = answer.toStdString();
        webFolder = options.folderAddress;
    }
    Completion completion;
    completion.kind = GeneratorKind::GoogleXml;
    completion.submitPage = SubmitPage();
    // The address is computed here, before `options` is moved into the run on the next line.
    completion.sitemapAddress = QString::fromStdString(SitemapAddress(webFolder, XmlMasterPath(options)));
    // Begin sets the window busy again and starts the writing run on the base window's worker.
    Begin(std::make_shared<XmlSitemapRun>(project_.SiteMap(), std::move(options)), std::move(completion));
}

} // namespace varnolt::app
