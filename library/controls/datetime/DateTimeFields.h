#pragma once

#include "library/controls/edits/ComplexEditTypes.h"
#include "library/controls/datetime/DateTimeTexts.h"

// The part writes and the field stepping of the date and time edits, apart from the widget.
// A written part wraps into its range with a floor modulo (so negative values wrap too) and
// never carries into the larger parts; the day is limited to the length of the month.

// Year 1..9999 from (year mod 10000); the time of day is kept, a date before 30-12-1899 gives
// 0. A write that gives year 0 raises EConvertError.
TDateTime WithDateYear(TDateTime value, int year);
// Month (month - 1) mod 12 + 1.
TDateTime WithDateMonth(TDateTime value, int month);
// Day (day - 1) mod n + 1, n the length of the current month.
TDateTime WithDateDay(TDateTime value, int day);
TDateTime WithTimeHour(TDateTime value, int hour);
TDateTime WithTimeMinute(TDateTime value, int minute);
TDateTime WithTimeSecond(TDateTime value, int second);
TDateTime WithTimeMSecond(TDateTime value, int millisecond);

enum class DateTimeField { Day, Month, Year, Hour, Minute, Second, Tenths };

// The field in which the caret (0-based) stands.
DateTimeField FieldAtCaret(TDateTimeStyle style, int caret);

// One step of a field: the new value and the characters selected afterwards.
struct DateTimeStep
{
    TDateTime value = 0;
    int selStart = 0;
    int selLength = 0;
};
DateTimeStep StepDateTimeField(TDateTimeStyle style, TDateTime value, int caret, TUpDownDirection direction);
