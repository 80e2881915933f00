#pragma once

#include <QString>

// The number of a road sign of the current standard for a number of the old standard, when
// the conversion is asked for and the number is one of the old ones; the number itself
// otherwise. Each number is converted once: conversions never chain.
QString ConvertOldGostSignNumber(const QString &number, bool convertOldStandard);
