#include "library/core/streams/XmlValueTexts.h"

#include "library/core/texts/NumberTexts.h"

#include <QByteArray>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Skips a run of digits; true when there was at least one.
bool SkipDigits(const char *&pos, const char *end)
{
    const char *start = pos;
    while (pos < end && IsDigit(*pos))
        ++pos;
    return pos > start;
}

int HexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

} // namespace

std::optional<std::int64_t> XmlTextToInt64(const QString &text)
{
    const QByteArray latin = text.toLatin1();
    const char *pos = latin.constData();
    const char *end = pos + latin.size();
    if (pos < end && *pos == '+' && pos + 1 < end && IsDigit(pos[1]))
        ++pos;
    std::int64_t value = 0;
    const auto [stop, error] = std::from_chars(pos, end, value, 10);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> XmlTextToInt32(const QString &text)
{
    const auto value = XmlTextToInt64(text);
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return std::int32_t(*value);
}

std::optional<double> XmlTextToFloat(const QString &text)
{
    const QByteArray latin = text.toLatin1();
    const char *pos = latin.constData();
    const char *end = pos + latin.size();
    while (pos < end && (*pos == ' ' || *pos == '\t'))
        ++pos;
    if (pos < end && *pos == '+' && pos + 1 < end && pos[1] != '-')
        ++pos;
    // from_chars would also take "inf" and "nan": check the shape first.
    const char *scan = pos;
    if (scan < end && *scan == '-')
        ++scan;
    const bool whole = SkipDigits(scan, end);
    bool fraction = false;
    if (scan < end && *scan == '.') {
        ++scan;
        fraction = SkipDigits(scan, end);
    }
    if (!whole && !fraction)
        return std::nullopt;
    if (scan < end && (*scan == 'e' || *scan == 'E')) {
        ++scan;
        if (scan < end && (*scan == '+' || *scan == '-'))
            ++scan;
        if (!SkipDigits(scan, end))
            return std::nullopt;
    }
    if (scan != end)
        return std::nullopt;
    double value = 0;
    const auto [stop, error] = std::from_chars(pos, end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString FloatToXmlText(double value)
{
    const QString text = FloatToTextPoint(value);
    if (!std::isfinite(value))
        return text;
    const auto read = XmlTextToFloat(text);
    if (read && std::bit_cast<std::uint64_t>(*read) == std::bit_cast<std::uint64_t>(value))
        return text;
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

std::optional<bool> XmlTextToBoolean(const QString &text)
{
    if (text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (const auto number = XmlTextToFloat(text))
        return *number != 0;
    return std::nullopt;
}

QString BytesToHexText(const char *bytes, qsizetype count)
{
    return QString::fromLatin1(QByteArray::fromRawData(bytes, count).toHex().toUpper());
}

bool HexTextToBytes(const QString &text, char *bytes, qsizetype count)
{
    if (text.size() / 2 != count)
        return false;
    for (QChar c : text)
        if (HexValue(c) < 0)
            return false;
    for (qsizetype i = 0; i < count; ++i)
        bytes[i] = static_cast<char>(HexValue(text[2 * i]) << 4 | HexValue(text[2 * i + 1]));
    return true;
}
