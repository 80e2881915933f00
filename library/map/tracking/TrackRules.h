#pragma once

#include "library/core/geometry/GeometryTypes.h"

#include <cstdint>
#include <set>
#include <span>

// The rules of modal point input, apart from the view. Kinds: 1 point, 2 multipoint,
// 3 rectangle with division lines, 4 selection rectangle, 5 filled rectangle, 6 rectangle of
// a fixed aspect, 7 rectangle of a fixed size, 8 circle, 9 selection circle, 10 filled
// circle, 11 ellipse, 12 filled ellipse, 13 segment, 14 polyline, 15 polygon, 16 filled
// polygon.

// A press and a release can give both points.
bool IsDragKind(int kind);
// Multipoints, polylines and polygons: open until finished.
bool IsOpenKind(int kind);
// The kinds whose release always enters the point (process-wide; some editing operations add
// kinds for their duration). Initially 4, 6 and 9.
std::set<int> &ReleaseEndingKinds();

// Whether input goes on after a point was entered, with count points now.
bool ContinuesAfterPoint(int kind, int count);

// The pixel distance within which a release stays part of the press.
constexpr int PixelTolerance = 5;
// Whether the release of a drag kind enters a point.
bool ReleaseEntersPoint(int kind, int count, const TPoint &release, const TPoint &firstPoint);

// The rectangle of two entered points, normalised; throws EPointTracked when their device
// positions are within 2 pixels in x or in y.
TFlatRect TwoPointRect(const TFlatPoint &first, const TFlatPoint &second,
                       const TPoint &firstDevice, const TPoint &secondDevice);

// Snaps p (Ctrl held) to 15-degree steps about the last point, counted from the last
// segment's direction when there are two points or more.
void AngleSnap(std::span<const TFlatPoint> points, TFlatPoint &p);

// The corner of a rectangle from first that keeps the aspect (width - 4) : (height - 4),
// opening towards the cursor.
TPoint FitAspectRect(const TPoint &first, const TPoint &cursor, int width, int height);

// The track command of a key (virtual-key number) for a kind: 0 cancel, 1 finish, 2 delete
// the last point, 10-21 coordinate input; -1 none. Esc and Enter are handled by the loop.
int TrackKeyCommand(std::uint16_t key);
