#pragma once

// The one place where geometry and projection code turns a floating-point fault into an
// exception: a zero divisor raises EZeroDivide, a domain error or a NaN result EInvalidOp, an
// infinite result EOverflow (see platform/base/MathErrors.h). Nothing relies on traps.

// The quotient a / b; raises EZeroDivide when b is 0 and a is not (0 / 0 raises EInvalidOp).
double CheckedDivide(double a, double b);

// The value itself when it is finite; raises EInvalidOp for NaN and EOverflow for an infinity.
double CheckedResult(double value);

// The square root of a value that must not be negative; raises EInvalidOp below 0.
double CheckedSqrt(double value);

// The natural logarithm of a positive value; raises EZeroDivide at 0 and EInvalidOp below it.
double CheckedLn(double value);

// arcsin and arccos of values within -1..1; raises EInvalidOp outside.
double CheckedArcSin(double value);
double CheckedArcCos(double value);
