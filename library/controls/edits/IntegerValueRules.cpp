/*
 * Holds the number rules of an integer edit as free functions: reading text, clamping, rounding,
 * padding and stepping. Intermediate results that could exceed 64 bits are computed as long double
 * and come back through ClampToInt64, so they stop at the ends of the range instead of wrapping
 * round. IntegerStepAmount chooses how far to go, and StepIntegerValue applies it.
 */
#include "library/controls/edits/IntegerValueRules.h"

#include "library/core/texts/NumberTexts.h"

#include <charconv>
#include <cmath>
#include <limits>

qint64 ClampToInt64(long double value)
{
    if (std::isnan(value))
        return 0;
    constexpr long double lowest = static_cast<long double>(std::numeric_limits<qint64>::min());
    constexpr long double highest = static_cast<long double>(std::numeric_limits<qint64>::max());
    // Both ends are tested before the cast, because casting a number outside the 64-bit range is
    // undefined. The equal case counts too, since the upper bound may round up to 2^63 where long
    // double is no wider than double.
    if (value <= lowest)
        return std::numeric_limits<qint64>::min();
    if (value >= highest)
        return std::numeric_limits<qint64>::max();
    return static_cast<qint64>(value);
}

qint64 ApplyIntegerRange(qint64 value, const IntegerRange &range)
{
    // std::clamp requires ordered bounds, so a reversed range must be turned away first.
    const bool usable = range.maxValue >= range.minValue && !(range.minValue == 0 && range.maxValue == 0);
    if (!range.rangeCheck || !usable)
        return value;
    return std::clamp(value, range.minValue, range.maxValue);
}

qint64 ReadIntegerText(const QString &text, qint64 fallback)
{
    return TryReadIntegerText(text).value_or(fallback);
}

std::optional<qint64> TryReadIntegerText(const QString &text)
{
    QString kept = text;
    qsizetype cut = text.indexOf(QLatin1Char('.'));
    // A comma counts only when there is no point: "1,234" reads 1, while "1,234.5" is cut to
    // "1,234" and does not read because of the comma left inside.
    if (cut < 0)
        cut = text.indexOf(QLatin1Char(','));
    if (cut >= 0) {
        kept = text.left(cut);
        // A zero after the sign, so that "-.5" and "-3.5" keep their sign and still read.
        const qsizetype digitsStart = kept.startsWith(QLatin1Char('-')) || kept.startsWith(QLatin1Char('+')) ? 1 : 0;
        kept.insert(digitsStart, QLatin1Char('0'));
    }
    QByteArray digits = kept.trimmed().toLatin1();
    // std::from_chars accepts a leading minus but no plus.
    if (digits.startsWith('+'))
        digits.remove(0, 1);
    qint64 value = 0;
    const char *end = digits.constData() + digits.size();
    const auto [stop, error] = std::from_chars(digits.constData(), end, value);
    // The number must use up the whole text, so "12abc" does not read; a number too large for 64
    // bits sets the error and does not read either.
    if (digits.isEmpty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

qint64 RoundToIntegerPrecision(qint64 value, qint64 precision)
{
    if (precision <= 0)
        return value;
    // With precision 10, 25 gives 2.5, then 2, then 20, while 35 gives 3.5, then 4, then 40.
    const long double quotient = std::nearbyint(static_cast<long double>(value) / precision);
    return ClampToInt64(quotient * precision);
}

QString IntegerWithLeadingDigits(qint64 value, int leadingDigits)
{
    // The sign is removed from the text, not by negating the value, because the lowest 64-bit
    // number has no positive counterpart. It does not count as a digit: -5 with three digits is
    // "-005".
    QString digits = QString::number(value);
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative)
        digits.remove(0, 1);
    if (digits.size() < leadingDigits)
        digits.prepend(QString(leadingDigits - digits.size(), QLatin1Char('0')));
    return negative ? QLatin1Char('-') + digits : digits;
}

bool IsUpDirection(TUpDownDirection direction)
{
    return direction == uddUp || direction == uddLargeUp || direction == uddSmallUp;
}

qint64 IntegerStepAmount(const IntegerSteps &steps, TStepStyle style, TUpDownDirection direction,
                         qint64 value, qint64 precision)
{
    const qint64 step = direction == uddUp || direction == uddDown           ? steps.normal
                        : direction == uddLargeUp || direction == uddLargeDown ? steps.large
                                                                                : steps.small;
    if (style == ssByValue)
        return step;
    const long double share = IsUpDirection(direction)
                                  ? static_cast<long double>(value) * step / 100
                                  : static_cast<long double>(value) * step / (step + 100.0L);
    // Small shares are raised so that a step still moves: 10 percent of 3 is 0.3, rounds to 0 and
    // becomes 1, or the precision if one is set. A negative value has a negative share and gets
    // the same minimum.
    return std::max(ClampToInt64(std::nearbyint(share)), precision > 0 ? precision : qint64(1));
}

qint64 StepIntegerValue(qint64 value, qint64 amount, bool up, bool roundToGrid)
{
    const long double v = value;
    const long double s = amount;
    long double result;
    if (roundToGrid)
        result = up ? s + s * FloorTolerant(v / s) : s * CeilTolerant(v / s) - s;
    else
        result = up ? v + s : v - s;
    return ClampToInt64(result);
}
