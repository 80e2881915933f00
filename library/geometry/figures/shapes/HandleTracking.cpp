/*
 * Draws the feedback crosses for a dragged handle and, in the stages that commit, moves the point
 * through the caller's function. The edit check comes first, so a refusal by exception leaves both
 * canvas and figure untouched.
 */
#include "library/geometry/figures/shapes/HandleTracking.h"

#include "library/geometry/figures/shapes/ShapeFigure.h"
#include "library/geometry/transform/CoordinateTransformator.h"
#include "platform/ui/drawing/Canvas.h"

namespace {

void DrawCross(TCanvas &canvas, const TPoint &p)
{
    canvas.MoveTo(p.X, p.Y - 4);
    canvas.LineTo(p.X, p.Y + 5);
    canvas.MoveTo(p.X - 4, p.Y);
    canvas.LineTo(p.X + 5, p.Y);
}

} // namespace

void TrackPointHandle(TShapeFigure &Figure, const TModelPoint &HandlePoint,
                      const TModelPoint &ToPoint, int Stage, TCanvas *Canvas,
                      TCoordinateTransformator *Transformator,
                      const std::function<void(const TModelPoint &)> &MovePoint)
{
    Figure.CheckEditable();
    if (Stage >= 2 && Stage <= 4 && Canvas && Transformator) {
        Canvas->Pen.Mode = pmNot;
        Canvas->Pen.Style = psSolid;
        Canvas->Pen.Width = 1;
        DrawCross(*Canvas, Transformator->ModelToDevice(HandlePoint));
        if (Stage == 2)
            DrawCross(*Canvas, Transformator->ModelToDevice(ToPoint));
    }
    // Stage 3 does both: it draws at the old handle and then moves. Drawing must come first, since
    // HandlePoint is a reference that may follow the figure.
    if (Stage == 0 || Stage == 3) {
        TFigureUpdate update(Figure, QStringLiteral("Перемещение точки настройки"));
        MovePoint(ToPoint);
    }
}
