#pragma once

#include "library/controls/edits/IntegerValueRules.h"

#include <QString>

// The value rules of the float edit, apart from the widget.

// Equal within max(1e-16 x the smaller magnitude, 1e-16).
bool FuzzyEqual(long double a, long double b);
// Magnitude at most 1e-16.
bool FuzzyIsZero(long double value);

// Clamped into Min..Max while the check is on and the range is usable (Min <= Max and not
// both bounds 0).
long double ApplyFloatRange(long double value, long double minValue, long double maxValue, bool rangeCheck);

// The nearest multiple of Precision (the quotient rounded half to even); none for Precision 0.
long double RoundToFloatPrecision(long double value, long double precision);

// How a float edit writes its value.
struct FloatFormat
{
    bool currency = false;
    int digits = -1;       // fixed decimals, -1 for the free format
    int leadingDigits = 0; // digits before the decimal separator at least
    int maxSigns = 10;     // the size of the free format
};

// The text of a value, with the process-wide decimal separator.
QString FormatFloatValue(long double value, const FloatFormat &format);

// Fixed notation with Decimals decimals and the process-wide decimal separator.
QString FixedFloatText(long double value, int decimals);

// The three step sizes; the large and small ones are the read values (automatic resolved).
struct FloatSteps
{
    long double normal = 1;
    long double large = 10;
    long double small = 0.1L;
};

// The step of a direction: by value the set size, by percent the share of Value (S/(S+100) for
// the down directions) raised to at least Precision; a step that is not positive falls back to
// 0.01, 0.1 or 0.001 (normal, large, small).
long double FloatStepAmount(const FloatSteps &steps, TStepStyle style, TUpDownDirection direction,
                            long double value, long double precision);

// Value moved one step of Amount; with RoundToGrid the value first snaps to the step grid.
long double StepFloatValue(long double value, long double amount, bool up, bool roundToGrid);
