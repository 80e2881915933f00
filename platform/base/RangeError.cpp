/*
 * Supplies the fixed Russian text for values outside their range.
 */
#include "platform/base/RangeError.h"

QString RangeErrorMessage()
{
    return QStringLiteral("Ошибка проверки диапазона");
}
