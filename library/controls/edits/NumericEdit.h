#pragma once

#include "library/controls/calculator/CalculatorMachine.h"
#include "library/controls/edits/IntegerValueRules.h"
#include "library/controls/edits/UpDownEdit.h"

class TCalculatorPanel;

// Posted to a numeric edit by its calculator pane: open the calculator dialog.
constexpr int WM_SHOW_CALCULATOR = WM_USER + 1;

// The base of the integer and float edits: range checking, step style, rounded stepping,
// leading zeros, and the calculator pane as the drop-down, which works on the edit's text.
class TNumericEdit : public TCustomUpDownEdit
{
    Q_OBJECT
    Q_PROPERTY(bool RangeCheck READ RangeCheck WRITE SetRangeCheck)
    Q_PROPERTY(bool RoundUpDown READ RoundUpDown WRITE SetRoundUpDown)
    Q_PROPERTY(int LeadingDigits READ LeadingDigits WRITE SetLeadingDigits)
    Q_PROPERTY(bool AllowNone READ AllowNone WRITE SetAllowNone)
    Q_PROPERTY(bool None READ GetNone WRITE SetNone)

public:
    explicit TNumericEdit(QWidget *parent = nullptr);
    ~TNumericEdit() override { FinishPendingModify(); }

    bool RangeCheck() const { return rangeCheck; }
    void SetRangeCheck(bool value);
    TStepStyle StepStyle() const { return stepStyle; }
    void SetStepStyle(TStepStyle value) { stepStyle = value; }
    bool RoundUpDown() const { return roundUpDown; }
    void SetRoundUpDown(bool value) { roundUpDown = value; }
    // Digits before the decimal separator at least, padded with zeros; never negative.
    int LeadingDigits() const { return leadingDigits; }
    void SetLeadingDigits(int value);
    // A non-empty text that reads as the value is left as typed rather than reformatted.
    bool KeepTypedText() const { return keepTypedText; }
    void SetKeepTypedText(bool value) { keepTypedText = value; }
    // A text shown in place of the value, such as "INF".
    QString SpecialText() const { return specialText; }
    void SetSpecialText(const QString &value) { specialText = value; }
    void ShowSpecialText(bool show);

    void DropDown() override;
    // The open calculator pane, or nullptr.
    TCalculatorPanel *CalculatorPanel() const;

    // The button's hint unless the program sets another one.
    static QString DefaultButtonHint();

protected:
    // Opens the calculator dialog of the edit's kind; a cancelled dialog ends with EAbort.
    virtual void ShowCalculatorDialog();
    QWidget *CreatePopupControl() override;
    void KeyPress(QChar &key) override;
    bool event(QEvent *event) override;
    // Writes the text as the user's change: OnChange and the delayed notification follow.
    void WriteTextByUser(const QString &text) { TCustomMaskEdit::SetText(text); }

private:
    void DoCalculatorAction(CalculatorAction action, QChar digit);
    void RunCalculatorDialog();

    bool rangeCheck = true;
    TStepStyle stepStyle = ssByValue;
    bool roundUpDown = true;
    int leadingDigits = 0;
    bool keepTypedText = false;
    QString specialText;
    CalculatorMachine calculator;
};
