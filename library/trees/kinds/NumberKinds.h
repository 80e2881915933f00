#pragma once

#include "library/trees/editors/PropertyEditors.h"
#include "library/trees/properties/Property.h"

#include <QPointer>
#include <QStringList>

// The base of the rows edited by a numeric edit: the editor's width limit (0, or a value not
// below the cell's width, means the cell's width).
class TPropertyControl : public TProperty
{
public:
    using TProperty::TProperty;

    int EditorWidth = 100;

    bool Merge(const TProperty *Other) override;
};

// A row that commits on every change when Interactive, else on the edit's modify notification.
class TPropertyInteractive : public TPropertyControl
{
public:
    using TPropertyControl::TPropertyControl;

    bool Interactive = false;

    bool Merge(const TProperty *Other) override;
};

// A number with preset values offered in the editor's list and an optional undefined state.
class TPropertyNumber : public TPropertyInteractive
{
public:
    using TPropertyInteractive::TPropertyInteractive;

    QStringList ComboItems;

    bool AllowNone() const { return allowNone; }
    bool None() const { return none; }
    virtual void SetNone(bool Value) = 0;
    virtual void SetAllowNone(bool Value) = 0;

protected:
    bool allowNone = false;
    bool none = false;
};

class TPropertyInteger : public TPropertyNumber
{
public:
    using TPropertyNumber::TPropertyNumber;
    ~TPropertyInteger() override;

    static constexpr int DefaultMinValue = -2147483647;
    static constexpr int DefaultMaxValue = 2147483647;

    int MinValue = DefaultMinValue;
    int MaxValue = DefaultMaxValue;
    int Step = 1;

    int Value() const { return value; }
    void SetValue(int Value);
    void SetNone(bool Value) override;
    void SetAllowNone(bool Value) override;
    TIntegerEditInProperty *Editor() const { return editor; }

    QString GetText() const override;
    int GetAsInteger() const override { return value; }
    double GetAsFloat() const override { return value; }
    bool GetAsBoolean() const override { return value != 0; }
    void ShowEditor(QWidget *Parent, const QRect &Rect) override;
    void HideEditor() override;
    void KeyDown(int &Key, Qt::KeyboardModifiers Shift) override;
    bool Merge(const TProperty *Other) override;
    void Assign(const TProperty *Source) override;

private:
    void Attach();
    void Commit();
    void WriteEditor();

    int value = 0;
    QPointer<TIntegerEditInProperty> editor;
};

// A real number, shown as a chainage when PlusDigits is not 0. An undefined value shows no
// text whether or not AllowNone is set.
class TPropertyDouble : public TPropertyNumber
{
public:
    using TPropertyNumber::TPropertyNumber;
    ~TPropertyDouble() override;

    double MinValue = -1.7e308;
    double MaxValue = 1.7e308;
    double Step = 1.0;
    std::uint8_t PlusDigits = 0;
    std::uint8_t Decimal = 0;

    double Value() const { return value; }
    void SetValue(double Value);
    void SetNone(bool Value) override;
    void SetAllowNone(bool Value) override;
    TCustomFloatEdit *Editor() const { return editor; }

    QString GetText() const override;
    int GetAsInteger() const override;
    double GetAsFloat() const override { return none ? 0 : value; }
    bool GetAsBoolean() const override;
    void ShowEditor(QWidget *Parent, const QRect &Rect) override;
    void HideEditor() override;
    void KeyDown(int &Key, Qt::KeyboardModifiers Shift) override;
    bool Merge(const TProperty *Other) override;
    void Assign(const TProperty *Source) override;

private:
    void Attach();
    void Commit();
    void WriteEditor();

    double value = 0;
    QPointer<TCustomFloatEdit> editor;
};

// Writes a real into a float edit: an infinite value as the text "INF" or "-INF", kept with its
// sign and read back as the same value; another value, with the edit's range check as given,
// only when it differs from the edit's.
void WriteFloatEditor(TCustomFloatEdit *Edit, double Value, bool RangeCheck);
// The value a float edit holds, Shown standing for the infinite text written above.
double ReadFloatEditor(const TCustomFloatEdit *Edit, double Shown);
