#pragma once

#include "platform/base/Exception.h"

// Floating-point faults. C++ does not trap them, so code that must fail on a zero divisor, a
// domain error or a result that is no finite number checks for it and raises one of these.
ROAD_DECLARE_EXCEPTION(EMathError, Exception);
ROAD_DECLARE_EXCEPTION(EZeroDivide, EMathError);
ROAD_DECLARE_EXCEPTION(EInvalidOp, EMathError);
ROAD_DECLARE_EXCEPTION(EOverflow, EMathError);

// The messages the platform gives these faults.
QString ZeroDivideMessage();  // "Деление на ноль с плавающей точкой"
QString InvalidOpMessage();   // "Недопустимая операция с плавающей точкой"
QString OverflowMessage();    // "Переполнение с плавающей точкой"
