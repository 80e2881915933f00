#include "library/core/texts/AngleTexts.h"

#include "library/core/texts/NumberTexts.h"
#include "platform/base/FormatSettings.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double TwoPi = 2 * std::numbers::pi;
constexpr double Degree = Pi / 180;
constexpr double Minute = Degree / 60;
constexpr double Second = Minute / 60;
constexpr std::uint8_t DefaultCode = 6;

constexpr double Steps[] = {
    10 * Degree, 5 * Degree, Degree, 10 * Minute, Minute,
    10 * Second, Second, 0.1 * Second, 0.01 * Second, 0.001 * Second,
};
constexpr std::uint8_t StepCount = std::size(Steps);

std::uint8_t EffectiveCode(std::uint8_t code)
{
    return code == DefaultAnglePrecision ? DefaultCode : code;
}

QString ZeroPadded(std::int64_t number, int width)
{
    return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
}

// The whole number of the finest unit that a code shows, and how many of them make a degree.
struct ShownAngle
{
    bool Negative = false;
    std::int64_t Count = 0;
    std::int64_t PerDegree = 1;
};

// How a code writes an angle: the unit it counts (units per degree), the number of those
// units in one rounding step (0 when the code does not round) and the decimals of seconds.
struct CodeUnit
{
    std::int64_t PerDegree;
    std::int64_t StepUnits;
    int Decimals;
};

CodeUnit UnitOfCode(std::uint8_t code)
{
    switch (code) {
    case 0: return {1, 10, 0};
    case 1: return {1, 5, 0};
    case 2: return {1, 1, 0};
    case 3: return {60, 10, 0};
    case 4: return {60, 1, 0};
    case 5: return {3600, 10, 0};
    case 6: return {3600, 1, 0};
    case 7: return {36000, 1, 1};
    case 8: return {360000, 1, 2};
    case 9: return {3600000, 1, 3};
    default: return {3600, 0, 0}; // no rounding step, written with whole seconds
    }
}

// Counts beyond this do not fit 64 bits once multiplied by a step's units.
constexpr double MaxShownSteps = 9e17;

// The angle rounded once, as RoundAngle does, and kept as a whole number of shown units, so
// that splitting it into degrees, minutes and seconds cannot lose a unit to the rounding
// error of the angle in radians. Angles too large to count are shown as zero.
ShownAngle CountShownUnits(std::uint8_t code, double angle)
{
    const CodeUnit unit = UnitOfCode(code);
    ShownAngle shown;
    shown.PerDegree = unit.PerDegree;
    const double stepRadians =
        unit.StepUnits > 0 ? Steps[code] : Second; // whole seconds when the code has no step
    const double steps = std::nearbyint(angle / stepRadians);
    shown.Negative = unit.StepUnits > 0 ? steps < 0 : !(angle >= 0);
    if (!(std::fabs(steps) < MaxShownSteps))
        return shown;
    shown.Count = static_cast<std::int64_t>(std::fabs(steps))
                  * std::max<std::int64_t>(unit.StepUnits, 1);
    return shown;
}

// Seconds with 1 to 3 decimals, zero-padded to Pad + 1 whole digits, without trailing zeros
// or a bare separator.
QString DecimalSecondsText(std::int64_t fractionCount, int decimals, int pad)
{
    std::int64_t perSecond = 1;
    for (int i = 0; i < decimals; ++i)
        perSecond *= 10;
    const QChar separator = CurrentFormatSettings().DecimalSeparator;
    QString text = ZeroPadded(fractionCount / perSecond, pad + 1) + separator
                   + ZeroPadded(fractionCount % perSecond, decimals);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(separator))
        text.chop(1);
    return text;
}

} // namespace

QString AngleUnitCaption(TAngleUnit unit)
{
    switch (unit) {
    case TAngleUnit::Radian: return QStringLiteral("рад.");
    case TAngleUnit::Degree: return QStringLiteral("°");
    case TAngleUnit::Percent: return QStringLiteral("%");
    case TAngleUnit::PerMille: return QStringLiteral("‰");
    }
    return QString();
}

double RoundAngle(std::uint8_t code, double angle)
{
    code = EffectiveCode(code);
    if (IsEmptyDouble(angle) || code >= StepCount)
        return angle;
    const double step = Steps[code];
    return step * std::nearbyint(angle / step);
}

TAngleParts SplitAngle(double angle)
{
    TAngleParts parts;
    parts.Negative = !(angle >= 0);
    long double a = std::fabs(static_cast<long double>(angle)) / std::numbers::pi_v<long double>
                    * 180 * (1 + 1e-16L);
    if (!std::isfinite(a) || a >= 9e18L)
        return parts;
    const long double degrees = std::floor(a);
    a = (a - degrees) * 60;
    const long double minutes = std::floor(a);
    parts.Degrees = static_cast<std::int64_t>(degrees);
    parts.Minutes = static_cast<std::uint8_t>(minutes);
    parts.Seconds = static_cast<double>((a - minutes) * 60);
    if (parts.Seconds == 60) {
        parts.Seconds = 0;
        ++parts.Minutes;
    }
    if (parts.Minutes == 60) {
        parts.Minutes = 0;
        ++parts.Degrees;
    }
    if (parts.Degrees == 360)
        parts.Degrees = 0;
    return parts;
}

QString AngleToText(std::uint8_t code, std::uint8_t pad, double angle)
{
    if (IsEmptyDouble(angle))
        return QString();
    code = EffectiveCode(code);
    const ShownAngle shown = CountShownUnits(code, angle);
    std::int64_t degrees = shown.Count / shown.PerDegree;
    if (degrees == 360)
        degrees = 0;
    const QString head = (shown.Negative ? QStringLiteral("-") : QString())
                         + QString::number(degrees) + QStringLiteral("°");
    if (code <= 2)
        return head;
    const std::int64_t withinDegree = shown.Count % shown.PerDegree;
    const std::int64_t perMinute = shown.PerDegree / 60;
    const int width = pad + 1;
    const QString minutes = ZeroPadded(withinDegree / perMinute, width) + QLatin1Char('\'');
    if (code <= 4)
        return head + minutes;
    const std::int64_t withinMinute = withinDegree % perMinute;
    const int decimals = UnitOfCode(code).Decimals;
    const QString seconds = decimals > 0 ? DecimalSecondsText(withinMinute, decimals, pad)
                                         : ZeroPadded(withinMinute, width);
    return head + minutes + seconds + QLatin1Char('"');
}

void ReduceAngle(double &angle)
{
    // fmod is exact, so huge angles cannot leave a remainder outside the open interval.
    if (std::fabs(angle) >= TwoPi)
        angle = std::fmod(angle, TwoPi);
}

double NormalizeAngle0To2Pi(double angle)
{
    if (IsEmptyDouble(angle))
        return angle;
    ReduceAngle(angle);
    if (angle < 0)
        angle += TwoPi;
    if (angle >= TwoPi)
        angle -= TwoPi;
    return angle;
}

double NormalizeAnglePi(double angle)
{
    if (IsEmptyDouble(angle))
        return angle;
    ReduceAngle(angle);
    if (angle <= -Pi)
        angle += TwoPi;
    else if (angle > Pi)
        angle -= TwoPi;
    return angle;
}
