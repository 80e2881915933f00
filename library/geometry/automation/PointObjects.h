/*
 * Declares three point classes of one design over different point types, the first with integer
 * coordinates and the others with doubles. Clients use the invokable methods one coordinate at a
 * time, while C++ code takes the whole point from Value. The state sits in a TValueCopy, and the
 * factory functions at the end build the objects as shared pointers.
 */
#pragma once

#include "library/core/automation/ComAutoObject.h"
#include "library/core/geometry/GeometryTypes.h"
#include "library/geometry/automation/PointChangeEvent.h"
#include "platform/base/Types.h"

// The point value objects handed to automation clients: each holds a copy of a point and
// tells its owner of every change through the callback.

class TCPoint : public TComAutoObject
{
    Q_OBJECT
    Q_CLASSINFO("InterfaceId", "{600A0004-170B-11D7-A13A-0050BF5A903A}")

public:
    // Tag is not interpreted here; it is returned to the callback with each change, so one handler
    // can tell several points apart, for instance by list index.
    TCPoint(const TPoint &Point, std::int32_t Tag, TPointChangeEvent<TPoint> Callback);

    Q_INVOKABLE int GetX();
    Q_INVOKABLE void SetX(int Value);
    Q_INVOKABLE int GetY();
    Q_INVOKABLE void SetY(int Value);
    Q_INVOKABLE double DistanceTo(double X, double Y);

    // A reference into this object, not a snapshot: it shows later changes and is valid only while
    // the object lives.
    const TPoint &Value() const { return copy.Get(); }

private:
    // Must be altered through Change, since that is the step that informs the owner.
    TValueCopy<TPoint> copy;
};

class TCFlatPoint : public TComAutoObject
{
    Q_OBJECT
    Q_CLASSINFO("InterfaceId", "{600A0008-170B-11D7-A13A-0050BF5A903A}")

public:
    TCFlatPoint(const TFlatPoint &Point, std::int32_t Tag, TPointChangeEvent<TFlatPoint> Callback);

    Q_INVOKABLE double GetX();
    Q_INVOKABLE void SetX(double Value);
    Q_INVOKABLE double GetY();
    Q_INVOKABLE void SetY(double Value);
    Q_INVOKABLE double DistanceTo(double X, double Y);

    const TFlatPoint &Value() const { return copy.Get(); }

private:
    TValueCopy<TFlatPoint> copy;
};

class TCModelPoint : public TComAutoObject
{
    Q_OBJECT
    Q_CLASSINFO("InterfaceId", "{600A000A-170B-11D7-A13A-0050BF5A903A}")

public:
    TCModelPoint(const TModelPoint &Point, std::int32_t Tag, TPointChangeEvent<TModelPoint> Callback);

    Q_INVOKABLE double GetX();
    Q_INVOKABLE void SetX(double Value);
    Q_INVOKABLE double GetY();
    Q_INVOKABLE void SetY(double Value);
    Q_INVOKABLE double DistanceTo(double X, double Y);

    const TModelPoint &Value() const { return copy.Get(); }

private:
    TValueCopy<TModelPoint> copy;
};

// Leave out the callback for a detached result, such as a computed point that has no owner to
// inform.
std::shared_ptr<TCPoint> CreatePointObject(const TPoint &Point, std::int32_t Tag,
                                           TPointChangeEvent<TPoint> Callback = {});
std::shared_ptr<TCFlatPoint> CreateFlatPointObject(const TFlatPoint &Point, std::int32_t Tag,
                                                   TPointChangeEvent<TFlatPoint> Callback = {});
std::shared_ptr<TCModelPoint> CreateModelPointObject(const TModelPoint &Point, std::int32_t Tag,
                                                     TPointChangeEvent<TModelPoint> Callback = {});
