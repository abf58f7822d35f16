#pragma once

#include <QAbstractProxyModel>

#include <cstdint>
#include <vector>

namespace varnolt::app {

class SiteMapModel;

// The rows of the list in display order over the site-map model. Sorting
// by a column orders the records by the engine's sort keys of that column
// (texts ignoring letter case, the priority as a number, "Match" marks
// first when descending); records that sort equal keep their site-map
// order in both directions. The keys are dense ranks, so the rows are
// placed by a counting sort in linear time, and mapping a row either way
// is an array look-up: a million rows sort in about the time the keys
// take. Rows do not move by themselves when values change; the next sort
// places them. A rebuild of the source keeps the sort column and order.
class SiteMapSortModel : public QAbstractProxyModel {
    Q_OBJECT

public:
    explicit SiteMapSortModel(SiteMapModel* source, QObject* parent = nullptr);

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    int SortColumn() const { return sortColumn_; }
    Qt::SortOrder SortOrder() const { return sortOrder_; }

    // Site-map positions (1-based) of the rows in display order.
    std::vector<std::int32_t> DisplayOrder() const;
    // The row showing the item at `position`, or -1.
    int RowOfPosition(std::int32_t position) const;
    // The site-map position the row shows, or 0.
    std::int32_t PositionOfRow(int row) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // Source rows in display order (rowOrder_) and its inverse (rowOf_).
    void Order();
    void SourceReset();
    void SourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);

    SiteMapModel* source_;
    std::vector<std::int32_t> rowOrder_;
    std::vector<std::int32_t> rowOf_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

} // namespace varnolt::app
