#pragma once

#include "library/browsers/calculator/ExpResult.h"

#include <QString>

// The compact text of a real (FloatToTextEx) with "." as the decimal separator whatever the
// process-wide one, which is left as it is.
QString RealTextWithPoint(int digits, double value);

// A date-time in the short date format of the format settings.
QString ShortDateText(double value);

// The text of a calculator value as the calculator shows it.
QString ExpResultText(const TExpResult &value);
