#pragma once

#include <QString>
#include <cstdint>

// Road chainage notation: whole units of 10^PlusDigits, a separator and the remainder, such as
// "123+45.60" for 12345.6 with PlusDigits 2. A negative value is written "-123-45.60".
// PlusDigits above 6 counts as 0: the plain number with Decimal decimals.

// The chainage text of Value with Decimal decimals after the remainder's decimal separator
// (the process-wide one). An empty value gives the empty text; magnitudes below 1e-4 count
// as 0. A remainder that rounds up to a whole unit carries into the whole part ("124+00.00").
QString PicketToText(int decimal, std::uint8_t plusDigits, long double value);

// The value of a chainage text: "123+45.6" with PlusDigits 2 is 12345.6; with PlusDigits 0 the
// digits after the separator give its weight ("1+5" is 15). A text without a separator after
// its first character is read as a plain number. Unreadable parts count as 0.
long double TextToPicket(const QString &text, std::uint8_t plusDigits);
