#pragma once

#include "platform/base/DateTime.h"

#include <QString>
#include <optional>

// How the calculator reads the texts of numbers and dates: only decimal notation, never the
// locale's, so "NAN", "INF" and hexadecimal texts are no numbers.

// [sign] digits, within the 32-bit range.
std::optional<qint32> ReadWholeNumber(const QString &text);

// [sign] digits [. [digits]] or . digits, then [E|e [sign] digits]. A value too large for a
// double raises EOverflow; one too small reads as 0.
std::optional<double> ReadDecimalReal(const QString &text);

// day.month.year with whole-number parts, a year below 100 counting from 1900 (1.2.08 is
// 1 February 1908). Nothing when the text is not of that form; an impossible date raises
// EConvertError.
std::optional<TDateTime> ReadDateConstant(const QString &text);
