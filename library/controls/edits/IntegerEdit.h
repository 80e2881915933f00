#pragma once

#include "library/controls/edits/NumericEdit.h"

// The integer edit: a whole number within MinValue..MaxValue, stepped by a normal, a large and
// a small step, rounded to Precision and padded with leading zeros. The value is always read
// from the text; a text that does not read is MinValue. Values are 64-bit.
class TCustomIntegerEdit : public TNumericEdit
{
    Q_OBJECT
    Q_PROPERTY(qint64 Value READ GetValue WRITE SetValue)
    Q_PROPERTY(qint64 MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(qint64 MaxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(qint64 Step READ Step WRITE SetStep)
    Q_PROPERTY(qint64 LargeStep READ LargeStep WRITE SetLargeStep)
    Q_PROPERTY(qint64 SmallStep READ SmallStep WRITE SetSmallStep)
    Q_PROPERTY(qint64 Precision READ Precision WRITE SetPrecision)

public:
    explicit TCustomIntegerEdit(QWidget *parent = nullptr);
    ~TCustomIntegerEdit() override { FinishPendingModify(); }

    qint64 GetValue() const;
    // Writes the value's text as a change of the edit, then notifies it (mrManual).
    void SetValue(qint64 value);

    qint64 MinValue() const { return minValue; }
    void SetMinValue(qint64 value);
    qint64 MaxValue() const { return maxValue; }
    void SetMaxValue(qint64 value);
    // At least 1.
    qint64 Step() const { return step; }
    void SetStep(qint64 value);
    // Automatic (Step x 10) unless set to another value.
    qint64 LargeStep() const { return largeStep ? largeStep : AutoLargeStep(); }
    void SetLargeStep(qint64 value);
    // Automatic ((Step + 5) / 10, at least 1) unless set to another value.
    qint64 SmallStep() const { return smallStep ? smallStep : AutoSmallStep(); }
    void SetSmallStep(qint64 value);
    // The granularity of the value; 0 means none.
    qint64 Precision() const { return precision; }
    void SetPrecision(qint64 value);

    // The text the edit shows for a value.
    QString ValueText(qint64 value) const;

    void SetLimitValue(TLimitValue kind) override;
    void Loaded() override;

protected:
    void ReformatText() override;
    bool IsValidChar(QChar key) override;
    void StepValue(TUpDownDirection direction) override;
    void ShowCalculatorDialog() override;
    std::optional<QString> ConvertComboItem(const QString &item) const override;

private:
    IntegerRange Range() const { return {minValue, maxValue, RangeCheck()}; }
    qint64 AutoLargeStep() const { return step * 10; }
    qint64 AutoSmallStep() const { return std::max<qint64>((step + 5) / 10, 1); }
    void ReapplyValue();
    qint64 SteppedValue(TUpDownDirection direction) const;

    qint64 minValue = 0;
    qint64 maxValue = 100;
    qint64 step = 1;
    qint64 largeStep = 0;
    qint64 smallStep = 0;
    qint64 precision = 0;
};

class TIntegerEdit : public TCustomIntegerEdit
{
    Q_OBJECT
public:
    using TCustomIntegerEdit::TCustomIntegerEdit;
    ~TIntegerEdit() override { FinishPendingModify(); }
};
