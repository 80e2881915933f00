/*
 * Keeps a floating-point number as formatted text in an edit and reads it back. A value that is
 * set is clamped, cached unrounded, then rounded and formatted for the text; a read takes the
 * cache while it is valid and otherwise parses and clamps the text. Text changes end the cache
 * through Change. The limit and format setters put the current value through the same path again,
 * so the text follows the new rule.
 */
#include "library/controls/edits/FloatEdit.h"

#include "library/controls/calculator/Calculator.h"
#include "library/core/texts/NumberTexts.h"

#include <cmath>

TCustomFloatEdit::TCustomFloatEdit(QWidget *parent) : TNumericEdit(parent)
{
}

FloatFormat TCustomFloatEdit::CurrentFormat() const
{
    FloatFormat current = format;
    current.leadingDigits = LeadingDigits();
    return current;
}

QString TCustomFloatEdit::FormatValue(long double value) const
{
    return FormatFloatValue(value, CurrentFormat());
}

long double TCustomFloatEdit::ParseText() const
{
    if (cacheValid)
        return cachedValue;
    return TextToFloatEx(EditText(), nullptr, minValue);
}

long double TCustomFloatEdit::ApplyRange(long double value) const
{
    return ApplyFloatRange(value, minValue, maxValue, RangeCheck());
}

// The cached value needs no clamp here, because SetValueInternal clamps it before storing; only
// parsed text can lie outside the limits.
long double TCustomFloatEdit::GetValue() const
{
    return cacheValid ? cachedValue : ApplyRange(ParseText());
}

void TCustomFloatEdit::SetValue(long double value)
{
    SetValueInternal(value);
    if (!ProgrammaticChange())
        Modify(mrManual);
}

// The text shows the value rounded to Precision; the cache keeps it unrounded until the text
// changes. The initial "0" is always rewritten, so that the first value set gets the format.
void TCustomFloatEdit::SetValueInternal(long double value)
{
    // NaN is handled first because it fails both range comparisons and would pass the clamp
    // unchanged.
    if (std::isnan(value)) {
        SetNone(true);
        return;
    }
    const long double ranged = ApplyRange(value);
    const QString before = EditText();
    if (FuzzyEqual(ranged, GetValue()) && cacheValid && !before.isEmpty() && before != QLatin1String("0"))
        return;
    // The cache is filled before the text is written, so a read during the notification gets the
    // exact value. With Precision 0.5, setting 3.3 caches 3.3 and shows 3.5 (6.6 rounds to 7,
    // times 0.5).
    cachedValue = ranged;
    cacheValid = true;
    const QString text = FormatValue(RoundToFloatPrecision(ranged, precision));
    if (text != before) {
        WriteTextByUser(text); // the change notification ends the cache
        return;
    }
    // The text is already right, so no write announces the change. The first branch leaves the
    // cache valid; Change clears it.
    if (ProgrammaticChange())
        SetLastModifyText(GetModifyText());
    else
        Change();
}

void TCustomFloatEdit::Change()
{
    // The base class runs first, while a valid cache still answers GetValue; later reads parse the
    // text.
    TNumericEdit::Change();
    cacheValid = false;
}

// GetValue may return a number from before the rule changed; SetValue then clamps and formats it
// anew, and notifies as for any set value.
void TCustomFloatEdit::ReapplyValue(bool whileLoading)
{
    if (!GetNone() && (whileLoading || !IsLoading()))
        SetValue(GetValue());
}

void TCustomFloatEdit::SetMinValue(long double value)
{
    if (value == minValue)
        return;
    minValue = value;
    ReapplyValue();
}

void TCustomFloatEdit::SetMaxValue(long double value)
{
    if (value == maxValue)
        return;
    maxValue = value;
    ReapplyValue();
}

// An explicit large or small step that now equals the automatic one becomes automatic.
void TCustomFloatEdit::SetStep(long double value)
{
    step = value > 0 ? value : 1;
    // The stored fields are passed, not the getters, so 0 (automatic) stays 0. An explicit large
    // step of 20 becomes automatic when Step turns 2, and then follows Step.
    SetLargeStep(largeStep);
    SetSmallStep(smallStep);
}

void TCustomFloatEdit::SetLargeStep(long double value)
{
    largeStep = value <= 0 || FuzzyEqual(value, step * 10) ? 0 : value;
}

void TCustomFloatEdit::SetSmallStep(long double value)
{
    smallStep = value < 0 || FuzzyEqual(value, step / 10) ? 0 : value;
}

void TCustomFloatEdit::SetDigits(int value)
{
    // Clamping comes before the comparison, so setting 25 when Digits is already 18 changes
    // nothing and does not notify.
    value = std::clamp(value, -1, 18);
    if (value == format.digits)
        return;
    format.digits = value;
    ReapplyValue();
}

void TCustomFloatEdit::SetMaxSigns(int value)
{
    value = std::max(value, 1);
    if (value == format.maxSigns)
        return;
    format.maxSigns = value;
    ReapplyValue();
}

void TCustomFloatEdit::SetCurrency(bool value)
{
    if (value == format.currency)
        return;
    format.currency = value;
    ReapplyValue();
}

QString TCustomFloatEdit::GetValueText() const
{
    if (KeepTypedText())
        return EditText();
    if (GetNone())
        return QString();
    return FormatValue(GetValue());
}

void TCustomFloatEdit::SetLimitValue(TLimitValue kind)
{
    // Any other kind asks for 0, which SetValue still clamps: with the range check on and limits
    // 5..100 it gives 5.
    SetValue(kind == lvMaximum ? maxValue : kind == lvMinimum ? minValue : 0);
}

void TCustomFloatEdit::Loaded()
{
    // ReapplyValue does nothing by default while the form loads, so the text is brought in line
    // with the final properties here.
    WriteTextByProgram(GetValueText());
    TNumericEdit::Loaded();
}

// An out-of-range typed value is replaced by the clamped one and notified.
void TCustomFloatEdit::ReformatText()
{
    if (GetNone())
        return;
    const QString text = EditText();
    const long double value = GetValue();
    // The text stays only if it was not clamped and is either typed text to be kept or already in
    // standard form. With a maximum of 100, "150" parses as 150 but reads as 100, so it is
    // rewritten.
    if (ParseText() == value && ((!text.isEmpty() && KeepTypedText()) || text == FormatValue(value)))
        return;
    SetValue(value);
}

bool TCustomFloatEdit::IsValidChar(QChar key)
{
    // Keys are judged one by one, without their position, so AllowMinus also decides on the minus
    // of an exponent.
    if (key == QLatin1Char('-'))
        return allowMinus;
    return (key >= QLatin1Char('0') && key <= QLatin1Char('9')) || QStringLiteral("+,.Ee").contains(key);
}

// No notification here: UpDown reports the change.
void TCustomFloatEdit::StepValue(TUpDownDirection direction)
{
    if (!Enabled() || ReadOnly())
        return;
    try {
        // The first step on a None edit only gives it the value 0, within the limits; stepping
        // proper starts with the next one.
        if (GetNone()) {
            SetValueInternal(0);
            return;
        }
        const long double value = GetValue();
        const FloatSteps steps{step, LargeStep(), SmallStep()};
        const long double amount = FloatStepAmount(steps, StepStyle(), direction, value, precision);
        SetValueInternal(StepFloatValue(value, amount, IsUpDirection(direction), RoundUpDown()));
    } catch (...) {
        // a step that fails leaves the value as it was
    }
}

void TCustomFloatEdit::ShowCalculatorDialog()
{
    if (IsDroppedDown())
        CloseUp(false);
    const long double result = ExecuteCalculator(QString(), GetValue());
    if (result != GetValue())
        SetValue(result);
}
