/*
 * Declares the list row for a pair of coordinates. The coordinates and settings are public fields,
 * and most settings reach the edits only when ShowEditor configures them. SetPoint and the
 * undefined-flag setters are the way to change a visible row, as they also update the edits or
 * request a repaint.
 */
#pragma once

#include "library/core/geometry/GeometryTypes.h"
#include "library/trees/editors/PropertyEditors.h"
#include "library/trees/properties/Property.h"

#include <QPointer>

// A point of two coordinates, each with its own undefined state, edited in two edits side by
// side; the first coordinate may be shown as a chainage.
class TPropertyPoint : public TProperty
{
public:
    using TProperty::TProperty;
    ~TPropertyPoint() override;

    // Assigning X or Y directly neither repaints the row nor updates an open edit.
    double X = 0;
    double Y = 0;
    double Step = 1.0;
    // The width for both edits together; each gets about half.
    int EditorWidth = 200;
    bool AllowNone = false;
    bool Interactive = false;
    std::uint8_t PlusDigits = 0;
    std::uint8_t Decimal = 0;
    bool XRangeCheck = false;
    bool YRangeCheck = false;
    // One pair of limits serves both coordinates, applied to each only where its range check is
    // on.
    double MinValue = 0;
    double MaxValue = 0;

    bool XNone() const { return xNone; }
    bool YNone() const { return yNone; }
    void SetXNone(bool Value);
    void SetYNone(bool Value);
    TDoublePoint Point() const { return {X, Y}; }
    void SetPoint(const TDoublePoint &Point);
    // The point, each undefined coordinate taken from Current.
    void GetDefinedPoint(const TDoublePoint &Current, TDoublePoint &Result) const;
    TCustomFloatEdit *Editor1() const { return editor1; }
    TCustomFloatEdit *Editor2() const { return editor2; }

    QString GetText() const override;
    int GetAsInteger() const override;
    double GetAsFloat() const override { return X; }
    bool GetAsBoolean() const override { return !IsEmptyPoint(Point()); }
    void ShowEditor(QWidget *Parent, const QRect &Rect) override;
    void HideEditor() override;
    void KeyDown(int &Key, Qt::KeyboardModifiers Shift) override;
    bool Merge(const TProperty *Other) override;
    void Assign(const TProperty *Source) override;

private:
    void Attach();
    void Detach();
    void Commit(bool First);
    void Configure(TCustomFloatEdit *Edit, bool RangeCheck, bool None, double Value);
    void WriteCoordinate(TCustomFloatEdit *Edit, bool RangeCheck, bool None, double Value);

    // May be true while AllowNone is false.
    bool xNone = false;
    bool yNone = false;
    // Typed by the common base, since the first edit is either a chainage edit or a plain float
    // edit.
    QPointer<TCustomFloatEdit> editor1;
    QPointer<TCustomFloatEdit> editor2;
};
