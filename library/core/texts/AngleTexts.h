#pragma once

#include <QString>
#include <cstdint>

// Angles are radians counter-clockwise from +x.

// Precision codes of angle texts: the step an angle is rounded to before it is written.
// 0: 10°, 1: 5°, 2: 1° (degrees); 3: 10', 4: 1' (and minutes); 5: 10", 6: 1" (and whole
// seconds); 7, 8, 9: 0.1", 0.01", 0.001" (seconds with 1 to 3 decimals). 255 stands for the
// default code 6; any other code means no rounding, written with whole seconds.
constexpr std::uint8_t DefaultAnglePrecision = 255;

// The captions of the angle units of the geometry module.
enum class TAngleUnit : std::uint8_t { Radian, Degree, Percent, PerMille };
QString AngleUnitCaption(TAngleUnit unit);

// Angle rounded to the code's step (halves to even); empty angles and codes without a step
// are returned unchanged.
double RoundAngle(std::uint8_t code, double angle);

struct TAngleParts
{
    bool Negative = false; // also for NaN
    std::int64_t Degrees = 0;
    std::uint8_t Minutes = 0;
    double Seconds = 0;
};

// Sign, whole degrees, whole minutes and seconds of an angle. Exactly 360 degrees splits as
// 0; larger degree counts are kept. Angles that are no finite number or whose degree count
// does not fit 64 bits split as zero parts.
TAngleParts SplitAngle(double angle);

// The degree text of an angle: "-12°", "45°07'", "45°07'05\"", "0°00'03.5\"". Pad + 1 is the
// least number of minute and second digits. Empty and NaN angles give the empty text.
QString AngleToText(std::uint8_t code, std::uint8_t pad, double angle);

// Angle brought into (−2π, 2π) by whole turns.
void ReduceAngle(double &angle);
// The same angle in [0, 2π); empty angles unchanged.
double NormalizeAngle0To2Pi(double angle);
// The same angle in (−π, π]; empty angles unchanged.
double NormalizeAnglePi(double angle);
