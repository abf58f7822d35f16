/*
 * Draws the round lettered badges that mark which search indexes hold an item. Each badge is built
 * once on first use, and every call hands out references to the same icons.
 */
#include "app/editor/RowIcons.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace varnolt::app {

namespace {

constexpr int kSize = 16;

// A round badge with a letter; `both` draws the two letters side by side.
QIcon Badge(const QColor& fill, const QString& letters) {
    QIcon icon;
    // Each badge is drawn at 1x and 2x device pixel ratio so high-density screens get a sharp
    // pixmap. Two letters get a 7-pixel font to fit the 16-pixel circle; one letter gets 10.
    for (const int scale : {1, 2}) {
        QPixmap pixmap(kSize * scale, kSize * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(fill.darker(140), 1));
        painter.setBrush(fill);
        painter.drawEllipse(QRectF(1.5, 1.5, kSize - 3, kSize - 3));
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(letters.size() > 1 ? 7 : 10);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(0, 0, kSize, kSize), Qt::AlignCenter, letters);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

const QIcon& IndexMarkIcon(bool onGoogle, bool onYahoo) {
    // A default QIcon is null, which the model checks in order to show no decoration.
    static const QIcon none;
    static const QIcon google = Badge(QColor(0x34, 0x7a, 0xd8), QStringLiteral("G"));
    static const QIcon yahoo = Badge(QColor(0x7b, 0x2f, 0xa8), QStringLiteral("Y"));
    static const QIcon both = Badge(QColor(0x2e, 0x8b, 0x57), QStringLiteral("GY"));
    if (onGoogle && onYahoo) return both;
    if (onGoogle) return google;
    if (onYahoo) return yahoo;
    return none;
}

} // namespace varnolt::app
