/*
 * Converts points and angles between the flat plane and eight axis orientations by swapping and
 * negating coordinates, without scale or shift. The array forms hand the matching single-point
 * function to one shared loop. Six orientations use the same formula in both directions; the two
 * quarter turns, saXdown_Yright and saXup_Yleft, undo each other instead.
 */
#include "library/geometry/transform/SystemAxes.h"

#include <algorithm>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

template <typename Convert>
void ConvertPoints(TSystemAxes axes, int count, const TFlatPoint *source,
                   TFlatPoint *destination, Convert convert)
{
    if (count <= 0)
        return;
    // Standard axes change no coordinate, so the array is copied whole, or left alone when
    // converted in place.
    if (axes == saXright_Yup) {
        if (source != destination)
            std::copy(source, source + count, destination);
        return;
    }
    for (int i = 0; i < count; ++i) {
        // The point is read in full before its slot is written, which lets source and destination
        // be the same array.
        const TFlatPoint converted = convert(axes, source[i]);
        destination[i] = converted;
    }
}

} // namespace

// These four formulas have determinant -1, as (x, y) to (x, -y) has; the other four are pure
// rotations.
bool IsSystemAxesMirrored(TSystemAxes axes)
{
    return axes == saXright_Ydown || axes == saXleft_Yup || axes == saXup_Yright
           || axes == saXdown_Yleft;
}

// Turns a direction as SystemAxesToFlatPoint turns a vector: for saXup_Yleft angle 0 gives pi/2,
// just as (1, 0) gives (0, 1). The result is not reduced to one turn: pi with saXleft_Ydown gives
// 2 pi.
double SystemAxesAngle(TSystemAxes axes, double angle)
{
    switch (axes) {
    case saXright_Yup: return angle;
    case saXright_Ydown: return -angle;
    case saXleft_Yup: return Pi - angle;
    case saXleft_Ydown: return angle + Pi;
    case saXup_Yright: return Pi / 2 - angle;
    case saXdown_Yright: return angle + 3 * Pi / 2;
    case saXup_Yleft: return angle + Pi / 2;
    case saXdown_Yleft: return 3 * Pi / 2 - angle;
    }
    return angle;
}

TFlatPoint FlatToSystemAxesPoint(TSystemAxes axes, const TFlatPoint &p)
{
    // Tested first so that the swaps and sign changes below never touch the empty marker.
    if (IsEmptyFlatPoint(p))
        return EmptyPoint;
    switch (axes) {
    case saXright_Yup: return {p.X, p.Y};
    case saXright_Ydown: return {p.X, -p.Y};
    case saXleft_Yup: return {-p.X, p.Y};
    case saXleft_Ydown: return {-p.X, -p.Y};
    case saXup_Yright: return {p.Y, p.X};
    case saXdown_Yright: return {-p.Y, p.X};
    case saXup_Yleft: return {p.Y, -p.X};
    case saXdown_Yleft: return {-p.Y, -p.X};
    }
    return p;
}

// Must stay the exact inverse of FlatToSystemAxesPoint: with saXdown_Yright that function takes
// (3, 1) to (-1, 3), and the formula here takes it back to (3, 1).
TFlatPoint SystemAxesToFlatPoint(TSystemAxes axes, const TFlatPoint &p)
{
    if (IsEmptyFlatPoint(p))
        return EmptyPoint;
    switch (axes) {
    case saXright_Yup: return {p.X, p.Y};
    case saXright_Ydown: return {p.X, -p.Y};
    case saXleft_Yup: return {-p.X, p.Y};
    case saXleft_Ydown: return {-p.X, -p.Y};
    case saXup_Yright: return {p.Y, p.X};
    case saXdown_Yright: return {p.Y, -p.X};
    case saXup_Yleft: return {-p.Y, p.X};
    case saXdown_Yleft: return {-p.Y, -p.X};
    }
    return p;
}

void FlatToSystemAxesPoints(TSystemAxes axes, int count, const TFlatPoint *source,
                            TFlatPoint *destination)
{
    ConvertPoints(axes, count, source, destination, FlatToSystemAxesPoint);
}

void SystemAxesToFlatPoints(TSystemAxes axes, int count, const TFlatPoint *source,
                            TFlatPoint *destination)
{
    ConvertPoints(axes, count, source, destination, SystemAxesToFlatPoint);
}
