#pragma once

#include "platform/base/DateTime.h"

#include <QString>

// The texts of the date and time edits, apart from the widget. Dates are DD-MM-YYYY and times
// HH:MM[:SS[.T]] whatever the locale; parts that do not read take their defaults and parts
// out of range are clamped, so no text is ever refused.

enum TDateTimeStyle { dtDateTime, dtTime, dtDate };
enum TTimeViewStyle { dtHourMin, dtHourMinSec, dtHourMinSecMil };

bool IsLeapYear(int year);
// The day limited to 1..the length of the month (1..12) in that year.
int ClampDay(int day, int month, int year);
int DaysInMonth(int month, int year);
// The time of day: the value less its floor.
TDateTime TimeOfDay(TDateTime value);

// The parts of a value, the time rounded to the millisecond (a rounding up to midnight carries
// into the next day). Values outside the years 1..9999 are taken as the nearest end.
struct DateTimeParts
{
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};
DateTimeParts DecodeDateTime(TDateTime value);

// "DD-MM-YYYY" read part by part: 30-12-1899 (the value 0) by default; a year 0 gives 0.
TDateTime TextToDate(const QString &text);
// "HH:MM:SS.T" read part by part; only the first digit after "." counts, as tenths.
TDateTime TextToTime(const QString &text);
QString DateToText(TDateTime value);
QString TimeToText(TTimeViewStyle timeView, TDateTime value);

// The edit mask and the text of a new edit of each style.
QString DateTimeEditMask(TDateTimeStyle style);
QString DateTimeInitialText(TDateTimeStyle style);

// The value that the edit's text stands for.
TDateTime DateTimeFromText(TDateTimeStyle style, const QString &text);
// The text of a value: date text, time text, or both joined by a space.
QString DateTimeToText(TDateTimeStyle style, TTimeViewStyle timeView, TDateTime value);

// What writing a value gives: a negative time wraps into the day before midnight, a negative
// date becomes 0; with AllowNone an empty date (0 or less) or a time below 0 is None.
struct DateTimeWrite
{
    bool none = false;
    QString text;
};
DateTimeWrite WriteDateTimeText(TDateTimeStyle style, TTimeViewStyle timeView, bool allowNone, TDateTime value);
