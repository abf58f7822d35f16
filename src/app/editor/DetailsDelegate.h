#pragma once

#include <QStyledItemDelegate>

class QTableView;

namespace varnolt::app {

// Draws the cells of the editor's list and, when the details view is on,
// the row's details text in dark blue on the lines under the cells, across
// the whole row (each cell paints its own slice of it).
class DetailsDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit DetailsDelegate(QTableView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Row height with or without the three details lines.
    static int RowHeight(const QFontMetrics& metrics, bool details);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    QTableView* view_;
};

} // namespace varnolt::app
