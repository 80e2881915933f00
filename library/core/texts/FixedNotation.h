#pragma once

#include <QChar>
#include <QString>

// The platform's fixed notation of a finite number: rounded to at most 15 significant digits
// and to Decimals decimals (0 to 18), written with exactly Decimals decimals. A number with
// more than 15 integer digits is written in the scientific form instead: a mantissa of 15
// significant digits, "E", the exponent's sign and its digits ("1.23456789012346E+20").
// A result that rounds to zero carries no minus sign.
QString FixedText(long double value, int decimals, QChar decimalSeparator);
