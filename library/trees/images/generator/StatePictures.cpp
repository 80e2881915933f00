/*
 * Paints one numbered picture of a tree's check, radio or plus/minus state into a 16-pixel cell.
 * DrawTreePicture splits the number into kind, grayed flag and size, takes the box from BoxOf and
 * passes both to the check box or radio routine, while numbers from 20 up go to DrawGlyph. The
 * helpers leave their pen and brush behind, so they rely on DrawTreePicture saving and restoring
 * the painter around them.
 */
#include "library/trees/images/generator/StatePictures.h"

#include <QPainter>
#include <QPolygon>

namespace {

const QColor Frame(0x80, 0x80, 0x80);
const QColor Ground(0xFF, 0xFF, 0xFF);
const QColor GrayedGround(0xE0, 0xE0, 0xE0);
const QColor Mark(0x00, 0x00, 0x00);
const QColor GrayedMark(0xA0, 0xA0, 0xA0);

// The order is part of the picture numbering: DrawTreePicture casts Index % 5 to this type, so
// moving an entry changes what a number draws.
enum class Kind { CheckChecked, CheckMixed, CheckUnchecked, RadioChecked, RadioUnchecked };

struct Look
{
    Kind kind;
    bool grayed;
    bool small;
};

// The box of a picture: 13 pixels in the normal size, 9 in the small one, centred.
QRect BoxOf(int left, bool small)
{
    const int size = small ? 9 : 13;
    const int offset = (16 - size) / 2;
    return QRect(left + offset, offset, size, size);
}

// Two strokes meet at the lowest point and are repeated one pixel lower per step of thickness. In
// the normal box at left 0 they run from (3, 6) over (6, 9) to (11, 3).
void DrawCheckMark(QPainter &painter, const QRect &box)
{
    const QPoint start(box.left() + 2, box.top() + box.height() / 2 - 1);
    const QPoint bottom(box.left() + box.width() / 2 - 1, box.bottom() - 3 - (box.height() < 13 ? 0 : 1));
    const QPoint end(box.right() - 2, box.top() + 2);
    const int thickness = box.height() < 13 ? 2 : 3;
    for (int dy = 0; dy < thickness; ++dy) {
        painter.drawLine(start + QPoint(0, dy), bottom + QPoint(0, dy));
        painter.drawLine(bottom + QPoint(0, dy), end + QPoint(0, dy));
    }
}

void DrawCheckBox(QPainter &painter, const QRect &box, const Look &look)
{
    painter.fillRect(box, look.grayed ? GrayedGround : Ground);
    painter.setPen(Frame);
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle, so it is
    // shrunk to keep the frame inside the box.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setPen(look.grayed ? GrayedMark : Mark);
    if (look.kind == Kind::CheckChecked)
        DrawCheckMark(painter, box);
    else if (look.kind == Kind::CheckMixed)
        painter.fillRect(box.adjusted(3, 3, -3, -3), look.grayed ? GrayedMark : Mark);
}

void DrawRadio(QPainter &painter, const QRect &box, const Look &look)
{
    painter.setPen(Frame);
    painter.setBrush(look.grayed ? GrayedGround : Ground);
    painter.drawEllipse(box.adjusted(0, 0, -1, -1));
    if (look.kind == Kind::RadioChecked) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(look.grayed ? GrayedMark : Mark);
        const int inset = box.width() / 3;
        painter.drawEllipse(box.adjusted(inset, inset, -inset, -inset));
    }
    painter.setBrush(Qt::NoBrush);
}

void DrawGlyph(QPainter &painter, int left, bool plus, bool small)
{
    // Even the normal glyph starts from the small 9-pixel box; the small glyph trims that to 7.
    const QRect box = BoxOf(left, true).adjusted(0, 0, small ? -2 : 0, small ? -2 : 0);
    painter.fillRect(box, Ground);
    painter.setPen(Frame);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.setPen(Mark);
    const QPoint centre = box.adjusted(0, 0, -1, -1).center();
    const int arm = small ? 1 : 2;
    painter.drawLine(centre - QPoint(arm, 0), centre + QPoint(arm, 0));
    if (plus)
        painter.drawLine(centre - QPoint(0, arm), centre + QPoint(0, arm));
}

} // namespace

void DrawTreePicture(QPainter &painter, int Left, int Index)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (Index >= 20) {
        DrawGlyph(painter, Left, Index % 2 == 0, Index >= 22);
    } else {
        // Picture 17, for example, has 17 % 5 = 2 (unchecked box), 17 / 5 = 3, which is odd
        // (grayed), and is at least 10 (small).
        const Look look{Kind(Index % 5), (Index / 5) % 2 == 1, Index >= 10};
        const QRect box = BoxOf(Left, look.small);
        if (look.kind == Kind::RadioChecked || look.kind == Kind::RadioUnchecked)
            DrawRadio(painter, box, look);
        else
            DrawCheckBox(painter, box, look);
    }
    painter.restore();
}
