#pragma once

#include "library/controls/edits/TextEdit.h"

// A text edit with the up-down arrows shown.
class TCustomUpDownEdit : public TCustomTextEdit
{
    Q_OBJECT
public:
    explicit TCustomUpDownEdit(QWidget *parent = nullptr) : TCustomTextEdit(parent) {}
    ~TCustomUpDownEdit() override { FinishPendingModify(); }
};

// The general-purpose edit: arrows, button and any control of the form as its drop-down, all
// of its behaviour given by events.
class TComplexEdit : public TCustomUpDownEdit
{
    Q_OBJECT
public:
    explicit TComplexEdit(QWidget *parent = nullptr) : TCustomUpDownEdit(parent) {}
    ~TComplexEdit() override { FinishPendingModify(); }

    TNotifyEvent OnButtonClick;
    TCharValidateEvent OnCharValidate;
    TCheckValueEvent OnCheckValue;
    TUpDownEvent OnUpDown;

protected:
    void StepValue(TUpDownDirection direction) override;
    void ReformatText() override;
    bool IsValidChar(QChar key) override;
    void ButtonClick() override;
};
