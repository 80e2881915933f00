/*
 * Chooses between two values; unlike with ?:, both arguments are evaluated before the call.
 */
#pragma once

#include <QString>

inline int IfThenInt(bool test, int trueValue, int falseValue)
{
    return test ? trueValue : falseValue;
}

inline QString IfThenStr(bool test, const QString &trueValue, const QString &falseValue)
{
    return test ? trueValue : falseValue;
}
