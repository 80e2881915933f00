#pragma once

#include "library/controls/edits/FloatEdit.h"

class TAngleEdit;

// A part of the angle edit (minutes or seconds): a float edit in the angle edit's postfix area
// that steps, drops down and notifies through its angle edit.
class TMinSecEdit : public TFloatEdit
{
    Q_OBJECT
public:
    TMinSecEdit(TAngleEdit *angleEdit, QWidget *parent);
    ~TMinSecEdit() override { FinishPendingModify(); }

    TAngleEdit *AngleEdit() const { return angleEdit; }

    void DropDown() override;
    void CloseUp(bool valueSelected) override;
    void SetLimitValue(TLimitValue kind) override;

protected:
    // The step of the whole angle for one normal or large step of this part.
    virtual long double PartStep(bool large) const = 0;
    // Tab, Shift+Tab, Space and the arrows at the ends of the text move between the parts.
    virtual bool MoveByKey(int key, Qt::KeyboardModifiers modifiers) = 0;

    void ButtonClick() override;
    void StepValue(TUpDownDirection direction) override;
    void DoModify(TModifyReason reason) override;
    void Change() override;
    void DoExit() override;
    void KeyDown(int &key, Qt::KeyboardModifiers shift) override;
    bool event(QEvent *event) override;

    bool CaretAtStart() const { return !hasSelectedText() && cursorPosition() == 0; }
    bool CaretAtEnd() const { return !hasSelectedText() && cursorPosition() == EditText().size(); }

private:
    friend class TAngleEdit;
    TAngleEdit *angleEdit;
};

class TMinutesEdit : public TMinSecEdit
{
    Q_OBJECT
public:
    using TMinSecEdit::TMinSecEdit;
    ~TMinutesEdit() override { FinishPendingModify(); }

protected:
    long double PartStep(bool large) const override { return large ? 1.0L / 6 : 1.0L / 60; }
    bool MoveByKey(int key, Qt::KeyboardModifiers modifiers) override;
};

class TSecondsEdit : public TMinSecEdit
{
    Q_OBJECT
public:
    using TMinSecEdit::TMinSecEdit;
    ~TSecondsEdit() override { FinishPendingModify(); }

protected:
    long double PartStep(bool large) const override { return large ? 1.0L / 360 : 1.0L / 3600; }
    bool MoveByKey(int key, Qt::KeyboardModifiers modifiers) override;
};
