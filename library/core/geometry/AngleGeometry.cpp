/*
 * Computes directions in the plane and rotates or snaps points about a center. Angles are radians,
 * but the snap steps are degrees. Both snapping functions walk through the multiples of the step
 * within one turn, place a candidate at p's own radius with PolarPoint and compare its distance to
 * p.
 */
#include "library/core/geometry/AngleGeometry.h"

#include <cmath>
#include <numbers>
#include <utility>

constexpr double FullTurn = 2 * std::numbers::pi;

static double Positive(double angle)
{
    // Adding a full turn to a tiny negative angle can round to exactly 2 pi; the second test turns
    // that into 0 to keep the range half open.
    if (angle < 0)
        angle += FullTurn;
    return angle >= FullTurn ? 0 : angle;
}

double VectorAngle(const TDoublePoint &v, bool positive)
{
    if (std::isnan(v.X) || std::isnan(v.Y))
        return EmptyCoordinate;
    if (std::fabs(v.X) <= 1e-12 && std::fabs(v.Y) <= 1e-12)
        return 0;
    const double angle = std::atan2(v.Y, v.X);
    return positive ? Positive(angle) : angle;
}

double DirectionAngle(const TDoublePoint &a, const TDoublePoint &b, bool positive)
{
    return VectorAngle(SubtractPoints(a, b), positive);
}

double PseudoAngle(const TDoublePoint &u, const TDoublePoint &v)
{
    // c is the squared cosine of the angle, so no root or arc function is needed, and the signs of
    // cross and dot choose the quadrant. For u = (1, 0) and v = (1, 1), dot = 1, cross = 1 and c =
    // 1 / 2, which gives 0.5. A zero vector gives NaN.
    const double dot = u.X * v.X + u.Y * v.Y;
    const double cross = u.X * v.Y - u.Y * v.X;
    const double c = dot * dot / ((u.X * u.X + u.Y * u.Y) * (v.X * v.X + v.Y * v.Y));
    if (cross >= 0)
        return dot >= 0 ? 1 - c : 1 + c;
    return dot >= 0 ? c - 1 : -1 - c;
}

static double RoundTo7Decimals(double value)
{
    // cos(pi / 2) evaluates to about 6e-17, which becomes 0 here.
    return std::nearbyint(value * 1e7) / 1e7;
}

TDoublePoint PolarPoint(const TDoublePoint &origin, double distance, double angle)
{
    return {origin.X + distance * RoundTo7Decimals(std::cos(angle)),
            origin.Y + distance * RoundTo7Decimals(std::sin(angle))};
}

TDoublePoint PolarPointExact(const TDoublePoint &origin, double angle, double distance)
{
    // The angle comes before the distance, the reverse of PolarPoint; both are doubles, so swapped
    // arguments still compile.
    return {origin.X + distance * std::cos(angle), origin.Y + distance * std::sin(angle)};
}

void RotateVector(TDoublePoint &v, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // Both new coordinates are computed from the old v before the assignment replaces it.
    v = {v.X * c - v.Y * s, v.X * s + v.Y * c};
}

void RotatePoint(TDoublePoint &p, const TDoublePoint &center, double angle)
{
    TDoublePoint v = SubtractPoints(center, p);
    RotateVector(v, angle);
    p = AddPoints(center, v);
}

static double Distance(const TDoublePoint &a, const TDoublePoint &b)
{
    return std::hypot(b.X - a.X, b.Y - a.Y);
}

void SnapToAngleStep(const TDoublePoint &center, TDoublePoint &p, double stepDegrees)
{
    // Written as a negation so that a NaN step also returns here.
    if (!(stepDegrees > 0))
        return;
    const double step = stepDegrees * std::numbers::pi / 180;
    const double radius = Distance(center, p);
    double bestDistance = radius;
    double bestAngle = 0;
    for (int k = 0; k * step < FullTurn; ++k) {
        const double distance = Distance(PolarPoint(center, radius, k * step), p);
        if (distance < bestDistance) {
            bestDistance = distance;
            bestAngle = k * step;
        }
    }
    const TDoublePoint snapped = PolarPoint(center, radius, bestAngle);
    // A NaN in center makes the candidate NaN, and p then keeps its value.
    if (!std::isnan(snapped.X) && !std::isnan(snapped.Y))
        p = snapped;
}

void SnapToRelativeAngleStep(const TDoublePoint &origin, const TDoublePoint &center,
                             TDoublePoint &p, bool allowBack, double stepDegrees)
{
    if (!(stepDegrees > 0))
        return;
    const double step = stepDegrees * std::numbers::pi / 180;
    const double radius = Distance(center, p);
    const double incoming = DirectionAngle(origin, center, false);
    double bestDistance = EmptyCoordinate;
    TDoublePoint best = p;
    for (int k = 0; k * step < FullTurn; ++k) {
        const double turn = k * step;
        // A turn of pi from the incoming direction leads back towards origin. With a step of 90
        // degrees, the turns 0, 90 and 270 remain.
        if (!allowBack && std::fabs(turn - std::numbers::pi) <= 0.001)
            continue;
        const TDoublePoint candidate = PolarPoint(center, radius, turn + incoming);
        const double distance = Distance(candidate, p);
        // A comparison with a NaN distance is false, so p stays as it was when center is NaN.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    p = best;
}

bool ClampToRange(double &v, double a, double b)
{
    // After the swap a is the lower end, on which the NaN case relies. Both ends belong to the
    // range: 12 with the ends 10 and 5 becomes 10 and gives false, while 10 itself gives true.
    if (b < a)
        std::swap(a, b);
    if (std::isnan(v)) {
        v = a;
        return false;
    }
    if (v < a) {
        v = a;
        return false;
    }
    if (v > b) {
        v = b;
        return false;
    }
    return true;
}
