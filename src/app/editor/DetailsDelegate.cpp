#include "app/editor/DetailsDelegate.h"

#include <QHeaderView>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QTableView>

#include "app/editor/SiteMapModel.h"

namespace varnolt::app {

namespace {
constexpr int kDetailsLines = 3;
constexpr int kPadding = 4;
const QColor kDetailsColour(0, 0, 150);
} // namespace

DetailsDelegate::DetailsDelegate(QTableView* view) : QStyledItemDelegate(view), view_(view) {}

int DetailsDelegate::RowHeight(const QFontMetrics& metrics, bool details) {
    return metrics.height() * (details ? 1 + kDetailsLines : 1) + kPadding + (details ? kPadding : 0);
}

void DetailsDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // Icons sit on the row's first line, beside the text, also with details.
    option->decorationAlignment = Qt::AlignLeft | Qt::AlignTop;
    // Every URL keeps the index mark's room, so that the URLs of rows with
    // and without a mark start in one line.
    if (index.column() == SiteMapModel::ColURL && !option->features.testFlag(QStyleOptionViewItem::HasDecoration)) {
        static const QIcon blank = [] {
            QPixmap pixmap(16, 16);
            pixmap.fill(Qt::transparent);
            return QIcon(pixmap);
        }();
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->icon = blank;
        if (!option->decorationSize.isValid() || option->decorationSize.isEmpty())
            option->decorationSize = QSize(16, 16);
    }
}

void DetailsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    const QString details = index.data(SiteMapModel::DetailsRole).toString();
    if (details.isEmpty()) return;
    const int line = option.fontMetrics.height();
    const QHeaderView* header = view_->horizontalHeader();
    // The text starts at the row's left edge whatever cell is painted.
    const QRect text(-header->offset() + kPadding, option.rect.top() + line + kPadding / 2 + 2, header->length(),
                     line * kDetailsLines + kPadding);
    painter->save();
    painter->setClipRect(option.rect);
    painter->setFont(option.font);
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    painter->setPen(selected ? option.palette.color(QPalette::HighlightedText) : kDetailsColour);
    QString shown = details;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    painter->drawText(text, Qt::AlignLeft | Qt::AlignTop, shown);
    painter->restore();
}

} // namespace varnolt::app
