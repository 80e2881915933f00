/*
 * Implements the integer and real-number rows of the property lists, together with the merge rules
 * they share. A row keeps its value and undefined flag itself and creates an edit in ShowEditor,
 * which is filled by WriteEditor, placed, and then connected by Attach. User input comes back
 * through Commit, which stores the value first, the undefined flag second and reports Changed
 * last. Setters called while an edit exists detach it, write to it and attach it again, and
 * without an edit they only ask for a repaint. Real values pass through WriteFloatEditor and
 * ReadFloatEditor, which carry infinities as text.
 */
#include "library/trees/kinds/NumberKinds.h"

#include "library/core/texts/ChainageTexts.h"
#include "library/core/texts/NumberTexts.h"
#include "library/trees/editors/EditorProtocol.h"
#include "library/trees/kinds/KindValues.h"
#include "library/trees/kinds/KindTexts.h"
#include "library/trees/properties/Properties.h"

#include <cmath>

namespace {

int ListPrecision(const TProperty *row)
{
    // A row without a parent falls back to two decimals.
    return row->Parent ? row->Parent->GetPrecision() : 2;
}

} // namespace

void WriteFloatEditor(TCustomFloatEdit *Edit, double Value, bool RangeCheck)
{
    if (std::isinf(Value)) {
        // Out of every range: a range check would turn it into the limit when the edit
        // reformats its text.
        Edit->SetRangeCheck(false);
        Edit->SetKeepTypedText(true);
        Edit->SetSpecialText(FloatToTextEx(15, Value));
        Edit->ShowSpecialText(true);
        return;
    }
    // Resets everything the infinite branch may have set, since the same edit can be reused for a
    // finite value later.
    Edit->SetRangeCheck(RangeCheck);
    Edit->SetKeepTypedText(false);
    Edit->SetSpecialText(QString());
    // Skips a value the edit already holds, which leaves its text alone. An undefined edit is
    // written even when the numbers match, because its stored number is not what it shows.
    if (!SameReal(double(Edit->GetValue()), Value) || Edit->GetNone())
        Edit->SetValue(Value);
}

double ReadFloatEditor(const TCustomFloatEdit *Edit, double Shown)
{
    // Untouched infinite text is not parsed: the caller passes the row's own value as Shown and
    // gets it back. Once the user edits the text it no longer equals the special text, and the
    // edit's number is taken.
    if (!Edit->SpecialText().isEmpty() && Edit->EditText() == Edit->SpecialText())
        return Shown;
    return double(Edit->GetValue());
}

// Shared merge rules

bool TPropertyControl::Merge(const TProperty *Other)
{
    // The base merge must accept the other row first, as the cast below relies on both rows being
    // of a matching class.
    if (!TProperty::Merge(Other))
        return false;
    EditorWidth = MergedLimit(EditorWidth, static_cast<const TPropertyControl *>(Other)->EditorWidth);
    return true;
}

bool TPropertyInteractive::Merge(const TProperty *Other)
{
    if (!TPropertyControl::Merge(Other))
        return false;
    // The merged row commits on every change only if both rows did, so one non-interactive row is
    // enough to turn this off.
    Interactive = Interactive && static_cast<const TPropertyInteractive *>(Other)->Interactive;
    return true;
}

// Integer

TPropertyInteger::~TPropertyInteger()
{
    // The callback given to the editor captures this row, so the editor must not outlive it.
    HideEditor();
}

void TPropertyInteger::SetValue(int Value)
{
    if (value == Value)
        return;
    value = Value;
    if (!editor) {
        Invalidate();
        return;
    }
    // Detached during the write so that a value set by the program is not taken for typing and
    // sent back through Commit.
    DetachEditor(editor);
    editor->SetValue(value);
    Attach();
}

void TPropertyInteger::SetNone(bool Value)
{
    if (none == Value)
        return;
    none = Value;
    // The flag is stored even when undefined values are not allowed, but then it changes nothing
    // on screen, because GetText and WriteEditor test both flags.
    if (!allowNone)
        return;
    if (editor) {
        DetachEditor(editor);
        editor->SetNone(none);
        Attach();
    } else {
        Invalidate();
    }
}

void TPropertyInteger::SetAllowNone(bool Value)
{
    if (allowNone == Value)
        return;
    allowNone = Value;
    if (Value)
        return;
    if (editor) {
        DetachEditor(editor);
        editor->SetAllowNone(false);
        editor->SetNone(none);
        Attach();
    } else {
        Invalidate();
    }
}

QString TPropertyInteger::GetText() const
{
    return allowNone && none ? QString() : QString::number(value);
}

void TPropertyInteger::ShowEditor(QWidget *Parent, const QRect &Rect)
{
    if (IsReadOnly())
        return;
    if (editor) {
        // A live edit is reused and refilled, which picks up limits, step and items changed since
        // it was last shown.
        DetachEditor(editor);
    } else {
        editor = new TIntegerEditInProperty(this);
        PrepareComplexEditor(editor, true);
    }
    WriteEditor();
    PlaceEditor(editor, Parent, Rect, EditorWidthIn(EditorWidth, Rect.width()));
    Attach();
}

void TPropertyInteger::WriteEditor()
{
    editor->SetComboMode(!ComboItems.isEmpty());
    editor->SetButtonShow(!ComboItems.isEmpty());
    editor->SetComboItems(ComboItems);
    // Limits that are equal or reversed switch the range check off: 0 and 0 mean no limit, while 0
    // and 10 are enforced.
    editor->SetRangeCheck(MinValue < MaxValue);
    editor->SetMinValue(MinValue);
    editor->SetMaxValue(MaxValue);
    editor->SetStep(Step);
    // A value the edit refuses with an exception is replaced by 0 in the edit only; the row keeps
    // its own value.
    try {
        editor->SetValue(value);
    } catch (const std::exception &) {
        editor->SetValue(0);
    }
    editor->SetAllowNone(allowNone);
    editor->SetNone(allowNone && none);
}

void TPropertyInteger::Attach()
{
    AttachEditor(editor, Interactive, [this] { Commit(); });
}

void TPropertyInteger::Commit()
{
    const qint64 typed = editor->GetValue();
    if (typed == value)
        return;
    // The edit returns 64 bits while the row stores an int, so the number is limited before
    // narrowing. With 5 stored, a typed 3000000000 becomes 2147483647 instead of wrapping to a
    // negative number.
    SetValue(int(std::clamp<qint64>(typed, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    SetNone(editor->GetNone());
    // Reported last, so that a handler reading the row finds both the value and the undefined flag
    // updated.
    Changed(false);
}

void TPropertyInteger::HideEditor()
{
    // Deleting the widget clears the QPointer, so the row sees that it has no editor; with no
    // editor this deletes null, which does nothing.
    delete editor.data();
}

void TPropertyInteger::KeyDown(int &Key, Qt::KeyboardModifiers)
{
    ForwardKeyToEditor(editor, Key, QString());
}

bool TPropertyInteger::Merge(const TProperty *Other)
{
    if (!TPropertyNumber::Merge(Other))
        return false;
    const auto *other = static_cast<const TPropertyInteger *>(Other);
    // Different values make the merged row undefined, though it still holds its own number. The
    // limits then widen to cover both rows and the finer step wins: 0..10 step 5 with 5..20 step 1
    // gives 0..20 step 1.
    if (value != other->value) {
        none = true;
        allowNone = true;
    }
    MinValue = std::min(MinValue, other->MinValue);
    MaxValue = std::max(MaxValue, other->MaxValue);
    Step = std::min(Step, other->Step);
    allowNone = allowNone || other->allowNone;
    none = none || other->none;
    return true;
}

void TPropertyInteger::Assign(const TProperty *Source)
{
    TPropertyNumber::Assign(Source);
    const auto *source = dynamic_cast<const TPropertyInteger *>(Source);
    if (!source)
        return;
    EditorWidth = source->EditorWidth;
    // Permission comes before the flag, because SetNone refreshes the row only when undefined
    // values are allowed.
    SetAllowNone(source->allowNone);
    SetNone(source->none);
    Interactive = source->Interactive;
    SetValue(source->value);
    MinValue = source->MinValue;
    MaxValue = source->MaxValue;
    Step = source->Step;
}

// Real number

TPropertyDouble::~TPropertyDouble()
{
    HideEditor();
}

void TPropertyDouble::SetValue(double Value)
{
    if (SameReal(value, Value))
        return;
    value = Value;
    if (!editor) {
        Invalidate();
        return;
    }
    DetachEditor(editor);
    WriteFloatEditor(editor, value, MinValue < MaxValue);
    Attach();
}

// Does not consult allowNone, unlike the integer row, since an undefined real shows no text in
// either case.
void TPropertyDouble::SetNone(bool Value)
{
    if (none == Value)
        return;
    none = Value;
    if (editor) {
        DetachEditor(editor);
        editor->SetNone(none);
        Attach();
    } else {
        Invalidate();
    }
}

void TPropertyDouble::SetAllowNone(bool Value)
{
    if (allowNone == Value)
        return;
    allowNone = Value;
    if (Value)
        return;
    if (editor) {
        DetachEditor(editor);
        editor->SetAllowNone(false);
        editor->SetNone(none);
        Attach();
    } else {
        Invalidate();
    }
}

QString TPropertyDouble::GetText() const
{
    if (none)
        return {};
    if (PlusDigits != 0)
        return PicketToText(Decimal, PlusDigits, value);
    return FixedRealText(value, ListPrecision(this));
}

int TPropertyDouble::GetAsInteger() const
{
    return RoundToInt(value);
}

bool TPropertyDouble::GetAsBoolean() const
{
    // Magnitudes up to 1e-12 count as zero: 1e-13 gives false, 0.001 gives true.
    return std::fabs(value) > 1e-12;
}

void TPropertyDouble::ShowEditor(QWidget *Parent, const QRect &Rect)
{
    if (IsReadOnly())
        return;
    const bool chainage = PlusDigits != 0;
    // PlusDigits may have changed since the edit was made. An edit of the wrong class is deleted
    // here, which empties the pointer and sends the code below to create the right one.
    if (editor && chainage != bool(dynamic_cast<TPicketEdit *>(editor.data())))
        HideEditor();
    if (editor) {
        DetachEditor(editor);
    } else {
        if (chainage)
            editor = new TPicketEditInProperty(this);
        else
            editor = new TFloatEditInProperty(this);
        PrepareComplexEditor(editor, true);
    }
    WriteEditor();
    PlaceEditor(editor, Parent, Rect, EditorWidthIn(EditorWidth, Rect.width()));
    Attach();
}

void TPropertyDouble::WriteEditor()
{
    // Only the chainage edit has these format settings; they are in place before the value is
    // written.
    if (auto *chainage = dynamic_cast<TPicketEdit *>(editor.data())) {
        chainage->SetPlusDigits(PlusDigits);
        chainage->SetDecimal(Decimal);
    }
    editor->SetComboMode(!ComboItems.isEmpty());
    editor->SetButtonShow(!ComboItems.isEmpty());
    editor->SetComboItems(ComboItems);
    editor->SetRangeCheck(MinValue < MaxValue);
    editor->SetMinValue(MinValue);
    editor->SetMaxValue(MaxValue);
    editor->SetStep(Step);
    try {
        WriteFloatEditor(editor, value, MinValue < MaxValue);
    } catch (const std::exception &) {
        WriteFloatEditor(editor, 0, MinValue < MaxValue);
    }
    editor->SetAllowNone(allowNone);
    // Written after the value, so that the undefined state has the last word on what the edit
    // shows.
    editor->SetNone(none);
}

void TPropertyDouble::Attach()
{
    AttachEditor(editor, Interactive, [this] { Commit(); });
}

void TPropertyDouble::Commit()
{
    const double typed = ReadFloatEditor(editor, value);
    if (SameReal(typed, value))
        return;
    SetValue(typed);
    SetNone(editor->GetNone());
    Changed(false);
}

void TPropertyDouble::HideEditor()
{
    delete editor.data();
}

void TPropertyDouble::KeyDown(int &Key, Qt::KeyboardModifiers)
{
    ForwardKeyToEditor(editor, Key, QStringLiteral(".,"));
}

bool TPropertyDouble::Merge(const TProperty *Other)
{
    if (!TPropertyNumber::Merge(Other))
        return false;
    const auto *other = static_cast<const TPropertyDouble *>(Other);
    if (value != other->value) {
        none = true;
        allowNone = true;
    }
    MinValue = std::min(MinValue, other->MinValue);
    MaxValue = std::max(MaxValue, other->MaxValue);
    Step = std::min(Step, other->Step);
    allowNone = allowNone || other->allowNone;
    none = none || other->none;
    return true;
}

void TPropertyDouble::Assign(const TProperty *Source)
{
    TPropertyNumber::Assign(Source);
    const auto *source = dynamic_cast<const TPropertyDouble *>(Source);
    // A source of another kind contributes only what the base class copies.
    if (!source)
        return;
    EditorWidth = source->EditorWidth;
    SetAllowNone(source->allowNone);
    SetNone(source->none);
    Interactive = source->Interactive;
    SetValue(source->value);
    MinValue = source->MinValue;
    MaxValue = source->MaxValue;
    Step = source->Step;
}
