#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

struct PopupPlacement
{
    QPoint topLeft;
    bool above = false; // the popup opens above its owner
};

// Where a drop-down of the given size opens for an owner at ownerRect (global coordinates) on
// the screen with the given geometry: under the owner, left edges flush; above it when the
// screen has no room below; at the screen's bottom or top edge when it has no room above either
// (the side with more room wins); and moved left or right to stay on the screen.
PopupPlacement PlacePopup(const QRect &ownerRect, const QSize &size, const QRect &screen);

// Where a popup of the given size opens at a point while keeping an area (the button that
// opened it) uncovered: its top-left corner at the point; above the area when the screen has
// no room below the point; moved to stay on the screen.
QPoint PlacePopupAvoiding(QPoint point, const QSize &size, const QRect &exclude, const QRect &screen);
