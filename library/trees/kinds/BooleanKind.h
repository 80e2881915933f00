#pragma once

#include "library/trees/properties/Property.h"

#include <cstdint>

// A check box: unchecked (0), checked (1) or mixed (2), toggled by a click inside the box or by
// Space; a mixed box counts as checked and a toggle unchecks it.
class TPropertyBoolean : public TProperty
{
public:
    using TProperty::TProperty;

    static constexpr std::uint8_t Unchecked = 0;
    static constexpr std::uint8_t Checked = 1;
    static constexpr std::uint8_t Mixed = 2;

    std::uint8_t State() const { return state; }
    void SetState(std::uint8_t Value);
    bool GetChecked() const { return state != Unchecked; }
    void SetChecked(bool Value) { SetState(Value ? Checked : Unchecked); }

    // The shared picture that shows the state: the greyed set for a row that cannot be edited.
    int StateImage(bool Greyed) const;

    bool IsAlwaysDrawn() const override { return true; }
    void DrawValue(TCanvas &Canvas, const QRect &Rect, TCustomDrawState DrawState, int DownX, int MouseX) override;
    QString GetText() const override;
    int GetAsInteger() const override { return GetChecked() ? 1 : 0; }
    double GetAsFloat() const override { return GetChecked() ? 1 : 0; }
    bool GetAsBoolean() const override { return GetChecked(); }
    void Click(int DownX, int UpX) override;
    void KeyDown(int &Key, Qt::KeyboardModifiers Shift) override;
    bool Merge(const TProperty *Other) override;
    void Assign(const TProperty *Source) override;

private:
    void Toggle();

    std::uint8_t state = Unchecked;
};
