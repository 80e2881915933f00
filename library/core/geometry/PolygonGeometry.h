#pragma once

#include "library/core/geometry/GeometryTypes.h"

#include <span>

// Distances, containment, crossings and measures of multipart polylines and polygons, given
// as a matrix (one array per part) or flattened (all points plus the part lengths).

// Where the nearest feature of a shape lies: the part, and the vertex or the edge starting
// at vertex Index.
struct TNearestFeature
{
    int Part = -1;
    int Index = -1;
    bool AtVertex = false;
};

// The least distance from p to the vertices and edges of the parts; EmptyCoordinate when
// there are none. Unless unsignedDistance, negative on the left of the polyline's direction.
double PointPolylineDistance(const TModelPoint &p, const TModelPointDynMatrix &parts,
                             bool unsignedDistance, TNearestFeature *nearest = nullptr);
// inside when p lies inside the polygon, else the least distance to its vertices and edges,
// the closing edges included.
double PointPolygonDistance(const TModelPoint &p, const TModelPointDynMatrix &parts,
                            double inside, TNearestFeature *nearest = nullptr);

// The crossing-parity rule over the parts of at least three points. Points on the left and
// bottom sides of a polygon are outside, on the right and top sides inside.
bool PointInPolygon(const TModelPoint &p, const TModelPointDynMatrix &parts);
int PolygonCrossingCount(const TModelPoint &p, const TModelPointDynMatrix &parts);
bool PointInPolygonFlat(const TModelPoint &p, std::span<const TModelPoint> points,
                        std::span<const int> lengths, int partCount);

// Whether the segment a-b properly crosses an edge of the parts (their closing edges too
// when closed).
bool SegmentCrossesParts(const TModelPoint &a, const TModelPoint &b,
                         const TModelPointDynMatrix &parts, bool closed);
bool SegmentCrossesPolyline(const TModelPoint &a, const TModelPoint &b,
                            std::span<const TModelPoint> points, std::span<const int> lengths,
                            int partCount, bool closed);
bool PolylinesCross(std::span<const TModelPoint> points1, std::span<const int> lengths1,
                    int partCount1, bool closed1, std::span<const TModelPoint> points2,
                    std::span<const int> lengths2, int partCount2, bool closed2);

double PolylineLength(const TModelPointDynMatrix &parts);
// z holds each point's height, index aligned with the points.
double PolylineLength3D(std::span<const TModelPoint> points, std::span<const double> z,
                        std::span<const int> lengths, int partCount);
double PolylineLength3D(std::span<const TModelPoint> points, std::span<const double> z);
double PolygonPerimeter(const TModelPointDynMatrix &parts);
double PolygonPerimeter3D(std::span<const TModelPoint> points, std::span<const double> z,
                          std::span<const int> lengths, int partCount);
double PolygonPerimeter3D(std::span<const TModelPoint> points, std::span<const double> z);

// Positive for a clockwise ring, negative for a counter-clockwise one (y upwards).
double RingSignedArea(std::span<const TModelPoint> ring);
bool IsClockwiseRing(std::span<const TModelPoint> ring);
double PolygonArea(const TModelPointDynMatrix &parts, bool absolute);
double PolygonAreaFlat(std::span<const TModelPoint> points, std::span<const int> lengths,
                       int partCount, bool absolute);

// The mean of the points; the empty point when there are none.
TModelPoint PointsCentroid(std::span<const TModelPoint> points);
TModelPoint PartsCentroid(const TModelPointDynMatrix &parts);

// p0 + p2 - p1: the corner opposite p1.
TDoublePoint DoubleParallelogramFourthPoint(const TDoublePoint &p0, const TDoublePoint &p1,
                                            const TDoublePoint &p2);
// p1 + p2 - p0: the corner opposite p0.
TSinglePoint ParallelogramFourthPoint(const TSinglePoint &p0, const TSinglePoint &p1,
                                      const TSinglePoint &p2);
