/*
 * Rebuilds a drop-down list from its descendants' FillItems and puts the optional "none" entry on
 * top.
 */
#include "library/controls/combos/AutoSizeComboBox.h"

#include <typeinfo>

TAutoSizeComboBox::TAutoSizeComboBox(QWidget *parent) : TCustomComboEdit(parent)
{
    SetStyle(csDropDownList);
    SetAutoDroppedWidth(true);
}

void TAutoSizeComboBox::SetNoneText(const QString &value)
{
    if (value == noneEntry)
        return;
    noneEntry = value;
    UpdateItems();
}

void TAutoSizeComboBox::FillItems()
{
}

void TAutoSizeComboBox::UpdateItems()
{
    // The exact type is compared, so only descendants refill.
    if (typeid(*this) == typeid(TAutoSizeComboBox) || IsLoading())
        return;
    // Refilling can change the edit text, so the editable style gets it back afterwards.
    const QString typed = currentText();
    FillItems();
    if (!noneEntry.isEmpty())
        insertItem(0, noneEntry);
    if (Style() == csDropDown)
        setEditText(typed);
}
