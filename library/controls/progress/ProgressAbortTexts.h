#pragma once

#include "platform/base/DateTime.h"

#include <QString>

// The value texts of the abort dialog. Elapsed and remaining times are "h:mm:ss.z" (tenths of a
// second; hours of the day) followed by a blank and " с".
QString ProgressPercentText(double percent);
QString ProgressElapsedText(TDateTime elapsed);
// (100 / percent - 1) x elapsed in the same form; empty for a percent of 0 or a time that
// cannot be written.
QString ProgressRemainingText(double percent, TDateTime elapsed);
