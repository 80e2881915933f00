#pragma once

#include "library/core/geometry/GeometryTypes.h"

#include <functional>

class TCanvas;
class TCoordinateTransformator;
class TShapeFigure;

// Tracks the handle of a point or multipoint vertex. Stages 1 to 4 with a canvas and a
// transformator draw crosses in pen mode "not" (drawing one twice removes it): stages 2, 3
// and 4 at the handle, stage 2 also at ToPoint. Stages 0 and 3 move the point through
// MovePoint inside "Перемещение точки настройки". The edit guard runs for every stage.
void TrackPointHandle(TShapeFigure &Figure, const TModelPoint &HandlePoint,
                      const TModelPoint &ToPoint, int Stage, TCanvas *Canvas,
                      TCoordinateTransformator *Transformator,
                      const std::function<void(const TModelPoint &)> &MovePoint);
