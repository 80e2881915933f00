/*
 * Turns texts into whole numbers, reals and dates. Each reader checks the form first and gives
 * nothing when it does not match, so that a caller can try another reading. Too large a real or an
 * impossible date raises an exception, while a whole number out of range just gives nothing.
 * ReadDateConstant reads its three parts with ReadWholeNumber.
 */
#include "library/browsers/calculator/NumberReading.h"

#include "library/browsers/calculator/CalculatorMessages.h"
#include "platform/base/MathErrors.h"

#include <QDate>
#include <charconv>
#include <string>

namespace {

bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The decimal exponent of the number's leading digit, roughly: enough to tell an overflow
// from an underflow.
long long LeadingExponent(const std::string &text)
{
    std::size_t i = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    // Starts at -1 so that the first digit before the point brings it to 0. 12.5 gives 1; 0.001
    // gives -3, as its two zeros after the point lower it twice and the 1 ends the loop.
    long long exponent = -1;
    bool seenPoint = false;
    bool seenDigit = false;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            seenPoint = true;
        } else if (text[i] != '0' || seenDigit) {
            if (!seenDigit && seenPoint)
                break;
            seenDigit = true;
            if (!seenPoint)
                ++exponent;
        } else if (seenPoint) {
            --exponent;
        }
    }
    const std::size_t e = text.find_first_of("eE");
    // At most twelve characters go to stoll, which would throw for an exponent beyond 64 bits.
    if (e != std::string::npos)
        exponent += std::stoll(text.substr(e + 1).substr(0, 12));
    return exponent;
}

// Guards from_chars, which would itself accept inf and nan. A digit must stand before or after the
// point: 5. and .5 pass, a lone point does not, nor does 1E without exponent digits.
bool IsDecimalForm(const QString &text)
{
    qsizetype i = 0;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    int digits = 0;
    for (; i < text.size() && IsAsciiDigit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == QLatin1Char('.'))
        for (++i; i < text.size() && IsAsciiDigit(text[i]); ++i)
            ++digits;
    if (digits == 0)
        return false;
    if (i == text.size())
        return true;
    if (text[i] != QLatin1Char('e') && text[i] != QLatin1Char('E'))
        return false;
    ++i;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    const qsizetype exponentStart = i;
    while (i < text.size() && IsAsciiDigit(text[i]))
        ++i;
    return i > exponentStart && i == text.size();
}

} // namespace

std::optional<qint32> ReadWholeNumber(const QString &text)
{
    qsizetype i = 0;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    if (i == text.size())
        return std::nullopt;
    for (qsizetype j = i; j < text.size(); ++j)
        if (!IsAsciiDigit(text[j]))
            return std::nullopt;
    const std::string latin = text.toStdString();
    qint32 value = 0;
    // from_chars takes a leading minus but no plus, so a plus is stepped over. -2147483648 still
    // reads; 2147483648 is out of range and gives nothing.
    const char *begin = latin.data() + (latin[0] == '+' ? 1 : 0);
    const auto read = std::from_chars(begin, latin.data() + latin.size(), value);
    if (read.ec != std::errc() || read.ptr != latin.data() + latin.size())
        return std::nullopt;
    return value;
}

std::optional<double> ReadDecimalReal(const QString &text)
{
    if (!IsDecimalForm(text))
        return std::nullopt;
    std::string latin = text.toStdString();
    if (latin[0] == '+')
        latin.erase(0, 1);
    const bool negative = latin[0] == '-';
    std::string unsignedText = negative ? latin.substr(1) : latin;
    if (unsignedText[0] == '.')
        unsignedText.insert(0, "0");
    double value = 0;
    const auto read = std::from_chars(unsignedText.data(), unsignedText.data() + unsignedText.size(), value);
    // from_chars reports too large and too small by the same error, so the leading exponent
    // decides: 1E999 gives 999 and raises, 1E-999 gives -999 and reads as 0.
    if (read.ec == std::errc::result_out_of_range) {
        if (LeadingExponent(unsignedText) > 0)
            throw EOverflow(OverflowMessage());
        value = 0;
    } else if (read.ec != std::errc() || read.ptr != unsignedText.data() + unsignedText.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<TDateTime> ReadDateConstant(const QString &text)
{
    const qsizetype first = text.indexOf(QLatin1Char('.'));
    const qsizetype second = first < 0 ? -1 : text.indexOf(QLatin1Char('.'), first + 1);
    if (second < 0)
        return std::nullopt;
    const std::optional<qint32> day = ReadWholeNumber(text.left(first));
    const std::optional<qint32> month = ReadWholeNumber(text.mid(first + 1, second - first - 1));
    std::optional<qint32> year = ReadWholeNumber(text.mid(second + 1));
    if (!day || !month || !year)
        return std::nullopt;
    // Done before the range test, so year 0 becomes 1900 and is accepted. 99 becomes 1999, 100
    // stays as it is, and a negative year is left to be refused below.
    if (*year >= 0 && *year < 100)
        *year += 1900;
    const QDate date(*year, *month, *day);
    if (*year < 1 || *year > 9999 || !date.isValid())
        throw EConvertError(CalculatorMessages::InvalidDate());
    return DateFromQt(date);
}
