/*
 * Keeps an angle in radians in step with the in-place editor that may be open on it. ShowEditor
 * creates or reuses the editor, loads it through WriteValue and then attaches Commit, which brings
 * a typed angle back and reports the change. Setters that find an editor open detach it, rewrite
 * it and attach it again, so that their own writing does not come back as an edit.
 */
#include "library/trees/kinds/AngleKind.h"

#include "library/core/texts/AngleTexts.h"
#include "library/trees/editors/EditorProtocol.h"
#include "library/trees/kinds/KindValues.h"
#include "library/trees/kinds/KindTexts.h"

#include <cmath>
#include <numbers>

namespace {

// The angle as the row shows it: rounded to the whole minutes or degrees of the precision,
// so that an editor without the finer parts shows what the row shows instead of cutting
// them off.
double ShownAngle(double Radians, TAnglePrecision Precision)
{
    // Seconds need no rounding here, and infinite, NaN or huge values are passed on unchanged.
    if (Precision == apDegreesMinutesSeconds || !std::isfinite(Radians) || std::fabs(Radians) > 1e12)
        return Radians;
    // Units per degree: with minutes, 10.26 degrees becomes 615.6, rounds to 616 and comes back as
    // 10 degrees 16 minutes.
    const double units = Precision == apDegrees ? 1 : 60;
    const double degrees = Radians * 180 / std::numbers::pi;
    return std::nearbyint(degrees * units) / units * std::numbers::pi / 180;
}

} // namespace

TPropertyAngle::~TPropertyAngle()
{
    // The editor's commit callback captures this object, so the editor must not outlive it.
    HideEditor();
}

void TPropertyAngle::SetValue(double Value)
{
    if (SameReal(value, Value))
        return;
    value = Value;
    if (!editor) {
        Invalidate();
        return;
    }
    DetachEditor(editor);
    WriteValue();
    Attach();
}

void TPropertyAngle::SetNone(bool Value)
{
    if (none == Value)
        return;
    // The flag is stored even when AllowNone is off, but then it has no visible effect and needs
    // no repaint.
    none = Value;
    if (!AllowNone)
        return;
    if (editor) {
        DetachEditor(editor);
        WriteValue();
        Attach();
    } else {
        Invalidate();
    }
}

QString TPropertyAngle::GetText() const
{
    if (AllowNone && none)
        return {};
    return AngleToText(AngleTextCode(Precision), 1, value);
}

int TPropertyAngle::GetAsInteger() const
{
    return RoundToInt(value * 180 / std::numbers::pi);
}

void TPropertyAngle::ShowEditor(QWidget *Parent, const QRect &Rect)
{
    if (IsReadOnly())
        return;
    if (editor) {
        // A reused editor is detached first, because the settings below could otherwise be taken
        // for typing. They are applied on each call since the public fields may have changed in
        // between.
        DetachEditor(editor);
    } else {
        editor = new TAngleEditInProperty(this);
        PrepareComplexEditor(editor, true);
        editor->SetModifyByReturn(mbrEnableDialogEnter);
        editor->SetRoundUpDown(true);
    }
    editor->SetButtonShow(true);
    editor->SetSecondsDigits(3);
    editor->SetRange(Range);
    editor->SetOrigin(Origin);
    editor->SetPrecision(Precision);
    editor->SetAllowNone(AllowNone);
    WriteValue();
    PlaceEditor(editor, Parent, Rect, EditorWidthIn(EditorWidth, Rect.width()));
    Attach();
}

void TPropertyAngle::WriteValue()
{
    if (AllowNone && none) {
        editor->SetNone(true);
        return;
    }
    try {
        editor->SetRadians(ShownAngle(value, Precision));
    } catch (const std::exception &) {
        // An angle that the editor refuses by throwing is shown as zero; the stored value stays as
        // it was.
        editor->SetRadians(0);
    }
}

void TPropertyAngle::Attach()
{
    AttachEditor(editor, Interactive, [this] { Commit(); });
}

void TPropertyAngle::Commit()
{
    const double typed = double(editor->GetRadians());
    if (SameReal(typed, value))
        return;
    SetValue(typed);
    SetNone(editor->GetNone());
    Changed(false);
}

void TPropertyAngle::HideEditor()
{
    // The QPointer becomes null on deletion, so later tests of editor see that it is gone, and a
    // second call deletes nothing.
    delete editor.data();
}

void TPropertyAngle::KeyDown(int &Key, Qt::KeyboardModifiers)
{
    ForwardKeyToEditor(editor, Key, QString());
}

bool TPropertyAngle::Merge(const TProperty *Other)
{
    if (!TProperty::Merge(Other))
        return false;
    const auto *other = static_cast<const TPropertyAngle *>(Other);
    if (!SameReal(value, other->value)) {
        // Differing angles are shown as none, which GetText turns into an empty text. AllowNone
        // has to be set too, because none is ignored without it.
        none = true;
        AllowNone = true;
    }
    if (Range != other->Range)
        Range = arUnlimited;
    if (Origin != other->Origin)
        Origin = aoTopCW;
    if (Precision != other->Precision)
        Precision = apDegreesMinutesSeconds;
    EditorWidth = MergedLimit(EditorWidth, other->EditorWidth);
    Interactive = Interactive && other->Interactive;
    AllowNone = AllowNone || other->AllowNone;
    none = none || other->none;
    return true;
}

void TPropertyAngle::Assign(const TProperty *Source)
{
    TProperty::Assign(Source);
    const auto *source = dynamic_cast<const TPropertyAngle *>(Source);
    if (!source)
        return;
    Range = source->Range;
    Origin = source->Origin;
    Precision = source->Precision;
    EditorWidth = source->EditorWidth;
    // AllowNone is copied before SetNone, which skips the repaint or editor update while AllowNone
    // is off.
    AllowNone = source->AllowNone;
    SetNone(source->none);
    Interactive = source->Interactive;
    SetValue(source->value);
}
