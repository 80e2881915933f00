/*
 * Computes the new value when one part of a date or time is written or stepped. A step finds the
 * field from the caret, takes its size and selection from a rule table and then applies it. Year
 * and month steps go through the part writes, because their length in days varies. The other steps
 * add a fraction or number of days, so unlike part writes they carry into the larger parts.
 */
#include "library/controls/datetime/DateTimeFields.h"

#include "platform/base/Exception.h"

#include <cmath>

namespace {

int FloorMod(int value, int modulus)
{
    // The C++ remainder takes the sign of the dividend: -1 % 12 is -1, which becomes 11 here.
    const int rest = value % modulus;
    return rest < 0 ? rest + modulus : rest;
}

TDateTime DatePart(TDateTime value)
{
    // Floor, not truncation, matches TimeOfDay for negative values: -1.25 is day -2 plus 0.75.
    return std::floor(value);
}

TDateTime WithDate(TDateTime value, int year, int month, int day)
{
    // The day is limited before encoding, so the 31st moved to February becomes the 28th or 29th.
    return EncodeDate(year, month, ClampDay(day, month, year)) + TimeOfDay(value);
}

TDateTime WithTime(TDateTime value, const DateTimeParts &parts)
{
    return DatePart(value) + EncodeTime(parts.hour, parts.minute, parts.second, parts.millisecond);
}

bool IsUp(TUpDownDirection direction)
{
    return direction == uddUp || direction == uddSmallUp || direction == uddLargeUp;
}

bool IsLarge(TUpDownDirection direction)
{
    return direction == uddLargeUp || direction == uddLargeDown;
}

struct FieldRule
{
    int normal;
    int large;
    double unit; // days per step unit; 0 for the year and month, which are written as parts
    int selStart;
    int selLength;
};

// Selection starts follow the DD-MM-YYYY and HH:MM:SS.T layouts. timeOffset is where the time
// begins in the text: 11 after a date and a space, 0 when it stands alone.
FieldRule RuleOf(DateTimeField field, int timeOffset)
{
    switch (field) {
    case DateTimeField::Year:
        return {1, 10, 0, 6, 4};
    case DateTimeField::Month:
        return {1, 3, 0, 3, 2};
    case DateTimeField::Day:
        return {1, 10, 1, 0, 2};
    case DateTimeField::Hour:
        return {1, 6, 1.0 / 24, timeOffset, 2};
    case DateTimeField::Minute:
        return {1, 10, 1.0 / 1440, timeOffset + 3, 2};
    case DateTimeField::Second:
        return {1, 10, 1.0 / 86400, timeOffset + 6, 2};
    case DateTimeField::Tenths:
        break;
    }
    return {1, 5, 0.1 / 86400, timeOffset + 9, 1};
}

// Steps are at most 3 months, so the year moves by one at most. November + 3 gives 14, which is
// February of the next year; January - 3 gives -2, which is October of the year before.
TDateTime StepMonth(TDateTime value, int delta)
{
    const DateTimeParts parts = DecodeDateTime(value);
    int month = parts.month + delta;
    int year = parts.year;
    if (month < 1)
        --year;
    else if (month > 12)
        ++year;
    month = FloorMod(month - 1, 12) + 1;
    // A year out of range raises here, before the month is written: December 9999 stepped up asks
    // for year 10000.
    if (year != parts.year)
        value = WithDateYear(value, year);
    return WithDateMonth(value, month);
}

} // namespace

TDateTime WithDateYear(TDateTime value, int year)
{
    const DateTimeParts parts = DecodeDateTime(value);
    // 12005 becomes 2005 and -1 becomes 9999, while 0 and 10000 both give 0 and raise.
    year = FloorMod(year, 10000);
    if (year == 0)
        throw EConvertError(QStringLiteral("Недопустимая дата: год должен быть от 1 до 9999"));
    const TDateTime result = WithDate(value, year, parts.month, parts.day);
    // The time of day is dropped together with a date below 0.
    return result < 0 ? 0 : result;
}

TDateTime WithDateMonth(TDateTime value, int month)
{
    const DateTimeParts parts = DecodeDateTime(value);
    // Month 13 gives January and 0 gives December, both in the same year.
    return WithDate(value, parts.year, FloorMod(month - 1, 12) + 1, parts.day);
}

TDateTime WithDateDay(TDateTime value, int day)
{
    const DateTimeParts parts = DecodeDateTime(value);
    const int length = DaysInMonth(parts.month, parts.year);
    // In a month of 30 days, 31 gives 1 and 0 gives 30.
    return WithDate(value, parts.year, parts.month, FloorMod(day - 1, length) + 1);
}

TDateTime WithTimeHour(TDateTime value, int hour)
{
    DateTimeParts parts = DecodeDateTime(value);
    // Hour 24 becomes 0 and -1 becomes 23, still on the same day.
    parts.hour = FloorMod(hour, 24);
    return WithTime(value, parts);
}

TDateTime WithTimeMinute(TDateTime value, int minute)
{
    DateTimeParts parts = DecodeDateTime(value);
    parts.minute = FloorMod(minute, 60);
    return WithTime(value, parts);
}

TDateTime WithTimeSecond(TDateTime value, int second)
{
    DateTimeParts parts = DecodeDateTime(value);
    parts.second = FloorMod(second, 60);
    return WithTime(value, parts);
}

TDateTime WithTimeMSecond(TDateTime value, int millisecond)
{
    DateTimeParts parts = DecodeDateTime(value);
    parts.millisecond = FloorMod(millisecond, 1000);
    return WithTime(value, parts);
}

DateTimeField FieldAtCaret(TDateTimeStyle style, int caret)
{
    if (style == dtTime) {
        // A caret just before a separator belongs to the field on its left: 2 is still the hour, 3
        // to 5 the minute.
        if (caret <= 2)
            return DateTimeField::Hour;
        if (caret <= 5)
            return DateTimeField::Minute;
        return caret <= 8 ? DateTimeField::Second : DateTimeField::Tenths;
    }
    if (caret <= 2)
        return DateTimeField::Day;
    if (caret <= 5)
        return DateTimeField::Month;
    // A date text has no later field, so a caret further right stays in the year.
    if (style == dtDate || caret <= 10)
        return DateTimeField::Year;
    if (caret <= 13)
        return DateTimeField::Hour;
    if (caret <= 16)
        return DateTimeField::Minute;
    return caret <= 19 ? DateTimeField::Second : DateTimeField::Tenths;
}

DateTimeStep StepDateTimeField(TDateTimeStyle style, TDateTime value, int caret, TUpDownDirection direction)
{
    const DateTimeField field = FieldAtCaret(style, caret);
    const FieldRule rule = RuleOf(field, style == dtDateTime ? 11 : 0);
    const int delta = (IsLarge(direction) ? rule.large : rule.normal) * (IsUp(direction) ? 1 : -1);
    DateTimeStep step{value, rule.selStart, rule.selLength};
    // Only the last branch uses the unit. In a time text, 00:00 less one hour gives -1/24, which
    // WriteDateTimeText turns into 23:00.
    if (field == DateTimeField::Year)
        step.value = WithDateYear(value, DecodeDateTime(value).year + delta);
    else if (field == DateTimeField::Month)
        step.value = StepMonth(value, delta);
    else
        step.value = value + delta * rule.unit;
    return step;
}
