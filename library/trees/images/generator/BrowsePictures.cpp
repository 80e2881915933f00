#include "library/trees/images/generator/BrowsePictures.h"

#include <QPainter>
#include <QPolygon>

// A monitor with a blue screen on a small stand.
void DrawComputerPicture(QPainter &painter)
{
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.setBrush(QColor(0xC0, 0xC0, 0xC0));
    painter.drawRect(1, 1, 13, 10);
    painter.fillRect(3, 3, 10, 7, QColor(0x00, 0x60, 0xC0));
    painter.fillRect(6, 12, 4, 1, QColor(0x40, 0x40, 0x40));
    painter.drawRect(3, 13, 9, 1);
}

// A yellow folder with its tab.
void DrawFolderPicture(QPainter &painter)
{
    painter.setPen(QColor(0x80, 0x60, 0x00));
    painter.setBrush(QColor(0xF0, 0xC8, 0x40));
    painter.drawPolygon(QPolygon({QPoint(1, 3), QPoint(6, 3), QPoint(7, 5), QPoint(14, 5), QPoint(14, 13), QPoint(1, 13)}));
    painter.setBrush(QColor(0xFF, 0xE0, 0x70));
    painter.drawRect(1, 6, 13, 7);
}
