#pragma once

#include "library/core/geometry/CubicPolynomials.h"
#include "library/core/geometry/PartArrays.h"

#include <span>

// Turning cubic curve segments into polylines that stay within a tolerance of the curve.
// The pieces with the longest chords are refined first, so when the point limit stops the
// refinement the coarsest parts have been refined.

// The largest point limit of a flattening, whatever limit the caller asks for; the last
// refinement may add one point beyond it.
constexpr int MaxFlattenedPoints = 100000;

// Flattens the planar segments (x[i], y[i]) into a polyline. Each segment gives its start and
// end point, so a joint between segments appears twice. maxPoints limits the refinement
// (0 or less, or above the cap, means the cap): it goes on while the polyline holds at most
// maxPoints points, so the result may hold maxPoints + 1; a tolerance of 0 or less becomes 1/1000 of
// the larger side of the curves' bounds. The points go into pointAlloc(count, userData) when
// an allocator is given, else into the buffer that points holds, and never past its end. On
// return points views the points written. Raises an error when there is neither an allocator
// nor a buffer, and when the segments' own end points do not fit the cap or the buffer.
int FlattenPolynomials(std::span<const TCubicPolynomial> x, std::span<const TCubicPolynomial> y,
                       int maxPoints, double tolerance, void *userData,
                       TPointAllocFunc pointAlloc, std::span<TModelPoint> &points);
// The same for arrays that must have the same length; nothing happens for no segments.
int FlattenPolynomials2D(std::span<const TCubicPolynomial> x,
                         std::span<const TCubicPolynomial> y, int maxPoints, double tolerance,
                         void *userData, TPointAllocFunc pointAlloc,
                         std::span<TModelPoint> &points);
// Flattens into an array, replacing what it held.
void FlattenPolynomialsToArray(std::span<const TCubicPolynomial> x,
                               std::span<const TCubicPolynomial> y, int maxPoints,
                               double tolerance, TModelPointDynArray &points);

// Flattens several splines given by their control points (flattened parts): points 0-1-2-3
// of a part form the first Bezier segment, 3-4-5-6 the next, and points left after the last
// full group are joined by straight segments; closed parts end back at their first point.
// maxPoints applies to each part. outLengths receives each part's point count; the points
// of all parts go into one buffer from pointAlloc. Returns the total number of points.
int FlattenBezierParts(std::span<const TModelPoint> points, std::span<const int> lengths,
                       int partCount, bool closed, int maxPoints, double tolerance,
                       void *userData, TPointAllocFunc pointAlloc, std::span<int> outLengths,
                       std::span<TModelPoint> &outPoints);
void FlattenBezierPartsToArrays(std::span<const TModelPoint> points,
                                std::span<const int> lengths, int partCount, bool closed,
                                int maxPoints, double tolerance, TIntegerDynArray &outLengths,
                                TModelPointDynArray &outPoints);
