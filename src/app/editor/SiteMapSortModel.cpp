/*
 * Keeps a permutation of the source model's rows and its inverse, and answers every index, mapping
 * and row-count query from those two arrays. Order rebuilds both from the sort column and
 * direction, or as the identity when nothing is sorted. It runs on construction, after each source
 * reset, and in sort. A source reset is wrapped in this model's own reset, so the new order is in
 * place before views ask. Data changes are translated to display rows, and sort moves persistent
 * indexes so selections follow their items.
 */
#include "app/editor/SiteMapSortModel.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "app/editor/SiteMapModel.h"
#include "editor/ListOrder.h"

namespace varnolt::app {

SiteMapSortModel::SiteMapSortModel(SiteMapModel* source, QObject* parent)
    : QAbstractProxyModel(parent), source_(source) {
    QAbstractProxyModel::setSourceModel(source);
    // The proxy's reset begins with the source's reset. It ends in SourceReset, only after Order
    // has read the new row count.
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(source, &QAbstractItemModel::modelReset, this, &SiteMapSortModel::SourceReset);
    connect(source, &QAbstractItemModel::dataChanged, this, &SiteMapSortModel::SourceDataChanged);
    connect(source, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
    Order();
}

void SiteMapSortModel::Order() {
    const std::size_t rows = static_cast<std::size_t>(source_->rowCount());
    if (sortColumn_ >= 0 && source_->Project()) {
        // The new order is built in the old one's memory.
        rowOrder_ = ListSortOrder(source_->Project()->SiteMap(), static_cast<ListColumn>(sortColumn_),
                                  sortOrder_ == Qt::DescendingOrder, source_->Marks(), std::move(rowOrder_));
    } else {
        // Unsorted: row r shows source row r.
        rowOrder_.resize(rows);
        std::iota(rowOrder_.begin(), rowOrder_.end(), 0);
    }
    // Both arrays end with exactly the source's row count. For example, rowOrder_ {2, 0, 1} gives
    // rowOf_ {1, 2, 0}.
    rowOrder_.resize(rows);
    rowOf_.assign(rows, -1);
    for (std::size_t row = 0; row < rowOrder_.size(); ++row)
        rowOf_[static_cast<std::size_t>(rowOrder_[row])] = static_cast<std::int32_t>(row);
}

void SiteMapSortModel::SourceReset() {
    Order();
    endResetModel();
}

void SiteMapSortModel::SourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                         const QList<int>& roles) {
    if (rowOrder_.empty()) return;
    // A change over all rows covers all display rows as it stands.
    if (topLeft.row() == 0 && bottomRight.row() == static_cast<int>(rowOrder_.size()) - 1) {
        emit dataChanged(index(0, topLeft.column()), index(bottomRight.row(), bottomRight.column()), roles);
        return;
    }
    int first = static_cast<int>(rowOrder_.size());
    int last = -1;
    // Otherwise the changed source rows may be scattered in display order, so one range from the
    // lowest to the highest display row covers them. Source rows 3 and 4 shown at rows 10 and 2
    // emit rows 2 to 10.
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        const int shown = rowOf_[static_cast<std::size_t>(row)];
        first = std::min(first, shown);
        last = std::max(last, shown);
    }
    if (last >= 0) emit dataChanged(index(first, topLeft.column()), index(last, bottomRight.column()), roles);
}

void SiteMapSortModel::sort(int column, Qt::SortOrder order) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Source rows of the persistent indexes are read before Order replaces rowOrder_. They are
    // then looked up in the new rowOf_, so each index keeps its item.
    const QModelIndexList before = persistentIndexList();
    std::vector<std::int32_t> sourceRows;
    sourceRows.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex& index : before) sourceRows.push_back(rowOrder_[static_cast<std::size_t>(index.row())]);
    sortColumn_ = column;
    sortOrder_ = order;
    Order();
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after.append(
            index(rowOf_[static_cast<std::size_t>(sourceRows[static_cast<std::size_t>(i)])], before[i].column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

std::vector<std::int32_t> SiteMapSortModel::DisplayOrder() const {
    std::vector<std::int32_t> order(rowOrder_.size());
    // Converts 0-based source rows to 1-based site-map positions.
    for (std::size_t row = 0; row < rowOrder_.size(); ++row) order[row] = rowOrder_[row] + 1;
    return order;
}

int SiteMapSortModel::RowOfPosition(std::int32_t position) const {
    // Position 1 is source row 0.
    if (position < 1 || static_cast<std::size_t>(position) > rowOf_.size()) return -1;
    return rowOf_[static_cast<std::size_t>(position - 1)];
}

std::int32_t SiteMapSortModel::PositionOfRow(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= rowOrder_.size()) return 0;
    return rowOrder_[static_cast<std::size_t>(row)] + 1;
}

QModelIndex SiteMapSortModel::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || row < 0 || column < 0 || static_cast<std::size_t>(row) >= rowOrder_.size() ||
        column >= SiteMapModel::ColumnCount)
        return {};
    // Flat table: an index carries only its row and column.
    return createIndex(row, column);
}

QModelIndex SiteMapSortModel::parent(const QModelIndex&) const { return {}; }

int SiteMapSortModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rowOrder_.size());
}

int SiteMapSortModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : SiteMapModel::ColumnCount;
}

bool SiteMapSortModel::hasChildren(const QModelIndex& parent) const { return !parent.isValid() && !rowOrder_.empty(); }

QModelIndex SiteMapSortModel::mapToSource(const QModelIndex& proxyIndex) const {
    if (!proxyIndex.isValid() || static_cast<std::size_t>(proxyIndex.row()) >= rowOrder_.size()) return {};
    return source_->index(rowOrder_[static_cast<std::size_t>(proxyIndex.row())], proxyIndex.column());
}

QModelIndex SiteMapSortModel::mapFromSource(const QModelIndex& sourceIndex) const {
    if (!sourceIndex.isValid() || static_cast<std::size_t>(sourceIndex.row()) >= rowOf_.size()) return {};
    return index(rowOf_[static_cast<std::size_t>(sourceIndex.row())], sourceIndex.column());
}

QVariant SiteMapSortModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) return source_->headerData(section, orientation, role);
    // The vertical header numbers display rows, not site-map positions.
    return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
}

} // namespace varnolt::app
