/*
 * Declares the angle property: public settings that ShowEditor passes to the editor, and a private
 * value and none flag that change through setters so that the row or the open editor follows.
 */
#pragma once

#include "library/trees/editors/PropertyEditors.h"
#include "library/trees/properties/Property.h"

#include <QPointer>

// An angle in radians, shown in degrees (and minutes and seconds by Precision) and edited in an
// angle edit.
class TPropertyAngle : public TProperty
{
public:
    using TProperty::TProperty;
    ~TPropertyAngle() override;

    TAngleRange Range = arUnlimited;
    TAngleOrigin Origin = aoRightCCW;
    TAnglePrecision Precision = apDegreesMinutesSeconds;
    int EditorWidth = 150;
    // While this is off, the none flag is ignored by GetText and by the editor.
    bool AllowNone = false;
    bool Interactive = false;

    double Value() const { return value; }
    void SetValue(double Value);
    bool None() const { return none; }
    void SetNone(bool Value);
    TAngleEditInProperty *Editor() const { return editor; }

    QString GetText() const override;
    // Whole degrees.
    int GetAsInteger() const override;
    // Radians, unlike GetAsInteger: a right angle gives about 1.5708 here and 90 there.
    double GetAsFloat() const override { return value; }
    bool GetAsBoolean() const override { return value != 0; }
    void ShowEditor(QWidget *Parent, const QRect &Rect) override;
    void HideEditor() override;
    void KeyDown(int &Key, Qt::KeyboardModifiers Shift) override;
    bool Merge(const TProperty *Other) override;
    void Assign(const TProperty *Source) override;

private:
    void Attach();
    void Commit();
    void WriteValue();

    double value = 0;
    bool none = false;
    // Clears itself when the editor is destroyed from elsewhere, so a null test is enough.
    QPointer<TAngleEditInProperty> editor;
};
