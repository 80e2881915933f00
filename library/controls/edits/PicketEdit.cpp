/*
 * Edits a chainage value, with the conversion between number and text left to PicketToText and
 * TextToPicket. For a step, the step rules pick the part under the caret and its step sizes, the
 * float edit moves the value, and the stepped part is then selected in the new text.
 */
#include "library/controls/edits/PicketEdit.h"

#include "library/controls/edits/PicketStepRules.h"
#include "library/core/texts/ChainageTexts.h"
#include "platform/base/FormatSettings.h"

TPicketEdit::TPicketEdit(QWidget *parent) : TCustomFloatEdit(parent)
{
    SetMinValue(-1000000);
    SetMaxValue(1000000);
    SetStep(1);
    SetLargeStep(100);
    SetMaxSigns(10);
    SetPrecision(0);
    // During the base constructors virtual calls do not reach this class's FormatValue, so the
    // initial text is written again here.
    WriteTextByProgram(FormatValue(GetValue()));
    SetLastModifyText(GetModifyText());
}

void TPicketEdit::SetDecimal(std::uint8_t value)
{
    if (value == decimal)
        return;
    decimal = value;
    ReapplyValue(true);
}

void TPicketEdit::SetPlusDigits(std::uint8_t value)
{
    value = std::min<std::uint8_t>(value, 6);
    if (value == plusDigits)
        return;
    plusDigits = value;
    ReapplyValue(true);
}

QString TPicketEdit::FormatValue(long double value) const
{
    return PicketToText(decimal, plusDigits, value);
}

long double TPicketEdit::ParseText() const
{
    return TextToPicket(EditText(), plusDigits);
}

QString TPicketEdit::GetValueText() const
{
    return GetNone() ? QString() : FormatValue(GetValue());
}

// The text is normalised before the change is reported.
void TPicketEdit::DoModify(TModifyReason reason)
{
    if (!GetNone())
        SetValue(GetValue());
    TCustomFloatEdit::DoModify(reason);
}

void TPicketEdit::StepValue(TUpDownDirection direction)
{
    // The caret is read before stepping, while it still refers to the old text.
    const PicketStepChoice choice =
        ChoosePicketStep(EditText(), SelStart(), plusDigits, decimal, CurrentFormatSettings().DecimalSeparator);
    SetStep(choice.step);
    SetLargeStep(choice.largeStep);
    const long double before = GetValue();
    TCustomFloatEdit::StepValue(direction);
    // If the value did not move, the selection is left alone.
    if (GetValue() == before)
        return;
    const PicketSelection part = PicketPartSelection(choice.part, int(EditText().size()), plusDigits, decimal);
    setSelection(part.start, part.length);
}
