#pragma once

#include <QString>

static_assert(sizeof(long double) >= 10 && __LDBL_MANT_DIG__ == 64,
              "long double must be the 80-bit extended type");

// A double is empty when it is NaN or the empty coordinate 1.7e308 (within a relative 1e-16).
bool IsEmptyDouble(double x);
// An extended value is empty when it is NaN or the largest extended value (within 1e-16).
bool IsEmptyExtended(long double x);

// The compact fixed-point text of a number for people: "NAN", "INF" or "-INF" for values that
// are no finite number; otherwise fixed notation with 15 significant digits and Digits
// decimals (Digits below 3 count as 3), whose decimals are cut until the text fits Digits
// characters, with trailing zeros and a bare separator removed: (3, 123.456) gives "123",
// (3, 1.23456) "1.2", (15, 0.5) "0.5". Uses the process-wide decimal separator.
QString FloatToTextEx(int digits, long double value);

// FloatToTextEx with Digits 15 and "." whatever the process-wide separator: for text formats.
QString FloatToTextPoint(long double value);

// The number in Text, read with "." or "," as the decimal point (and an optional exponent),
// blanks and control characters around it ignored; "INF", "+INF", "-INF" and "NAN" in any
// letter case give the special values. An unreadable text gives DefaultValue. Error, when
// given, tells whether the text was unreadable.
long double TextToFloatEx(const QString &text, bool *error, long double defaultValue);

// Floor and Ceil that forgive a relative 1e-16: a value a hair below a whole number by
// rounding noise floors to that number.
long double FloorTolerant(long double x);
long double CeilTolerant(long double x);
