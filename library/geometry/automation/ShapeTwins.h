#pragma once

#include "library/geometry/automation/FigureTwin.h"

class TShapeFigure;
class TShapePoint;

// The twin of every shape: the figure interface followed by the shape methods. Without a
// shape the shape methods fail with "COM-объект недоступен".
class TCShapeFigure : public TCFigure
{
    Q_OBJECT
    Q_CLASSINFO("InterfaceId", "{60100003-170B-11D7-A13A-0050BF5A903A}")

public:
    using TCFigure::TCFigure;
    // Both stay callable: the figure interface's Clone(AddToCollection) and the shape
    // interface's Clone, which answers a copy outside any collection.
    using TCFigure::Clone;

    TShapeFigure *Shape() const;

    Q_INVOKABLE int Get_ShapeType();
    Q_INVOKABLE std::shared_ptr<QObject> Get_Center();
    Q_INVOKABLE std::shared_ptr<QObject> Get_CenterPoint();
    Q_INVOKABLE int Get_HasZ();
    Q_INVOKABLE int Get_HasM();
    Q_INVOKABLE std::shared_ptr<QObject> Clone();
    Q_INVOKABLE int IsWithinDistanceOf(QObject *Other, double Distance);
    Q_INVOKABLE int IsNear(QObject *Other, double Distance);
    Q_INVOKABLE double ShapeDistance(QObject *Other);

protected:
    // Runs Body with the shape; without one raises "COM-объект недоступен".
    template <typename Body>
    auto WithShape(Body &&body)
    {
        return SafeCall([&] { return body(RequireShape()); });
    }

private:
    TShapeFigure &RequireShape() const;
};

// The twin of point shapes; made by a client it makes a point at (0, 0).
class TCShapePoint : public TCShapeFigure
{
    Q_OBJECT
    Q_CLASSINFO("InterfaceId", "{60100005-170B-11D7-A13A-0050BF5A903A}")

public:
    using TCShapeFigure::TCShapeFigure;

    Q_INVOKABLE std::shared_ptr<QObject> Get_Point();
    Q_INVOKABLE void Set_Point(QObject *Point);
    // The point passed by reference: as Set_Point.
    Q_INVOKABLE void _Set_Point(QObject *Point);
    Q_INVOKABLE double Get_X();
    Q_INVOKABLE void Set_X(double Value);
    Q_INVOKABLE double Get_Y();
    Q_INVOKABLE void Set_Y(double Value);
    Q_INVOKABLE double Get_Z();
    Q_INVOKABLE void Set_Z(double Value);
    Q_INVOKABLE double Get_M();
    Q_INVOKABLE void Set_M(double Value);

protected:
    const TFigureClass &GetFigureClass() const override;

private:
    TShapePoint *PointShape() const;
};

class TCShapePointM : public TCShapePoint
{
    Q_OBJECT

public:
    using TCShapePoint::TCShapePoint;

protected:
    const TFigureClass &GetFigureClass() const override;
};

class TCShapePointZ : public TCShapePoint
{
    Q_OBJECT

public:
    using TCShapePoint::TCShapePoint;

protected:
    const TFigureClass &GetFigureClass() const override;
};

// The twin class of the figure's kind, wrapping the figure or, with Owning, owning it.
std::shared_ptr<TCFigure> CreateFigureTwin(TFigure *Figure, bool Owning = false);
