#pragma once

#include "library/core/geometry/GeometryTypes.h"
#include "platform/base/Types.h"

class TCanvas;
class TProjection;
class TWorldMap;

// Fills Rect with the window colour, then, with a projection, draws the minor lines (silver),
// the major lines (grey) and the land polygons (grey outline, palette fill) through it. The
// shapes are cut where they cross the meridians of a world projection's longitude range, so
// that no edge jumps across the map, and to the rectangle, outside which nothing is drawn. The
// projected bounds (WorldMapBounds) fill the whole rectangle, their aspect ratio not kept. A
// shape that fails to project is skipped; bounds of zero width or height draw nothing more.
void DrawWorldMap(const TWorldMap &Map, TCanvas &Canvas, const TRect &Rect,
                  const TProjection *Projection);

// What the drawing maps onto the rectangle: the projected rectangle of the longitude range
// (ProjectRect) together with the bounds of every shape that the projection carries.
TModelRect WorldMapBounds(const TWorldMap &Map, const TProjection &Projection);
