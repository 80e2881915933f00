#pragma once

#include "library/geometry/automation/ShapeTwins.h"

#include "platform/com/SafeArray.h"

class TShapeMultipoint;

// The twin of multipoint shapes: the figure and shape interfaces, then the multipoint
// methods (not the single-point ones). Made by a client it makes the single point (0, 0).
// The point methods fail with "COM-объект недоступен" without a shape, except SetPoints and
// the adding and inserting ones, which do nothing.
class TCShapeMultipoint : public TCShapeFigure
{
    Q_OBJECT
    Q_CLASSINFO("InterfaceId", "{60100009-170B-11D7-A13A-0050BF5A903A}")

public:
    using TCShapeFigure::TCShapeFigure;

    Q_INVOKABLE int Get_PointCount();
    Q_INVOKABLE void Set_PointCount(int Value);
    Q_INVOKABLE void SetPoints(const TSafeArray *Values);
    Q_INVOKABLE std::shared_ptr<QObject> Get_Point(int Index);
    Q_INVOKABLE void Set_Point(int Index, QObject *Point);
    // The point passed by reference: as Set_Point.
    Q_INVOKABLE void _Set_Point(int Index, QObject *Point);
    Q_INVOKABLE double Get_Z(int Index);
    Q_INVOKABLE void Set_Z(int Index, double Value);
    Q_INVOKABLE double Get_M(int Index);
    Q_INVOKABLE void Set_M(int Index, double Value);
    Q_INVOKABLE void AddPoint(double X, double Y);
    Q_INVOKABLE void AddPointM(double X, double Y, double M);
    Q_INVOKABLE void AddPointZ(double X, double Y, double Z, double M);
    Q_INVOKABLE void InsertPoint(int Index, double X, double Y);
    Q_INVOKABLE void InsertPointM(int Index, double X, double Y, double M);
    Q_INVOKABLE void InsertPointZ(int Index, double X, double Y, double Z, double M);

protected:
    const TFigureClass &GetFigureClass() const override;

private:
    TShapeMultipoint *Multipoint() const;
    TShapeMultipoint &RequireMultipoint() const;
    template <typename Body>
    void IfMultipoint(Body &&body)
    {
        SafeCall([&] {
            if (TShapeMultipoint *shape = Multipoint())
                body(*shape);
        });
    }
};

class TCShapeMultipointM : public TCShapeMultipoint
{
    Q_OBJECT

public:
    using TCShapeMultipoint::TCShapeMultipoint;

protected:
    const TFigureClass &GetFigureClass() const override;
};

class TCShapeMultipointZ : public TCShapeMultipoint
{
    Q_OBJECT

public:
    using TCShapeMultipoint::TCShapeMultipoint;

protected:
    const TFigureClass &GetFigureClass() const override;
};
