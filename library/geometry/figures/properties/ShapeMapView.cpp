/*
 * Picks the transformator for the property rows, falling back to one shared static object so
 * callers need no null check.
 */
#include "library/geometry/figures/properties/ShapeMapView.h"

#include "library/geometry/transform/CoordinateTransformator.h"

TCoordinateTransformator &ShapeRowTransformator(IShapeMapView *View)
{
    if (View)
        if (TCoordinateTransformator *active = View->GetActiveTransformator())
            return *active;
    static TCoordinateTransformator neutral;
    return neutral;
}
