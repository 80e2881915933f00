#pragma once

#include "platform/base/Exception.h"

#include <QString>

// An arithmetic expression that cannot be computed; the message says why.
ROAD_DECLARE_EXCEPTION(EExpressionError, Exception);

// The value of an arithmetic expression: numbers with "." or "," as the decimal point,
// + - * /, parentheses, unary minus and plus, blanks anywhere between. Raises EExpressionError
// for a malformed expression and for a division by zero.
long double EvaluateArithmetic(const QString &expression);
