#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

#include "library/controls/edits/ComplexEditTypes.h"

// Steps are amounts, or percentages of the value.
enum TStepStyle { ssByValue, ssByPercent };

// The range of an integer value: clamping happens only while the check is on and the range is
// usable (MinValue <= MaxValue and not both bounds 0).
struct IntegerRange
{
    qint64 minValue = 0;
    qint64 maxValue = 100;
    bool rangeCheck = true;
};

qint64 ApplyIntegerRange(qint64 value, const IntegerRange &range);

// The whole part of a typed number: the text is cut at its first "." (else its first ","),
// the sign kept, so "12.9" reads 12, ".5" 0 and "-3.5" -3. A text that is no decimal integer
// gives Fallback.
qint64 ReadIntegerText(const QString &text, qint64 fallback);
std::optional<qint64> TryReadIntegerText(const QString &text);

// The nearest multiple of Precision (halves to even); a Precision of 0 or less leaves the value.
qint64 RoundToIntegerPrecision(qint64 value, qint64 precision);

// Decimal digits with at least LeadingDigits of them, padded with zeros after the sign.
QString IntegerWithLeadingDigits(qint64 value, int leadingDigits);

// The three step sizes of an integer edit, each at least 1.
struct IntegerSteps
{
    qint64 normal = 1;
    qint64 large = 10;
    qint64 small = 1;
};

// The amount of one step in a direction. By percent the amount is the share of Value (for the
// down directions S/(S+100), so that up then down comes back), at least Precision or 1.
qint64 IntegerStepAmount(const IntegerSteps &steps, TStepStyle style, TUpDownDirection direction,
                         qint64 value, qint64 precision);

// Value moved one step of Amount; with RoundToGrid the value first snaps to the step grid.
qint64 StepIntegerValue(qint64 value, qint64 amount, bool up, bool roundToGrid);

bool IsUpDirection(TUpDownDirection direction);

// A real number brought into the 64-bit range (NaN gives 0).
qint64 ClampToInt64(long double value);
