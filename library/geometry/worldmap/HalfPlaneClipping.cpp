/*
 * Clips rings and polylines against one axis-parallel line, keeping the points on one side. A ring
 * stays a single closed ring, while a polyline may fall into several pieces. Clipping a ring by
 * the four planes of RectHalfPlanes in turn confines it to the rectangle.
 */
#include "library/geometry/worldmap/HalfPlaneClipping.h"

namespace {

double Coordinate(const TModelPoint &P, THalfPlane::TAxis Axis)
{
    return Axis == THalfPlane::X ? P.X : P.Y;
}

bool Kept(const TModelPoint &P, const THalfPlane &Plane)
{
    const double c = Coordinate(P, Plane.Axis);
    // Points exactly on the bound count as kept on either side.
    return Plane.KeepBelow ? c <= Plane.Bound : c >= Plane.Bound;
}

// Where the segment A-B meets the line; the crossing coordinate is the bound itself, so that
// points cut on one line compare equal.
TModelPoint Crossing(const TModelPoint &A, const TModelPoint &B, const THalfPlane &Plane)
{
    const double a = Coordinate(A, Plane.Axis), b = Coordinate(B, Plane.Axis);
    // The callers' ends lie on different sides, so b - a is not 0. From (0, 0) to (10, 20) with X
    // bound 4, t is 0.4 and the result (4, 8).
    const double t = (Plane.Bound - a) / (b - a);
    if (Plane.Axis == THalfPlane::X)
        return {Plane.Bound, A.Y + (B.Y - A.Y) * t};
    return {A.X + (B.X - A.X) * t, Plane.Bound};
}

} // namespace

TModelPointDynArray ClipRing(const TModelPointDynArray &Ring, const THalfPlane &Plane)
{
    TModelPointDynArray result;
    if (Ring.empty())
        return result;
    // Starting from the last point makes the closing edge the first one tested.
    const TModelPoint *previous = &Ring.back();
    bool previousKept = Kept(*previous, Plane);
    for (const TModelPoint &current : Ring) {
        const bool currentKept = Kept(current, Plane);
        // The crossing goes in before the current point to keep ring order. A kept point lying on
        // the bound may be followed or preceded by an equal crossing point.
        if (currentKept != previousKept)
            result.push_back(Crossing(*previous, current, Plane));
        if (currentKept)
            result.push_back(current);
        previous = &current;
        previousKept = currentKept;
    }
    return result;
}

std::vector<TModelPointDynArray> ClipPolyline(const TModelPointDynArray &Line,
                                              const THalfPlane &Plane)
{
    return KeptPieces(
        Line, [&](const TModelPoint &P) { return Kept(P, Plane); },
        [&](const TModelPoint &A, const TModelPoint &B) { return Crossing(A, B, Plane); });
}

std::vector<THalfPlane> RectHalfPlanes(const TModelRect &Rect)
{
    return {{THalfPlane::X, Rect.Left, false},
            {THalfPlane::X, Rect.Right, true},
            {THalfPlane::Y, Rect.Bottom, false},
            {THalfPlane::Y, Rect.Top, true}};
}
