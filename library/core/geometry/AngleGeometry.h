#pragma once

#include "library/core/geometry/GeometryTypes.h"

// Direction angles, polar points, rotation and snapping to angle steps. Angles are radians
// counter-clockwise from +x.

// atan2 of the vector; EmptyCoordinate when a coordinate is NaN; 0 for a vector of no length
// (both coordinates within 1e-12). With positive, in [0, 2 pi).
double VectorAngle(const TDoublePoint &v, bool positive);
// VectorAngle of b - a.
double DirectionAngle(const TDoublePoint &a, const TDoublePoint &b, bool positive);
// A monotonic substitute for the angle from u to v, in (-2, 2]: 0 the same direction, 1 a
// quarter turn counter-clockwise, 2 opposite, -1 a quarter turn clockwise.
double PseudoAngle(const TDoublePoint &u, const TDoublePoint &v);
// origin + distance x (cos, sin) of the angle, the cosine and sine rounded to 7 decimals so
// that right angles give exact axes.
TDoublePoint PolarPoint(const TDoublePoint &origin, double distance, double angle);
TDoublePoint PolarPointExact(const TDoublePoint &origin, double angle, double distance);
// Counter-clockwise about center.
void RotatePoint(TDoublePoint &p, const TDoublePoint &center, double angle);
void RotateVector(TDoublePoint &v, double angle);
// Moves p to the nearest of the directions 0, step, 2 step, ... from center, keeping its
// distance. Nothing happens for a step of 0 or less.
void SnapToAngleStep(const TDoublePoint &center, TDoublePoint &p, double stepDegrees);
// The same with the directions counted from the incoming direction origin -> center; the
// straight way back is left out unless allowBack.
void SnapToRelativeAngleStep(const TDoublePoint &origin, const TDoublePoint &center,
                             TDoublePoint &p, bool allowBack, double stepDegrees);
// Brings v into the range between a and b (in either order); true when it was inside. A NaN
// v becomes the lower end.
bool ClampToRange(double &v, double a, double b);
