#pragma once

#include "library/browsers/calculator/ExpResult.h"

#include <QString>

// What the calculator dialog accepts as its result.
enum CalculatorResultMode {
    AnyResultMode = 0,
    IntegerResultMode = 1, // the result must be an integer
    NumberResultMode = 2,  // the result must be an integer or a real
};

// Why a result of that kind is not accepted in the mode; empty when it is.
QString RejectedResultMessage(int resultMode, TExpResultKind kind);

// On confirming: the shown result (with "." as the decimal point) must read as a number of the
// mode, else EConvertError.
void CheckConfirmedResult(int resultMode, const QString &resultText);
