/*
 * Recolours a plain Qt combo box whenever its enabled state changes.
 */
#include "library/controls/combos/ComboEditEx.h"

#include "library/controls/combos/ComboColors.h"

#include <QEvent>

TComboEditEx::TComboEditEx(QWidget *parent) : QComboBox(parent)
{
    // changeEvent reacts only to later changes, so the starting colours are set here.
    ApplyColors();
}

TColor TComboEditEx::Color() const
{
    return isEnabled() ? Colors::clWindow : Colors::clBtnFace;
}

void TComboEditEx::changeEvent(QEvent *event)
{
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        ApplyColors();
}

void TComboEditEx::ApplyColors()
{
    SetComboColors(this, isEnabled());
}
