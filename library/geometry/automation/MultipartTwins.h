/*
 * Gives automation clients read and write access to shapes built of parts, where a point is named
 * by its part and its index. The two WithMultipart helpers join the shape lookup with SafeCall, so
 * the code passed to them can take a live shape for granted. Length, perimeter and area sit one
 * level down, in the polyline and polygon twins. The M and Z twins below those inherit the whole
 * method set and differ in the figure class they report.
 */
#pragma once

#include "library/geometry/automation/ShapeTwins.h"

#include "platform/com/SafeArray.h"

class TShapeMultipart;

// The twins of polylines and polygons. Without a shape every method answers its neutral value
// (0, nil, False or nothing) and succeeds.
class TCShapeMultipart : public TCShapeFigure
{
    Q_OBJECT
    Q_CLASSINFO("InterfaceId", "{6010000D-170B-11D7-A13A-0050BF5A903A}")

public:
    using TCShapeFigure::TCShapeFigure;

    Q_INVOKABLE int Get_TotalPointCount();
    Q_INVOKABLE int Get_PartCount();
    Q_INVOKABLE void Set_PartCount(int Count);
    Q_INVOKABLE int Get_PartPointCount(int Part);
    Q_INVOKABLE void Set_PartPointCount(int Part, int Count);
    Q_INVOKABLE void SetPartPointCounts(const TSafeArray *Counts);
    Q_INVOKABLE void SetPartPoints(int Part, const TSafeArray *Values);
    Q_INVOKABLE void SetPoints(const TSafeArray *Values);
    Q_INVOKABLE std::shared_ptr<QObject> Get_Point(int Part, int Index);
    Q_INVOKABLE void Set_Point(int Part, int Index, QObject *Point);
    // The point passed by reference: as Set_Point.
    Q_INVOKABLE void _Set_Point(int Part, int Index, QObject *Point);
    Q_INVOKABLE double Get_Z(int Part, int Index);
    Q_INVOKABLE void Set_Z(int Part, int Index, double Value);
    Q_INVOKABLE double Get_M(int Part, int Index);
    Q_INVOKABLE void Set_M(int Part, int Index, double Value);
    Q_INVOKABLE void AddPoint(double X, double Y);
    Q_INVOKABLE void AddPointM(double X, double Y, double M);
    Q_INVOKABLE void AddPointZ(double X, double Y, double Z, double M);
    Q_INVOKABLE void InsertPoint(int Part, int Index, double X, double Y);
    Q_INVOKABLE void InsertPointM(int Part, int Index, double X, double Y, double M);
    Q_INVOKABLE void InsertPointZ(int Part, int Index, double X, double Y, double Z, double M);

protected:
    // May be nil, so callers go through WithMultipart or test the result themselves.
    TShapeMultipart *Multipart() const;

    // Result is deduced from Neutral, and what the body returns is converted to it. The neutral
    // value therefore has to carry the full result type: with 0 a body returning 2.5 would yield
    // 2, with 0.0 it yields 2.5. The same value is also handed to SafeCall as its second argument.
    template <typename Result, typename Body>
    Result WithMultipart(Result Neutral, Body &&body)
    {
        return SafeCall(
            [&]() -> Result {
                // Looked up anew on each call and inside SafeCall, so no shape pointer is kept
                // between calls.
                TShapeMultipart *shape = Multipart();
                return shape ? Result(body(*shape)) : Neutral;
            },
            Neutral);
    }
    // For methods without a result; a missing shape makes the call a silent no-op.
    template <typename Body>
    void WithMultipart(Body &&body)
    {
        SafeCall([&] {
            if (TShapeMultipart *shape = Multipart())
                body(*shape);
        });
    }
};

class TCShapePolyline : public TCShapeMultipart
{
    Q_OBJECT
    Q_CLASSINFO("InterfaceId", "{6010000F-170B-11D7-A13A-0050BF5A903A}")

public:
    using TCShapeMultipart::TCShapeMultipart;

    Q_INVOKABLE double Get_Length();
    Q_INVOKABLE double Get_Length3D();

protected:
    const TFigureClass &GetFigureClass() const override;
};

class TCShapePolygon : public TCShapeMultipart
{
    Q_OBJECT
    Q_CLASSINFO("InterfaceId", "{60100013-170B-11D7-A13A-0050BF5A903A}")

public:
    using TCShapeMultipart::TCShapeMultipart;

    Q_INVOKABLE double Get_Perimeter();
    Q_INVOKABLE double Get_Perimeter3D();
    Q_INVOKABLE double Get_Area();
    Q_INVOKABLE int Simplify();

protected:
    const TFigureClass &GetFigureClass() const override;
};

// Declares no InterfaceId of its own: a Qt class-info lookup continues into the base classes and
// finds the one of TCShapePolyline. The other M and Z twins here work likewise.
class TCShapePolylineM : public TCShapePolyline
{
    Q_OBJECT

public:
    using TCShapePolyline::TCShapePolyline;

protected:
    const TFigureClass &GetFigureClass() const override;
};

class TCShapePolylineZ : public TCShapePolyline
{
    Q_OBJECT

public:
    using TCShapePolyline::TCShapePolyline;

protected:
    const TFigureClass &GetFigureClass() const override;
};

class TCShapePolygonM : public TCShapePolygon
{
    Q_OBJECT

public:
    using TCShapePolygon::TCShapePolygon;

protected:
    const TFigureClass &GetFigureClass() const override;
};

class TCShapePolygonZ : public TCShapePolygon
{
    Q_OBJECT

public:
    using TCShapePolygon::TCShapePolygon;

protected:
    const TFigureClass &GetFigureClass() const override;
};
