/*
 * Converts between date-time values and the texts of the edits. A value counts days from
 * 30-12-1899, with the time of day as the fraction. Reading cuts the text at its separators and
 * falls back or clamps part by part; writing first decodes the value into calendar and clock
 * parts. WriteDateTimeText stands above both text layouts and settles negative and empty values
 * before any text is made.
 */
#include "library/controls/datetime/DateTimeTexts.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 MillisecondsPerDay = 86400000;
// 01-01-0001 and the last moment of 31-12-9999: the values that have a text.
constexpr double FirstDay = -693593;
// Stops about 9 ms short of midnight, so that rounding to milliseconds cannot carry into year
// 10000.
constexpr double LastMoment = 2958465.9999999;

// An integer part of a text: the fallback when the part is not a number.
int PartOr(const QString &part, int fallback)
{
    bool ok = false;
    // Blanks around the digits are accepted, so " 5" reads as 5, while a part of blanks only takes
    // the fallback.
    const int value = part.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Integer division in C++ rounds toward zero; this rounds down, so -1 ms belongs to day -1 and not
// to day 0.
qint64 FloorDiv(qint64 a, qint64 b)
{
    const qint64 quotient = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? quotient - 1 : quotient;
}

} // namespace

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int month, int year)
{
    static const int lengths[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The clamp keeps the index inside the table for any month. The table holds 29 for February,
    // and the next line lowers it in common years.
    const int length = lengths[std::clamp(month, 1, 12) - 1];
    return month == 2 && !IsLeapYear(year) ? 28 : length;
}

int ClampDay(int day, int month, int year)
{
    return std::clamp(day, 1, DaysInMonth(month, year));
}

TDateTime TimeOfDay(TDateTime value)
{
    // The result is 0 or more for negative values too: -1.25 gives 0.75, which is 18:00.
    return value - std::floor(value);
}

DateTimeParts DecodeDateTime(TDateTime value)
{
    DateTimeParts parts;
    // Must come before the clamp, which does not catch NaN. The result is the default parts,
    // 30-12-1899 at midnight.
    if (std::isnan(value))
        return parts;
    value = std::clamp(value, FirstDay, LastMoment);
    // The whole value is rounded once, before it is split. Rounding the parts separately could
    // give 60 seconds; this way a moment just short of midnight becomes 00:00 of the next day.
    const qint64 total = std::llround(value * double(MillisecondsPerDay));
    const qint64 days = FloorDiv(total, MillisecondsPerDay);
    // Because the days are rounded down, the rest is 0 to 86399999. For -0.25 the days are -1 and
    // the rest is 18 hours of 29-12-1899.
    qint64 rest = total - days * MillisecondsPerDay;
    const QDate date = QDate(1899, 12, 30).addDays(days);
    parts.year = date.year();
    parts.month = date.month();
    parts.day = date.day();
    parts.hour = int(rest / 3600000);
    rest %= 3600000;
    parts.minute = int(rest / 60000);
    rest %= 60000;
    parts.second = int(rest / 1000);
    parts.millisecond = int(rest % 1000);
    return parts;
}

TDateTime TextToDate(const QString &text)
{
    int day = 30;
    int month = 12;
    int year = 1899;
    const qsizetype first = text.indexOf(QLatin1Char('-'));
    if (first >= 0) {
        // With a single hyphen only the day is read, and the month and year stay December 1899,
        // which has all 31 days.
        day = std::clamp(PartOr(text.left(first), 1), 1, 31);
        const QString rest = text.mid(first + 1);
        const qsizetype second = rest.indexOf(QLatin1Char('-'));
        if (second >= 0) {
            month = std::clamp(PartOr(rest.left(second), 1), 1, 12);
            year = std::clamp(PartOr(rest.mid(second + 1), 0), 0, 9999);
            // The day can be limited only once the month and year are known: 31-02-2001 gives the
            // 28th.
            day = ClampDay(day, month, year);
        }
    }
    // An unreadable year also arrives here as 0, so the whole date becomes 0 instead of being
    // encoded.
    if (year == 0)
        return 0;
    return EncodeDate(year, month, day);
}

TDateTime TextToTime(const QString &text)
{
    int hour = 0;
    int minute = 0;
    int second = 0;
    int tenths = 0;
    const qsizetype first = text.indexOf(QLatin1Char(':'));
    if (first >= 0) {
        hour = std::clamp(PartOr(text.left(first), 0), 0, 23);
        const QString rest = text.mid(first + 1);
        const qsizetype secondColon = rest.indexOf(QLatin1Char(':'));
        // Without a second colon the index is -1, and left(-1) returns the whole rest, so "10:20"
        // still gives its minutes. The seconds below rely on the same rule when there is no point.
        minute = std::clamp(PartOr(rest.left(secondColon), 0), 0, 59);
        if (secondColon >= 0) {
            const QString seconds = rest.mid(secondColon + 1);
            const qsizetype point = seconds.indexOf(QLatin1Char('.'));
            second = std::clamp(PartOr(seconds.left(point), 0), 0, 59);
            if (point >= 0)
                tenths = std::clamp(PartOr(seconds.mid(point + 1, 1), 0), 0, 9);
        }
    }
    // Tenths become milliseconds: ".5" is 500.
    return EncodeTime(hour, minute, second, tenths * 100);
}

QString DateToText(TDateTime value)
{
    const DateTimeParts parts = DecodeDateTime(value);
    return TwoDigits(parts.day) + QLatin1Char('-') + TwoDigits(parts.month) + QLatin1Char('-')
           + QStringLiteral("%1").arg(parts.year, 4, 10, QLatin1Char('0'));
}

QString TimeToText(TTimeViewStyle timeView, TDateTime value)
{
    const DateTimeParts parts = DecodeDateTime(value);
    QString text = TwoDigits(parts.hour) + QLatin1Char(':') + TwoDigits(parts.minute);
    if (timeView != dtHourMin)
        text += QLatin1Char(':') + TwoDigits(parts.second);
    // Integer division cuts instead of rounding, so 990 ms shows as 9 and the part stays one
    // digit.
    if (timeView == dtHourMinSecMil)
        text += QLatin1Char('.') + QString::number(parts.millisecond / 100);
    return text;
}

QString DateTimeEditMask(TDateTimeStyle style)
{
    // The masks take no account of the time view: they have places for seconds and tenths even
    // when the text shows only hours and minutes.
    switch (style) {
    case dtDateTime:
        return QStringLiteral("99\\-99\\-9999\\ 99\\:99\\:99\\.9;0;0");
    case dtTime:
        return QStringLiteral("99\\:99\\:99\\.9;0;0");
    case dtDate:
        break;
    }
    return QStringLiteral("99\\-99\\-9999;0;0");
}

QString DateTimeInitialText(TDateTimeStyle style)
{
    switch (style) {
    case dtDateTime:
        return QStringLiteral("01-01-2000 00:00:00.0");
    case dtTime:
        return QStringLiteral("00:00:00.0");
    case dtDate:
        break;
    }
    return QStringLiteral("01-01-2000");
}

TDateTime DateTimeFromText(TDateTimeStyle style, const QString &text)
{
    switch (style) {
    case dtTime:
        return TextToTime(text);
    case dtDate:
        return TextToDate(text);
    case dtDateTime:
        break;
    }
    // The date takes characters 0 to 9, the space is at 10, and the time starts at 11. A shorter
    // time such as HH:MM is simply read to its end.
    return TextToDate(text.left(10)) + TextToTime(text.mid(11, 10));
}

QString DateTimeToText(TDateTimeStyle style, TTimeViewStyle timeView, TDateTime value)
{
    switch (style) {
    case dtTime:
        return TimeToText(timeView, value);
    case dtDate:
        return DateToText(value);
    case dtDateTime:
        break;
    }
    return DateToText(value) + QLatin1Char(' ') + TimeToText(timeView, value);
}

DateTimeWrite WriteDateTimeText(TDateTimeStyle style, TTimeViewStyle timeView, bool allowNone, TDateTime value)
{
    // A time of -1/24 becomes 23:00. One day is added only once, so a time below -1 stays
    // negative.
    if (value < 0)
        value = style == dtTime ? value + 1 : 0;
    // For the date styles 0 is already None, while a time of 0 is midnight and keeps its text.
    // Without allowNone a date of 0 is written as 30-12-1899.
    if (allowNone && ((value <= 0 && style != dtTime) || (value < 0 && style == dtTime)))
        return {true, QString()};
    return {false, DateTimeToText(style, timeView, value)};
}
