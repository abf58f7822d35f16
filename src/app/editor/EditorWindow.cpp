/*
 * Builds the site-map editor window and connects it to a background run worker. The constructor
 * makes one action per command-table row, builds the menu bar and the row context menu from those
 * actions, then builds a sorted table over the site-map model and fills it from the current
 * project. While a run goes, progress snapshots reach a panel centred over the list, and Running
 * (the panel being visible) disables every command through UpdateCommands. The worker's finished,
 * refused and failed signals all end in FinishRefresh; refused and failed first store a message
 * for it. A close asked for during a run waits until the run stops; otherwise it may ask to save
 * when no outside window remains.
 */
#include "app/editor/EditorWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "app/editor/DetailsDelegate.h"
#include "app/editor/EditorCommands.h"
#include "app/editor/ProgressPanel.h"
#include "app/editor/SiteMapModel.h"
#include "app/editor/SiteMapSortModel.h"
#include "app/run/RunWorker.h"
#include "app/shell/CurrentProject.h"
#include "app/shell/WindowLook.h"
#include "editor/IndexCheck.h"

namespace varnolt::app {

namespace {

// Divides every designed twip size in this window into pixels; the division is integer, so any
// remainder is dropped.
constexpr int kTwipsPerPixel = 15;
// The list container sits this far below the top of the client area.
constexpr int kReportTop = 360 / kTwipsPerPixel / 3;

// An unset VARNOLT_SEARCH_ENGINE, or a value FromURL rejects, falls back to a default-constructed
// engine; each new window reads the variable again.
SearchEngine DefaultSearchEngine() {
    if (const char* url = std::getenv("VARNOLT_SEARCH_ENGINE")) {
        if (auto engine = SearchEngine::FromURL(url)) return *engine;
    }
    return SearchEngine{};
}

// Maps command numbers to the platform's standard key sequences; any command not listed gets an
// empty sequence, which sets no shortcut.
QKeySequence ShortcutOf(int command) {
    switch (command) {
    case ID_FILE_NEW: return QKeySequence::New;
    case ID_FILE_OPEN: return QKeySequence::Open;
    case ID_FILE_SAVE: return QKeySequence::Save;
    case ID_FILE_PRINT: return QKeySequence::Print;
    case ID_APP_EXIT: return QKeySequence::Quit;
    case ID_EDIT_SELECTALL: return QKeySequence::SelectAll;
    case ID_EDIT_SELECTBASEDONFIND: return QKeySequence::Find;
    case ID_EDIT_REMOVESELECTED: return QKeySequence::Delete;
    case ID_ITEMS_COPYURLTOCLIPBOARD: return QKeySequence::Copy;
    case ID_HELP_USERSMANUAL: return QKeySequence::HelpContents;
    default: return {};
    }
}

} // namespace

// The order of steps matters: PopulateList needs the model InitList makes, and it ends in
// UpdateCommands, which dereferences the item-details action InitMenus makes and reads the panel
// InitList makes.
EditorWindow::EditorWindow(QWidget* parent) : QMainWindow(parent), engine_(DefaultSearchEngine()) {
    setObjectName(QStringLiteral("frmViewMap"));
    setWindowTitle(tr("View/Edit Current Sitemap"));
    // Qt deletes the window once a close is accepted, so the destructor runs right after
    // closeEvent accepts.
    setAttribute(Qt::WA_DeleteOnClose);
    // The window's grey shows around the list; the frame fills itself.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kLightGrey);
    setPalette(palette);

    // Child of this window; each of its three ending signals leads to FinishRefresh, and refusal
    // and failure first keep their message in refusal_ or failure_ for it.
    worker_ = new RunWorker(this);
    // panel_ does not exist yet here; it is made in InitList and is read only when a snapshot
    // arrives.
    connect(worker_, &RunWorker::progressed, this,
            [this](const ProgressSnapshot& snapshot) { panel_->Show(snapshot); });
    connect(worker_, &RunWorker::finished, this, &EditorWindow::FinishRefresh);
    connect(worker_, &RunWorker::refused, this, [this](const UserMessage& message) {
        refusal_ = message;
        FinishRefresh();
    });
    connect(worker_, &RunWorker::failed, this, [this](const QString& text) {
        // The worker's failure text is put into the data-collection error text through Words,
        // under the data-collection error title.
        failure_ = UserMessage::Error(kDataCollectErrorTitle, Words(kDataCollectErrorText, text.toStdString()));
        FinishRefresh();
    });

    InitMenus();
    InitList();
    PopulateList();

    // 11820 x 7860 twips become 788 x 524 pixels.
    resize(11820 / kTwipsPerPixel, 7860 / kTwipsPerPixel);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // rect() is in the window's own coordinates, so moving to the area centre minus the local
        // centre puts the window's centre on the available area's centre.
        move(area.center() - rect().center());
    }
}

EditorWindow::~EditorWindow() {
    // The run must be over before the model and the project go.
    if (worker_->Running()) worker_->Stop();
    delete worker_;
    worker_ = nullptr;
}

// Every window shares the one current project; PopulateList points the model at it.
DorvaneProject& EditorWindow::Project() const { return CurrentProject(); }

// False before InitList makes the panel; afterwards a run counts as going exactly while the panel
// is shown.
bool EditorWindow::Running() const { return panel_ && panel_->isVisible(); }

// Entries are command numbers: kSeparator adds a separator, any other negative number names a
// submenu built recursively from EditorSubmenu, and a non-negative number adds its action, skipped
// if InitMenus made none. Each menu is a child of `parent`, so it is deleted with it.
QMenu* EditorWindow::BuildMenu(const QString& title, const QString& name, std::span<const int> entries,
                               QWidget* parent) {
    auto* menu = new QMenu(title, parent);
    menu->setObjectName(name);
    for (const int entry : entries) {
        if (entry == kSeparator) {
            menu->addSeparator();
        } else if (entry < 0) {
            const MenuLayout sub = EditorSubmenu(entry);
            QMenu* child = BuildMenu(tr(sub.title), QString::fromLatin1(sub.name), sub.entries, menu);
            menu->addMenu(child);
        } else if (QAction* action = actions_.value(entry)) {
            menu->addAction(action);
        }
    }
    return menu;
}

void EditorWindow::InitMenus() {
    // One action per command-table row, kept in actions_ under its id; a repeated id would replace
    // the earlier action in the hash while both stay on the window.
    for (const CommandInfo& info : EditorCommandTable()) {
        auto* action = new QAction(tr(info.caption), this);
        action->setObjectName(QString::fromLatin1(info.name));
        action->setStatusTip(tr(info.description));
        action->setShortcut(ShortcutOf(info.id));
        // With addAction below, the window-wide context lets a shortcut fire anywhere in this
        // window, even for an action that sits only in a submenu or the context menu.
        action->setShortcutContext(Qt::WindowShortcut);
        const int id = info.id;
        // The id is copied into the lambda so each action runs OnCommand with its own number.
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        actions_.insert(id, action);
        addAction(action);
    }
    // The command table must hold ID_VIEW_ITEMDETAILS: this line and UpdateCommands dereference
    // its action without a check.
    actions_.value(ID_VIEW_ITEMDETAILS)->setCheckable(true);

    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("mnuBar"));
    for (const MenuLayout& layout : EditorMenuBar()) {
        QMenu* menu = BuildMenu(tr(layout.title), QString::fromLatin1(layout.name), layout.entries, bar);
        // Only the menu named mnuView gets a status tip on its own title entry.
        if (QString::fromLatin1(layout.name) == QLatin1String("mnuView"))
            menu->menuAction()->setStatusTip(tr("Review a list of things to check for your Sitemap"));
        bar->addMenu(menu);
    }
    // The context menu holds the same action objects as the menu bar, so enabling or checking them
    // in UpdateCommands changes both.
    context_ = BuildMenu(tr("Popup"), QStringLiteral("Popup"), EditorContextMenu(), this);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("sBar"));
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statusBar()->addWidget(status_, 1);
    statusBar()->setSizeGripEnabled(true);
    // SetStatusText also clears any temporary status-bar message, such as an action's status tip,
    // so the version text shows.
    SetStatusText(QString::fromStdString(VersionStatusText()));
}

void EditorWindow::InitList() {
    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(4, kReportTop, 4, 0);
    auto* report = new QWidget(central);
    report->setObjectName(QStringLiteral("picReport"));
    // Holds the live table and the frozen picture of it; only one shows at a time.
    report_ = new QStackedLayout(report);
    outer->addWidget(report);

    model_ = new SiteMapModel(this);
    // The table sees the model only through this sort proxy, so a table row number must go through
    // rows_ (PositionOfRow) to reach a site-map position.
    rows_ = new SiteMapSortModel(model_, this);
    list_ = new QTableView(report);
    list_->setObjectName(QStringLiteral("lstSiteMap"));
    list_->setModel(rows_);
    list_->setItemDelegate(new DetailsDelegate(list_));
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    list_->setSortingEnabled(true);
    list_->setWordWrap(false);
    list_->setAlternatingRowColors(false);
    list_->setShowGrid(true);
    list_->setTextElideMode(Qt::ElideRight);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    list_->verticalHeader()->hide();
    list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row height comes from the delegate for the table's font with details view off; the
    // detailsViewChanged handler below recomputes it.
    list_->verticalHeader()->setDefaultSectionSize(DetailsDelegate::RowHeight(list_->fontMetrics(), false));
    QHeaderView* header = list_->horizontalHeader();
    header->setSortIndicatorShown(true);
    // A section of -1 shows no sort column at first, so rows keep the model's order until the user
    // or SortRows sorts them.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setStretchLastSection(false);
    header->setHighlightSections(false);
    // Only columns ColumnResizable marks can be dragged; all start at their designed ColumnWidth,
    // which FitColumns later scales to the list's width.
    for (int column = 0; column < SiteMapModel::ColumnCount; ++column) {
        header->setSectionResizeMode(column, ColumnResizable(column) ? QHeaderView::Interactive : QHeaderView::Fixed);
        header->resizeSection(column, ColumnWidth(column));
    }
    // Hidden columns take no part in FitColumns' sums.
    list_->setColumnHidden(SiteMapModel::ColMatch, true);
    // Lets eventFilter see Return and Enter before the table's own key handling does.
    list_->installEventFilter(this);
    report_->addWidget(list_);

    // While a run works on the items, a picture of the list stands in for it.
    frozen_ = new QLabel(report);
    frozen_->setObjectName(QStringLiteral("picFrozenList"));
    frozen_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    frozen_->setBackgroundRole(QPalette::Base);
    frozen_->setAutoFillBackground(true);
    report_->addWidget(frozen_);
    // Made current last, so the window opens on the live table and not its picture.
    report_->setCurrentWidget(list_);

    connect(list_, &QTableView::customContextMenuRequested, this, &EditorWindow::ShowContextMenu);
    connect(list_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // A double click on empty space does nothing; on a row it opens item details, as Return
        // does.
        if (index.isValid()) ItemDetails();
    });
    connect(model_, &SiteMapModel::detailsViewChanged, this, [this](bool on) {
        // Details view changes the row height, and UpdateCommands then brings the item-details
        // check mark in line with the model.
        list_->verticalHeader()->setDefaultSectionSize(DetailsDelegate::RowHeight(list_->fontMetrics(), on));
        UpdateCommands();
    });

    setCentralWidget(central);
    // The panel is a free child of the central widget, in no layout, so PlacePanel centres it by
    // hand on each resize.
    panel_ = new ProgressPanel(central);
    // The panel's stop button only asks the worker to stop; the run's end still arrives through
    // the worker's signals.
    connect(panel_, &ProgressPanel::stopRequested, this, [this] { worker_->Stop(); });
}

// Pointing the model at the project and turning details view off both happen under a wait cursor;
// UpdateCommands afterwards matches the enabled states and the check mark to the new state.
void EditorWindow::PopulateList() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    model_->SetProject(&Project());
    model_->SetDetailsView(false);
    QApplication::restoreOverrideCursor();
    UpdateCommands();
}

// Every action and every menu title is enabled exactly when no run shows its panel; the
// item-details check mark follows the model's details view, false when there is no model.
void EditorWindow::UpdateCommands() {
    const bool idle = !Running();
    for (QAction* action : std::as_const(actions_)) action->setEnabled(idle);
    // findChildren searches recursively, so submenu titles are enabled and disabled along with the
    // top-level menus.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>()) menu->menuAction()->setEnabled(idle);
    QAction* details = actions_.value(ID_VIEW_ITEMDETAILS);
    details->setChecked(model_ && model_->DetailsView());
}

QString EditorWindow::StatusText() const { return status_->text(); }

// clearMessage drops any temporary message, which would otherwise hide the label's new text.
void EditorWindow::SetStatusText(const QString& text) {
    status_->setText(text);
    statusBar()->clearMessage();
}

void EditorWindow::SelectAll() {
    list_->selectAll();
    list_->viewport()->update();
}

// Collects every row of each selection range, sorts them and removes repeats so overlapping ranges
// count once, then maps each proxy row to its site-map position. For example, ranges 3–4 and 2–3
// give rows 2, 3 and 4, in display order.
std::vector<std::int32_t> EditorWindow::SelectedPositions() const {
    std::vector<int> rows;
    for (const QItemSelectionRange& range : list_->selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<std::int32_t> positions;
    positions.reserve(rows.size());
    for (const int row : rows) {
        // A position of 0 is left out, so the result may be shorter than the number of selected
        // rows.
        if (const std::int32_t position = rows_->PositionOfRow(row)) positions.push_back(position);
    }
    return positions;
}

// 0 when no row is current.
std::int32_t EditorWindow::FocusedPosition() const {
    const QModelIndex current = list_->currentIndex();
    return current.isValid() ? rows_->PositionOfRow(current.row()) : 0;
}

// Any row out of range, -1 included, leaves the selection empty. A valid row becomes current and
// the only one selected; the view then scrolls to the top, not to that row.
void EditorWindow::SelectRow(int row) {
    list_->clearSelection();
    if (row < 0 || row >= rows_->rowCount()) return;
    const QModelIndex index = rows_->index(row, 0);
    list_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list_->scrollToTop();
}

void EditorWindow::SortRows(int column, Qt::SortOrder order) {
    {
        // With sorting enabled, a change of the header's sort indicator sorts the table itself, so
        // the header's signals are blocked while it is set, and the proxy is sorted once, directly
        // below.
        const QSignalBlocker quiet(list_->horizontalHeader());
        list_->horizontalHeader()->setSortIndicator(column, order);
    }
    rows_->sort(column, order);
    // Repaints the header so the new indicator shows at once.
    list_->horizontalHeader()->viewport()->update();
}

// Right-clicking empty space shows no menu. Clicking a row outside the selection makes that row
// the only one selected, while clicking inside it keeps a multi-row selection for the chosen
// command.
void EditorWindow::ShowContextMenu(const QPoint& at) {
    const QModelIndex index = list_->indexAt(at);
    if (!index.isValid()) return;
    if (!list_->selectionModel()->isRowSelected(index.row(), QModelIndex())) {
        list_->selectionModel()->setCurrentIndex(index,
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Refreshes the enabled states and the check mark before the popup shows them.
    UpdateCommands();
    context_->popup(list_->viewport()->mapToGlobal(at));
}

// Return or Enter on the table opens item details for the current row and is consumed; with no
// current row, and for any other event, the base class handles it.
bool EditorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && list_->currentIndex().isValid()) {
            ItemDetails();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Does nothing before InitList makes the panel. Otherwise it centres the panel in the central
// widget, and the max with 0 pins it to the top or left edge when the panel is larger. For
// example, a 788-pixel-wide area and a 300-pixel panel give left = 244.
void EditorWindow::PlacePanel() {
    QWidget* central = centralWidget();
    if (!central || !panel_) return;
    const int left = std::max(0, (central->width() - panel_->width()) / 2);
    const int top = std::max(0, (central->height() - panel_->height()) / 2);
    panel_->move(left, top);
    panel_->raise();
}

void EditorWindow::FitColumns(ColumnFit fit) {
    // The width a vertical scroll bar takes is kept free whether one shows
    // or not, so that a growing list does not push the last column out.
    const int available =
        list_->width() - 2 * list_->frameWidth() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list_) - 2;
    QHeaderView* header = list_->horizontalHeader();
    int fixed = 0;
    int sized = 0;
    int designed = 0;
    for (int column = 0; column < SiteMapModel::ColumnCount; ++column) {
        if (list_->isColumnHidden(column)) continue;
        if (ColumnResizable(column)) {
            sized += header->sectionSize(column);
            designed += ColumnWidth(column);
        } else {
            fixed += header->sectionSize(column);
        }
    }
    // room is what the resizable columns may share; sized is what they take now, and designed is
    // the sum of their designed widths.
    const int room = available - fixed;
    // With no resizable column shown there is nothing to share, and the proportion below would
    // divide by zero.
    if (designed == 0) return;
    // Grow only ever widens Title, by exactly the free room, and never narrows anything.
    if (fit == ColumnFit::Grow) {
        if (sized < room)
            header->resizeSection(SiteMapModel::ColTitle, header->sectionSize(SiteMapModel::ColTitle) + room - sized);
        return;
    }
    // Shrink leaves columns alone when they already fit, or while the list is hidden and its width
    // means nothing yet; Fill always goes on.
    if (fit == ColumnFit::Shrink && (sized <= room || !list_->isVisible())) return;
    constexpr int kNarrowest = 80;
    // The shared width never goes below two narrowest columns, 160 pixels, even when the list is
    // narrower; the columns then overflow it.
    int left = std::max(room, 2 * kNarrowest);
    // The URL column gets its designed share of the room. For example, with room 600, a designed
    // URL width of 300 and designed 500, it gets 600 * 300 / 500 = 360, and Title gets the
    // remaining 240.
    const int urlWidth = std::max(kNarrowest, left * ColumnWidth(SiteMapModel::ColURL) / designed);
    header->resizeSection(SiteMapModel::ColURL, urlWidth);
    left -= urlWidth;
    // Title takes what the URL column left, but never less than 80 pixels.
    header->resizeSection(SiteMapModel::ColTitle, std::max(kNarrowest, left));
}

void EditorWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only the first show fits the columns, so showing the window again keeps any sizes the user
    // dragged.
    if (columnsFitted_) return;
    columnsFitted_ = true;
    // The list's width as the window opens: the layouts down to the list.
    for (QLayout* layout : {layout(), centralWidget()->layout(), static_cast<QLayout*>(report_)}) layout->activate();
    // Fill shares the whole width between the resizable columns even when they already fit.
    FitColumns(ColumnFit::Fill);
}

void EditorWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Keeps the progress panel centred as the window changes size.
    PlacePanel();
}

void EditorWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // During a run the model is left alone, and the panel is only raised back above the list.
        if (Running()) {
            panel_->raise();
        } else {
            // A details window may have refreshed an item meanwhile.
            model_->RefreshAll();
        }
    }
}

bool EditorWindow::IsOnlyWindow() const {
    // Only a window that outlives the editor (the main menu, a collector)
    // makes the save question unnecessary; the editor's own windows (item
    // details, a generator) close with it.
    const auto ownedByEditor = [this](const QWidget* widget) {
        // Walks the whole parent chain, so a window owned by one of the editor's own windows also
        // counts as the editor's.
        for (const QWidget* owner = widget->parentWidget(); owner; owner = owner->parentWidget())
            if (owner == this) return true;
        return false;
    };
    // Skips this window, hidden and non-window widgets, popups, tool tips, the desktop and windows
    // the editor owns; any other visible top-level window means the editor is not alone.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget == this || !widget->isVisible() || !widget->isWindow()) continue;
        const Qt::WindowType type = widget->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop) continue;
        if (ownedByEditor(widget)) continue;
        return false;
    }
    return true;
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    if (worker_ && worker_->Running()) {
        // The run works on the project: it is asked to stop, and the window
        // closes once it has (FinishRefresh).
        closeAfterRun_ = true;
        panel_->Stopping();
        worker_->Stop();
        event->ignore();
        return;
    }
    // When another window outlives the editor it closes without asking; otherwise AskSaveChanges
    // decides, and a false answer keeps the window open.
    if (IsOnlyWindow() && !AskSaveChanges()) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace varnolt::app
