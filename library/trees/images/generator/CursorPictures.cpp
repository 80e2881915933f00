/*
 * Paints one 32 x 32 cursor image from a name and a hot spot. The name is matched first: the
 * pipette and the magnifiers are complete after their own shape and return early. The others get
 * an arrow or a cross, chosen by the hot spot, and then a badge chosen by the name. Shapes are
 * anchored to the hot spot, while the badge has a fixed place.
 */
#include "library/trees/images/generator/CursorPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace {

// The standard arrow with its tip at 0,0.
void DrawArrow(QPainter &painter)
{
    const QPolygon arrow({{0, 0}, {0, 15}, {4, 11}, {7, 17}, {9, 16}, {6, 10}, {11, 10}});
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawPolygon(arrow);
}

// A cross hair centred on the hot spot.
void DrawCross(QPainter &painter, int x, int y)
{
    // The wide white strokes go first and the thin black ones on top, which leaves a white rim
    // that keeps the cross visible on a dark ground.
    painter.setPen(QPen(Qt::white, 3));
    painter.drawLine(x - 9, y, x + 9, y);
    painter.drawLine(x, y - 9, x, y + 9);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(x - 9, y, x + 9, y);
    painter.drawLine(x, y - 9, x, y + 9);
}

void DrawMagnifier(QPainter &painter, int x, int y, bool plus)
{
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPoint(x, y), 8, 8);
    painter.drawLine(x + 6, y + 6, x + 14, y + 14);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(x - 4, y, x + 4, y);
    if (plus)
        painter.drawLine(x, y - 4, x, y + 4);
}

// The bulb reaches 16 right of the tip and 15 above it, so the whole shape fits only with tipX up
// to 15 and tipY from 15.
void DrawPipette(QPainter &painter, int tipX, int tipY)
{
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    const QPolygon body({{tipX, tipY}, {tipX + 10, tipY - 10}, {tipX + 13, tipY - 7}, {tipX + 3, tipY + 3}});
    painter.drawPolygon(body);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPoint(tipX + 13, tipY - 12), 3, 3);
}

// Digits 1 to 9 as 3 x 5 pixel patterns, rows from the top, bit 2 the left pixel.
constexpr unsigned char DigitRows[9][5] = {
    {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

// The digit has to be 1 to 9, as it indexes the table unchecked. In a row, 4 >> column tests the
// bits from the left: 6 is binary 110 and blackens the left and middle cells, each 2 x 2 pixels.
void DrawDigit(QPainter &painter, int digit)
{
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 3; ++column)
            if (DigitRows[digit - 1][row] & (4 >> column))
                painter.fillRect(21 + column * 2, 19 + row * 2, 2, 2, Qt::black);
}

// The small sign in the lower right corner that tells cursors of one family apart: a digit,
// plus, minus, a cross, a tick, or a pattern of the name for the rest.
void DrawBadge(QPainter &painter, const QString &name)
{
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(18, 18, 12, 12);
    const bool plus = name.endsWith(QLatin1String("_PLUS"));
    if (name.startsWith(QLatin1String("NUMBER"))) {
        DrawDigit(painter, name.mid(6).toInt());
    } else if (plus || name.endsWith(QLatin1String("_MINUS"))) {
        painter.drawLine(20, 24, 28, 24);
        if (plus)
            painter.drawLine(24, 20, 24, 28);
    } else if (name.endsWith(QLatin1String("_XOR"))) {
        painter.drawLine(20, 20, 28, 28);
        painter.drawLine(20, 28, 28, 20);
    } else if (name.endsWith(QLatin1String("CHECK")) || name.endsWith(QLatin1String("ACCEPT"))) {
        painter.drawLine(20, 24, 23, 27);
        painter.drawLine(23, 27, 28, 20);
    } else {
        // One hash bit for each cell of a 3 x 3 grid, so binary 101 blackens the two outer cells
        // of the top row. Two names can end up with the same pattern.
        const uint bits = qHash(name) & 0x1FF;
        for (int cell = 0; cell < 9; ++cell)
            if (bits & (1u << cell))
                painter.fillRect(20 + (cell % 3) * 3, 20 + (cell / 3) * 3, 2, 2, Qt::black);
    }
}

} // namespace

QImage CursorPicture(const QString &Name, int HotX, int HotY)
{
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (Name == QLatin1String("COLOR_DIALOG_COLORSELECT") || Name == QLatin1String("DROPPER")) {
        DrawPipette(painter, HotX, HotY);
        return picture;
    }
    // Of these names only ZOOM_IN gets the upright stroke of the plus; the others show a minus.
    if (Name.startsWith(QLatin1String("ZOOM_"))) {
        DrawMagnifier(painter, HotX, HotY, Name == QLatin1String("ZOOM_IN"));
        return picture;
    }
    if (HotX == 0 && HotY == 0)
        DrawArrow(painter);
    else
        DrawCross(painter, HotX, HotY);
    DrawBadge(painter, Name);
    return picture;
}
