#pragma once

#include <QAbstractTableModel>

#include <cstdint>
#include <vector>

#include "model/DorvaneProject.h"

namespace varnolt::app {

// The editor's list over the project's site map itself: one row per item
// in site-map order (row r is position r + 1), display values made when
// asked for. Beside the items it keeps only what the list shows of its
// own: the highlight marks and whether the details view is on.
class SiteMapModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { ColURL = 0, ColLastModified, ColChangeFreq, ColPriority, ColTitle, ColMatch, ColumnCount };
    enum Role {
        PositionRole = Qt::UserRole + 1, // 1-based site-map position
        DetailsRole,                     // the details text under the row
    };

    explicit SiteMapModel(QObject* parent = nullptr);

    // Shows `project`'s site map (null shows nothing); rebuilds every row
    // unmarked. The project must outlive the model or be detached first.
    void SetProject(DorvaneProject* project);
    DorvaneProject* Project() const { return project_; }
    // Rebuilds every row after items were added or removed: marks dropped.
    void Rebuild();
    // Every row redrawn from its item (after items changed in place).
    void RefreshAll();
    void RefreshColumn(int column);

    // While frozen (a run works on the items on another thread) the model
    // reads no item and shows empty rows.
    void SetFrozen(bool frozen);
    bool Frozen() const { return frozen_; }

    // The highlight marks, one per row in site-map order (empty: none).
    void SetMarks(std::vector<std::uint8_t> marks);
    const std::vector<std::uint8_t>& Marks() const { return marks_; }
    bool Marked(int row) const;

    bool DetailsView() const { return details_; }
    void SetDetailsView(bool on);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void detailsViewChanged(bool on);

private:
    const cvSiteMapItem* Item(int row) const;

    DorvaneProject* project_ = nullptr;
    std::vector<std::uint8_t> marks_;
    bool details_ = false;
    bool frozen_ = false;
};

// The list's header captions and widths (in pixels), column by column.
QString ColumnCaption(int column);
int ColumnWidth(int column);
bool ColumnResizable(int column);

} // namespace varnolt::app
