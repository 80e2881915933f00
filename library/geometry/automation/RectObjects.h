#pragma once

#include "library/core/automation/ComAutoObject.h"
#include "library/core/geometry/GeometryTypes.h"
#include "library/geometry/automation/PointChangeEvent.h"

// The rectangle value objects handed to automation clients: a copy of a rectangle whose Top
// lies above its Bottom, telling its owner of every change through the callback.

class TCFlatRect : public TComAutoObject
{
    Q_OBJECT
    Q_CLASSINFO("InterfaceId", "{600A000E-170B-11D7-A13A-0050BF5A903A}")

public:
    TCFlatRect(const TFlatRect &Rect, std::int32_t Tag, TPointChangeEvent<TFlatRect> Callback);

    Q_INVOKABLE double GetLeft();
    Q_INVOKABLE void SetLeft(double Value);
    Q_INVOKABLE double GetRight();
    Q_INVOKABLE void SetRight(double Value);
    Q_INVOKABLE double GetBottom();
    Q_INVOKABLE void SetBottom(double Value);
    Q_INVOKABLE double GetTop();
    Q_INVOKABLE void SetTop(double Value);
    Q_INVOKABLE double GetWidth();
    Q_INVOKABLE double GetHeight();
    Q_INVOKABLE double DistanceTo(double X, double Y, double InsideValue);
    Q_INVOKABLE int Contains(double X, double Y);

    const TFlatRect &Value() const { return copy.Get(); }

private:
    double Side(double TDoubleRect::*Field);
    void SetSide(double TDoubleRect::*Field, double Value);

    TValueCopy<TFlatRect> copy;
};

class TCModelRect : public TComAutoObject
{
    Q_OBJECT
    Q_CLASSINFO("InterfaceId", "{600A0010-170B-11D7-A13A-0050BF5A903A}")

public:
    TCModelRect(const TModelRect &Rect, std::int32_t Tag, TPointChangeEvent<TModelRect> Callback);

    Q_INVOKABLE double GetLeft();
    Q_INVOKABLE void SetLeft(double Value);
    Q_INVOKABLE double GetRight();
    Q_INVOKABLE void SetRight(double Value);
    Q_INVOKABLE double GetBottom();
    Q_INVOKABLE void SetBottom(double Value);
    Q_INVOKABLE double GetTop();
    Q_INVOKABLE void SetTop(double Value);
    Q_INVOKABLE double GetWidth();
    Q_INVOKABLE double GetHeight();
    Q_INVOKABLE double DistanceTo(double X, double Y, double InsideValue);
    Q_INVOKABLE int Contains(double X, double Y);

    const TModelRect &Value() const { return copy.Get(); }

private:
    double Side(double TDoubleRect::*Field);
    void SetSide(double TDoubleRect::*Field, double Value);

    TValueCopy<TModelRect> copy;
};

// Whether the point lies in the rectangle, edges included.
bool RectContains(const TDoubleRect &Rect, double X, double Y);
// InsideValue for a point in the rectangle, else its least distance to the four edges.
double RectDistanceTo(const TDoubleRect &Rect, double X, double Y, double InsideValue);

std::shared_ptr<TCFlatRect> CreateFlatRectObject(const TFlatRect &Rect, std::int32_t Tag,
                                                 TPointChangeEvent<TFlatRect> Callback = {});
std::shared_ptr<TCModelRect> CreateModelRectObject(const TModelRect &Rect, std::int32_t Tag,
                                                   TPointChangeEvent<TModelRect> Callback = {});
