/*
 * Declares the row for dates and times, whose setters keep an open edit and the stored value in
 * step, while its public fields are plain data read when needed.
 */
#pragma once

#include "library/trees/kinds/NumberKinds.h"

// A date, a time of day, or both (Kind), edited in a date-time edit.
class TPropertyDateTime : public TPropertyInteractive
{
public:
    explicit TPropertyDateTime(TProperties *Parent);
    ~TPropertyDateTime() override;

    // Assigning this neither redraws the row nor reaches an open edit; ShowEditor passes it on.
    TTimeViewStyle TimeView = dtHourMinSec;
    bool AllowNone = false;

    TDateTime Value() const { return value; }
    void SetValue(TDateTime Value);
    TDateTimeStyle Kind() const { return kind; }
    void SetKind(TDateTimeStyle Value);
    bool None() const { return none; }
    void SetNone(bool Value);
    // Null while no edit exists.
    TTimeEditInProperty *Editor() const { return editor; }

    QString GetText() const override;
    int GetAsInteger() const override;
    double GetAsFloat() const override { return value; }
    // Only the exact value 0 is false; the none flag plays no part.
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

    TDateTime value;
    TDateTimeStyle kind = dtDate;
    // Has an effect only together with AllowNone.
    bool none = false;
    QPointer<TTimeEditInProperty> editor;
};
