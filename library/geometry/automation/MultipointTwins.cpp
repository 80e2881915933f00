/*
 * Carries out client calls on a multipoint shape, looking the shape up afresh for each call. Two
 * paths lead to it: RequireMultipoint throws when there is no shape and serves reading and
 * replacing single points, while IfMultipoint skips the work and serves adding, inserting and
 * setting the whole list. Z and M values go to the shape when it can hold them and are otherwise
 * dropped, or read as 0. A point handed out is a copy whose changes are written back through a
 * callback that holds this twin weakly.
 */
#include "library/geometry/automation/MultipointTwins.h"

#include "library/geometry/automation/InterfaceReaders.h"
#include "library/geometry/automation/PointObjects.h"
#include "library/geometry/automation/SafeArrayConverters.h"
#include "library/geometry/figures/multipoints/ShapeMultipoint.h"
#include "library/geometry/projections/anamorphic/AnamorphousErrors.h"
#include "platform/base/Exception.h"

namespace {

// Marked noreturn so that RequireMultipoint may dereference the pointer after its test.
[[noreturn]] void Unavailable()
{
    throw Exception(QStringLiteral("COM-объект недоступен"));
}

// Valid indexes run from 0 to the count less one: with 3 points 2 passes, while 3 and -1 throw
// EListError. The const_cast is there because GetPointCount is not a const method.
void CheckListIndex(const TShapeMultipoint &shape, int Index)
{
    if (Index < 0 || Index >= const_cast<TShapeMultipoint &>(shape).GetPointCount())
        throw EListError(QStringLiteral("Индекс списка слишком велик (%1)").arg(Index));
}

} // namespace

// The dynamic_cast gives nullptr both when there is no figure and when the figure is of another
// kind, so callers treat the two cases alike.
TShapeMultipoint *TCShapeMultipoint::Multipoint() const
{
    return dynamic_cast<TShapeMultipoint *>(Figure());
}

TShapeMultipoint &TCShapeMultipoint::RequireMultipoint() const
{
    TShapeMultipoint *shape = Multipoint();
    if (!shape)
        Unavailable();
    return *shape;
}

const TFigureClass &TCShapeMultipoint::GetFigureClass() const
{
    return TShapeMultipoint::Class;
}

const TFigureClass &TCShapeMultipointM::GetFigureClass() const
{
    return TShapeMultipointM::Class;
}

const TFigureClass &TCShapeMultipointZ::GetFigureClass() const
{
    return TShapeMultipointZ::Class;
}

int TCShapeMultipoint::Get_PointCount()
{
    return SafeCall([&] { return RequireMultipoint().GetPointCount(); });
}

void TCShapeMultipoint::Set_PointCount(int Value)
{
    SafeCall([&] {
        TShapeMultipoint &shape = RequireMultipoint();
        // A count below 1 is raised to 1, so 0 and -5 both leave one point. An unchanged count
        // does not reach the shape at all.
        const int count = std::max(Value, 1);
        if (count != shape.GetPointCount())
            shape.SetPointCount(count);
    });
}

void TCShapeMultipoint::SetPoints(const TSafeArray *Values)
{
    IfMultipoint([&](TShapeMultipoint &shape) {
        // The client's array is converted in full before the shape is touched, so a conversion
        // that throws leaves the old points in place.
        TModelPointDynArray points;
        SafeArrayToModelPoints(Values, points);
        shape.SetPoints(points.data(), int(points.size()));
    });
}

std::shared_ptr<QObject> TCShapeMultipoint::Get_Point(int Index)
{
    return SafeCall([&]() -> std::shared_ptr<QObject> {
        TShapeMultipoint &shape = RequireMultipoint();
        CheckListIndex(shape, Index);
        // Changes write back to point Index while this twin and its shape live.
        std::weak_ptr<TCFigure> self = weak_from_this();
        // The index travels as the tag of the point object and comes back to the callback, which
        // uses it to find the point to overwrite. The lambda captures the weak pointer, not a
        // shared one, since otherwise a point kept by a client would keep the twin alive. The twin
        // must itself be owned by a shared_ptr, or the weak pointer is empty and changes are not
        // written back.
        return CreateModelPointObject(shape.GetPoint(Index), Index,
                                      {self, [self](const TModelPoint &value, std::int32_t index) {
                                           const auto twin = std::static_pointer_cast<TCShapeMultipoint>(self.lock());
                                           TShapeMultipoint *target = twin ? twin->Multipoint() : nullptr;
                                           if (!target)
                                               return;
                                           // Checked again because the list may have shrunk since
                                           // the point was handed out: index 4 taken from 5 points
                                           // throws once 3 remain. If points were inserted before
                                           // it, the write goes to whichever point now has that
                                           // index.
                                           CheckListIndex(*target, index);
                                           target->SetPoint(index, value);
                                       }});
    });
}

void TCShapeMultipoint::Set_Point(int Index, QObject *Point)
{
    SafeCall([&] { RequireMultipoint().SetPoint(Index, ModelPointFromInterface(Point)); });
}

void TCShapeMultipoint::_Set_Point(int Index, QObject *Point)
{
    Set_Point(Index, Point);
}

double TCShapeMultipoint::Get_Z(int Index)
{
    return SafeCall([&] {
        TShapeMultipoint &shape = RequireMultipoint();
        // HasZ must be tested before the static_cast, which does no check of its own. The M
        // methods rely on HasM in the same way.
        return shape.HasZ() ? static_cast<TShapeMultipointZ &>(shape).GetZ(Index) : 0.0;
    });
}

void TCShapeMultipoint::Set_Z(int Index, double Value)
{
    SafeCall([&] {
        TShapeMultipoint &shape = RequireMultipoint();
        if (shape.HasZ())
            static_cast<TShapeMultipointZ &>(shape).SetZ(Index, Value);
    });
}

double TCShapeMultipoint::Get_M(int Index)
{
    return SafeCall([&] {
        TShapeMultipoint &shape = RequireMultipoint();
        return shape.HasM() ? static_cast<TShapeMultipointM &>(shape).GetM(Index) : 0.0;
    });
}

void TCShapeMultipoint::Set_M(int Index, double Value)
{
    SafeCall([&] {
        TShapeMultipoint &shape = RequireMultipoint();
        if (shape.HasM())
            static_cast<TShapeMultipointM &>(shape).SetM(Index, Value);
    });
}

void TCShapeMultipoint::AddPoint(double X, double Y)
{
    IfMultipoint([&](TShapeMultipoint &shape) { shape.AddPoint({X, Y}); });
}

void TCShapeMultipoint::AddPointM(double X, double Y, double M)
{
    IfMultipoint([&](TShapeMultipoint &shape) {
        // A shape without measures still gets the point; M is dropped.
        if (auto *measured = dynamic_cast<TShapeMultipointM *>(&shape))
            measured->AddPointM({X, Y}, M);
        else
            shape.AddPoint({X, Y});
    });
}

void TCShapeMultipoint::AddPointZ(double X, double Y, double Z, double M)
{
    IfMultipoint([&](TShapeMultipoint &shape) {
        // The richest type is tried first, so a shape that matches both casts keeps its Z. A shape
        // with measures alone takes M and loses Z, and a plain one takes just X and Y.
        // InsertPointZ follows the same order.
        if (auto *withZ = dynamic_cast<TShapeMultipointZ *>(&shape))
            withZ->AddPointZM({X, Y}, Z, M);
        else if (auto *measured = dynamic_cast<TShapeMultipointM *>(&shape))
            measured->AddPointM({X, Y}, M);
        else
            shape.AddPoint({X, Y});
    });
}

void TCShapeMultipoint::InsertPoint(int Index, double X, double Y)
{
    IfMultipoint([&](TShapeMultipoint &shape) { shape.InsertPoint(Index, {X, Y}); });
}

void TCShapeMultipoint::InsertPointM(int Index, double X, double Y, double M)
{
    IfMultipoint([&](TShapeMultipoint &shape) {
        if (auto *measured = dynamic_cast<TShapeMultipointM *>(&shape))
            measured->InsertPointM(Index, {X, Y}, M);
        else
            shape.InsertPoint(Index, {X, Y});
    });
}

void TCShapeMultipoint::InsertPointZ(int Index, double X, double Y, double Z, double M)
{
    IfMultipoint([&](TShapeMultipoint &shape) {
        if (auto *withZ = dynamic_cast<TShapeMultipointZ *>(&shape))
            withZ->InsertPointZM(Index, {X, Y}, Z, M);
        else if (auto *measured = dynamic_cast<TShapeMultipointM *>(&shape))
            measured->InsertPointM(Index, {X, Y}, M);
        else
            shape.InsertPoint(Index, {X, Y});
    });
}
