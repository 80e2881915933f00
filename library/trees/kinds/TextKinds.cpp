/*
 * One-line text rows that edit in a drop-down-capable edit laid over the cell. Showing the editor
 * reuses or creates the edit, loads it with the row's settings and list, places it, and only then
 * attaches the callback that leads to Commit. A text set from code runs the same detach, set,
 * attach order. The derived rows differ mainly in where FillComboItems takes its list from.
 */
#include "library/trees/kinds/TextKinds.h"

#include "library/trees/editors/EditorProtocol.h"
#include "library/trees/kinds/KindValues.h"

// One-line base

TPropertyTextCustom::~TPropertyTextCustom()
{
    HideEditor();
}

void TPropertyTextCustom::HideEditor()
{
    // The QPointer becomes null when the edit is destroyed, so a later call, such as the
    // destructor's after an earlier hide, deletes null, which does nothing.
    delete editor.data();
}

TComplexEditInProperty *TPropertyTextCustom::PrepareEditor()
{
    if (editor) {
        DetachEditor(editor);
        return editor;
    }
    editor = new TComplexEditInProperty(this);
    PrepareComplexEditor(editor, false);
    editor->SetArrowsShow(false);
    return editor;
}

// Text

void TPropertyText::SetValue(const QString &Value)
{
    if (value == Value)
        return;
    value = Value;
    if (editor) {
        // The callback is off while the text is replaced, so that a value set from code does not
        // come back through Commit as a user's edit.
        DetachEditor(editor);
        editor->SetText(value);
        Attach();
    } else {
        Invalidate();
    }
}

void TPropertyText::ShowEditor(QWidget *Parent, const QRect &Rect)
{
    if (IsReadOnly())
        return;
    TComplexEditInProperty *edit = PrepareEditor();
    edit->SetAlignment(Alignment);
    edit->SetEditMask(EditMask);
    edit->SetText(value);
    edit->SetMaxLength(maxLength);
    QStringList items;
    FillComboItems(items);
    edit->SetComboItems(items);
    edit->SetComboMode(!items.isEmpty());
    edit->SetButtonShow(!items.isEmpty());
    PlaceEditor(edit, Parent, Rect, Rect.width());
    Attach();
}

void TPropertyText::Attach()
{
    AttachEditor(editor, Interactive, [this] { Commit(); });
}

void TPropertyText::Commit()
{
    const QString text = editor->GetText();
    // A commit without a change returns here, so DisplayText stays shown until the text really
    // differs.
    if (text == value)
        return;
    DisplayText.clear();
    value = text;
    Changed(false);
}

bool TPropertyText::Merge(const TProperty *Other)
{
    if (!TPropertyTextCustom::Merge(Other))
        return false;
    const auto *other = static_cast<const TPropertyText *>(Other);
    // Rows with different texts merge into an empty one: "a" and "b" give "", while "a" and "a"
    // keep "a".
    if (value != other->value)
        value.clear();
    maxLength = MergedLimit(maxLength, other->maxLength);
    return true;
}

void TPropertyText::Assign(const TProperty *Source)
{
    TPropertyTextCustom::Assign(Source);
    if (const auto *source = dynamic_cast<const TPropertyText *>(Source)) {
        SetValue(source->value);
        maxLength = source->maxLength;
        Interactive = source->Interactive;
    }
}

// Text with a fixed list

void TPropertyTextCombo::FillComboItems(QStringList &List)
{
    List += Items;
}

bool TPropertyTextCombo::Merge(const TProperty *Other)
{
    if (!TPropertyText::Merge(Other))
        return false;
    if (Items != static_cast<const TPropertyTextCombo *>(Other)->Items)
        Items.clear();
    return true;
}

void TPropertyTextCombo::Assign(const TProperty *Source)
{
    TPropertyText::Assign(Source);
    if (const auto *source = dynamic_cast<const TPropertyTextCombo *>(Source))
        Items = source->Items;
}

// Text with a list filled on demand

void TPropertyTextComboUser::FillComboItems(QStringList &Items)
{
    if (OnFillItems)
        OnFillItems(this, Items);
}
