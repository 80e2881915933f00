#pragma once

#include "platform/base/Exception.h"

// An integer outside the range its use allows (a negative count, an index past the end).
ROAD_DECLARE_EXCEPTION(EIntError, Exception);
ROAD_DECLARE_EXCEPTION(ERangeError, EIntError);

// The message the platform gives a range error: "Ошибка проверки диапазона".
QString RangeErrorMessage();
