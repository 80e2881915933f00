#pragma once

#include "library/geometry/figures/shapes/ShapeFigure.h"

// The least distance between two shapes, taken between the points and vertices of one and the
// other shape (GetDistance with 0 inside a polygon).
double ShapeDistance(TShapeFigure &A, TShapeFigure &B);
// A point or a multipoint point within Distance of the segment A-B (to the nearer end beyond
// its ends); for a polyline or polygon, the segment meets one of its segments (closing
// segments of a polygon included) whatever Distance says.
bool ShapeSegmentWithinDistance(TShapeFigure &Shape, const TModelPoint &A, const TModelPoint &B,
                                double Distance);
