#include "library/core/texts/AngleTexts.h"

#include "library/core/texts/NumberTexts.h"
#include "platform/base/FormatSettings.h"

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

// Seconds with 1 to 3 decimals, zero-padded to Pad + 1 whole digits, without trailing zeros
// or a bare separator.
QString DecimalSecondsText(double seconds, int decimals, int pad)
{
    const QChar separator = CurrentFormatSettings().DecimalSeparator;
    QString text = QString::number(seconds, 'f', decimals).replace(QLatin1Char('.'), separator);
    while (text.size() < decimals + pad + 2)
        text.prepend(QLatin1Char('0'));
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(separator))
        text.chop(1);
    return text;
}

// Seconds that round to 60 at the shown precision move into the minutes, so that no text
// shows 60 seconds or 60 minutes.
void CarryShownSeconds(TAngleParts &parts, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    parts.Seconds = std::nearbyint(parts.Seconds * scale) / scale;
    if (parts.Seconds < 60)
        return;
    parts.Seconds = 0;
    if (++parts.Minutes < 60)
        return;
    parts.Minutes = 0;
    ++parts.Degrees;
}

int ShownDecimals(std::uint8_t code)
{
    return code >= 7 && code <= 9 ? code - 6 : 0;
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
    TAngleParts parts = SplitAngle(RoundAngle(code, angle));
    const QString sign = parts.Negative ? QStringLiteral("-") : QString();
    const int width = pad + 1;
    if (code <= 2)
        return sign + QString::number(parts.Degrees) + QStringLiteral("°");
    if (code <= 4)
        return sign + QString::number(parts.Degrees) + QStringLiteral("°")
               + ZeroPadded(parts.Minutes, width) + QLatin1Char('\'');
    const int decimals = ShownDecimals(code);
    CarryShownSeconds(parts, decimals);
    const QString seconds = decimals > 0
        ? DecimalSecondsText(parts.Seconds, decimals, pad)
        : ZeroPadded(static_cast<std::int64_t>(parts.Seconds), width);
    return sign + QString::number(parts.Degrees) + QStringLiteral("°")
           + ZeroPadded(parts.Minutes, width) + QLatin1Char('\'') + seconds + QLatin1Char('"');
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
