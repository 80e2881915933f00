/*
 * Formats the magnitude first and adds the sign and separator last. The value is rounded to 15
 * digits, and its whole digits and requested decimals then select one of three layouts:
 * scientific, the 15 digits padded with zeros, or a direct fixed conversion. The direct conversion
 * starts from the original value, so that it is not rounded twice.
 */
#include "library/core/texts/FixedNotation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

constexpr int SignificantDigits = 15;
constexpr int MaxDecimals = 18;

// The magnitude rounded to 15 significant digits: the digits and the decimal exponent of
// the first one.
struct Mantissa
{
    std::string digits;
    int exponent = 0;
};

Mantissa RoundToSignificant(long double magnitude)
{
    char buffer[64];
    // The precision counts digits after the point, so 14 gives 15 digits in all.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                      std::chars_format::scientific, SignificantDigits - 1);
    const std::string text(buffer, result.ptr);
    const auto e = text.find('e');
    Mantissa mantissa;
    // 1234.5 is printed as "1.23450000000000e+03"; dropping the point leaves the digits
    // 123450000000000, and the exponent is 3.
    mantissa.digits = text.substr(0, 1) + text.substr(2, e - 2);
    // from_chars does not accept a leading plus, so it is skipped; a minus is kept.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    mantissa.exponent);
    return mantissa;
}

std::string ScientificText(const Mantissa &m)
{
    std::string text = m.digits.substr(0, 1) + '.' + m.digits.substr(1) + 'E';
    text += m.exponent < 0 ? '-' : '+';
    text += std::to_string(std::abs(m.exponent));
    return text;
}

// Lays the 15 digits out in fixed notation; used when they do not reach the last decimal.
std::string SpreadDigits(const Mantissa &m, int decimals)
{
    std::string whole;
    std::string fraction;
    if (m.exponent >= 0) {
        // The exponent is at most 14 here, as larger ones went to ScientificText, so both cuts
        // stay within the 15 digits.
        whole = m.digits.substr(0, m.exponent + 1);
        fraction = m.digits.substr(m.exponent + 1);
    } else {
        whole = "0";
        // 0.00123 has exponent -3, so two zeros go in front of its digits.
        fraction = std::string(-m.exponent - 1, '0') + m.digits;
    }
    // This only pads: the fraction has 14 - exponent characters, and MagnitudeText comes here only
    // when more decimals are asked for.
    fraction.resize(decimals, '0');
    return decimals > 0 ? whole + '.' + fraction : whole;
}

std::string MagnitudeText(long double magnitude, int decimals)
{
    if (magnitude == 0)
        return decimals > 0 ? "0." + std::string(decimals, '0') : std::string("0");
    const Mantissa mantissa = RoundToSignificant(magnitude);
    // Counted after rounding, because rounding can add a digit: 999999999999999.9 becomes 1E+15,
    // with 16 whole digits, and takes the scientific form. 123.456 with two decimals needs 3 + 2
    // digits and is converted directly.
    const int wholeDigits = mantissa.exponent + 1;
    if (wholeDigits > SignificantDigits)
        return ScientificText(mantissa);
    if (wholeDigits + decimals > SignificantDigits)
        return SpreadDigits(mantissa, decimals);
    // The decimals end within the significant digits: one correct rounding to them.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                      std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

bool IsAllZero(const std::string &text)
{
    for (char c : text) {
        if (c == 'E')
            return false;
        if (c >= '1' && c <= '9')
            return false;
    }
    return true;
}

} // namespace

QString FixedText(long double value, int decimals, QChar decimalSeparator)
{
    decimals = std::clamp(decimals, 0, MaxDecimals);
    std::string text = MagnitudeText(std::fabs(value), decimals);
    // Tested on the finished text, since only that shows whether rounding left anything: -0.001
    // with two decimals gives "0.00".
    if (std::signbit(value) && !IsAllZero(text))
        text.insert(text.begin(), '-');
    QString result = QString::fromLatin1(text);
    result.replace(QLatin1Char('.'), decimalSeparator);
    return result;
}
