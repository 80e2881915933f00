/*
 * Places a row's parts from left to right by a running x, tests clicks against the button
 * rectangle placed that way, and turns a drag distance into a row count.
 */
#include "library/trees/view/RowGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int ButtonWidth = 24;
constexpr int ButtonHitFrom = 4;
constexpr int ButtonHitTo = 18;
// A node without an image gives its caption the image's place.
constexpr int MissingImageShift = 16;

} // namespace

bool RowLayout::IsOnButton(QPoint point) const
{
    const int x = point.x() - Button.left();
    return x >= ButtonHitFrom && x <= ButtonHitTo && point.y() >= Button.top() && point.y() <= Button.bottom() + 1;
}

RowLayout LayOutRow(const RowLayoutInput &Input)
{
    RowLayout layout;
    const bool rootColumn = Input.ShowRoot && (Input.ShowLines || Input.ShowButtons);
    // With a root column, level 0 at indent 19 gives LevelX 19 and a button at the row's left
    // edge; without one, LevelX is 0 and the button lies 19 pixels left of it.
    layout.LevelX = (Input.Level + (rootColumn ? 1 : 0)) * Input.Indent;
    const QRect &row = Input.Row;
    layout.Button = QRect(row.left() + layout.LevelX - Input.Indent, row.top(), ButtonWidth, row.height() - 1);
    int x = row.left() + layout.LevelX + 3;
    if (Input.StateImagesWidth > 0 && Input.StateIndex > 0) {
        layout.StateImage = QRect(x, row.top(), Input.StateImagesWidth, row.height());
        x += Input.StateImagesWidth;
    }
    if (Input.ImagesWidth > 0) {
        layout.Image = QRect(x, row.top(), Input.ImagesWidth, row.height());
        x += Input.ImagesWidth;
        if (Input.ImageIndex < 0)
            x -= MissingImageShift;
    }
    const int width = Input.EmptyText ? 5 : Input.TextWidth + 7;
    layout.Text = QRect(x, row.top(), width, row.height());
    return layout;
}

int DraggedRowCount(int Y, int RowTop, int ItemHeight, int MinRows, int MaxRows)
{
    if (ItemHeight <= 0)
        return 0;
    // Halves go to the even number in the default rounding mode: 45 pixels at 18 an item is 2.5
    // and gives 2.
    int rows = int(std::nearbyint(double(Y - RowTop) / ItemHeight));
    rows = std::max(rows, 1);
    rows = std::max(rows, MinRows);
    rows = std::min(rows, MaxRows);
    // Repeated so that 1 wins even over a MaxRows of 0.
    return std::max(rows, 1);
}
