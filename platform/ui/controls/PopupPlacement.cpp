/*
 * Works out a popup's top-left corner from plain rectangles, trying the place below first and the
 * place above next, with the horizontal position corrected separately.
 */
#include "platform/ui/controls/PopupPlacement.h"

#include <algorithm>

PopupPlacement PlacePopup(const QRect &ownerRect, const QSize &size, const QRect &screen)
{
    PopupPlacement placement;
    int x = ownerRect.left();
    int y = ownerRect.top() + ownerRect.height();
    const int screenBottom = screen.top() + screen.height();
    // The comparison is strict, so a popup that ends exactly on the screen's edge still fits: with
    // a screen bottom of 1000 and an owner ending at 900, a height of 100 stays below and 101 goes
    // above.
    placement.above = screenBottom < y + size.height();
    if (placement.above) {
        y = ownerRect.top() - size.height();
        if (y < screen.top()) {
            const int roomAbove = ownerRect.top() - screen.top();
            const int roomBelow = screenBottom - (ownerRect.top() + ownerRect.height());
            y = roomAbove < roomBelow ? screenBottom - size.height() : screen.top();
        }
    }
    const int screenRight = screen.left() + screen.width();
    if (x < screen.left())
        x = screen.left();
    else if (x + size.width() > screenRight)
        x = screenRight - size.width();
    placement.topLeft = QPoint(x, y);
    return placement;
}

QPoint PlacePopupAvoiding(QPoint point, const QSize &size, const QRect &exclude, const QRect &screen)
{
    QPoint topLeft = point;
    if (topLeft.y() + size.height() > screen.bottom() + 1)
        topLeft.setY(exclude.top() - size.height());
    // The inner max keeps the upper bound from falling under the lower one, which std::clamp does
    // not allow; a popup wider than the screen starts at its left edge.
    topLeft.setX(std::clamp(topLeft.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - size.width())));
    topLeft.setY(std::clamp(topLeft.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height())));
    return topLeft;
}
