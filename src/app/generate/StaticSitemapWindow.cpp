/*
 * Builds the window that writes the site map as static HTML pages from a template, with choices
 * for items per page, file extension, output order, six colours, the template and the master file.
 * The controls start from the project's stored HTML settings, and StoreChoices writes them all
 * back when Generate runs. Generate checks the names, fills HtmlSitemapOptions, orders the rows
 * and hands an HtmlSitemapRun to the base window's Begin. The page-count label follows the
 * per-page combo as it changes.
 */
#include "app/generate/StaticSitemapWindow.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <initializer_list>
#include <iterator>
#include <vector>

#include "app/generate/ColorCombo.h"
#include "app/shell/AppFolders.h"
#include "app/shell/Dialogs.h"
#include "app/shell/ShownText.h"
#include "app/shell/StoredChoice.h"
#include "app/shell/Translation.h"
#include "generate/GenerateError.h"
#include "generate/GenerateTexts.h"
#include "generate/HtmlPages.h"
#include "generate/HtmlSitemapWriter.h"
#include "generate/SitemapOrder.h"
#include "text/Format.h"
#include "text/TextUtil.h"

namespace varnolt::app {

namespace {

// A combo of stored choices showing `current`; a stored value of none of
// the choices is the edit text of an editable combo, else the first choice.
QComboBox* Combo(const QString& name, const std::vector<StoredChoice>& choices, const QString& current, bool editable,
                 QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    SetStoredChoices(combo, choices);
    combo->setEditable(editable);
    // The lookup is by stored data, not by shown text, so a translated caption still matches the
    // project's value. An editable combo keeps a value not among its choices, such as 30 items per
    // page, as its edit text.
    const int index = combo->findData(current);
    if (index >= 0)
        combo->setCurrentIndex(index);
    else if (editable)
        combo->setEditText(current);
    return combo;
}

// Choices shown as they are stored (numbers, file extensions).
std::vector<StoredChoice> Plain(std::initializer_list<const char*> values) {
    std::vector<StoredChoice> choices;
    // Shown and stored text are the same here, so these choices need no translation.
    for (const char* value : values) choices.push_back({QString::fromLatin1(value), QString::fromLatin1(value)});
    return choices;
}

// The output orders: the project stores their English names.
std::vector<StoredChoice> OutputOrders() {
    // QT_TRANSLATE_NOOP only marks the captions for extraction. They are translated below and
    // paired by index with the stored English names, so both arrays must keep the same order and
    // length.
    static const char* const kShown[] = {
        QT_TRANSLATE_NOOP("OutputOrder", "Current List Order"), QT_TRANSLATE_NOOP("OutputOrder", "By URL Alphabetic"),
        QT_TRANSLATE_NOOP("OutputOrder", "By Priority"), QT_TRANSLATE_NOOP("OutputOrder", "By Last Modified")};
    const char* const stored[] = {kOrderCurrentList, kOrderByUrl, kOrderByPriority, kOrderByLastModified};
    std::vector<StoredChoice> choices;
    for (std::size_t i = 0; i < std::size(stored); ++i)
        choices.push_back({QCoreApplication::translate("OutputOrder", kShown[i]), QString::fromLatin1(stored[i])});
    return choices;
}

QLabel* Label(const QString& name, const QString& caption, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    if (buddy) label->setBuddy(buddy);
    return label;
}

// Maps colour slot 0 to 5 to the project's stored colour. Any index past 4 gives the sixth, so
// callers must stay within the six slots.
std::string Stored(const DorvaneProject& project, int i) {
    switch (i) {
    case 0: return project.HTMLColor1();
    case 1: return project.HTMLColor2();
    case 2: return project.HTMLColor3();
    case 3: return project.HTMLColor4();
    case 4: return project.HTMLColor5();
    default: return project.HTMLColor6();
    }
}

} // namespace

StaticSitemapWindow::StaticSitemapWindow(DorvaneProject& project, SitemapListOrder list, QWidget* parent)
    : GeneratorWindow(project, QStringLiteral("frmGenerateStatic"), tr("Generate Static HTML Sitemap"), parent),
      list_(std::move(list)) {
    QWidget* frame = Frame();
    QGridLayout* grid = FrameGrid();
    auto* lblTotalPages =
        Label(QStringLiteral("lblTotalPages"),
              tr("Total Pages Indexed in Sitemap: ") + ShownCount(project.SiteMap().Count()), nullptr, frame);
    lblSiteMaps_ = Label(QStringLiteral("lblSiteMaps"), QString(), nullptr, frame);
    grid->addWidget(lblTotalPages, 0, 0, 1, 2);
    grid->addWidget(lblSiteMaps_, 1, 0, 1, 2);

    // Items per page is editable, so any number can be typed. Extension and order are fixed lists,
    // and a stored value that is not among them shows the first choice.
    cmbPerPage_ = Combo(QStringLiteral("cmbPerPage"), Plain({"10", "25", "50", "75", "100"}),
                        QString::fromStdString(project.HTMLPerPage()), true, frame);
    cmbExtension_ = Combo(QStringLiteral("cmbExtension"), Plain({"html", "htm", "asp", "php", "shtml"}),
                          QString::fromStdString(project.HTMLDefaultExtension()), false, frame);
    cmbOutputOrder_ = Combo(QStringLiteral("cmbOutputOrder"), OutputOrders(),
                            QString::fromStdString(project.HTMLOutputOrder()), false, frame);
    auto* choices = new QGridLayout;
    choices->addWidget(Label(QStringLiteral("Label3"), tr("Items Per Page:"), cmbPerPage_, frame), 0, 0);
    choices->addWidget(cmbPerPage_, 0, 1);
    choices->addWidget(Label(QStringLiteral("Label5"), tr("Output Extension:"), cmbExtension_, frame), 0, 2);
    choices->addWidget(cmbExtension_, 0, 3);
    choices->addWidget(Label(QStringLiteral("Label2"), tr("Output Order:"), cmbOutputOrder_, frame), 1, 0);
    choices->addWidget(cmbOutputOrder_, 1, 1, 1, 3);
    choices->setColumnStretch(4, 1);
    grid->addLayout(choices, 2, 0, 1, 2);

    QToolButton* browseTemplate = nullptr;
    // The row's browse button comes back through the out parameter, to be connected once the
    // layout is finished.
    txtTemplateFile_ =
        AddFileRow(3, QStringLiteral("Label4"), tr("Sitemap Input Template File Name:"),
                   QStringLiteral("txtTemplateFile"), QStringLiteral("cmdBrowseTemplate"), &browseTemplate);
    txtTemplateFile_->setText(QString::fromStdString(project.HTMLInputTemplate()));

    // The six colours, two a row.
    const auto entries = LoadColorList(DataFile(QString::fromLatin1(kColorListFile)).toStdString());
    const char* captions[] = {QT_TR_NOOP("Color 1:"), QT_TR_NOOP("Color 2:"),     QT_TR_NOOP("Color 3:"),
                              QT_TR_NOOP("Color 4:"), QT_TR_NOOP("Alternate 1:"), QT_TR_NOOP("Alternate 2:")};
    auto* colours = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        auto* combo = new ColorCombo(QStringLiteral("cmbColor(%1)").arg(i), entries, frame);
        combo->SetStoredColor(QString::fromStdString(Stored(project, i)));
        cmbColor_[static_cast<std::size_t>(i)] = combo;
        auto* label = Label(QStringLiteral("lblColor(%1)").arg(i), tr(captions[i]), combo, frame);
        // Slot i goes on row i / 2, with its label in column (i % 2) * 2 and its combo one column
        // to the right. For example, slot 3 (Color 4) goes on row 1, with the label in column 2
        // and the combo in column 3.
        colours->addWidget(label, i / 2, (i % 2) * 2);
        colours->addWidget(combo, i / 2, (i % 2) * 2 + 1);
    }
    // Only the two combo columns stretch, so the labels keep their natural width.
    colours->setColumnStretch(1, 1);
    colours->setColumnStretch(3, 1);
    grid->addLayout(colours, 5, 0, 1, 2);

    QToolButton* browseOutput = nullptr;
    txtMasterName_ = AddFileRow(6, QStringLiteral("Label1"), tr("Master Sitemap Output File Name:"),
                                QStringLiteral("txtMasterName"), QStringLiteral("cmdBrowseOutput"), &browseOutput);
    txtMasterName_->setText(QString::fromStdString(project.HTMLSiteMapName()));
    FinishLayout();

    connect(browseTemplate, &QToolButton::clicked, this, [this] {
        const QString path =
            Dialogs::OpenFile(this, tr("Select Static Sitemap Template..."), Filter(), StaticTemplatesFolder());
        if (!path.isEmpty()) txtTemplateFile_->setText(path);
    });
    // The suggested file name follows the extension chosen at the moment of the click, for example
    // Sitemap.php.
    connect(browseOutput, &QToolButton::clicked, this,
            [this] { BrowseOutput(tr("Save Static Sitemap..."), Filter(), QStringLiteral("Sitemap.") + Extension()); });
    connect(cmbPerPage_, &QComboBox::currentTextChanged, this, &StaticSitemapWindow::UpdatePageCount);
    UpdatePageCount();
}

QString StaticSitemapWindow::Extension() const { return StoredValue(cmbExtension_); }

// The extension appears twice: html gives "html Files|*.html".
QString StaticSitemapWindow::Filter() const { return Extension() + QStringLiteral(" Files|*.") + Extension(); }

void StaticSitemapWindow::UpdatePageCount() {
    QString pages = QStringLiteral("-");
    // If HtmlItemsPerPage rejects the per-page value, it throws GenerateError, and the label then
    // shows a dash instead of a count.
    try {
        const std::int32_t perPage = HtmlItemsPerPage(StoredValue(cmbPerPage_).toStdString());
        pages = ShownCount(HtmlPageCount(project_.SiteMap().Count(), perPage));
    } catch (const GenerateError&) {}
    lblSiteMaps_->setText(tr("Number of Sitemap Pages to Generate: ") + pages);
}

void StaticSitemapWindow::StoreChoices() {
    project_.SetHTMLPerPage(StoredValue(cmbPerPage_).toStdString());
    project_.SetHTMLOutputOrder(StoredValue(cmbOutputOrder_).toStdString());
    project_.SetHTMLDefaultExtension(Extension().toStdString());
    project_.SetHTMLInputTemplate(txtTemplateFile_->text().toStdString());
    project_.SetHTMLSiteMapName(txtMasterName_->text().toStdString());
    // The colours too, so that the next visit shows the same choices.
    project_.SetHTMLColor1(cmbColor_[0]->Color().toStdString());
    project_.SetHTMLColor2(cmbColor_[1]->Color().toStdString());
    project_.SetHTMLColor3(cmbColor_[2]->Color().toStdString());
    project_.SetHTMLColor4(cmbColor_[3]->Color().toStdString());
    project_.SetHTMLColor5(cmbColor_[4]->Color().toStdString());
    project_.SetHTMLColor6(cmbColor_[5]->Color().toStdString());
}

void StaticSitemapWindow::Generate() {
    if (!CheckOutputName()) return;
    // A template name of only spaces counts as empty.
    if (TrimSpaces(txtTemplateFile_->text().toStdString()).empty()) {
        Dialogs::Message(this, QMessageBox::Critical, Shown(kInputRequiredTitle), Shown(kNoTemplateText));
        return;
    }
    // StoreChoices must run first, because the order and the items per page are read back from the
    // project below. The choices stay stored even when they then fail to parse.
    StoreChoices();
    HtmlSitemapOptions options;
    try {
        options.masterPath = txtMasterName_->text().toStdString();
        options.extension = Extension().toStdString();
        options.templatePath = txtTemplateFile_->text().toStdString();
        for (std::size_t i = 0; i < cmbColor_.size(); ++i) options.colors[i] = cmbColor_[i]->Color().toStdString();
        const HtmlOutputOrder order = ParseOutputOrder(project_.HTMLOutputOrder());
        // Without rows from the editor, every position in the site map is used; with them, only
        // the rows it supplies.
        options.rows = list_.rows ? list_.rows() : AllPositions(project_.SiteMap());
        SortPositions(project_.SiteMap(), options.rows, order);
        // For any order other than the current list, the editor's list is also re-sorted by the
        // stored order name, when a sort callback was given.
        if (order != HtmlOutputOrder::CurrentList && list_.sortBy)
            list_.sortBy(QString::fromStdString(project_.HTMLOutputOrder()));
        // Any GenerateError thrown in this block shows an error dialog and returns before a run
        // begins.
        options.perPage = HtmlItemsPerPage(project_.HTMLPerPage());
    } catch (const GenerateError& e) {
        ShowGenerateError(e.Text());
        return;
    }
    Completion completion;
    completion.kind = GeneratorKind::StaticHtml;
    // The template path is copied before the options are moved into the run, so it can still be
    // handed to ProtectInput afterwards.
    const std::string templatePath = options.templatePath;
    auto run = std::make_shared<HtmlSitemapRun>(project_.SiteMap(), std::move(options));
    run->ProtectInput(templatePath);
    Begin(std::move(run), std::move(completion));
}

} // namespace varnolt::app
