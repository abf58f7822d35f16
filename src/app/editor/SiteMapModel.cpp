/*
 * Presents the current project's site map as a six-column table whose values are made from the
 * items on request, beside one byte of highlight mark per row and a details-view flag. Setting the
 * project, or Rebuild, resets the model and drops the marks, while RefreshAll and RefreshColumn
 * only repaint. While the model is frozen, cells that need an item come back empty, but alignment,
 * background and position are still answered, so rows keep their colour and numbering. Free
 * functions give the view the column captions, widths and resizability.
 */
#include "app/editor/SiteMapModel.h"

#include <QBrush>
#include <QColor>

#include "app/editor/RowIcons.h"
#include "app/shell/ShownText.h"
#include "editor/HighlightPass.h"
#include "editor/ItemDetails.h"
#include "model/ChangeFreq.h"

namespace varnolt::app {

namespace {

struct ColumnInfo {
    const char* caption;
    int width;
    bool resizable;
};

// The table is indexed by the Column enum, so its order must match ColURL through ColMatch.
// Captions are only marked here and are translated in ColumnCaption under the SiteMapModel
// context.
constexpr ColumnInfo kColumns[SiteMapModel::ColumnCount] = {
    {QT_TRANSLATE_NOOP("SiteMapModel", "URL"), 350, true},
    {QT_TRANSLATE_NOOP("SiteMapModel", "Last Modified"), 90, false},
    {QT_TRANSLATE_NOOP("SiteMapModel", "Change Freq"), 90, false},
    {QT_TRANSLATE_NOOP("SiteMapModel", "Priority"), 60, false},
    {QT_TRANSLATE_NOOP("SiteMapModel", "Title"), 210, true},
    {QT_TRANSLATE_NOOP("SiteMapModel", "Match"), 55, false},
};

// Colours of the cells, 24-bit with red in the low byte.
QColor FromBgr(std::uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// Each brush is built once on first use and shared by every cell.
const QBrush& MatchBrush() {
    static const QBrush brush(FromBgr(kMatchColour));
    return brush;
}
const QBrush& PlainBrush() {
    static const QBrush brush(FromBgr(kPlainColour));
    return brush;
}

// Takes the view's length, so the text needs no terminating null.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A stored change frequency by its name in the windows' language; what is
// none of the seven words as stored.
QString ChangeFreqShown(std::string_view stored) {
    // An empty TextId means the stored word is not one of the known frequencies.
    const TextId name = ChangeFreqName(stored);
    return name.Empty() ? Text(stored) : Shown(name);
}

} // namespace

QString ColumnCaption(int column) {
    // An out-of-range column gives an empty caption, width 0 and not resizable.
    return column >= 0 && column < SiteMapModel::ColumnCount ? SiteMapModel::tr(kColumns[column].caption) : QString();
}
int ColumnWidth(int column) { return column >= 0 && column < SiteMapModel::ColumnCount ? kColumns[column].width : 0; }
bool ColumnResizable(int column) {
    return column >= 0 && column < SiteMapModel::ColumnCount && kColumns[column].resizable;
}

SiteMapModel::SiteMapModel(QObject* parent) : QAbstractTableModel(parent) {}

void SiteMapModel::SetProject(DorvaneProject* project) {
    // Uses a reset rather than row signals, so views and the sort proxy re-read every row. Old
    // marks would not line up with new items, so they are cleared.
    beginResetModel();
    project_ = project;
    marks_.clear();
    endResetModel();
}

void SiteMapModel::Rebuild() { SetProject(project_); }

void SiteMapModel::RefreshAll() {
    const int rows = rowCount();
    // With no roles given, views re-read every role. Nothing is emitted for an empty table.
    if (rows > 0) emit dataChanged(index(0, 0), index(rows - 1, ColumnCount - 1));
}

void SiteMapModel::RefreshColumn(int column) {
    const int rows = rowCount();
    if (rows > 0) emit dataChanged(index(0, column), index(rows - 1, column));
}

void SiteMapModel::SetFrozen(bool frozen) {
    if (frozen_ == frozen) return;
    frozen_ = frozen;
    RefreshAll();
}

void SiteMapModel::SetMarks(std::vector<std::uint8_t> marks) {
    marks_ = std::move(marks);
    RefreshAll();
}

bool SiteMapModel::Marked(int row) const {
    // Rows past the end of marks_ read as unmarked, so an empty vector marks nothing.
    return row >= 0 && static_cast<std::size_t>(row) < marks_.size() && marks_[static_cast<std::size_t>(row)] != 0;
}

void SiteMapModel::SetDetailsView(bool on) {
    if (details_ == on) return;
    details_ = on;
    RefreshAll();
    emit detailsViewChanged(on);
}

const cvSiteMapItem* SiteMapModel::Item(int row) const {
    // Returns null while frozen, for a negative or past-the-end row, or with no project; data()
    // then returns nothing for the roles that need an item.
    if (!project_ || frozen_ || row < 0) return nullptr;
    const auto& items = project_->SiteMap().All();
    return static_cast<std::size_t>(row) < items.size() ? items[static_cast<std::size_t>(row)].get() : nullptr;
}

int SiteMapModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !project_) return 0;
    return project_->SiteMap().Count();
}

int SiteMapModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant SiteMapModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int row = index.row();
    const int column = index.column();
    // Roles that need no item are answered first, so they still work while the model is frozen.
    switch (role) {
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            Qt::Alignment((column == ColURL || column == ColTitle ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignTop));
    case Qt::BackgroundRole: return QVariant::fromValue(Marked(row) ? MatchBrush() : PlainBrush());
    case PositionRole: return row + 1;
    default: break;
    }
    const cvSiteMapItem* item = Item(row);
    if (!item) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        switch (column) {
        case ColURL: return Text(item->URL());
        case ColLastModified: return Text(item->LastMod());
        case ColChangeFreq: return ChangeFreqShown(item->ChangeFreq());
        // The priority has no tooltip.
        case ColPriority: return role == Qt::DisplayRole ? QVariant(int(item->Priority())) : QVariant();
        case ColTitle: return Text(item->Title());
        case ColMatch: return Marked(row) ? QString::fromLatin1(kMatchMark) : QString();
        default: return {};
        }
    case Qt::DecorationRole:
        if (column == ColURL) {
            const QIcon& icon = IndexMarkIcon(item->OnGoogle(), item->OnYahoo());
            // A null icon (an item in neither index) means no decoration.
            if (!icon.isNull()) return QVariant::fromValue(icon);
        }
        return {};
    // The details text is built anew on each request, and only while the details view is on.
    case DetailsRole: return details_ ? Text(BuildItemDetailsText(*item, WindowWording())) : QString();
    default: return {};
    }
}

QVariant SiteMapModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::DisplayRole) return ColumnCaption(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(
            (section == ColURL || section == ColTitle ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter));
    return {};
}

Qt::ItemFlags SiteMapModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace varnolt::app
