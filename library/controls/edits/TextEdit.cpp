/*
 * Adds a None state and event hooks to the text edit. SetNone clears the text, and the resulting
 * Change ends None, so the flag is raised only afterwards; later text changes drop it again. While
 * it is set, GetValueText gives the placeholder.
 */
#include "library/controls/edits/TextEdit.h"

TCustomTextEdit::TCustomTextEdit(QWidget *parent) : TCustomComplexEdit(parent)
{
}

TTextEdit::TTextEdit(QWidget *parent) : TCustomTextEdit(parent), noneText(DefaultNoneText())
{
    SetArrowsShow(false);
    SetButtonShow(false);
}

QString TTextEdit::DefaultNoneText()
{
    return QStringLiteral("(нет)");
}

void TTextEdit::SetNone(bool value)
{
    if (value == none)
        return;
    if (value)
        SetText(QString()); // ends None, so the flag is set after it
    none = value;
    update();
}

void TTextEdit::SetNoneText(const QString &value)
{
    if (value == noneText)
        return;
    noneText = value;
    if (none)
        update();
}

QString TTextEdit::GetValueText() const
{
    return none ? noneText : TCustomTextEdit::GetValueText();
}

void TTextEdit::ReformatText()
{
    if (OnCheckValue)
        OnCheckValue(this);
}

bool TTextEdit::IsValidChar(QChar key)
{
    // Without a handler each character is accepted.
    bool valid = true;
    if (OnCharValidate)
        OnCharValidate(this, key, valid);
    return valid;
}

void TTextEdit::ButtonClick()
{
    if (OnButtonClick)
        OnButtonClick(this);
    else
        TCustomTextEdit::ButtonClick();
}

// Every change of the text, the program's included, ends the None state.
void TTextEdit::Change()
{
    // The flag is cleared last, so code called from the base Change still reads the old None
    // state.
    TCustomTextEdit::Change();
    none = false;
}
