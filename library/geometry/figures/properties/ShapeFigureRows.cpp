/*
 * Flashes on the map view the handle named by the second id of an applied point row; for other
 * rows nothing happens.
 */
#include "library/geometry/figures/properties/ShapeMapView.h"
#include "library/geometry/figures/properties/ShapePropertyIds.h"
#include "library/geometry/figures/shapes/ShapeFigure.h"
#include "library/trees/properties/Property.h"

void TShapeFigure::PropertyApplied(IShapeMapView *Container, TProperty *Property)
{
    if (!Container || !Property)
        return;
    const TShapePropertyIds &ids = ShapePropIds();
    if (Property->Ids[0] == ids.Point || Property->Ids[0] == ids.Point2)
        Container->FlashFigureHandles(this, {Property->Ids[1]});
}
