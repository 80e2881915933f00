/*
 * Passes steps, value checks, character checks and button clicks to the event handlers; without
 * one, a character is accepted and a button click goes to the base class.
 */
#include "library/controls/edits/UpDownEdit.h"

void TComplexEdit::StepValue(TUpDownDirection direction)
{
    if (OnUpDown)
        OnUpDown(this, direction);
}

void TComplexEdit::ReformatText()
{
    if (OnCheckValue)
        OnCheckValue(this);
}

bool TComplexEdit::IsValidChar(QChar key)
{
    bool valid = true;
    if (OnCharValidate)
        OnCharValidate(this, key, valid);
    return valid;
}

void TComplexEdit::ButtonClick()
{
    if (OnButtonClick)
        OnButtonClick(this);
    else
        TCustomUpDownEdit::ButtonClick();
}
