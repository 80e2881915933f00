#pragma once

#include "library/controls/angles/AngleValueRules.h"
#include "library/controls/datetime/DateTimeTexts.h"

#include <QString>

// Fixed-point text of a real for people: rounded to 13 significant digits, Decimals decimals,
// the decimal separator in force; "INF", "-INF" and "NAN" for values that are no number.
QString FixedRealText(double Value, int Decimals);

// The time format of a time view under the format settings in force: the short time format
// for hours and minutes, the long one with seconds, and one built from the clock settings with
// milliseconds.
QString TimeViewFormat(TTimeViewStyle TimeView);

// The text of a date-time value for a style: the short date, the time, or both with a blank.
QString DateTimeKindText(TDateTimeStyle Kind, TTimeViewStyle TimeView, TDateTime Value);

// The angle text code of a precision: whole degrees, whole minutes or thousandths of a second.
std::uint8_t AngleTextCode(TAnglePrecision Precision);
