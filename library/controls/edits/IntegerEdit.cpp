/*
 * Keeps a whole number in an edit with the text as its only store. Reads parse the text and clamp
 * the result; writes clamp, round to the precision, pad with zeros and replace the text. The
 * property setters re-apply the value after a change of rule, and steps compute a new number from
 * the one read and write it back through the same formatting.
 */
#include "library/controls/edits/IntegerEdit.h"

#include "library/controls/calculator/Calculator.h"

TCustomIntegerEdit::TCustomIntegerEdit(QWidget *parent) : TNumericEdit(parent)
{
}

qint64 TCustomIntegerEdit::GetValue() const
{
    // The clamp affects the result, not the text: with a maximum of 100, a typed "150" reads as
    // 100 and stays visible until ReformatText. Precision is not applied on reading.
    return ApplyIntegerRange(ReadIntegerText(EditText(), minValue), Range());
}

QString TCustomIntegerEdit::ValueText(qint64 value) const
{
    // For example, 7 with Precision 5 and three leading digits is rounded to 5 and shown as "005".
    const qint64 rounded = RoundToIntegerPrecision(ApplyIntegerRange(value, Range()), precision);
    return IntegerWithLeadingDigits(rounded, LeadingDigits());
}

void TCustomIntegerEdit::SetValue(qint64 value)
{
    WriteTextByUser(ValueText(value));
    Modify(mrManual);
}

// Makes the text obey a changed rule, unless the edit is None or its form is being built.
void TCustomIntegerEdit::ReapplyValue()
{
    if (!GetNone() && !IsLoading())
        SetValue(GetValue());
}

void TCustomIntegerEdit::SetMinValue(qint64 value)
{
    if (value == minValue)
        return;
    minValue = value;
    ReapplyValue();
}

void TCustomIntegerEdit::SetMaxValue(qint64 value)
{
    if (value == maxValue)
        return;
    maxValue = value;
    ReapplyValue();
}

void TCustomIntegerEdit::SetPrecision(qint64 value)
{
    value = std::max<qint64>(value, 0);
    if (value == precision)
        return;
    precision = value;
    ReapplyValue();
}

// An explicit large or small step that now equals the automatic one becomes automatic.
void TCustomIntegerEdit::SetStep(qint64 value)
{
    step = std::max<qint64>(value, 1);
    // The getters already use the new step here. An automatic size returns the new default and is
    // stored as 0 again; an explicit large step of 20 becomes automatic when Step turns 2.
    SetLargeStep(LargeStep());
    SetSmallStep(SmallStep());
}

void TCustomIntegerEdit::SetLargeStep(qint64 value)
{
    // Zero is raised to 1 and so does not ask for the automatic size; only passing the automatic
    // value itself does. The stored 0 is the mark for automatic.
    value = std::max<qint64>(value, 1);
    largeStep = value == AutoLargeStep() ? 0 : value;
}

void TCustomIntegerEdit::SetSmallStep(qint64 value)
{
    // With Step 1 the automatic size is 1, and with Step 25 it is 3 (30 / 10).
    value = std::max<qint64>(value, 1);
    smallStep = value == AutoSmallStep() ? 0 : value;
}

void TCustomIntegerEdit::SetLimitValue(TLimitValue kind)
{
    // Zero, used for the other kinds, still passes the clamp in ValueText, so checked limits of
    // 5..100 show 5.
    SetValue(kind == lvMaximum ? maxValue : kind == lvMinimum ? minValue : 0);
}

void TCustomIntegerEdit::Loaded()
{
    // The setters leave the text alone during loading, so it is written here once the limits,
    // precision and padding are known.
    WriteTextByProgram(GetValueText());
    TNumericEdit::Loaded();
}

void TCustomIntegerEdit::ReformatText()
{
    if (GetNone())
        return;
    const QString text = EditText();
    const qint64 typed = ReadIntegerText(text, minValue);
    const qint64 value = GetValue();
    // Kept typed text only has to be in range; otherwise it must match the standard form exactly.
    // So "12.9" reads 12 and is rewritten as "12", and "7" with Precision 5 becomes "5".
    if (typed == value && ((!text.isEmpty() && KeepTypedText()) || text == ValueText(value)))
        return;
    SetValue(value);
}

bool TCustomIntegerEdit::IsValidChar(QChar key)
{
    const bool paneShown = CalculatorPanel() || (IsDroppedDown() && ComboList());
    // While a calculator panel or dropped-down list is in use, these three keys skip the sign
    // rules below; other keys are still checked.
    if (paneShown)
        if (key == QLatin1Char(',') || key == QLatin1Char('-') || key == QLatin1Char('.'))
            return true;
    if (key == QLatin1Char('-')) {
        // The typed key replaces the selection, so a minus inside it does not count. With "-5"
        // fully selected a new minus is accepted; with nothing selected it is refused.
        const QString rest = EditText().remove(SelStart(), SelLength());
        return (!RangeCheck() || minValue < 0) && !rest.contains(QLatin1Char('-'));
    }
    return key >= QLatin1Char('0') && key <= QLatin1Char('9');
}

qint64 TCustomIntegerEdit::SteppedValue(TUpDownDirection direction) const
{
    const qint64 value = GetValue();
    const IntegerSteps steps{step, LargeStep(), SmallStep()};
    const qint64 amount = IntegerStepAmount(steps, StepStyle(), direction, value, precision);
    // The result may lie outside the limits; ValueText clamps it when StepValue writes it.
    return StepIntegerValue(value, amount, IsUpDirection(direction), RoundUpDown());
}

// No notification here: UpDown reports the change.
void TCustomIntegerEdit::StepValue(TUpDownDirection direction)
{
    if (!Enabled() || ReadOnly())
        return;
    try {
        WriteTextByProgram(ValueText(SteppedValue(direction)));
    } catch (...) {
        // a step that fails leaves the text as it was
    }
}

void TCustomIntegerEdit::ShowCalculatorDialog()
{
    if (IsDroppedDown())
        CloseUp(false);
    const qint64 result = ExecuteIntegerCalculator(GetValue());
    // An unchanged result is not written, so it causes no notification.
    if (result != GetValue())
        SetValue(result);
}

// The fixed items show as the whole numbers they read as; others are left out.
std::optional<QString> TCustomIntegerEdit::ConvertComboItem(const QString &item) const
{
    const std::optional<qint64> value = TryReadIntegerText(item);
    if (!value)
        return std::nullopt;
    return QString::number(*value);
}
