/*
 * Converts between a number and its split notation. Writing divides the magnitude by a power of
 * ten, formats the whole part and the remainder separately, and corrects the pair when rounding
 * fills the remainder. Reading finds the separator, weights the part before it and adds the part
 * after it. Both directions work on the magnitude and apply the sign at the end, and both pass the
 * digit count through EffectivePlusDigits so that they agree on the unit.
 */
#include "library/core/texts/ChainageTexts.h"

#include "library/core/texts/FixedNotation.h"
#include "library/core/texts/NumberTexts.h"
#include "platform/base/FormatSettings.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr std::uint8_t MaxPlusDigits = 6;
// Whole parts beyond this are no chainage; writing them falls back.
constexpr long double MaxWhole = 1e18L;

std::uint8_t EffectivePlusDigits(std::uint8_t plusDigits)
{
    // Zero turns the split off when writing; when reading, it lets the digits after the separator
    // set the weight.
    return plusDigits > MaxPlusDigits ? 0 : plusDigits;
}

qsizetype WholeDigitCount(const QString &text, QChar separator)
{
    const qsizetype at = text.indexOf(separator);
    return at >= 0 ? at : text.size();
}

QString PaddedRemainder(long double remainder, int decimal, int plusDigits, QChar separator)
{
    QString text = FixedText(remainder, decimal, separator);
    // FixedText writes no leading zeros, so a remainder of 5.6 with two plus digits has to grow
    // from "5.60" to "05.60".
    while (WholeDigitCount(text, separator) < plusDigits)
        text.prepend(QLatin1Char('0'));
    return text;
}

// Sign, whole part, separator and remainder; nothing when the magnitude is too large to split.
std::optional<QString> SplitText(long double magnitude, int decimal, int plusDigits,
                                 const QString &sign, QChar plus, QChar separator)
{
    // For 12345.6 and two plus digits the unit is 100 and q is 123.456, which leaves whole 123 and
    // remainder 45.6.
    const long double unit = std::pow(10.0L, plusDigits);
    const long double q = magnitude / unit;
    if (!std::isfinite(q) || q >= MaxWhole)
        return std::nullopt;
    const long double nearest = std::nearbyint(q);
    long double whole = nearest;
    long double remainder = 0;
    // A quotient this close to a whole number counts as whole, so division error cannot leave a
    // tiny remainder or one just short of a full unit. Near zero the tolerance is zero too, so
    // small values keep their remainder.
    if (std::fabs(q - nearest) > std::fabs(nearest) * 1e-16L) {
        whole = std::trunc(q);
        remainder = (q - whole) * unit;
    }
    QString remainderText = PaddedRemainder(remainder, decimal, plusDigits, separator);
    // 12399.999 with two decimals leaves 99.999, which is written "100.00". Its three whole digits
    // exceed two, so the result becomes "124+00.00".
    if (WholeDigitCount(remainderText, separator) > plusDigits) {
        // The remainder rounded up to a full unit.
        whole += 1;
        remainderText = PaddedRemainder(0, decimal, plusDigits, separator);
    }
    // The cast fits 64 bits because q was checked against MaxWhole above.
    return sign + QString::number(static_cast<qint64>(whole)) + plus + remainderText;
}

QString FallbackText(const QString &sign, int decimal, int plusDigits, QChar separator)
{
    return sign + QString(plusDigits, QLatin1Char('0')) + separator
           + QString(decimal, QLatin1Char('0'));
}

qsizetype LeadingDigitCount(const QString &text)
{
    qsizetype count = 0;
    // isDigit also accepts digits of other scripts; the second test keeps only ASCII ones.
    while (count < text.size() && text[count].isDigit() && text[count].unicode() < 0x80)
        ++count;
    return count;
}

} // namespace

QString PicketToText(int decimal, std::uint8_t plusDigits, long double value)
{
    if (IsEmptyExtended(value))
        return QString();
    decimal = std::clamp(decimal, 0, 18);
    // Done before the sign is taken, so a tiny negative value is not written with a minus.
    if (std::fabs(value) < 1e-4L)
        value = 0;
    const bool negative = value < 0;
    const QString sign = negative ? QStringLiteral("-") : QString();
    const QChar plus = negative ? QLatin1Char('-') : QLatin1Char('+');
    const QChar separator = CurrentFormatSettings().DecimalSeparator;
    const int digits = EffectivePlusDigits(plusDigits);
    const long double magnitude = std::fabs(value);
    if (digits == 0)
        return std::isfinite(magnitude) ? sign + FixedText(magnitude, decimal, separator)
                                        : FallbackText(sign, decimal, digits, separator);
    return SplitText(magnitude, decimal, digits, sign, plus, separator)
        .value_or(FallbackText(sign, decimal, digits, separator));
}

long double TextToPicket(const QString &text, std::uint8_t plusDigits)
{
    if (text.isEmpty())
        return 0;
    const bool negative = text.front() == QLatin1Char('-');
    const QString rest = negative ? text.mid(1) : text;
    // The leading sign is already gone, so a minus found here is the separator of a negative
    // chainage. It is looked for before the plus and wins wherever it stands.
    qsizetype at = rest.indexOf(QLatin1Char('-'));
    if (at < 0)
        at = rest.indexOf(QLatin1Char('+'));
    long double value = 0;
    // A separator in first place has nothing before it to weight, so "+5" goes to the plain number
    // branch.
    if (at >= 1) {
        const QString tail = rest.mid(at + 1);
        int digits = EffectivePlusDigits(plusDigits);
        // "1+5" has one digit after the separator and gives 1 * 10 + 5 = 15, while "1+05" gives
        // 105. The cap bounds the exponent for very long tails.
        if (digits == 0)
            digits = static_cast<int>(std::min<qsizetype>(LeadingDigitCount(tail), 4000));
        const long double head = TextToFloatEx(rest.left(at), nullptr, 0);
        value = head * std::pow(10.0L, digits) + TextToFloatEx(tail, nullptr, 0);
        // A sum that overflows or mixes infinities is no chainage.
        if (!std::isfinite(value))
            return 0;
    } else {
        value = TextToFloatEx(rest, nullptr, 0);
    }
    // Negating the sum covers both parts: "-123-45.6" is read as 12345.6 and then negated.
    return negative ? -value : value;
}
