/*
 * Turns attribute texts into numbers, booleans and bytes and back. The number readers copy the
 * text into a LatinText, hand its bytes to std::from_chars and insist that parsing stopped at the
 * very end, so "12x" yields nothing rather than 12. The 32-bit reader narrows the 64-bit result,
 * and the boolean reader falls back on the float reader. FloatToXmlText uses that same float
 * reader to prove that a text returns the exact value.
 */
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

// The text as Latin-1 bytes, on the stack while it is short: numbers are read without an
// allocation. Characters beyond Latin-1 become "?", which no number holds.
class LatinText
{
public:
    explicit LatinText(QStringView text)
    {
        if (text.size() <= qsizetype(sizeof shortText)) {
            for (qsizetype i = 0; i < text.size(); ++i) {
                const char16_t c = text[i].unicode();
                shortText[i] = c <= 0xFF ? char(c) : '?';
            }
            begin = shortText;
            end = shortText + text.size();
        } else {
            longText = text.toLatin1();
            begin = longText.constData();
            end = begin + longText.size();
        }
    }

    // Both point into this object's own shortText or longText, so they are valid only while it
    // lives; a copy would still point into the original.
    const char *begin;
    const char *end;

private:
    char shortText[64];
    QByteArray longText;
};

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

std::optional<std::int64_t> XmlTextToInt64(QStringView text)
{
    const LatinText latin(text);
    const char *pos = latin.begin;
    const char *end = latin.end;
    // from_chars takes no leading plus, so it is stepped over here, but only before a digit: "+5"
    // reads as 5, while "+-5" keeps its plus and fails.
    if (pos < end && *pos == '+' && pos + 1 < end && IsDigit(pos[1]))
        ++pos;
    std::int64_t value = 0;
    const auto [stop, error] = std::from_chars(pos, end, value, 10);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> XmlTextToInt32(QStringView text)
{
    const auto value = XmlTextToInt64(text);
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return std::int32_t(*value);
}

std::optional<double> XmlTextToFloat(QStringView text)
{
    const LatinText latin(text);
    const char *pos = latin.begin;
    const char *end = latin.end;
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
    // Digits on one side of the point are enough: "5." and ".5" pass, "." and "-" do not.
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
    // A text of the right shape can still be too large for a double, such as "1e999", which sets
    // error.
    if (error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString FloatToXmlText(double value)
{
    // The shortest fixed text that reads back is what FloatToTextPoint writes whenever it fits
    // that routine's 15 characters (its digits then lie within the 15 it rounds to).
    if (!std::isfinite(value))
        return FloatToTextPoint(value);
    char shortest[24];
    // 0.1 gives "0.1" and returns just below. 1e300 would need 301 characters, overruns the buffer
    // and so goes on to the next steps.
    const auto fixed =
        std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::fixed);
    if (fixed.ec == std::errc() && fixed.ptr - shortest <= 15)
        return QString::fromLatin1(shortest, fixed.ptr - shortest);
    const QString text = FloatToTextPoint(value);
    const auto read = XmlTextToFloat(text);
    // Bits are compared, so the match must be exact. One third fails here, since 15 digits do not
    // restore it, and becomes "0.3333333333333333" below.
    if (read && std::bit_cast<std::uint64_t>(*read) == std::bit_cast<std::uint64_t>(value))
        return text;
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

std::optional<bool> XmlTextToBoolean(QStringView text)
{
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // Leading blanks are accepted before a number only: " 1" is true, " True" is nothing.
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
    // The halving lets one extra digit through: for a count of 1, "0AF" is accepted, its F checked
    // but not stored.
    if (text.size() / 2 != count)
        return false;
    // Checking all characters before the first write is what keeps the buffer untouched on
    // failure.
    for (QChar c : text)
        if (HexValue(c) < 0)
            return false;
    for (qsizetype i = 0; i < count; ++i)
        bytes[i] = static_cast<char>(HexValue(text[2 * i]) << 4 | HexValue(text[2 * i + 1]));
    return true;
}
