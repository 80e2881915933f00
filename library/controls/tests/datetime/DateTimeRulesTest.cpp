/*
 * Checks the conversion between texts and date values, and the arithmetic on single fields,
 * without a widget. Reading cuts each part to its range, writing a single part wraps it inside its
 * range, and stepping at the caret carries into the larger fields. The tables keep these three
 * behaviours apart, since the same overflow gives a different result in each. A value is a count
 * of days from 30-12-1899 with the time of day as its fraction.
 */
#include "library/controls/datetime/DateTimeFields.h"

#include "platform/base/Exception.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Gives midnight of the day, so a case can add a time as a fraction: + 0.5 is noon.
TDateTime Day(int year, int month, int day)
{
    return EncodeDate(year, month, day);
}

} // namespace

TEST(DateTimeTexts, ReadDatesClampingEachPart)
{
    struct Case { const char *text; TDateTime expected; };
    // The parts are cut one by one: in 12-13-2000 month 13 becomes 12 and the day stays. Zero or
    // unreadable days and months count as 1, while a missing year or year 0 makes the whole value
    // 0. Dates before the zero date, such as one in 1500, are still read.
    const Case cases[] = {
        {"31-02-2001", Day(2001, 2, 28)},
        {"31-02-2000", Day(2000, 2, 29)},
        {"12-13-2000", Day(2000, 12, 12)},
        {"00-00-2000", Day(2000, 1, 1)},
        {"15-06-0000", 0},     // year 0 is no date
        {"xx-yy-2000", Day(2000, 1, 1)},
        {"", 0},
        {"01-01-1500", Day(1500, 1, 1)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TextToDate(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(DateTimeTexts, ReadTimesClampingEachPart)
{
    struct Case { const char *text; TDateTime expected; };
    // Nothing carries here: 25:75:99.9 becomes 23:59:59.9 and not a time on the next day. Only the
    // first digit after the point counts, as tenths, so .45 gives 400 milliseconds.
    const Case cases[] = {
        {"18:30:15.7", EncodeTime(18, 30, 15, 700)},
        {"25:75:99.9", EncodeTime(23, 59, 59, 900)},
        {"10:30", EncodeTime(10, 30, 0, 0)},
        {"10:30:20.45", EncodeTime(10, 30, 20, 400)},
        {"no time", 0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(TextToTime(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(DateTimeTexts, WriteTheValueOfEachStyle)
{
    struct Case { TDateTimeStyle style; TTimeViewStyle view; bool allowNone; TDateTime value; const char *text; bool none; };
    // Zero is None for a date with allowNone, but midnight for a time. A negative time wraps round
    // the day: -0.25 is 18:00. Without allowNone, dates below zero show the zero date. A quarter
    // of a second is written as .2, a value a hair before midnight shows the next day, and huge or
    // infinite values stop at the end of 9999.
    const Case cases[] = {
        {dtTime, dtHourMinSec, false, -0.25, "18:00:00", false},
        {dtDate, dtHourMinSec, true, 0, "", true},
        {dtDate, dtHourMinSec, false, 0, "30-12-1899", false},
        {dtDate, dtHourMinSec, false, -5, "30-12-1899", false},
        {dtTime, dtHourMinSec, true, 0, "00:00:00", false},
        {dtTime, dtHourMinSec, true, -1.5, "", true},
        {dtDateTime, dtHourMin, false, 36526.75, "01-01-2000 18:00", false},
        {dtDateTime, dtHourMinSecMil, false, 36526.75 + 0.25 / 86400, "01-01-2000 18:00:00.2", false},
        {dtDate, dtHourMinSec, false, 36526.99999999999, "02-01-2000", false},
        {dtDateTime, dtHourMinSec, false, 1e300, "31-12-9999 23:59:59", false},
        {dtDate, dtHourMinSec, false, std::numeric_limits<double>::infinity(), "31-12-9999", false},
    };
    for (const Case &c : cases) {
        const DateTimeWrite written = WriteDateTimeText(c.style, c.view, c.allowNone, c.value);
        EXPECT_EQ(written.text, QString::fromLatin1(c.text)) << c.value;
        EXPECT_EQ(written.none, c.none) << c.value;
    }
}

TEST(DateTimeTexts, ReadTheTextOfEachStyle)
{
    EXPECT_EQ(DateTimeFromText(dtDate, DateTimeInitialText(dtDate)), 36526);
    EXPECT_DOUBLE_EQ(DateTimeFromText(dtDateTime, QStringLiteral("01-01-2000 18:00:00.0")), 36526.75);
    EXPECT_DOUBLE_EQ(DateTimeFromText(dtTime, QStringLiteral("06:00:00.0")), 0.25);
}

TEST(DateTimeFields, PartWritesWrapWithoutCarrying)
{
    const TDateTime march31 = Day(2001, 3, 31) + 0.5;
    const TDateTime jan15 = Day(2000, 1, 15) + EncodeTime(10, 20, 30, 0);
    struct Case { const char *what; TDateTime result; TDateTime expected; };
    // Each part wraps on its own and the larger parts stay: month -13 goes from 1 back over 14
    // months to 11, still in 2001, and day 0 is the last day of the same month. The day is cut
    // when the new month or year is too short for it. Year 1800 lies before the zero date and
    // gives 0, losing the time as well.
    const Case cases[] = {
        {"month 2 on 31-03-2001", WithDateMonth(march31, 2), Day(2001, 2, 28) + 0.5},
        {"month 0", WithDateMonth(march31, 0), Day(2001, 12, 31) + 0.5},
        {"month 13", WithDateMonth(march31, 13), Day(2001, 1, 31) + 0.5},
        {"month -13", WithDateMonth(march31, -13), Day(2001, 11, 30) + 0.5},
        {"day 0 in January", WithDateDay(jan15, 0), Day(2000, 1, 31) + EncodeTime(10, 20, 30, 0)},
        {"day 32 in January", WithDateDay(jan15, 32), Day(2000, 1, 1) + EncodeTime(10, 20, 30, 0)},
        {"day -1", WithDateDay(jan15, -1), Day(2000, 1, 30) + EncodeTime(10, 20, 30, 0)},
        {"year 2004 on 29-02", WithDateYear(Day(2000, 2, 29), 2005), Day(2005, 2, 28)},
        {"year -1", WithDateYear(jan15, -1), Day(9999, 1, 15) + EncodeTime(10, 20, 30, 0)},
        {"year 1800", WithDateYear(jan15, 1800), 0},
        {"minute 75", WithTimeMinute(jan15, 75), Day(2000, 1, 15) + EncodeTime(10, 15, 30, 0)},
        {"minute -1", WithTimeMinute(jan15, -1), Day(2000, 1, 15) + EncodeTime(10, 59, 30, 0)},
        {"hour 24", WithTimeHour(jan15, 24), Day(2000, 1, 15) + EncodeTime(0, 20, 30, 0)},
        {"hour -3", WithTimeHour(jan15, -3), Day(2000, 1, 15) + EncodeTime(21, 20, 30, 0)},
        {"second 61", WithTimeSecond(jan15, 61), Day(2000, 1, 15) + EncodeTime(10, 20, 1, 0)},
        {"millisecond -100", WithTimeMSecond(jan15, -100), Day(2000, 1, 15) + EncodeTime(10, 20, 30, 900)},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(c.result, c.expected, 1e-9) << c.what;
}

TEST(DateTimeFields, AYearWriteGivingYearZeroFails)
{
    EXPECT_THROW(WithDateYear(Day(2000, 1, 1), 0), EConvertError);
    // Years wrap at 10000, so this write and the step up from 9999 below both end at year 0, which
    // is no date.
    EXPECT_THROW(WithDateYear(Day(2000, 1, 1), 10000), EConvertError);
    EXPECT_THROW(StepDateTimeField(dtDate, Day(9999, 5, 5), 7, uddUp), EConvertError);
}

TEST(DateTimeFields, StepTheFieldUnderTheCaretAndSelectIt)
{
    struct Case { TDateTimeStyle style; const char *text; int caret; TUpDownDirection direction; const char *expected; int selStart; int selLength; };
    // A large step is 10 for days, years and minutes, 3 for months and 5 for tenths; a small one
    // is 1, like the plain step. Steps carry: December follows from January with the year one
    // lower, and second 59 goes on to the next minute. The caret may stand right behind a field,
    // as at 5 behind the month. In the combined style the time starts at character 11, so its
    // fields lie 11 further right.
    const Case cases[] = {
        {dtDate, "15-01-2000", 4, uddDown, "15-12-1999", 3, 2},
        {dtDate, "31-01-2000", 1, uddUp, "01-02-2000", 0, 2},
        {dtDate, "15-11-2000", 3, uddLargeUp, "15-02-2001", 3, 2},
        {dtDate, "31-03-2001", 5, uddSmallDown, "28-02-2001", 3, 2},
        {dtDate, "15-01-2000", 8, uddLargeUp, "15-01-2010", 6, 4},
        {dtDate, "15-01-2000", 0, uddLargeDown, "05-01-2000", 0, 2},
        {dtTime, "00:00:00.0", 1, uddDown, "23:00:00.0", 0, 2},
        {dtTime, "10:30:00.0", 4, uddLargeUp, "10:40:00.0", 3, 2},
        {dtTime, "10:30:59.0", 7, uddUp, "10:31:00.0", 6, 2},
        {dtTime, "10:30:00.0", 9, uddLargeUp, "10:30:00.5", 9, 1},
        {dtDateTime, "31-12-1999 23:00:00.0", 12, uddUp, "01-01-2000 00:00:00.0", 11, 2},
        {dtDateTime, "31-12-1999 23:00:00.0", 15, uddLargeDown, "31-12-1999 22:50:00.0", 14, 2},
        {dtDateTime, "31-12-1999 23:00:00.0", 20, uddSmallUp, "31-12-1999 23:00:00.1", 20, 1},
    };
    for (const Case &c : cases) {
        const TDateTime value = DateTimeFromText(c.style, QString::fromLatin1(c.text));
        const DateTimeStep step = StepDateTimeField(c.style, value, c.caret, c.direction);
        // The view with tenths is used throughout, as a step of the last field would not show in a
        // shorter text.
        const DateTimeWrite written = WriteDateTimeText(c.style, dtHourMinSecMil, false, step.value);
        EXPECT_EQ(written.text, QString::fromLatin1(c.expected)) << c.text << " at " << c.caret;
        EXPECT_EQ(step.selStart, c.selStart) << c.text << " at " << c.caret;
        EXPECT_EQ(step.selLength, c.selLength) << c.text << " at " << c.caret;
    }
}
