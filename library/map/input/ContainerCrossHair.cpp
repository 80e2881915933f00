// The cross-hair cursor: two inverted lines through the mouse position, so that drawing them
// twice erases them.
#include "library/map/input/CrossHair.h"
#include "library/map/view/Container.h"

#include <numbers>

bool TCustomContainer::CrossHairShown() const
{
    // A negative X in crossPos marks that no cross is on the picture.
    return isEnabled() && CrossCursorVisible && crossPos.X >= 0;
}

void TCustomContainer::DrawCrossHair(TCanvas &canvas)
{
    if (!CrossHairShown())
        return;
    const TCrossHairLines lines =
        CrossHairLines(crossPos, CrossCursorAngle * std::numbers::pi / 180, ClientWidth(), ClientHeight());
    // pmNot inverts the pixels beneath, which makes a second drawing restore them.
    canvas.Pen = TPen{Colors::clBlack, 1, psSolid, pmNot};
    for (const auto &line : {lines.First, lines.Second}) {
        canvas.MoveTo(line[0].X, line[0].Y);
        canvas.LineTo(line[1].X, line[1].Y);
    }
}

void TCustomContainer::MoveCrossHair(const TPoint &at)
{
    if (!CrossCursorVisible || !isEnabled()) {
        crossPos = at;
        return;
    }
    TCanvas &canvas = mirror.Canvas();
    // Erases the old cross, so it must run before crossPos changes; with no earlier position it
    // draws nothing.
    DrawCrossHair(canvas);
    crossPos = at;
    DrawCrossHair(canvas);
    // Shown once after both drawings, so the erased state in between is not shown separately.
    mirror.ShowNow();
}

void TCustomContainer::HideCrossHair()
{
    if (CrossHairShown()) {
        DrawCrossHair(mirror.Canvas());
        mirror.ShowNow();
    }
    // Reset after the erasing, which still needs the old position.
    crossPos = {-1, -1};
}

void TCustomContainer::focusOutEvent(QFocusEvent *event)
{
    HideCrossHair();
    QWidget::focusOutEvent(event);
}
