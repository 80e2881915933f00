/*
 * Writes numbers as short text, reads them back, and rounds with a small tolerance. Writing deals
 * with NaN and infinity first, then cuts the output of FixedText down in Compact. Reading tries
 * the special words, then normalises the decimal separator, checks the grammar and converts. The
 * process-wide separator comes from CurrentFormatSettings at each call, except in
 * FloatToTextPoint.
 */
#include "library/core/texts/NumberTexts.h"

#include "library/core/texts/FixedNotation.h"
#include "platform/base/FormatSettings.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr double EmptyDouble = 1.7e308;
// Has to stay long double: in double arithmetic 1 + 1e-16 rounds back to 1 and the tolerance would
// vanish.
constexpr long double Nudge = 1e-16L;

bool IsSameWithin(long double x, long double reference, long double relative)
{
    // A NaN makes this false, which is why callers test for NaN themselves. An infinite x is not
    // the same as a finite reference either.
    return std::fabs(x - reference) <= std::fabs(reference) * relative;
}

// Step 3 and 4 of the compact text: decimals are cut (not rounded again) until the text fits
// Digits characters; then trailing zeros and a bare separator go. The integer part and the
// exponent stay.
QString Compact(QString text, int digits, QChar separator)
{
    if (!text.contains(separator))
        return text;
    const qsizetype exponent = text.indexOf(QLatin1Char('E'));
    // Starts at the last mantissa character, so that an exponent stays whole and shifts left as
    // decimals go.
    qsizetype i = exponent >= 0 ? exponent - 1 : text.size() - 1;
    // With 3 digits "1.235" loses "5" and "3" and stops at "1.2"; "123.456" loses all its decimals
    // and stops at the separator.
    while (i > 0 && text[i] != separator && text.size() > digits)
        text.remove(i--, 1);
    // Stops at the separator at the latest, so zeros of the integer part, as in "100.00", are
    // kept.
    while (i > 0 && text[i] == QLatin1Char('0'))
        text.remove(i--, 1);
    if (text[i] == separator)
        text.remove(i, 1);
    return text;
}

QString CompactText(int digits, long double value, QChar separator)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    digits = std::max(digits, 3);
    // The same number serves as the count of decimals and as the greatest length that Compact aims
    // for.
    return Compact(FixedText(value, digits, separator), digits, separator);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// [sign] digits [. digits] [E [sign] digits], with at least one mantissa digit.
bool IsDecimalNumber(const std::string &text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t mantissaDigits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        ++mantissaDigits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && IsDigit(text[i]); ++i)
            ++mantissaDigits;
    // Refuses "", "-" and ".", while "5." and ".5" pass.
    if (mantissaDigits == 0)
        return false;
    if (i == text.size())
        return true;
    if (text[i] != 'e' && text[i] != 'E')
        return false;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::size_t exponentStart = i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    // An exponent mark needs at least one digit after it, and nothing may follow: "1e" and "1e5x"
    // fail.
    return i > exponentStart && i == text.size();
}

bool ReadDecimal(const QString &text, long double &value)
{
    // With ASCII alone, each character becomes one byte of the std::string.
    for (QChar c : text)
        if (c.unicode() > 0x7F)
            return false;
    std::string latin = text.toStdString();
    // The grammar is checked first because std::from_chars would also accept words such as "inf"
    // and "nan".
    if (!IsDecimalNumber(latin))
        return false;
    // std::from_chars takes a leading minus but no plus.
    if (latin.front() == '+')
        latin.erase(0, 1);
    const auto result = std::from_chars(latin.data(), latin.data() + latin.size(), value);
    // A number out of range, such as "1e5000", reports an error here and so counts as unreadable.
    return result.ec == std::errc() && result.ptr == latin.data() + latin.size();
}

bool ReadSpecial(const QString &text, long double &value)
{
    const QString upper = text.toUpper();
    if (upper == QLatin1String("INF") || upper == QLatin1String("+INF"))
        value = std::numeric_limits<long double>::infinity();
    else if (upper == QLatin1String("-INF"))
        value = -std::numeric_limits<long double>::infinity();
    else if (upper == QLatin1String("NAN"))
        value = std::numeric_limits<long double>::quiet_NaN();
    else
        return false;
    return true;
}

// Blanks and control characters at both ends go.
QString TrimControls(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= ' ')
        ++begin;
    while (end > begin && text[end - 1].unicode() <= ' ')
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

bool IsEmptyDouble(double x)
{
    return std::isnan(x) || IsSameWithin(x, EmptyDouble, Nudge);
}

bool IsEmptyExtended(long double x)
{
    return std::isnan(x) || IsSameWithin(x, std::numeric_limits<long double>::max(), Nudge);
}

QString FloatToTextEx(int digits, long double value)
{
    return CompactText(digits, value, CurrentFormatSettings().DecimalSeparator);
}

QString FloatToTextPoint(long double value)
{
    return CompactText(15, value, QLatin1Char('.'));
}

long double TextToFloatEx(const QString &text, bool *error, long double defaultValue)
{
    long double value = 0;
    bool read = ReadSpecial(text, value);
    if (!read) {
        const QChar locale = CurrentFormatSettings().DecimalSeparator;
        // The point is accepted under any setting; this picks the one other character that is
        // turned into a point. Grouping is not understood: "1,234.5" becomes "1.234.5" and is
        // refused.
        const QChar replaced = locale == QLatin1Char('.') ? QLatin1Char(',') : locale;
        QString number = TrimControls(text);
        number.replace(replaced, QLatin1Char('.'));
        read = ReadDecimal(number, value);
    }
    if (error)
        *error = !read;
    return read ? value : defaultValue;
}

long double FloorTolerant(long double x)
{
    // The factor moves x upwards for either sign: 3 - 1e-16 becomes about 3 + 2e-16 and floors to
    // 3.
    return std::floor(x * (x > 0 ? 1 + Nudge : 1 - Nudge));
}

long double CeilTolerant(long double x)
{
    // The factor moves x downwards for either sign, so 3 + 1e-16 gives 3 and not 4.
    return std::ceil(x * (x > 0 ? 1 - Nudge : 1 + Nudge));
}
