/*
 * Draws the menu button icons in code. Each picture is a rounded tile with a blue gradient and a
 * white line sign on top, laid out on a 24-unit grid and scaled to each pixel size. MenuIcon
 * builds one QIcon from pixmaps at four sizes and two device pixel ratios, so Qt can pick a sharp
 * one for any button size and screen.
 */
#include "app/shell/MenuIcons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace varnolt::app {

namespace {

// Every sign is drawn on a 24 by 24 grid.
constexpr double kGrid = 24.0;

// Expects the painter already scaled to the 24-unit grid. Each case draws with a round-capped
// white pen 1.6 units wide and sets a white brush only for the filled dots.
void DrawSign(QPainter& painter, MenuPicture picture) {
    QPen pen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    switch (picture) {
    case MenuPicture::LiveSite: // a globe
        painter.drawEllipse(QPointF(12, 12), 7, 7);
        painter.drawEllipse(QPointF(12, 12), 3, 7);
        painter.drawLine(QPointF(5, 12), QPointF(19, 12));
        painter.drawLine(QPointF(6.2, 8.5), QPointF(17.8, 8.5));
        painter.drawLine(QPointF(6.2, 15.5), QPointF(17.8, 15.5));
        break;
    case MenuPicture::FtpServer: // two server units with their lights
        painter.drawRoundedRect(QRectF(5, 5.5, 14, 5.5), 1.2, 1.2);
        painter.drawRoundedRect(QRectF(5, 13, 14, 5.5), 1.2, 1.2);
        // The brush fills the two light dots; the lines after them ignore it.
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(8, 8.25), 0.7, 0.7);
        painter.drawEllipse(QPointF(8, 15.75), 0.7, 0.7);
        painter.drawLine(QPointF(11, 8.25), QPointF(16, 8.25));
        painter.drawLine(QPointF(11, 15.75), QPointF(16, 15.75));
        break;
    case MenuPicture::MyComputer: // a screen on its stand
        painter.drawRoundedRect(QRectF(4.5, 5, 15, 10.5), 1.2, 1.2);
        painter.drawLine(QPointF(12, 15.5), QPointF(12, 18.5));
        painter.drawLine(QPointF(8.5, 19), QPointF(15.5, 19));
        break;
    case MenuPicture::UrlList: // a list: three bullets and their lines
        for (const double y : {7.5, 12.0, 16.5}) {
            painter.setBrush(Qt::white);
            painter.drawEllipse(QPointF(7, y), 0.9, 0.9);
            painter.setBrush(Qt::NoBrush);
            painter.drawLine(QPointF(10, y), QPointF(18, y));
        }
        break;
    case MenuPicture::OpenProject: { // an open folder
        QPainterPath back;
        // The back panel is an open path from the bottom left up over the tab. The front flap is a
        // closed slanted shape over it, so the folder looks opened.
        back.moveTo(5, 18);
        back.lineTo(5, 6.5);
        back.lineTo(9.5, 6.5);
        back.lineTo(11, 8.5);
        back.lineTo(17, 8.5);
        back.lineTo(17, 11);
        painter.drawPath(back);
        QPainterPath front;
        front.moveTo(5, 18);
        front.lineTo(8, 11);
        front.lineTo(20, 11);
        front.lineTo(17, 18);
        front.closeSubpath();
        painter.drawPath(front);
        break;
    }
    case MenuPicture::Exit: // out through a door
        painter.drawPolyline(QPolygonF({QPointF(11, 6), QPointF(6, 6), QPointF(6, 18), QPointF(11, 18)}));
        painter.drawLine(QPointF(10, 12), QPointF(19, 12));
        painter.drawPolyline(QPolygonF({QPointF(15.5, 8.5), QPointF(19, 12), QPointF(15.5, 15.5)}));
        break;
    }
}

QPixmap Draw(MenuPicture picture, int size, int scale) {
    // The bitmap has size times scale pixels, and the device pixel ratio makes it report size
    // logical pixels. For example, size 24 with scale 2 gives a 48 by 48 bitmap used as a 24-point
    // icon.
    QPixmap pixmap(size * scale, size * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Maps the 24-unit grid onto the logical size, so at size 16 one grid unit is 16/24 of a
    // pixel.
    painter.scale(size / kGrid, size / kGrid);
    QLinearGradient tile(0, 0, 0, kGrid);
    tile.setColorAt(0, QColor(0x3d, 0x8f, 0xe0));
    tile.setColorAt(1, QColor(0x1c, 0x4f, 0x9c));
    painter.setPen(Qt::NoPen);
    painter.setBrush(tile);
    // Inset by half a unit on each side, leaving a thin margin around the tile.
    painter.drawRoundedRect(QRectF(0.5, 0.5, kGrid - 1, kGrid - 1), 4.5, 4.5);
    DrawSign(painter, picture);
    painter.end();
    return pixmap;
}

} // namespace

QIcon MenuIcon(MenuPicture picture) {
    QIcon icon;
    for (const int size : {16, 24, 32, 48})
        for (const int scale : {1, 2}) icon.addPixmap(Draw(picture, size, scale));
    return icon;
}

} // namespace varnolt::app
