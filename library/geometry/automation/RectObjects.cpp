/*
 * Implements rectangle objects that hold a copy of their sides and report each change to an owner,
 * together with the hit test and distance they share. Y grows upwards, so Bottom is the smaller of
 * the two vertical sides. The eight side properties of each class funnel into Side and SetSide,
 * which take a pointer to the member concerned. The flat and model classes are twins in structure
 * and should be changed together.
 */
#include "library/geometry/automation/RectObjects.h"

#include <algorithm>
#include <cmath>

namespace {

// WordBool as clients read it.
int WordBool(bool value)
{
    return value ? -1 : 0;
}

// Distance to a segment, not to the endless line through it. For the segment (0, 0)-(4, 0) and the
// point (7, 4), t is 28 / 16 = 1.75, the clamp brings it to 1, and the distance from (4, 0) is 5.
double SegmentDistance(double X, double Y, double X1, double Y1, double X2, double Y2)
{
    const double dx = X2 - X1;
    const double dy = Y2 - Y1;
    const double length2 = dx * dx + dy * dy;
    // Both ends coincide when length2 is 0; t = 0 then avoids the division and measures to that
    // single point.
    double t = length2 > 0 ? ((X - X1) * dx + (Y - Y1) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(X - (X1 + t * dx), Y - (Y1 + t * dy));
}

} // namespace

// The borders count as inside. A rectangle with Left beyond Right, or Bottom above Top, contains
// no point.
bool RectContains(const TDoubleRect &Rect, double X, double Y)
{
    return Rect.Left <= X && X <= Rect.Right && Rect.Bottom <= Y && Y <= Rect.Top;
}

// InsideValue lets the caller choose what a hit yields, and a point on the border counts as a hit.
// Outside, the nearest of the four edges decides: for sides 0 to 10 and the point (13, 14) the top
// and right edges both clamp to the corner (10, 10) and give 5.
double RectDistanceTo(const TDoubleRect &Rect, double X, double Y, double InsideValue)
{
    if (RectContains(Rect, X, Y))
        return InsideValue;
    // A start value close to the largest double, so the first edge distance replaces it in
    // ordinary use.
    double least = 1.7e308;
    least = std::min(least, SegmentDistance(X, Y, Rect.Left, Rect.Top, Rect.Right, Rect.Top));
    least = std::min(least, SegmentDistance(X, Y, Rect.Right, Rect.Top, Rect.Right, Rect.Bottom));
    least = std::min(least, SegmentDistance(X, Y, Rect.Right, Rect.Bottom, Rect.Left, Rect.Bottom));
    least = std::min(least, SegmentDistance(X, Y, Rect.Left, Rect.Bottom, Rect.Left, Rect.Top));
    return least;
}

TCFlatRect::TCFlatRect(const TFlatRect &Rect, std::int32_t Tag, TPointChangeEvent<TFlatRect> Callback)
    : copy(Rect, Tag, std::move(Callback))
{
}

// Field points to a member of TDoubleRect, so one function can serve all four sides.
double TCFlatRect::Side(double TDoubleRect::*Field)
{
    return SafeCall([&] { return copy.Get().*Field; });
}

// Sides are stored as given, without swapping or checking them against the opposite side. Moving a
// rectangle side by side therefore passes through intermediate shapes, and the callback sees each
// of them.
void TCFlatRect::SetSide(double TDoubleRect::*Field, double Value)
{
    SafeCall([&] { copy.Change([&](TFlatRect &rect) { rect.*Field = Value; }); });
}

double TCFlatRect::GetLeft() { return Side(&TDoubleRect::Left); }
void TCFlatRect::SetLeft(double Value) { SetSide(&TDoubleRect::Left, Value); }
double TCFlatRect::GetRight() { return Side(&TDoubleRect::Right); }
void TCFlatRect::SetRight(double Value) { SetSide(&TDoubleRect::Right, Value); }
double TCFlatRect::GetBottom() { return Side(&TDoubleRect::Bottom); }
void TCFlatRect::SetBottom(double Value) { SetSide(&TDoubleRect::Bottom, Value); }
double TCFlatRect::GetTop() { return Side(&TDoubleRect::Top); }
void TCFlatRect::SetTop(double Value) { SetSide(&TDoubleRect::Top, Value); }

// Signed: Left 12 with Right 10 gives -2.
double TCFlatRect::GetWidth()
{
    return SafeCall([&] { return copy.Get().Right - copy.Get().Left; });
}

double TCFlatRect::GetHeight()
{
    return SafeCall([&] { return copy.Get().Top - copy.Get().Bottom; });
}

double TCFlatRect::DistanceTo(double X, double Y, double InsideValue)
{
    return SafeCall([&] { return RectDistanceTo(copy.Get(), X, Y, InsideValue); });
}

// Answers -1 for a hit and 0 for a miss.
int TCFlatRect::Contains(double X, double Y)
{
    return SafeCall([&] { return WordBool(RectContains(copy.Get(), X, Y)); });
}

TCModelRect::TCModelRect(const TModelRect &Rect, std::int32_t Tag, TPointChangeEvent<TModelRect> Callback)
    : copy(Rect, Tag, std::move(Callback))
{
}

double TCModelRect::Side(double TDoubleRect::*Field)
{
    return SafeCall([&] { return copy.Get().*Field; });
}

// Change passes the complete rectangle to the callback, even though one side was set.
void TCModelRect::SetSide(double TDoubleRect::*Field, double Value)
{
    SafeCall([&] { copy.Change([&](TModelRect &rect) { rect.*Field = Value; }); });
}

double TCModelRect::GetLeft() { return Side(&TDoubleRect::Left); }
void TCModelRect::SetLeft(double Value) { SetSide(&TDoubleRect::Left, Value); }
double TCModelRect::GetRight() { return Side(&TDoubleRect::Right); }
void TCModelRect::SetRight(double Value) { SetSide(&TDoubleRect::Right, Value); }
double TCModelRect::GetBottom() { return Side(&TDoubleRect::Bottom); }
void TCModelRect::SetBottom(double Value) { SetSide(&TDoubleRect::Bottom, Value); }
double TCModelRect::GetTop() { return Side(&TDoubleRect::Top); }
void TCModelRect::SetTop(double Value) { SetSide(&TDoubleRect::Top, Value); }

double TCModelRect::GetWidth()
{
    return SafeCall([&] { return copy.Get().Right - copy.Get().Left; });
}

double TCModelRect::GetHeight()
{
    return SafeCall([&] { return copy.Get().Top - copy.Get().Bottom; });
}

// Shares RectDistanceTo with the flat class, so both treat borders and corners alike.
double TCModelRect::DistanceTo(double X, double Y, double InsideValue)
{
    return SafeCall([&] { return RectDistanceTo(copy.Get(), X, Y, InsideValue); });
}

int TCModelRect::Contains(double X, double Y)
{
    return SafeCall([&] { return WordBool(RectContains(copy.Get(), X, Y)); });
}

// The tag comes back with each callback; without a callback the object is a free-standing copy.
std::shared_ptr<TCFlatRect> CreateFlatRectObject(const TFlatRect &Rect, std::int32_t Tag,
                                                 TPointChangeEvent<TFlatRect> Callback)
{
    return std::make_shared<TCFlatRect>(Rect, Tag, std::move(Callback));
}

std::shared_ptr<TCModelRect> CreateModelRectObject(const TModelRect &Rect, std::int32_t Tag,
                                                   TPointChangeEvent<TModelRect> Callback)
{
    return std::make_shared<TCModelRect>(Rect, Tag, std::move(Callback));
}
