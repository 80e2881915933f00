#pragma once

#include "library/core/geometry/GeometryTypes.h"

#include <vector>

// Cutting rings and polylines by axis-parallel lines, as the world map's drawing needs: at the
// meridians where a projection wraps around, and at the sides of the drawn rectangle.

// The side of a line x = Bound or y = Bound that is kept, the line itself included.
struct THalfPlane
{
    enum TAxis { X, Y } Axis;
    double Bound;
    bool KeepBelow; // keep coordinates <= Bound, else >= Bound
};

// The part of a closed ring on the kept side (Sutherland-Hodgman): where the ring leaves and
// comes back, the line itself closes it. Empty when nothing is kept.
TModelPointDynArray ClipRing(const TModelPointDynArray &Ring, const THalfPlane &Plane);

// The pieces of an open polyline on the kept side, each of two points or more.
std::vector<TModelPointDynArray> ClipPolyline(const TModelPointDynArray &Line,
                                              const THalfPlane &Plane);

// The four half-planes of a rectangle (y upwards).
std::vector<THalfPlane> RectHalfPlanes(const TModelRect &Rect);
