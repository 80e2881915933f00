/*
 * Implements the point objects as thin wrappers over a stored copy. Getters read the copy, setters
 * go through its Change method, which stores the coordinate and then runs the callback with the
 * whole point, and DistanceTo measures from the copy without altering it. The integer, flat and
 * model versions run in parallel, so a change to one usually belongs in the others too.
 */
#include "library/geometry/automation/PointObjects.h"

#include <cmath>

namespace {

// Coordinates arrive as doubles, so integer points are widened before the subtraction and cannot
// overflow it. From (0, 0) to (3, 4) the result is 5.
double Distance(double X1, double Y1, double X2, double Y2)
{
    return std::hypot(X2 - X1, Y2 - Y1);
}

} // namespace

TCPoint::TCPoint(const TPoint &Point, std::int32_t Tag, TPointChangeEvent<TPoint> Callback)
    : copy(Point, Tag, std::move(Callback))
{
}

int TCPoint::GetX()
{
    return SafeCall([&] { return int(copy.Get().X); });
}

// Each coordinate is a change of its own. Moving (1, 2) to (5, 7) by SetX and then SetY calls back
// twice, first with (5, 2) and then with (5, 7), so an owner must accept the point in between.
// Setting the value already held calls back as well.
void TCPoint::SetX(int Value)
{
    SafeCall([&] { copy.Change([&](TPoint &point) { point.X = Value; }); });
}

int TCPoint::GetY()
{
    return SafeCall([&] { return int(copy.Get().Y); });
}

void TCPoint::SetY(int Value)
{
    SafeCall([&] { copy.Change([&](TPoint &point) { point.Y = Value; }); });
}

double TCPoint::DistanceTo(double X, double Y)
{
    return SafeCall([&] { return Distance(X, Y, copy.Get().X, copy.Get().Y); });
}

TCFlatPoint::TCFlatPoint(const TFlatPoint &Point, std::int32_t Tag, TPointChangeEvent<TFlatPoint> Callback)
    : copy(Point, Tag, std::move(Callback))
{
}

double TCFlatPoint::GetX()
{
    return SafeCall([&] { return copy.Get().X; });
}

void TCFlatPoint::SetX(double Value)
{
    SafeCall([&] { copy.Change([&](TFlatPoint &point) { point.X = Value; }); });
}

double TCFlatPoint::GetY()
{
    return SafeCall([&] { return copy.Get().Y; });
}

void TCFlatPoint::SetY(double Value)
{
    SafeCall([&] { copy.Change([&](TFlatPoint &point) { point.Y = Value; }); });
}

double TCFlatPoint::DistanceTo(double X, double Y)
{
    return SafeCall([&] { return Distance(X, Y, copy.Get().X, copy.Get().Y); });
}

TCModelPoint::TCModelPoint(const TModelPoint &Point, std::int32_t Tag, TPointChangeEvent<TModelPoint> Callback)
    : copy(Point, Tag, std::move(Callback))
{
}

double TCModelPoint::GetX()
{
    return SafeCall([&] { return copy.Get().X; });
}

void TCModelPoint::SetX(double Value)
{
    SafeCall([&] { copy.Change([&](TModelPoint &point) { point.X = Value; }); });
}

double TCModelPoint::GetY()
{
    return SafeCall([&] { return copy.Get().Y; });
}

void TCModelPoint::SetY(double Value)
{
    SafeCall([&] { copy.Change([&](TModelPoint &point) { point.Y = Value; }); });
}

double TCModelPoint::DistanceTo(double X, double Y)
{
    return SafeCall([&] { return Distance(X, Y, copy.Get().X, copy.Get().Y); });
}

// The callback is moved on into the object; an unassigned one gives a point whose changes stay in
// its copy.
std::shared_ptr<TCPoint> CreatePointObject(const TPoint &Point, std::int32_t Tag, TPointChangeEvent<TPoint> Callback)
{
    return std::make_shared<TCPoint>(Point, Tag, std::move(Callback));
}

std::shared_ptr<TCFlatPoint> CreateFlatPointObject(const TFlatPoint &Point, std::int32_t Tag,
                                                   TPointChangeEvent<TFlatPoint> Callback)
{
    return std::make_shared<TCFlatPoint>(Point, Tag, std::move(Callback));
}

std::shared_ptr<TCModelPoint> CreateModelPointObject(const TModelPoint &Point, std::int32_t Tag,
                                                     TPointChangeEvent<TModelPoint> Callback)
{
    return std::make_shared<TCModelPoint>(Point, Tag, std::move(Callback));
}
