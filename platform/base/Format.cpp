/*
 * Builds a text from a format and a list of typed values. Format copies plain characters and
 * passes each specifier to ReadSpecifier, which moves the shared position past it. Convert then
 * checks the argument's kind and chooses the function that writes the value, and Justified pads
 * the outcome to the width. Any failure raises EConvertError, so a caller gets a whole text or
 * none.
 */
#include "platform/base/Format.h"

#include "platform/base/Exception.h"
#include "platform/base/FormatSettings.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace {

struct Specifier
{
    std::optional<int> index;
    bool leftJustify = false;
    std::optional<int> width;
    std::optional<int> precision;
    QChar type;
};

[[noreturn]] void InvalidFormat(const QString &format)
{
    throw EConvertError(QStringLiteral("Формат \"%1\" недопустим или несовместим с аргументом").arg(format));
}

// Reads the digits at Position; nothing when there are none. Values are capped so that a long
// run of digits can not overflow.
std::optional<int> ReadNumber(const QString &format, qsizetype &position)
{
    std::optional<int> value;
    // isDigit also accepts digits of other scripts, for which subtracting '0' gives no digit
    // value, so only ASCII digits count.
    while (position < format.size() && format[position].isDigit() && format[position].unicode() < 128) {
        value = std::min(value.value_or(0) * 10 + (format[position].unicode() - '0'), 1000000);
        ++position;
    }
    return value;
}

// Starts just after the percent sign and leaves position just after the type letter. The first
// number has two readings: in "%0:5d" the colon makes 0 the index, while in "%5d" there is no
// colon and 5 is the width.
Specifier ReadSpecifier(const QString &format, qsizetype &position)
{
    Specifier specifier;
    std::optional<int> number = ReadNumber(format, position);
    if (number && position < format.size() && format[position] == QLatin1Char(':')) {
        specifier.index = number;
        ++position;
        number.reset();
    }
    // The minus must come before the width. In "%5-d" it is taken as the type letter instead, and
    // Convert rejects it.
    if (!number && position < format.size() && format[position] == QLatin1Char('-')) {
        specifier.leftJustify = true;
        ++position;
    }
    specifier.width = number ? number : ReadNumber(format, position);
    if (position < format.size() && format[position] == QLatin1Char('.')) {
        ++position;
        // A point without digits means precision 0, not the default: "%.f" writes 6.0 as 6.
        specifier.precision = ReadNumber(format, position).value_or(0);
    }
    // The text ended before a type letter, as in "%5" or a lone "%"; the read below needs this
    // check first.
    if (position >= format.size())
        InvalidFormat(format);
    specifier.type = format[position++].toLower();
    return specifier;
}

QString Digits(char *begin, char *end)
{
    return QString::fromLatin1(begin, end - begin);
}

// Digits padded with zeros to the precision, the least number of digits.
QString Padded(const QString &digits, const Specifier &specifier)
{
    return specifier.precision ? digits.rightJustified(*specifier.precision, QLatin1Char('0')) : digits;
}

QString WholeText(qint64 value, const Specifier &specifier)
{
    const bool negative = value < 0;
    // Negating as unsigned also works for the smallest qint64, whose magnitude does not fit a
    // qint64. The sign stays out of the padding, so "%.4d" of -42 gives -0042.
    const QString digits = Padded(QString::number(negative ? 0 - quint64(value) : quint64(value)), specifier);
    return negative ? QLatin1Char('-') + digits : digits;
}

// A whole number as the unsigned value of its own width: 32 bits when it fits them.
quint64 UnsignedValue(qint64 value)
{
    // -1 fits 32 bits and becomes 4294967295; -2147483649 does not and becomes
    // 18446744071562067967.
    if (value >= INT32_MIN && value <= INT32_MAX)
        return quint32(qint32(value));
    return quint64(value);
}

QString HexText(qint64 value, const Specifier &specifier)
{
    return Padded(QString::number(UnsignedValue(value), 16).toUpper(), specifier);
}

// Groups only the digits before the decimal point. Inserting from right to left keeps the
// remaining positions valid: 1234567.89 has its whole part end at 7, so separators go in at 4 and
// then 1. The test i > start keeps a separator from following the minus sign, as in -123.
QString WithThousands(const QString &text)
{
    const QChar separator = CurrentFormatSettings().ThousandSeparator;
    qsizetype start = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    qsizetype end = start;
    while (end < text.size() && text[end].isDigit())
        ++end;
    QString result = text;
    for (qsizetype i = end - 3; i > start; i -= 3)
        result.insert(i, separator);
    return result;
}

QString FixedText(long double value, int decimals)
{
    char buffer[512];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // The digits did not fit the buffer, as with "%.600f"; the value is then written in exponent
    // form with 15 decimals.
    if (written.ec != std::errc())
        return QString::number(double(value), 'e', 15).toUpper();
    return Digits(buffer, written.ptr);
}

// "d.dddE+ddd": the exponent with a sign and at least three digits.
QString ScientificText(long double value, int significant)
{
    char buffer[128];
    // The precision counts significant digits, one of which stands before the point: precision 3
    // asks for 2 decimals. Precision 0 is treated as 1.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                       std::max(significant, 1) - 1);
    QString text = Digits(buffer, written.ptr).toUpper();
    const qsizetype e = text.indexOf(QLatin1Char('E'));
    const QString mantissa = text.left(e);
    const QChar sign = text[e + 1];
    // to_chars may write only two exponent digits, so -1.23E+04 is taken apart at the E and 04
    // becomes 004.
    const QString exponent = text.mid(e + 2).rightJustified(3, QLatin1Char('0'));
    return mantissa + QLatin1Char('E') + sign + exponent;
}

QString GeneralText(long double value, int significant)
{
    char buffer[128];
    // General form drops trailing zeros and chooses the notation by magnitude: with 15 digits 0.5
    // stays plain, while 1e20 becomes 1E+20.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                                       std::max(significant, 1));
    QString text = Digits(buffer, written.ptr).toUpper();
    const qsizetype e = text.indexOf(QLatin1Char('E'));
    if (e < 0)
        return text;
    const QString exponent = text.mid(e + 2);
    return text.left(e + 2) + exponent.rightJustified(2, QLatin1Char('0'));
}

QString RealText(long double value, const Specifier &specifier)
{
    // NaN and the infinities leave before precision and separators apply; Justified still pads
    // them to the width.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    QString text;
    switch (specifier.type.unicode()) {
    case 'e': text = ScientificText(value, specifier.precision.value_or(15)); break;
    case 'f': text = FixedText(value, specifier.precision.value_or(2)); break;
    case 'g': text = GeneralText(value, specifier.precision.value_or(15)); break;
    case 'n': text = WithThousands(FixedText(value, specifier.precision.value_or(2))); break;
    default: text = WithThousands(FixedText(value, specifier.precision.value_or(2))); break; // 'm'
    }
    return text.replace(QLatin1Char('.'), CurrentFormatSettings().DecimalSeparator);
}

QString PointerText(const void *pointer)
{
    // Two hexadecimal digits for each byte of a pointer, so 8-byte pointers give 16 digits.
    return QString::number(quintptr(pointer), 16).toUpper().rightJustified(2 * sizeof(void *), QLatin1Char('0'));
}

// Kinds are matched strictly, with no conversion between whole and real numbers: "%d" with 6.5 and
// "%f" with the int 6 both raise EConvertError.
QString Convert(const QString &format, const Specifier &specifier, const FormatArgument &argument)
{
    using Kind = FormatArgument::Kind;
    switch (specifier.type.unicode()) {
    case 'd':
    case 'u':
    case 'x':
        if (argument.kind != Kind::Integer)
            InvalidFormat(format);
        if (specifier.type == QLatin1Char('d'))
            return WholeText(argument.integer, specifier);
        if (specifier.type == QLatin1Char('u'))
            return Padded(QString::number(UnsignedValue(argument.integer)), specifier);
        return HexText(argument.integer, specifier);
    case 'e':
    case 'f':
    case 'g':
    case 'n':
    case 'm':
        if (argument.kind != Kind::Float)
            InvalidFormat(format);
        return RealText(argument.real, specifier);
    case 's':
        if (argument.kind != Kind::String)
            InvalidFormat(format);
        // For texts the precision is the greatest length: "%.2s" of abc gives ab.
        return specifier.precision ? argument.text.left(*specifier.precision) : argument.text;
    case 'p':
        if (argument.kind != Kind::Pointer)
            InvalidFormat(format);
        return PointerText(argument.pointer);
    default:
        InvalidFormat(format);
    }
}

QString Justified(const QString &text, const Specifier &specifier)
{
    if (!specifier.width)
        return text;
    // The width is a minimum; a longer text is kept whole.
    return specifier.leftJustify ? text.leftJustified(*specifier.width) : text.rightJustified(*specifier.width);
}

} // namespace

QString Format(const QString &format, std::initializer_list<FormatArgument> arguments)
{
    const std::vector<FormatArgument> list(arguments);
    QString result;
    std::size_t next = 0;
    qsizetype position = 0;
    while (position < format.size()) {
        const QChar c = format[position++];
        if (c != QLatin1Char('%')) {
            result += c;
            continue;
        }
        if (position < format.size() && format[position] == QLatin1Char('%')) {
            result += QLatin1Char('%');
            ++position;
            continue;
        }
        const Specifier specifier = ReadSpecifier(format, position);
        // An index also moves the running counter, so after "%1:s" a plain "%s" takes argument 2.
        // Repeating an index reuses its argument, as in "%0:s-%0:s".
        if (specifier.index)
            next = std::size_t(*specifier.index);
        // Covers both an index past the end and a list that has run out. Arguments left over are
        // ignored.
        if (next >= list.size())
            throw EConvertError(QStringLiteral("Нет аргумента для формата \"%1\"").arg(format));
        result += Justified(Convert(format, specifier, list[next++]), specifier);
    }
    return result;
}
