/*
 * Keeps a date-time value and shows it in an edit that ShowEditor makes and HideEditor deletes. A
 * value set from code is stored first and then written into the edit with its notifications
 * detached, so it is not reported. What the user enters comes back through Commit, which stores it
 * and reports it with Changed. A separate none flag blanks the row's text while the value stays.
 */
#include "library/trees/kinds/DateTimeKind.h"

#include "library/trees/editors/EditorProtocol.h"
#include "library/trees/kinds/KindValues.h"
#include "library/trees/kinds/KindTexts.h"

TPropertyDateTime::TPropertyDateTime(TProperties *Parent) : TPropertyInteractive(Parent), value(Now())
{
}

TPropertyDateTime::~TPropertyDateTime()
{
    // The edit's callbacks hold a pointer to this row, so the edit must not outlive it.
    HideEditor();
}

void TPropertyDateTime::SetValue(TDateTime Value)
{
    if (SameReal(value, Value))
        return;
    value = Value;
    if (!editor) {
        Invalidate();
        return;
    }
    // Writing the value with the notification still attached could run Commit from inside this
    // setter.
    DetachEditor(editor);
    WriteValue();
    Attach();
}

void TPropertyDateTime::SetKind(TDateTimeStyle Value)
{
    if (kind == Value)
        return;
    kind = Value;
    if (editor)
        editor->SetStyle(kind);
    Invalidate();
}

void TPropertyDateTime::SetNone(bool Value)
{
    if (none == Value)
        return;
    none = Value;
    // Without AllowNone the flag is only remembered: GetText ignores it, so nothing needs
    // redrawing.
    if (!AllowNone)
        return;
    if (editor) {
        DetachEditor(editor);
        editor->SetNone(none);
        Attach();
    } else {
        Invalidate();
    }
}

QString TPropertyDateTime::GetText() const
{
    if (AllowNone && none)
        return {};
    return DateTimeKindText(kind, TimeView, value);
}

int TPropertyDateTime::GetAsInteger() const
{
    // Rounds to the nearest day instead of cutting off the time: 45000.75, which is 18:00, gives
    // 45001.
    return RoundToInt(value);
}

void TPropertyDateTime::ShowEditor(QWidget *Parent, const QRect &Rect)
{
    if (IsReadOnly())
        return;
    if (editor) {
        DetachEditor(editor);
    } else {
        editor = new TTimeEditInProperty(this);
        PrepareComplexEditor(editor, false);
    }
    editor->SetStyle(kind);
    editor->SetTimeView(TimeView);
    editor->SetButtonShow(false);
    WriteValue();
    editor->SetAllowNone(AllowNone);
    editor->SetNone(AllowNone && none);
    // The width is measured from the edit's text, so style, time view and value have to be set
    // before this.
    PlaceEditor(editor, Parent, Rect,
                EditorWidthForText(*editor, editor->text(), EditorWidth, Rect.width()));
    Attach();
}

void TPropertyDateTime::WriteValue()
{
    try {
        editor->SetDateTime(value);
    } catch (const std::exception &) {
        // When the edit refuses the value by an exception, it shows the current time; the stored
        // value is not touched.
        editor->SetDateTime(Now());
    }
}

void TPropertyDateTime::Attach()
{
    AttachEditor(editor, Interactive, [this] { Commit(); });
}

void TPropertyDateTime::Commit()
{
    const TDateTime typed = editor->GetDateTime();
    if (SameReal(typed, value))
        return;
    // Stored before Changed is called, so a handler that reads the row gets the new value.
    SetValue(typed);
    Changed(false);
}

void TPropertyDateTime::HideEditor()
{
    // The QPointer turns null with the deletion, so a second call deletes null and does nothing.
    delete editor.data();
}

void TPropertyDateTime::KeyDown(int &Key, Qt::KeyboardModifiers)
{
    ForwardKeyToEditor(editor, Key, QStringLiteral("."));
}

bool TPropertyDateTime::Merge(const TProperty *Other)
{
    if (!TPropertyInteractive::Merge(Other))
        return false;
    const auto *other = static_cast<const TPropertyDateTime *>(Other);
    if (kind != other->kind)
        kind = dtDateTime;
    // Rows that differ show as empty, which takes both flags in GetText; this row's own value is
    // kept underneath.
    if (value != other->value) {
        none = true;
        AllowNone = true;
    }
    return true;
}

void TPropertyDateTime::Assign(const TProperty *Source)
{
    TPropertyInteractive::Assign(Source);
    if (const auto *source = dynamic_cast<const TPropertyDateTime *>(Source)) {
        EditorWidth = source->EditorWidth;
        SetKind(source->kind);
        SetValue(source->value);
    }
}
