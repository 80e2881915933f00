#pragma once

#include "library/core/geometry/GeometryTypes.h"

#include <vector>

// Cutting rings and polylines by axis-parallel lines, as the world map's drawing needs: at the
// meridians where a projection wraps around, and at the sides of the drawn rectangle. Polylines
// are also cut where any test of their points (what a projection shows) stops holding.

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

// The pieces of an open polyline along which IsKept holds for its points, each of two points or
// more. Where the line passes between a kept point and a dropped one, Crossing(previous,
// current) gives the point at which the piece ends or begins.
template <class KeptTest, class CrossingPoint>
std::vector<TModelPointDynArray> KeptPieces(const TModelPointDynArray &Line, KeptTest IsKept,
                                            CrossingPoint Crossing)
{
    std::vector<TModelPointDynArray> pieces;
    TModelPointDynArray piece;
    bool previousKept = false;
    for (std::size_t i = 0; i < Line.size(); ++i) {
        const bool kept = IsKept(Line[i]);
        if (i > 0 && kept != previousKept)
            piece.push_back(Crossing(Line[i - 1], Line[i]));
        if (kept) {
            piece.push_back(Line[i]);
        } else {
            if (piece.size() >= 2)
                pieces.push_back(std::move(piece));
            piece.clear();
        }
        previousKept = kept;
    }
    if (piece.size() >= 2)
        pieces.push_back(std::move(piece));
    return pieces;
}

// The four half-planes of a rectangle (y upwards).
std::vector<THalfPlane> RectHalfPlanes(const TModelRect &Rect);
