/*
 * Paints a table view's rows onto a paged device in the header's visual column order, hidden
 * columns left out, each column getting its on-screen share of the page width. Every cell is one
 * elided 8-point line, and each page starts with a bold row of captions.
 */
#include "app/editor/ListPrinter.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTableView>

#include <vector>

namespace varnolt::app {

bool PrintListRows(const QTableView& list, QPagedPaintDevice& device, QString* error) {
    QPainter painter;
    if (!painter.begin(&device)) {
        if (error) *error = QObject::tr("the printer could not be started");
        return false;
    }
    const QAbstractItemModel* model = list.model();
    const QHeaderView* header = list.horizontalHeader();
    std::vector<int> columns;
    int total = 0;
    // Walks visual positions rather than model columns, so a column the user moved prints where it
    // shows; `total` sums the on-screen widths.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (header->isSectionHidden(column)) continue;
        columns.push_back(column);
        total += header->sectionSize(column);
    }
    const QRect page = painter.viewport();
    // Widths 350 and 90 (total 440) on a 4400-pixel page print 3500 and 900 wide. With no visible
    // column the scale stays 1.
    const double scale = total > 0 ? static_cast<double>(page.width()) / total : 1.0;
    QFont font = list.font();
    font.setPointSizeF(8);
    painter.setFont(font);
    const int line = painter.fontMetrics().height() + 4;

    // `text` maps a model column to the cell's string, so one routine draws both captions and
    // data. Each cell has 2 pixels of padding on each side.
    auto drawRow = [&](int y, auto&& text, bool bold) {
        QFont rowFont = font;
        rowFont.setBold(bold);
        painter.setFont(rowFont);
        double x = page.left();
        for (const int column : columns) {
            const double width = header->sectionSize(column) * scale;
            const QRectF cell(x + 2, y, width - 4, line);
            const QString shown =
                painter.fontMetrics().elidedText(text(column), Qt::ElideRight, static_cast<int>(cell.width()));
            painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, shown);
            x += width;
        }
    };
    auto caption = [&](int column) { return model->headerData(column, Qt::Horizontal).toString(); };

    int y = page.top();
    drawRow(y, caption, true);
    y += line;
    const int rows = model->rowCount();
    for (int row = 0; row < rows; ++row) {
        // A row that would cross the bottom starts a new page first, and that page gets the
        // caption row again.
        if (y + line > page.bottom()) {
            if (!device.newPage()) {
                if (error) *error = QObject::tr("a new page could not be started");
                return false;
            }
            y = page.top();
            drawRow(y, caption, true);
            y += line;
        }
        drawRow(
            y, [&](int column) { return model->index(row, column).data().toString(); }, false);
        y += line;
    }
    painter.end();
    return true;
}

} // namespace varnolt::app
