#pragma once

#include "platform/base/Types.h"

#include <cstdint>
#include <vector>

// Points, rectangles and arrays of the three coordinate spaces. Model, flat and surface
// coordinates share one two-double point type and one double rectangle type; their names
// say which space a value belongs to. Model, flat and surface y grows upwards.

struct TDoublePoint
{
    double X = 0;
    double Y = 0;
};

using TFlatPoint = TDoublePoint;
using TModelPoint = TDoublePoint;
using TSurfacePoint = TDoublePoint;

// A point of two single-precision floats, as drawing surfaces take them.
struct TSinglePoint
{
    float X = 0;
    float Y = 0;
};

struct TDoublePoint3D
{
    double X = 0;
    double Y = 0;
    double Z = 0;
};

// A figure's editing handle: Kind 0 is a vertex, other kinds handles between vertices. The
// record is packed: the two bytes follow the point directly.
#pragma pack(push, 1)
struct TAdjustPoint
{
    TModelPoint Point;
    std::uint8_t Kind = 0;
    std::uint8_t Enabled = 0;
};
#pragma pack(pop)
static_assert(sizeof(TAdjustPoint) == 18);

// y grows upwards: Left is the smallest x, Right the largest, Top the largest y, Bottom the
// smallest.
struct TDoubleRect
{
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
};

using TFlatRect = TDoubleRect;
using TModelRect = TDoubleRect;

struct TThreePoints
{
    std::int32_t X0 = 0, Y0 = 0, X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

struct TThreeModelPoints
{
    double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

using TIntegerDynArray = std::vector<int>;
using TDoubleDynArray = std::vector<double>;
using TBooleanDynArray = std::vector<bool>;
using TPointDynArray = std::vector<TPoint>;
using TDoublePointDynArray = std::vector<TDoublePoint>;
using TSurfacePointDynArray = std::vector<TSurfacePoint>;
using TModelPointDynArray = std::vector<TModelPoint>;
using TModelPointDynMatrix = std::vector<TModelPointDynArray>;
using TAdjustPointDynArray = std::vector<TAdjustPoint>;
using TDoubleDynMatrix = std::vector<TDoubleDynArray>;
using TBooleanDynMatrix = std::vector<TBooleanDynArray>;

// Empty values mark missing coordinates, points and rectangles.
constexpr double EmptyCoordinate = 1.7e308;
constexpr TDoublePoint EmptyPoint{EmptyCoordinate, EmptyCoordinate};
constexpr TDoublePoint OriginPoint{0, 0};
// Left > Right and Bottom > Top, so that any union with it gives the other operand.
constexpr TDoubleRect EmptyDoubleRect{EmptyCoordinate, -EmptyCoordinate, -EmptyCoordinate,
                                      EmptyCoordinate};
constexpr TRect EmptyIntegerRect{2147483647, 2147483647, -2147483647, -2147483647};
constexpr TThreePoints EmptyThreePoints{-2147483647, -2147483647, -2147483647,
                                        2147483647,  2147483647,  2147483647};
constexpr TThreeModelPoints EmptyThreeModelPoints{-EmptyCoordinate, -EmptyCoordinate,
                                                  -EmptyCoordinate, EmptyCoordinate,
                                                  EmptyCoordinate,  EmptyCoordinate};

// Two doubles are the same when they differ by at most max(1e-12, 1e-12 x the smaller
// magnitude).
bool SameDoubleValue(double a, double b);

// Makers.
TDoublePoint DoublePoint(double x, double y);
TFlatPoint FlatPoint(double x, double y);
TModelPoint ModelPoint(double x, double y);
TSurfacePoint SurfacePoint(double x, double y);
TRect IntegerRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
// The arguments come as minimum x, minimum y, maximum x, maximum y.
TDoubleRect DoubleRect(double left, double bottom, double right, double top);
TFlatRect FlatRect(double left, double bottom, double right, double top);
TDoubleRect SurfaceRect(double left, double bottom, double right, double top);
TDoubleRect PointToRect(const TDoublePoint &p);
TDoubleRect RectAroundPoint(const TDoublePoint &p, double radius);

// Empty values. One empty coordinate makes the whole point empty.
bool IsEmptyPoint(const TDoublePoint &p);
bool IsEmptyModelPoint(const TModelPoint &p);
bool IsEmptyFlatPoint(const TFlatPoint &p);
bool IsEmptyThreePoints(const TThreePoints &t);
bool IsEmptyThreeModelPoints(const TThreeModelPoints &t);
bool IsFlatRectEmpty(const TFlatRect &r);
bool IsModelRectEmpty(const TModelRect &r);

// Comparisons, each coordinate by SameDoubleValue.
bool SameDoublePoint(const TDoublePoint &a, const TDoublePoint &b);
bool SameModelPoint(const TModelPoint &a, const TModelPoint &b);
bool SameModelFlatPoint(const TModelPoint &a, const TFlatPoint &b);
bool SameDoubleRect(const TDoubleRect &a, const TDoubleRect &b);
bool SameThreeModelPoints(const TThreeModelPoints &a, const TThreeModelPoints &b);

// Point arithmetic.
TDoublePoint AddPoints(const TDoublePoint &a, const TDoublePoint &b);
// b - a: the vector from a to b.
TDoublePoint SubtractPoints(const TDoublePoint &a, const TDoublePoint &b);
TDoublePoint MidPoint(const TDoublePoint &a, const TDoublePoint &b);
