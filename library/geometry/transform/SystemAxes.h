#pragma once

#include "library/core/geometry/GeometryTypes.h"

// The eight orientations of a composition's axes; the first is the standard one, x to the
// right and y up.
enum TSystemAxes : std::uint8_t {
    saXright_Yup,
    saXright_Ydown,
    saXleft_Yup,
    saXleft_Ydown,
    saXup_Yright,
    saXdown_Yright,
    saXup_Yleft,
    saXdown_Yleft,
};
constexpr int SystemAxesCount = 8;

// The orientations that reverse the sense of rotation.
bool IsSystemAxesMirrored(TSystemAxes axes);
// An angle (radians) as seen in that orientation.
double SystemAxesAngle(TSystemAxes axes, double angle);

// A flat point in the orientation's coordinates and back; the empty point stays empty.
TFlatPoint FlatToSystemAxesPoint(TSystemAxes axes, const TFlatPoint &source);
TFlatPoint SystemAxesToFlatPoint(TSystemAxes axes, const TFlatPoint &source);
// The same over count points; source and destination may be the same array.
void FlatToSystemAxesPoints(TSystemAxes axes, int count, const TFlatPoint *source,
                            TFlatPoint *destination);
void SystemAxesToFlatPoints(TSystemAxes axes, int count, const TFlatPoint *source,
                            TFlatPoint *destination);
