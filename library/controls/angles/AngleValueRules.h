#pragma once

#include <QString>
#include <optional>

// The value rules of the angle edit, apart from the widget: ranges, the split of an angle into
// degrees, minutes and seconds, and the steps of each part.

enum TAngleOrigin { aoTopCW, aoRightCCW };
enum TAngleRange {
    arUnlimited,
    ar0_90,
    ar0_180,
    ar0_360,
    ar30_30,
    ar45_45,
    ar60_60,
    ar90_90,
    ar45_90,
    ar180_180,
    ar89_89,
    ar1_270,
    ar1_179
};
enum TAnglePrecision { apDegreesMinutesSeconds, apDegreesMinutes, apDegrees };

struct AngleRangeBounds
{
    int lo = 0;
    int hi = 360;
};
AngleRangeBounds GetRangeBounds(TAngleRange range);

// The angle moved into the range by whole turns of its width (an unlimited range is left
// alone): below the range it lands in lo..hi (hi excluded), above it in lo..hi (lo excluded).
long double WrapAngleIntoRange(long double angle, TAngleRange range);

// An angle as the edit shows it: whole degrees (with the sign apart, so that -0 30' can be
// shown), whole minutes and seconds to the thousandth.
struct AngleParts
{
    bool negative = false;
    long double degrees = 0;
    long double minutes = 0;
    long double seconds = 0;
};

// The parts of an angle, rounded to a thousandth of a second and wrapped into the range; none
// for an empty or infinite value (the None state).
std::optional<AngleParts> SplitAngle(long double angle, TAngleRange range);
// |degrees| + minutes / 60 + seconds / 3600, negated for a negative angle.
long double JoinAngle(const AngleParts &parts);

// One step of Amount (signed) up or down; with RoundToGrid the angle first snaps to the grid
// of the step.
long double StepAngle(long double angle, long double amount, bool up, bool roundToGrid);
