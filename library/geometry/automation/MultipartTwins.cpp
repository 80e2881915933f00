/*
 * Gives automation clients access to shapes made of several parts, adding part, point, Z and M
 * calls to what the general figure twin offers. The calls reach the native shape through
 * WithMultipart, and client arrays and point objects are converted to native values before the
 * shape is changed. Shapes differ in whether they carry Z and M, so those calls look at the actual
 * shape and drop or zero what it cannot hold. A point handed out stays linked to its twin and
 * writes changes back by its number over all parts.
 */
#include "library/geometry/automation/MultipartTwins.h"

#include "library/geometry/automation/InterfaceReaders.h"
#include "library/geometry/automation/PointObjects.h"
#include "library/geometry/automation/SafeArrayConverters.h"
#include "library/geometry/figures/multiparts/ShapeMultipartValues.h"

namespace {

TModelPointDynArray PointsOf(const TSafeArray *Values)
{
    TModelPointDynArray points;
    SafeArrayToModelPoints(Values, points);
    return points;
}

// The running number of a point over all parts.
int GlobalIndex(const TShapeMultipart &shape, int Part, int Index)
{
    // Adds up the sizes of the earlier parts: with parts of 4, 3 and 5 points, Part 2 and Index 1
    // give 4 + 3 + 1 = 8. The loop also stops at the last part, so a Part that is too large does
    // not ask for the size of a part that does not exist. Index itself is not checked.
    int start = 0;
    for (int part = 0; part < Part && part < shape.GetPartCount(); ++part)
        start += shape.GetPartPointCount(part);
    return start + Index;
}

} // namespace

// Answers nullptr both when the figure is gone and when it is not a multipart shape.
TShapeMultipart *TCShapeMultipart::Multipart() const
{
    return dynamic_cast<TShapeMultipart *>(Figure());
}

int TCShapeMultipart::Get_TotalPointCount()
{
    return WithMultipart(0, [](TShapeMultipart &shape) { return shape.GetTotalPointCount(); });
}

int TCShapeMultipart::Get_PartCount()
{
    return WithMultipart(0, [](TShapeMultipart &shape) { return shape.GetPartCount(); });
}

void TCShapeMultipart::Set_PartCount(int Count)
{
    WithMultipart([&](TShapeMultipart &shape) { shape.SetPartCount(Count); });
}

int TCShapeMultipart::Get_PartPointCount(int Part)
{
    return WithMultipart(0, [&](TShapeMultipart &shape) { return shape.GetPartPointCount(Part); });
}

void TCShapeMultipart::Set_PartPointCount(int Part, int Count)
{
    WithMultipart([&](TShapeMultipart &shape) { shape.SetPartPointCount(Part, Count); });
}

void TCShapeMultipart::SetPartPointCounts(const TSafeArray *Counts)
{
    WithMultipart([&](TShapeMultipart &shape) {
        TIntegerDynArray counts;
        // The counts are applied only if the whole conversion succeeds; otherwise the parts keep
        // their sizes.
        if (SafeArrayToIntegers(Counts, counts))
            shape.SetPartCounts(counts);
    });
}

void TCShapeMultipart::SetPartPoints(int Part, const TSafeArray *Values)
{
    WithMultipart([&](TShapeMultipart &shape) {
        // The local array must outlive the call below, which receives only a bare pointer and a
        // count.
        const TModelPointDynArray points = PointsOf(Values);
        shape.SetPartPoints(Part, points.data(), int(points.size()));
    });
}

void TCShapeMultipart::SetPoints(const TSafeArray *Values)
{
    WithMultipart([&](TShapeMultipart &shape) {
        const TModelPointDynArray points = PointsOf(Values);
        // Nothing passed here tells where one part ends and the next begins, unlike SetPartPoints,
        // which names its part.
        shape.SetPoints(points.data(), int(points.size()));
    });
}

std::shared_ptr<QObject> TCShapeMultipart::Get_Point(int Part, int Index)
{
    return WithMultipart(std::shared_ptr<QObject>(), [&](TShapeMultipart &shape) -> std::shared_ptr<QObject> {
        // Read before the point object is built, so the client gets a snapshot of the coordinates
        // together with a way to write them back.
        const TModelPoint point = shape.GetPoint(Part, Index);
        // A weak reference, so a point that a client keeps does not hold the twin alive.
        std::weak_ptr<TCFigure> self = weak_from_this();
        // The number is worked out from the part sizes of this moment, so it names the same point
        // only while the earlier parts keep their sizes: after parts of 4 and 3, the first point
        // of part 1 has number 4.
        return CreateModelPointObject(point, GlobalIndex(shape, Part, Index),
                                      {self, [self](const TModelPoint &value, std::int32_t index) {
                                           // The cast back is sound because the pointer was taken
                                           // from this very TCShapeMultipart. If the twin or its
                                           // shape is gone by the time of the write, the change is
                                           // dropped quietly.
                                           const auto twin = std::static_pointer_cast<TCShapeMultipart>(self.lock());
                                           if (TShapeMultipart *target = twin ? twin->Multipart() : nullptr)
                                               target->SetPointByGlobalIndex(index, value);
                                       }});
    });
}

void TCShapeMultipart::Set_Point(int Part, int Index, QObject *Point)
{
    // The point is read in full before SetPoint runs, so a nil or failing client object raises its
    // error and leaves the shape untouched.
    WithMultipart([&](TShapeMultipart &shape) { shape.SetPoint(Part, Index, ModelPointFromInterface(Point)); });
}

void TCShapeMultipart::_Set_Point(int Part, int Index, QObject *Point)
{
    Set_Point(Part, Index, Point);
}

double TCShapeMultipart::Get_Z(int Part, int Index)
{
    return WithMultipart(0.0, [&](TShapeMultipart &shape) {
        // The static_cast is unchecked, so HasZ must be true only for shapes that really are
        // TShapeMultipartZ. Other shapes read as 0, which a client cannot tell from a stored 0.
        return shape.HasZ() ? static_cast<TShapeMultipartZ &>(shape).GetZ(Part, Index) : 0.0;
    });
}

void TCShapeMultipart::Set_Z(int Part, int Index, double Value)
{
    WithMultipart([&](TShapeMultipart &shape) {
        // A shape without Z ignores the value and raises nothing, matching the 0 that Get_Z
        // answers for it.
        if (shape.HasZ())
            static_cast<TShapeMultipartZ &>(shape).SetZ(Part, Index, Value);
    });
}

double TCShapeMultipart::Get_M(int Part, int Index)
{
    return WithMultipart(0.0, [&](TShapeMultipart &shape) {
        // The same rule as for Z: HasM has to vouch for the unchecked cast.
        return shape.HasM() ? static_cast<TShapeMultipartM &>(shape).GetM(Part, Index) : 0.0;
    });
}

void TCShapeMultipart::Set_M(int Part, int Index, double Value)
{
    WithMultipart([&](TShapeMultipart &shape) {
        if (shape.HasM())
            static_cast<TShapeMultipartM &>(shape).SetM(Part, Index, Value);
    });
}

void TCShapeMultipart::AddPoint(double X, double Y)
{
    WithMultipart([&](TShapeMultipart &shape) { shape.AddPoint({X, Y}); });
}

void TCShapeMultipart::AddPointM(double X, double Y, double M)
{
    // On a shape without M the point is still added and only its M is lost, so a client can use
    // one call for different shapes.
    WithMultipart([&](TShapeMultipart &shape) {
        if (auto *measured = dynamic_cast<TShapeMultipartM *>(&shape))
            measured->AddPointM({X, Y}, M);
        else
            shape.AddPoint({X, Y});
    });
}

void TCShapeMultipart::AddPointZ(double X, double Y, double Z, double M)
{
    WithMultipart([&](TShapeMultipart &shape) {
        // Z is tried first: were a shape to match both casts, testing M first would lose its Z.
        // The native call takes M before Z, the reverse of this method, and the compiler cannot
        // catch a swap of two doubles. AddPointZ(1, 2, 30, 4) passes {1, 2}, 4, 30 here, adds {1,
        // 2} with M 4 to a measured shape and just {1, 2} to a plain one.
        if (auto *withZ = dynamic_cast<TShapeMultipartZ *>(&shape))
            withZ->AddPointZ({X, Y}, M, Z);
        else if (auto *measured = dynamic_cast<TShapeMultipartM *>(&shape))
            measured->AddPointM({X, Y}, M);
        else
            shape.AddPoint({X, Y});
    });
}

void TCShapeMultipart::InsertPoint(int Part, int Index, double X, double Y)
{
    WithMultipart([&](TShapeMultipart &shape) { shape.InsertPoint(Part, Index, {X, Y}); });
}

void TCShapeMultipart::InsertPointM(int Part, int Index, double X, double Y, double M)
{
    WithMultipart([&](TShapeMultipart &shape) {
        // The native insert takes M ahead of the point, whereas AddPointM takes it after.
        if (auto *measured = dynamic_cast<TShapeMultipartM *>(&shape))
            measured->InsertPointM(Part, Index, M, {X, Y});
        else
            shape.InsertPoint(Part, Index, {X, Y});
    });
}

void TCShapeMultipart::InsertPointZ(int Part, int Index, double X, double Y, double Z, double M)
{
    WithMultipart([&](TShapeMultipart &shape) {
        // The same fallback order as in AddPointZ, but here M and Z both precede the point.
        if (auto *withZ = dynamic_cast<TShapeMultipartZ *>(&shape))
            withZ->InsertPointZ(Part, Index, M, Z, {X, Y});
        else if (auto *measured = dynamic_cast<TShapeMultipartM *>(&shape))
            measured->InsertPointM(Part, Index, M, {X, Y});
        else
            shape.InsertPoint(Part, Index, {X, Y});
    });
}

double TCShapePolyline::Get_Length()
{
    return WithMultipart(0.0, [](TShapeMultipart &shape) { return shape.GetLength(false); });
}

double TCShapePolyline::Get_Length3D()
{
    return WithMultipart(0.0, [](TShapeMultipart &shape) {
        // The exact shape type guards the unchecked cast. Any other shape gets the same answer as
        // Get_Length, so the call works without Z.
        if (shape.GetShapeType() == ShapeTypes::PolylineZ)
            return static_cast<TShapeMultipartZ &>(shape).GetLength3D();
        return shape.GetLength(false);
    });
}

double TCShapePolygon::Get_Perimeter()
{
    return WithMultipart(0.0, [](TShapeMultipart &shape) { return shape.GetPerimeter(false); });
}

double TCShapePolygon::Get_Perimeter3D()
{
    return WithMultipart(0.0, [](TShapeMultipart &shape) {
        // Tests for the polygon type, not the polyline one; a polygon without Z falls back to the
        // value of Get_Perimeter.
        if (shape.GetShapeType() == ShapeTypes::PolygonZ)
            return static_cast<TShapeMultipartZ &>(shape).GetPerimeter3D();
        return shape.GetPerimeter(false);
    });
}

double TCShapePolygon::Get_Area()
{
    return WithMultipart(0.0, [](TShapeMultipart &shape) { return shape.GetArea(false); });
}

int TCShapePolygon::Simplify()
{
    // Turns the native bool into a WordBool. The neutral value is 0 too, so a 0 alone does not
    // show that a shape was there.
    return WithMultipart(0, [](TShapeMultipart &shape) { return shape.SimplifyStructure(false, true) ? -1 : 0; });
}

// DoInitialize asks for these classes when a client creates a twin without a figure. Each must
// name a multipart shape, or Multipart() would answer nullptr for the figure just made.
const TFigureClass &TCShapePolyline::GetFigureClass() const { return TShapePolyline::Class; }
const TFigureClass &TCShapePolylineM::GetFigureClass() const { return TShapePolylineM::Class; }
const TFigureClass &TCShapePolylineZ::GetFigureClass() const { return TShapePolylineZ::Class; }
const TFigureClass &TCShapePolygon::GetFigureClass() const { return TShapePolygon::Class; }
const TFigureClass &TCShapePolygonM::GetFigureClass() const { return TShapePolygonM::Class; }
const TFigureClass &TCShapePolygonZ::GetFigureClass() const { return TShapePolygonZ::Class; }
