// The editor's commands on items: values, removal, opening, copying,
// notes, details, and the highlighting of problems.
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QTableView>
#include <QUrl>

#include <variant>

#include "app/editor/EditorCommands.h"
#include "app/editor/EditorDialogs.h"
#include "app/editor/EditorWindow.h"
#include "app/editor/SiteMapModel.h"
#include "app/editor/SiteMapSortModel.h"
#include "app/shell/AppFolders.h"
#include "app/shell/Dialogs.h"
#include "app/shell/ProductInfo.h"
#include "app/shell/ShellWindows.h"
#include "app/shell/ShownText.h"
#include "app/shell/UserMessageBox.h"
#include "app/shell/Windows.h"
#include "editor/Find.h"
#include "editor/Highlight.h"
#include "editor/IndexAge.h"
#include "editor/ItemEdits.h"
#include "editor/ItemLinks.h"
#include "editor/NeedsItems.h"
#include "editor/RemoveItems.h"
#include "model/DateTime.h"
#include "platform/Clipboard.h"

namespace varnolt::app {

namespace {

// The desktop clipboard for the engine's clipboard commands.
class DesktopClipboard final : public Clipboard {
public:
    // Empties the clipboard before setting the new text, so the only thing left on it is the plain
    // text just set.
    void SetText(const std::string& text) override {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(QString::fromStdString(text));
    }
    // Reads back whatever plain text the desktop clipboard holds, converted to a std::string.
    std::string Text() const override { return QGuiApplication::clipboard()->text().toStdString(); }
};

QString Q(const std::string& text) { return QString::fromStdString(text); }

} // namespace

// Commands do nothing while a long run holds the items. Set Change Freq and Set Priority entries
// are answered first by their lookup tables and return before UpdateCommands. Every other command,
// including an unknown one, falls through the switch and refreshes the command states at the end.
void EditorWindow::OnCommand(int command) {
    if (Running()) return;
    // ChangeFreqOf gives a non-null text only for the Set Change Freq entries.
    if (const char* freq = ChangeFreqOf(command)) {
        SetSelectedField("changefreq", freq);
        return;
    }
    // PriorityOf answers -1 for any command outside the Set Priority entries, so only those get
    // past the check.
    if (const int priority = PriorityOf(command); priority >= 0) {
        SetSelectedField("priority", std::to_string(priority));
        return;
    }
    switch (command) {
    case ID_FILE_NEW: NewProject(); break;
    case ID_FILE_OPEN:
        // The file picker opens only after the unsaved changes are saved or let go; Cancel leaves
        // the current project as it is.
        if (AskSaveChanges()) OpenProject();
        break;
    case ID_FILE_SAVE: SaveProject(); break;
    case ID_FILE_SAVE_AS: SaveProjectAs(); break;
    case ID_FILE_PRINT: PrintList(); break;
    case ID_APP_EXIT:
        // Closing goes ahead only when AskSaveChanges reports that nothing unsaved remains or that
        // the changes were given up.
        if (AskSaveChanges()) close();
        break;
    case ID_EDIT_SELECTALL: SelectAll(); break;
    case ID_EDIT_SELECTHIGHLIGHTED: SelectHighlighted(); break;
    case ID_EDIT_SELECTBASEDONFIND: FindAndHighlight(); break;
    case ID_EDIT_REMOVESELECTED: RemoveRows(false); break;
    case ID_EDIT_REMOVEANDIGNORESELECTED: RemoveRows(true); break;
    // Toggles the details view off and on.
    case ID_VIEW_ITEMDETAILS: model_->SetDetailsView(!model_->DetailsView()); break;
    case ID_VIEW_MOSTRECENTREPORT: ShowReportWindow(Project().LastReport(), this); break;
    case ID_VIEW_HIGHLIGHTERRORS: RunHighlight(HighlightRule::Errors404); break;
    case ID_VIEW_HIGHLIGHTPAGESMISSINGTITLETAG: RunHighlight(HighlightRule::MissingTitles); break;
    case ID_VIEW_HIGHLIGHTPAGESMISSINGMETAKEYWORDS: RunHighlight(HighlightRule::MissingKeywords); break;
    case ID_VIEW_HIGHLIGHTPAGESMISSINGMETADESCRIPTION: RunHighlight(HighlightRule::MissingDescriptions); break;
    case ID_VIEW_HIGHLIGHTGOOGLEIGNOREDURLS: RunHighlight(HighlightRule::GoogleIgnored); break;
    case ID_VIEW_CHECKURLCONSISTENCIES: RunHighlight(HighlightRule::OtherHosts); break;
    case ID_VIEW_HIGHLIGHTPAGESNOTINDEXEDONGOOGLE: HighlightNotIndexed(); break;
    case ID_VIEW_COMPAREPUBLISHEDSITEMAP: StartSitemapComparison(); break;
    case ID_VIEW_CLEARHIGHLIGHTS: ClearHighlights(); break;
    case ID_TOOLS_COLLECTDATAFROMLIVEWEBSITE:
    case ID_TOOLS_COLLECTDATAFROMFTPFOLDER:
    case ID_TOOLS_COLLECTDATAFROMLOCALFOLDER:
    case ID_TOOLS_COLLECTDATAFROMURLLIST: Collect(command); break;
    case ID_FILE_GENERATEGOOGLESITEMAPXML:
    case ID_FILE_GENERATESTATICSITEMAPHTML:
    case ID_TOOLS_GENERATETEXTYAHOOSITEMAP: Generate(command); break;
    case ID_TOOLS_CHECKAGAINSTGOOGLEINDEX:
        // The index check and the other item commands below ask NeedsItems first, which tells the
        // user why when the site map gives them nothing to work on.
        if (NeedsItems()) StartGoogleIndexCheck();
        break;
    case ID_TOOLS_CHECKAGAINSTINDEXEDLIST:
        if (NeedsItems()) StartIndexedListCheck();
        break;
    case ID_ITEMS_TOTODAYSDATE: SetSelectedField("date", TodayText()); break;
    case ID_ITEMS_TOCUSTOMDATE: {
        // An empty answer leaves the dates as they are.
        const QString date = SelectDate(this);
        if (!date.isEmpty()) SetSelectedField("date", date.toStdString());
        break;
    }
    case ID_ITEMS_CUSTOMPRIORITY: CustomPriority(); break;
    case ID_ITEMS_OPENURL: OpenFirstSelected(false); break;
    case ID_ITEMS_OPENLINKEDONURL: OpenFirstSelected(true); break;
    case ID_ITEMS_COPYURLTOCLIPBOARD: CopyURL(); break;
    case ID_ITEMS_VIEWEDITUSERNOTES: UserNotes(); break;
    case ID_ITEMS_VIEWFULLITEMDETAILS:
        if (NeedsItems()) ItemDetails();
        break;
    case ID_CONTEXT_EDITLOCALFILE: EditLocalFile(); break;
    case ID_EDIT_SYNCHRONIZESELECTED:
        if (NeedsItems()) SpiderSelected(true);
        break;
    case ID_HELP_USERSMANUAL: OpenUserGuide(); break;
    case ID_HELP_QUICKSTARTGUIDE: OpenQuickStart(); break;
    case ID_HELP_BUGREPORTSUGGESTION: ShowSuggestWindow(this); break;
    case ID_APP_ABOUT: ShowAboutWindow(this); break;
    case ID_RELATED_COMMANDLINEGUIDE: OpenUserGuide(QStringLiteral("index.html#cli")); break;
    case ID_RELATED_HOMEPAGE: OpenProductWebSite(); break;
    default: break;
    }
    UpdateCommands();
}

// Returns false after showing CheckNeedsItems' refusal for the current site map, and true when
// there is none.
bool EditorWindow::NeedsItems() {
    if (const auto refusal = CheckNeedsItems(Project().SiteMap())) {
        ShowUserMessage(this, *refusal);
        return false;
    }
    return true;
}

// Writes `value` into `field` of every selected item through the engine, then redraws just that
// field's column. Any field other than "date" or "changefreq" redraws the Priority column. With no
// selection nothing is written.
void EditorWindow::SetSelectedField(const char* field, const std::string& value) {
    const std::vector<std::int32_t> positions = SelectedPositions();
    if (positions.empty()) return;
    varnolt::SetSelectedField(Project(), positions, field, value);
    const std::string_view name(field);
    model_->RefreshColumn(name == "date"         ? SiteMapModel::ColLastModified
                          : name == "changefreq" ? SiteMapModel::ColChangeFreq
                                                 : SiteMapModel::ColPriority);
}

void EditorWindow::CustomPriority() {
    const InputQuestionText question = CustomPriorityQuestion();
    const QString answer = InputQuestion(Shown(question.title), Shown(question.prompt), Q(question.defaultText), this);
    // CustomPriorityValue turns the typed answer into a priority text; when it yields nothing, as
    // it may for a cancelled or unusable answer, no item changes.
    if (const auto value = CustomPriorityValue(answer.toStdString())) SetSelectedField("priority", *value);
}

// `ignore` picks the Remove And Ignore variant of both the question and the engine call.
void EditorWindow::RemoveRows(bool ignore) {
    if (!NeedsItems()) return;
    const Question question = ignore ? RemoveAndIgnoreQuestion() : RemoveSelectedQuestion();
    // No is the default button, so Enter alone removes nothing.
    const auto answer = Dialogs::Message(this, QMessageBox::Question, Shown(question.title), Shown(question.text),
                                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes) return;
    const std::vector<std::int32_t> positions = SelectedPositions();
    // The model lets go of the project before items are removed, so the view reads no rows while
    // they change. PopulateList then rebuilds the list, and only after that is a refusal shown.
    model_->SetProject(nullptr);
    const RemoveOutcome outcome =
        ignore ? RemoveAndIgnoreSelected(Project(), positions) : RemoveSelected(Project(), positions);
    PopulateList();
    if (outcome.refused) ShowUserMessage(this, *outcome.refused);
}

void EditorWindow::UserNotes() {
    if (!NeedsItems()) return;
    const std::int32_t position = FocusedPosition();
    const SiteMapItemPtr item = Project().SiteMap().Items(position);
    if (!item) return;
    const InputQuestionText question = UserNotesQuestion(*item);
    const QString answer = InputQuestion(Shown(question.title), Shown(question.prompt), Q(question.defaultText), this);
    ApplyUserNotes(Project(), position, answer.toStdString());
}

// Opens only the first selected item's address, or, with `linkedOn`, the URL it is linked on from.
void EditorWindow::OpenFirstSelected(bool linkedOn) {
    if (!NeedsItems()) return;
    const std::vector<std::int32_t> positions = SelectedPositions();
    if (positions.empty()) return;
    const SiteMapItemPtr item = Project().SiteMap().Items(positions.front());
    if (!item) return;
    const std::string target = linkedOn ? LinkedOnUrlToOpen(*item) : std::string(item->URL());
    // An item without a linked-on URL has nothing to open.
    if (target.empty()) return;
    // Only web addresses are handed to the desktop; any other target is refused with a message.
    if (const auto refusal = RefuseNonWebAddress(target)) {
        ShowUserMessage(this, *refusal);
        return;
    }
    // Tolerant mode lets the address open even when it is not strictly encoded.
    QDesktopServices::openUrl(QUrl(Q(target), QUrl::TolerantMode));
}

void EditorWindow::CopyURL() {
    if (!NeedsItems()) return;
    const std::vector<std::int32_t> positions = SelectedPositions();
    if (positions.empty()) return;
    // The sound plays only when the first selected position gives an item.
    if (const SiteMapItemPtr item = Project().SiteMap().Items(positions.front())) {
        DesktopClipboard clipboard;
        CopyUrlToClipboard(*item, clipboard);
        PlaySound(QStringLiteral("swoop.wav"));
    }
}

void EditorWindow::EditLocalFile() {
    // Works on the focused row rather than the selection.
    const SiteMapItemPtr item = Project().SiteMap().Items(FocusedPosition());
    if (!item) return;
    const auto file = LocalFileToEdit(Project(), *item);
    // LocalFileToEdit gives either a message to show or the path of the local file.
    if (const auto* message = std::get_if<UserMessage>(&file)) {
        ShowUserMessage(this, *message);
        return;
    }
    // When the desktop has no program to open the file, the user is told so.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(Q(std::get<std::string>(file)))))
        ShowUserMessage(this, NoLocalEditorMessage());
}

void EditorWindow::ItemDetails() {
    if (const SiteMapItemPtr item = Project().SiteMap().Items(FocusedPosition()))
        ShowItemDetails(*item, Project(), this);
}

// The live website, FTP folder and URL list commands have their own collector kinds; any other
// command, here the local folder one, gets Local.
void EditorWindow::Collect(int command) {
    const CollectorKind kind = command == ID_TOOLS_COLLECTDATAFROMLIVEWEBSITE ? CollectorKind::Live
                               : command == ID_TOOLS_COLLECTDATAFROMFTPFOLDER ? CollectorKind::FTP
                               : command == ID_TOOLS_COLLECTDATAFROMURLLIST   ? CollectorKind::Import
                                                                              : CollectorKind::Local;
    // The collector refreshes the site map the list shows: let go of it first.
    model_->SetProject(nullptr);
    ShowCollectorWindow(kind);
    // The editor asks to close once the collector window is shown. If the close is refused, the
    // list is rebuilt because the model was let go above.
    if (!close()) PopulateList();
}

// Live Website is mapped in Collect; here Google XML and static HTML have their own kinds and any
// other command gets the text sitemap kind.
void EditorWindow::Generate(int command) {
    if (!NeedsItems()) return;
    const GeneratorKind kind = command == ID_FILE_GENERATEGOOGLESITEMAPXML    ? GeneratorKind::GoogleXml
                               : command == ID_FILE_GENERATESTATICSITEMAPHTML ? GeneratorKind::StaticHtml
                                                                              : GeneratorKind::YahooText;
    SitemapListOrder list;
    // Gives the item positions in the order the list shows them now, top row first.
    list.rows = [this] {
        std::vector<std::int32_t> positions;
        const int rows = rows_->rowCount();
        positions.reserve(static_cast<std::size_t>(rows));
        for (int row = 0; row < rows; ++row) positions.push_back(rows_->PositionOfRow(row));
        return positions;
    };
    // The generator's output orders re-sort the list, which keeps them.
    list.sortBy = [this](const QString& order) {
        // The names are the generator's order choices. An order not named here leaves the list's
        // sort as it is.
        if (order == QLatin1String("By URL Alphabetic")) SortRows(SiteMapModel::ColURL, Qt::AscendingOrder);
        if (order == QLatin1String("By Priority")) SortRows(SiteMapModel::ColPriority, Qt::DescendingOrder);
        if (order == QLatin1String("By Last Modified")) SortRows(SiteMapModel::ColLastModified, Qt::DescendingOrder);
    };
    ShowGeneratorWindow(kind, this, list);
}

void EditorWindow::RunHighlight(HighlightRule rule) { ShowHighlights(Highlight(Project().SiteMap(), rule)); }

void EditorWindow::HighlightNotIndexed() {
    // Compares the age of the last index data with now. When no question is needed, the step stays
    // Highlight.
    const IndexAgeQuestion age = CheckGoogleIndexAge(Project().LastGoogleIndex(), DateTime::Now());
    IndexAgeStep step = IndexAgeStep::Highlight;
    if (const auto question = IndexAgeQuestionText(age)) {
        const auto button = Dialogs::Message(this, QMessageBox::Question, Shown(question->title), Shown(question->text),
                                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // Any button other than Yes or No, closing the box included, counts as Cancel.
        const Answer answer = button == QMessageBox::Yes  ? Answer::Yes
                              : button == QMessageBox::No ? Answer::No
                                                          : Answer::Cancel;
        step = AfterIndexAgeAnswer(age, answer);
    }
    // AfterIndexAgeAnswer may also give a step that is neither of these, and then nothing runs.
    if (step == IndexAgeStep::StartIndexCheck) StartGoogleIndexCheck();
    if (step == IndexAgeStep::Highlight) RunHighlight(HighlightRule::NotIndexed);
}

// Keeps the result and shows the Match column, then sorts it descending so marked rows come first.
// The first row is selected and the result's status text is shown.
void EditorWindow::ShowHighlights(const HighlightResult& result) {
    highlight_ = result;
    list_->clearSelection();
    model_->SetMarks(result.marks);
    list_->setColumnHidden(SiteMapModel::ColMatch, false);
    // The marks are in view: the columns fit the list again.
    FitColumns(ColumnFit::Shrink);
    SortRows(SiteMapModel::ColMatch, Qt::DescendingOrder);
    SelectRow(0);
    SetStatusText(Shown(result.statusText));
}

void EditorWindow::FindAndHighlight() {
    const FindRequest request = AskFind(Project().SiteMap(), this);
    // A cancelled Find leaves the highlights as they are.
    if (!request.accepted) return;
    ShowHighlights(request.result);
}

// Builds one selection range for each run of adjacent marked rows, in the order the list shows
// them.
void EditorWindow::SelectHighlighted() {
    list_->clearSelection();
    QItemSelection selection;
    const int rows = rows_->rowCount();
    int start = -1;
    // The loop goes one past the last row, so a run reaching the end is closed too. For five rows
    // with marks on rows 1, 2 and 4, rows 1-2 close at row 3 and row 4 closes at row 5.
    for (int row = 0; row <= rows; ++row) {
        // Marked takes the row's position less one.
        const bool marked = row < rows && model_->Marked(rows_->PositionOfRow(row) - 1);
        if (marked && start < 0) start = row;
        if (!marked && start >= 0) {
            selection.select(rows_->index(start, 0), rows_->index(row - 1, SiteMapModel::ColumnCount - 1));
            start = -1;
        }
    }
    // ClearAndSelect replaces any selection with the built one, and a selection with no ranges
    // leaves nothing selected.
    list_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list_->viewport()->update();
}

// Drops the marks and the stored result. The list goes back to URL order, first row selected, with
// the version text in the status bar and the Match column hidden.
void EditorWindow::ClearHighlights() {
    list_->clearSelection();
    highlight_ = {};
    model_->SetMarks({});
    SortRows(SiteMapModel::ColURL, Qt::AscendingOrder);
    SelectRow(0);
    SetStatusText(Q(VersionStatusText()));
    list_->setColumnHidden(SiteMapModel::ColMatch, true);
    // The Match column's room goes back to the Title column.
    FitColumns(ColumnFit::Grow);
}

} // namespace varnolt::app
