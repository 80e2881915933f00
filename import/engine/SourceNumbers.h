#pragma once

#include <QString>

// Which number TextToFloatLoose takes from a text that is not one number as a whole.
enum class TLooseNumber { WholeOrFirst = 1, Second = 2 };

// A number read from free source text ("12,5", "3 x 4.5"): the whole text when it is a number
// (0 when the second number is asked for), else the first or the second run of number
// characters ("+", "-", digits and the decimal separator); a run that is missing or not a
// number gives 0. "," and "." both stand for the decimal separator.
double TextToFloatLoose(const QString &text, TLooseNumber mode);

// A value as the platform's unformatted float text, whatever the locale: a blank or a minus,
// one digit, a point, 14 digits, "E", the exponent's sign and four digits
// (" 1.25000000000000E+0001").
QString FloatToSqlText(double value);
