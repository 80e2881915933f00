/*
 * Converts mouse positions into angles, times and dates, and gives the dial painting its points
 * and distances. The functions keep no state, so painting and dragging agree as long as both start
 * from the same centre or first cell. CalendarFirstCell supplies the start that CalendarDateAt
 * counts from.
 */
#include "library/controls/panes/PaneGeometry.h"

#include "library/controls/datetime/DateTimeTexts.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <numbers>

double DistanceToSegment(QPointF point, QPointF a, QPointF b)
{
    const QPointF along = b - a;
    const double lengthSquared = QPointF::dotProduct(along, along);
    const QPointF fromA = point - a;
    if (lengthSquared <= 1)
        return std::hypot(fromA.x(), fromA.y());
    const double t = QPointF::dotProduct(fromA, along) / lengthSquared;
    if (t <= 0)
        return std::hypot(fromA.x(), fromA.y());
    if (t >= 1) {
        const QPointF fromB = point - b;
        return std::hypot(fromB.x(), fromB.y());
    }
    // The cross product divided by the segment's length is the perpendicular distance.
    const double cross = fromA.x() * along.y() - fromA.y() * along.x();
    return std::fabs(cross) / std::sqrt(lengthSquared);
}

QPointF DialPoint(QPointF centre, double theta, double length)
{
    return centre + QPointF(length * std::sin(theta), -length * std::cos(theta));
}

double AngleDialDragAngle(int x, int y, int cx, int cy, TAngleOrigin origin, TAngleRange range)
{
    double phi = std::atan2(double(x - cx), double(cy - y)) * 180 / std::numbers::pi;
    phi = std::nearbyint(phi * 6) / 6;
    if (origin == aoRightCCW)
        phi = 90 - phi;
    const AngleRangeBounds bounds = GetRangeBounds(range);
    const int middle = (bounds.lo + bounds.hi) / 2;
    // With bounds 0 and 360 the middle is 180, so -90 turns into 270 before the clamp.
    while (phi > middle + 180)
        phi -= 360;
    while (phi < middle - 180)
        phi += 360;
    return std::clamp(phi, double(bounds.lo), double(bounds.hi));
}

namespace {

double CyclicDistance(double p, double q)
{
    // Times wrap at midnight: 0.95 and 0.05 are 0.1 apart, not 0.9.
    const double d = std::fabs(p - q);
    return std::min(d, 1 - d);
}

} // namespace

TDateTime ClockDragValue(int x, int y, int cx, int cy, TDateTime current)
{
    // Measured from 6 o'clock; 3 o'clock gives -pi/2, and (-0.5 + 1) / 4 * 1440 = 180 minutes.
    const double angle = std::atan2(double(cx - x), double(y - cy));
    const double minutes = std::nearbyint((angle / std::numbers::pi + 1) / 4 * 1440);
    const double f = minutes / 1440;
    const double now = TimeOfDay(current);
    const double picked = CyclicDistance(f + 0.5, now) <= CyclicDistance(f, now) ? f + 0.5 : f;
    return std::floor(current) + picked;
}

TDateTime CalendarFirstCell(TDateTime value)
{
    const DateTimeParts parts = DecodeDateTime(value);
    const QDate first(parts.year, parts.month, 1);
    const int dayOfWeek = first.dayOfWeek() % 7 + 1; // Sunday 1 .. Saturday 7
    // Sunday (1) steps back 6 days, Monday (2) none.
    return DateFromQt(first) - (dayOfWeek + 5) % 7;
}

TDateTime CalendarDateAt(TDateTime firstCell, int x, int y)
{
    return firstCell + ((y - 16) / 15) * 7 + (x - 4) / 27;
}
