#pragma once

#include <QtGlobal>
#include <cmath>
#include <initializer_list>

// Arithmetic of the calculator without undefined behaviour: whole numbers wrap around in 32
// bits, and real results that are no finite number raise the platform's math errors.

inline qint32 WrapAdd(qint32 a, qint32 b) { return qint32(quint32(a) + quint32(b)); }
inline qint32 WrapSubtract(qint32 a, qint32 b) { return qint32(quint32(a) - quint32(b)); }
inline qint32 WrapMultiply(qint32 a, qint32 b) { return qint32(quint32(a) * quint32(b)); }
inline qint32 WrapNegate(qint32 a) { return qint32(0u - quint32(a)); }

// Result of an operation on Operands: a NaN made from numbers raises EInvalidOp, an infinity
// made from finite numbers raises EOverflow; NaN and infinite operands pass through.
double CheckedNonFiniteReal(double result, std::initializer_list<double> operands);

inline double CheckedReal(double result, std::initializer_list<double> operands)
{
    return std::isfinite(result) ? result : CheckedNonFiniteReal(result, operands);
}

// A real that has already been rounded, as a 32-bit integer: NaN and infinities raise
// EInvalidOp, values beyond the range the calculator's integer overflow.
qint32 RoundedToInteger(double rounded);

// Comparing reals: a NaN raises EInvalidOp. Gives -1, 0 or 1.
int CompareReals(double a, double b);
