#pragma once

#include "library/controls/edits/ComplexEdit.h"
#include "platform/ui/forms/Form.h"

// The complex edit that the rest of the system reads and writes through Text: writing it is
// the program's change, with no OnChange and no delayed notification.
class TCustomTextEdit : public TCustomComplexEdit
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ GetText WRITE SetText)

public:
    explicit TCustomTextEdit(QWidget *parent = nullptr);
    ~TCustomTextEdit() override { FinishPendingModify(); }

    QString GetText() const { return Text(); }
    void SetText(const QString &value) { WriteTextByProgram(value); }
};

// The plain text edit: no arrows and no button unless asked for, a None state that shows the
// grey NoneText, and events through which a form checks characters and values and handles
// the button. Any change of the text ends None.
class TTextEdit : public TCustomTextEdit
{
    Q_OBJECT
    Q_PROPERTY(bool None READ GetNone WRITE SetNone)
    Q_PROPERTY(QString NoneText READ NoneText WRITE SetNoneText)

public:
    explicit TTextEdit(QWidget *parent = nullptr);
    ~TTextEdit() override { FinishPendingModify(); }

    bool GetNone() const override { return none; }
    void SetNone(bool value) override;
    QString NoneText() const { return noneText; }
    void SetNoneText(const QString &value);
    QString GetValueText() const override;

    // The placeholder shown while the edit is None, unless the program sets another.
    static QString DefaultNoneText();

    TNotifyEvent OnButtonClick;
    TCharValidateEvent OnCharValidate;
    TCheckValueEvent OnCheckValue;

protected:
    void ReformatText() override;
    bool IsValidChar(QChar key) override;
    void ButtonClick() override;
    void Change() override;

private:
    bool none = false;
    QString noneText;
};
