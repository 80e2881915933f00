#pragma once

#include "library/controls/edits/FloatEdit.h"

#include <cstdint>

// The road chainage edit: a distance shown as whole units, a "+" and PlusDigits remainder
// digits with Decimal decimals (123+45.00 for 12345). The arrows step the part of the text in
// which the caret stands, and the stepped part is selected. A text that does not read is 0.
class TPicketEdit : public TCustomFloatEdit
{
    Q_OBJECT
    Q_PROPERTY(int Decimal READ Decimal WRITE SetDecimalAsInt)
    Q_PROPERTY(int PlusDigits READ PlusDigits WRITE SetPlusDigitsAsInt)

public:
    explicit TPicketEdit(QWidget *parent = nullptr);
    ~TPicketEdit() override { FinishPendingModify(); }

    std::uint8_t Decimal() const { return decimal; }
    void SetDecimal(std::uint8_t value);
    // At most 6; 0 shows no "+".
    std::uint8_t PlusDigits() const { return plusDigits; }
    void SetPlusDigits(std::uint8_t value);

    QString GetValueText() const override;

protected:
    QString FormatValue(long double value) const override;
    long double ParseText() const override;
    void StepValue(TUpDownDirection direction) override;
    void DoModify(TModifyReason reason) override;

private:
    void SetDecimalAsInt(int value) { SetDecimal(std::uint8_t(std::clamp(value, 0, 255))); }
    void SetPlusDigitsAsInt(int value) { SetPlusDigits(std::uint8_t(std::clamp(value, 0, 255))); }

    std::uint8_t decimal = 2;
    std::uint8_t plusDigits = 2;
};
