/*
 * Supplies the fixed Russian texts for floating-point faults; the caller chooses the exception
 * that carries them.
 */
#include "platform/base/MathErrors.h"

QString ZeroDivideMessage()
{
    return QStringLiteral("Деление на ноль с плавающей точкой");
}

QString InvalidOpMessage()
{
    return QStringLiteral("Недопустимая операция с плавающей точкой");
}

QString OverflowMessage()
{
    return QStringLiteral("Переполнение с плавающей точкой");
}
