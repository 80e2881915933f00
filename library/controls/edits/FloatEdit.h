#pragma once

#include "library/controls/edits/FloatValueRules.h"
#include "library/controls/edits/NumericEdit.h"

// The floating-point edit: a formatted number within MinValue..MaxValue, stepped by value or
// by percent, rounded in the text to Precision, with a fixed (Digits) or free (MaxSigns) number
// of decimals. The value is read from the text, except right after SetValue when the text did
// not change: then the value set is kept. A text that does not read is MinValue.
class TCustomFloatEdit : public TNumericEdit
{
    Q_OBJECT
    Q_PROPERTY(double Value READ GetValueAsDouble WRITE SetValueAsDouble)
    Q_PROPERTY(double MinValue READ GetMinValueAsDouble WRITE SetMinValueAsDouble)
    Q_PROPERTY(double MaxValue READ GetMaxValueAsDouble WRITE SetMaxValueAsDouble)
    Q_PROPERTY(int Digits READ Digits WRITE SetDigits)
    Q_PROPERTY(int MaxSigns READ MaxSigns WRITE SetMaxSigns)
    Q_PROPERTY(bool AllowMinus READ AllowMinus WRITE SetAllowMinus)

public:
    explicit TCustomFloatEdit(QWidget *parent = nullptr);
    ~TCustomFloatEdit() override { FinishPendingModify(); }

    long double GetValue() const;
    // Applies the value, then notifies it (mrManual) unless the program is writing the text.
    // NaN makes an edit with AllowNone None.
    void SetValue(long double value);

    bool AllowMinus() const { return allowMinus; }
    void SetAllowMinus(bool value) { allowMinus = value; }
    long double MinValue() const { return minValue; }
    void SetMinValue(long double value);
    long double MaxValue() const { return maxValue; }
    void SetMaxValue(long double value);
    // Greater than 0.
    long double Step() const { return step; }
    void SetStep(long double value);
    // Automatic (Step x 10) unless set to another value.
    long double LargeStep() const { return largeStep != 0 ? largeStep : step * 10; }
    void SetLargeStep(long double value);
    // Automatic (Step / 10) unless set to another value.
    long double SmallStep() const { return smallStep != 0 ? smallStep : step / 10; }
    void SetSmallStep(long double value);
    // The size of the free format, at least 1.
    int MaxSigns() const { return format.maxSigns; }
    void SetMaxSigns(int value);
    bool Currency() const { return format.currency; }
    void SetCurrency(bool value);
    // The granularity of the shown value; 0 means none.
    long double Precision() const { return precision; }
    void SetPrecision(long double value) { precision = std::max(value, 0.0L); }
    // Fixed decimals, -1..18; -1 is the free format.
    int Digits() const { return format.digits; }
    void SetDigits(int value);

    QString GetValueText() const override;
    void SetLimitValue(TLimitValue kind) override;
    void Loaded() override;

protected:
    virtual QString FormatValue(long double value) const;
    virtual long double ParseText() const;
    virtual void SetValueInternal(long double value);

    long double ApplyRange(long double value) const;
    // Makes the text obey a changed rule, unless the edit is None or its form is being built.
    void ReapplyValue(bool whileLoading = false);
    bool CacheValid() const { return cacheValid; }
    long double CachedValue() const { return cachedValue; }

    void StepValue(TUpDownDirection direction) override;
    void ReformatText() override;
    bool IsValidChar(QChar key) override;
    void Change() override;
    void ShowCalculatorDialog() override;

private:
    double GetValueAsDouble() const { return double(GetValue()); }
    void SetValueAsDouble(double value) { SetValue(value); }
    double GetMinValueAsDouble() const { return double(minValue); }
    void SetMinValueAsDouble(double value) { SetMinValue(value); }
    double GetMaxValueAsDouble() const { return double(maxValue); }
    void SetMaxValueAsDouble(double value) { SetMaxValue(value); }
    FloatFormat CurrentFormat() const;

    bool allowMinus = true;
    long double minValue = 0;
    long double maxValue = 100;
    long double step = 1;
    long double largeStep = 0;
    long double smallStep = 0;
    long double precision = 0;
    FloatFormat format;
    long double cachedValue = 0;
    bool cacheValid = false;
};

class TFloatEdit : public TCustomFloatEdit
{
    Q_OBJECT
public:
    using TCustomFloatEdit::TCustomFloatEdit;
    ~TFloatEdit() override { FinishPendingModify(); }
};
