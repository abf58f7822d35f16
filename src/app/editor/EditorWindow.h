#pragma once

#include <QHash>
#include <QMainWindow>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "editor/HighlightPass.h"
#include "editor/IndexCheck.h"
#include "run/UserMessage.h"

class QAction;
class QLabel;
class QMenu;
class QStackedLayout;
class QTableView;

namespace varnolt {
class DorvaneProject;
class LongRun;
enum class HighlightRule;
} // namespace varnolt

namespace varnolt::app {

class ProgressPanel;
class RunWorker;
class SiteMapModel;
class SiteMapSortModel;

// `frmViewMap`, the Sitemap Editor: the current project's site map as a
// list, every editor command on its menus and the row context menu, the
// status bar, and the progress panel over the list while a tag
// synchronisation or an index check runs on the worker thread.
class EditorWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit EditorWindow(QWidget* parent = nullptr);
    ~EditorWindow() override;

    // Public members other windows use.
    void SelectAll();
    void SpiderSelected(bool updateLastMod);
    QString StatusText() const;
    void SetStatusText(const QString& text);

    // Runs the command with this number, as its menu entry does.
    void OnCommand(int command);
    QAction* Command(int command) const { return actions_.value(command); }

    // The index check reads result pages from this search engine (by
    // default the one VARNOLT_SEARCH_ENGINE names, "http://host:port", or
    // Google's).
    void SetSearchEngine(SearchEngine engine) { engine_ = std::move(engine); }
    const SearchEngine& Engine() const { return engine_; }
    // The query of the last index check ("site:" word).
    const QString& GoogleQueryWord() const { return googleQueryWord_; }

    bool Running() const;
    QTableView* List() const { return list_; }
    SiteMapModel* Model() const { return model_; }
    SiteMapSortModel* Rows() const { return rows_; }
    ProgressPanel* Panel() const { return panel_; }
    RunWorker* Worker() const { return worker_; }

    // Site-map positions of the selected rows in display order, and the
    // focused row's position (0 when none).
    std::vector<std::int32_t> SelectedPositions() const;
    std::int32_t FocusedPosition() const;

    // Rebuilds every row from the site map (PopulateList).
    void PopulateList();
    // Shows the progress panel with a run's labels without running one
    // (for pictures of the window).
    void ShowRunPanel(const ProgressSnapshot& snapshot);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DorvaneProject& Project() const;
    void InitMenus();
    void InitList();
    QMenu* BuildMenu(const QString& title, const QString& name, std::span<const int> entries, QWidget* parent);
    void UpdateCommands();
    void PlacePanel();
    // Sizes the two columns the user may size (URL, Title) so that every
    // shown column fits the list's width. Fill shares the whole width between
    // them in their designed proportion; Shrink narrows them only when the
    // shown columns are wider than the list; Grow gives the Title column the
    // room a hidden column left free.
    enum class ColumnFit { Fill, Shrink, Grow };
    void FitColumns(ColumnFit fit);
    void ShowContextMenu(const QPoint& at);

    // Commands.
    bool NeedsItems();
    bool AskSaveChanges();
    bool SaveProject();
    bool SaveProjectAs();
    // Saves to fileName (empty: the project's own file); says why when it cannot.
    bool WriteProject(const std::string& fileName);
    void OpenProject();
    void PrintList();
    void NewProject();
    void SetSelectedField(const char* field, const std::string& value);
    void CustomPriority();
    void RemoveRows(bool ignore);
    void UserNotes();
    void OpenFirstSelected(bool linkedOn);
    void CopyURL();
    void EditLocalFile();
    void ItemDetails();
    void Collect(int command);
    void Generate(int command);
    void RunHighlight(HighlightRule rule);
    void HighlightNotIndexed();
    void ShowHighlights(const HighlightResult& result);
    void FindAndHighlight();
    void SelectHighlighted();
    void ClearHighlights();
    void SelectRow(int row);
    // Sorts the rows and shows the sort in the header.
    void SortRows(int column, Qt::SortOrder order);

    // Runs.
    void StartGoogleIndexCheck();
    void StartIndexedListCheck();
    void StartSitemapComparison();
    // Shows how the comparison came out: its highlights, and the published
    // URLs this list lacks in the report window.
    void FinishSitemapComparison(const LongRun* run);
    void BeginRun(std::shared_ptr<LongRun> run, const QString& progress, const QString& collected,
                  const QString& remaining);
    void FinishRefresh();
    bool IsOnlyWindow() const;

    QTableView* list_ = nullptr;
    SiteMapModel* model_ = nullptr;
    SiteMapSortModel* rows_ = nullptr;
    QStackedLayout* report_ = nullptr;
    QLabel* frozen_ = nullptr;
    QLabel* status_ = nullptr;
    ProgressPanel* panel_ = nullptr;
    RunWorker* worker_ = nullptr;
    QMenu* context_ = nullptr;
    QHash<int, QAction*> actions_;
    std::shared_ptr<LongRun> run_;
    bool indexCheck_ = false;
    // Closing was asked for during a run: close when it has stopped.
    bool closeAfterRun_ = false;
    bool columnsFitted_ = false;
    bool comparison_ = false;
    // The published sitemap compared with last, offered again next time.
    QString publishedSitemap_;
    SearchEngine engine_;
    QString googleQueryWord_;
    HighlightResult highlight_;
    // How the run ended when not by itself: refused at its start, or failed.
    std::optional<UserMessage> refusal_;
    std::optional<UserMessage> failure_;
};

} // namespace varnolt::app
