/*
 * Holds the arithmetic and text rules of a floating-point edit as free functions without widget
 * state. They cover tolerant comparison, clamping, rounding to a granularity, formatting and
 * stepping. FloatStepAmount picks a positive amount, which StepFloatValue then relies on as a
 * divisor when it snaps to the grid.
 */
#include "library/controls/edits/FloatValueRules.h"

#include "library/core/texts/NumberTexts.h"
#include "platform/base/FormatSettings.h"

#include <charconv>
#include <cmath>

namespace {

constexpr long double FuzzyEpsilon = 1e-16L;

} // namespace

bool FuzzyEqual(long double a, long double b)
{
    const long double smaller = std::min(std::fabs(a), std::fabs(b));
    // The tolerance grows with the numbers above magnitude 1 and stays fixed below it: 1e-13
    // around 1000, 1e-16 around 0.5.
    return std::fabs(a - b) <= std::max(FuzzyEpsilon * smaller, FuzzyEpsilon);
}

bool FuzzyIsZero(long double value)
{
    return std::fabs(value) <= FuzzyEpsilon;
}

long double ApplyFloatRange(long double value, long double minValue, long double maxValue, bool rangeCheck)
{
    // Two zero bounds mean no limit, so 250 stays 250 with 0..0; reversed bounds are ignored too.
    if (!rangeCheck || minValue > maxValue || (minValue == 0 && maxValue == 0))
        return value;
    if (value < minValue)
        return minValue;
    if (value > maxValue)
        return maxValue;
    return value;
}

long double RoundToFloatPrecision(long double value, long double precision)
{
    if (precision <= 0)
        return value;
    // With precision 0.5, 7.3 gives 14.6, then 15, then 7.5. A tie goes to the even quotient in
    // the default rounding mode: 1.25 gives 2.5, then 2, then 1.
    return std::nearbyint(value / precision) * precision;
}

QString FixedFloatText(long double value, int decimals)
{
    if (!std::isfinite(value))
        return FloatToTextEx(15, value);
    char buffer[5000];
    // std::to_chars writes no terminating zero, so the length comes from its end pointer. A text
    // that does not fit the buffer is reported as an error and takes the general format instead.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (error != std::errc())
        return FloatToTextEx(15, value);
    QString text = QString::fromLatin1(buffer, end - buffer);
    // std::to_chars writes a point whatever the locale, so the separator is put in afterwards.
    text.replace(QLatin1Char('.'), CurrentFormatSettings().DecimalSeparator);
    return text;
}

QString FormatFloatValue(long double value, const FloatFormat &format)
{
    // Currency wins over the other settings: two decimals and no leading zeros.
    if (format.currency)
        return FixedFloatText(value, 2);
    if (format.digits < 0 && format.leadingDigits <= 0)
        return FloatToTextEx(format.maxSigns, value);
    // The sign is taken off before padding and put back last, so -3.5 with three leading digits
    // becomes "-003.5" with a point as separator.
    const bool negative = value < 0;
    const long double magnitude = std::fabs(value);
    QString text = format.digits < 0 ? FloatToTextEx(15, magnitude) : FixedFloatText(magnitude, format.digits);
    if (format.leadingDigits > 0) {
        qsizetype whole = text.indexOf(CurrentFormatSettings().DecimalSeparator);
        if (whole < 0)
            whole = text.size();
        if (whole < format.leadingDigits)
            text.prepend(QString(format.leadingDigits - whole, QLatin1Char('0')));
    }
    return negative ? QLatin1Char('-') + text : text;
}

long double FloatStepAmount(const FloatSteps &steps, TStepStyle style, TUpDownDirection direction,
                            long double value, long double precision)
{
    const bool normal = direction == uddUp || direction == uddDown;
    const bool large = direction == uddLargeUp || direction == uddLargeDown;
    long double step = normal ? steps.normal : large ? steps.large : steps.small;
    if (style == ssByPercent) {
        // The down share undoes the up share: at 10 percent, 200 goes up by 20 to 220, and 220 *
        // 10 / 110 is 20 again.
        step = IsUpDirection(direction) ? value * step / 100 : value * step / (step + 100);
        step = std::max(step, precision);
    }
    if (step > 0)
        return step;
    // Reached, for example, by percent steps from 0 with no precision, where the share is 0 and
    // the value could never move.
    return normal ? 0.01L : large ? 0.1L : 0.001L;
}

long double StepFloatValue(long double value, long double amount, bool up, bool roundToGrid)
{
    if (!roundToGrid)
        return up ? value + amount : value - amount;
    // With amount 5, 7 goes up to 10 (floor 1, 5 + 5) and down to 5 (ceiling 2, 10 - 5); 10 itself
    // goes to 15 or 5.
    return up ? FloorTolerant(value / amount) * amount + amount : CeilTolerant(value / amount) * amount - amount;
}
