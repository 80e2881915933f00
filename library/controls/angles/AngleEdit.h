#pragma once

#include "library/controls/angles/AnglePartEdits.h"
#include "library/controls/angles/AngleValueRules.h"

class QLabel;

// An angle in degrees, minutes and seconds in one control: the edit's own text holds the whole
// degrees, its postfix area a minutes edit, a seconds edit and the unit signs. The arrows and
// keys step the part that has the focus; the drop-down is a dial with preset buttons.
class TAngleEdit : public TCustomFloatEdit
{
    Q_OBJECT
    Q_PROPERTY(double Angle READ GetAngleAsDouble WRITE SetAngleAsDouble)
    Q_PROPERTY(double Degrees READ DegreesAsDouble WRITE SetDegreesAsDouble)
    Q_PROPERTY(double Minutes READ MinutesAsDouble WRITE SetMinutesAsDouble)
    Q_PROPERTY(double Seconds READ SecondsAsDouble WRITE SetSecondsAsDouble)
    Q_PROPERTY(int Origin READ OriginAsInt WRITE SetOriginAsInt)
    Q_PROPERTY(int Range READ RangeAsInt WRITE SetRangeAsInt)
    Q_PROPERTY(int Precision READ PrecisionAsInt WRITE SetPrecisionAsInt)
    Q_PROPERTY(bool LeadingZeros READ LeadingZeros WRITE SetLeadingZeros)
    Q_PROPERTY(int SecondsDigits READ SecondsDigits WRITE SetSecondsDigits)
    Q_PROPERTY(bool AllowNone READ AllowNone WRITE SetAllowNone)
    Q_PROPERTY(bool None READ GetNone WRITE SetNone)

public:
    explicit TAngleEdit(QWidget *parent = nullptr);
    ~TAngleEdit() override;

    long double GetAngle() const;
    // Wraps the value into the range and shows it; an empty or infinite value is None. Notifies
    // the change (mrManual).
    void SetAngle(long double value);
    long double GetRadians() const;
    void SetRadians(long double value);

    long double Degrees() const;
    void SetDegrees(long double value);
    long double Minutes() const;
    void SetMinutes(long double value);
    long double Seconds() const;
    void SetSeconds(long double value);

    TAngleOrigin Origin() const { return origin; }
    void SetOrigin(TAngleOrigin value) { origin = value; }
    TAngleRange Range() const { return range; }
    void SetRange(TAngleRange value);
    TAnglePrecision Precision() const { return precision; }
    void SetPrecision(TAnglePrecision value);
    bool LeadingZeros() const { return leadingZeros; }
    void SetLeadingZeros(bool value);
    // Room for that many decimals of the seconds, -1..3 (only the width is affected).
    int SecondsDigits() const { return secondsDigits; }
    void SetSecondsDigits(int value);

    TMinutesEdit *MinutesEdit() const { return static_cast<TMinutesEdit *>(minutesEdit); }
    TSecondsEdit *SecondsEdit() const { return static_cast<TSecondsEdit *>(secondsEdit); }

    // Moves the focus to the control after this edit in its window's tab order.
    virtual void FocusNextControl();

    bool GetNone() const override;
    void SetNone(bool value) override;
    void SetAllowNone(bool value) override;
    void SetModifyByUpDown(bool value) override;
    void SetLimitValue(TLimitValue kind) override;
    void SetButtonKey(TShortCut value) override;
    // Passed on to the parts as well.
    void SetReadOnly(bool value);
    void SetModifyTimeout(int value);
    void SetModifyByReturn(TModifyByReturn value);
    void Loaded() override;

protected:
    void LayoutButtons() override;
    void StepValue(TUpDownDirection direction) override;
    void ReformatText() override;
    QString GetModifyText() const override;
    QWidget *CreatePopupControl() override;
    void ShowCalculatorDialog() override;
    void Change() override;
    void KeyDown(int &key, Qt::KeyboardModifiers shift) override;
    void changeEvent(QEvent *event) override;

private:
    friend class TMinSecEdit;
    friend class TMinutesEdit;
    friend class TSecondsEdit;

    double GetAngleAsDouble() const { return double(GetAngle()); }
    void SetAngleAsDouble(double value) { SetAngle(value); }
    double DegreesAsDouble() const { return double(Degrees()); }
    void SetDegreesAsDouble(double value) { SetDegrees(value); }
    double MinutesAsDouble() const { return double(Minutes()); }
    void SetMinutesAsDouble(double value) { SetMinutes(value); }
    double SecondsAsDouble() const { return double(Seconds()); }
    void SetSecondsAsDouble(double value) { SetSeconds(value); }
    int OriginAsInt() const { return origin; }
    void SetOriginAsInt(int value) { SetOrigin(TAngleOrigin(std::clamp(value, 0, 1))); }
    int RangeAsInt() const { return range; }
    void SetRangeAsInt(int value) { SetRange(TAngleRange(std::clamp(value, 0, int(ar1_179)))); }
    int PrecisionAsInt() const { return precision; }
    void SetPrecisionAsInt(int value) { SetPrecision(TAnglePrecision(std::clamp(value, 0, int(apDegrees)))); }
    void CreateParts();
    // Shows the angle without notifying it.
    void WriteAngle(long double value);
    void StepBy(long double amount, bool up);
    // A part's change, notified once for the whole angle.
    void ForwardModify(TModifyReason reason);
    void ApplyPartsEnabled();
    void LayoutParts(int partWidth, int secondsExtra);
    void AlignSigns();
    static void FocusPart(TCustomComplexEdit *part, int caret);

    // Kept as the common base, through which this edit reaches the parts' protected operations.
    TMinSecEdit *minutesEdit = nullptr;
    TMinSecEdit *secondsEdit = nullptr;
    QLabel *degreeSign = nullptr;
    QLabel *minuteSign = nullptr;
    QLabel *secondSign = nullptr;
    TMinSecEdit *steppingPart = nullptr;
    TAngleOrigin origin = aoTopCW;
    TAngleRange range = arUnlimited;
    TAnglePrecision precision = apDegreesMinutesSeconds;
    bool leadingZeros = true;
    int secondsDigits = -1;
};
