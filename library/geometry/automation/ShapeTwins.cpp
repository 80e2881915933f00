/*
 * Lets automation clients read, change and compare shape figures through twin objects. A call on a
 * twin looks up the wrapped figure, casts it to the kind the method needs and forwards the work.
 * The general shape methods go through WithShape, which raises an error when there is no shape,
 * whereas the coordinate accessors answer 0 or do nothing for a figure of the wrong kind. A
 * factory at the end picks the twin class from the figure's dynamic type.
 */
#include "library/geometry/automation/ShapeTwins.h"

#include "library/geometry/automation/InterfaceReaders.h"
#include "library/geometry/automation/MultipartTwins.h"
#include "library/geometry/automation/MultipointTwins.h"
#include "library/geometry/figures/multiparts/ShapeMultipartValues.h"
#include "library/geometry/figures/multipoints/ShapeMultipoint.h"
#include "library/geometry/automation/PointObjects.h"
#include "library/geometry/figures/conversion/ShapeRelations.h"
#include "library/geometry/figures/points/ShapePoint.h"
#include "platform/base/Exception.h"

namespace {

// True is -1, all bits set, as COM expects of a VARIANT_BOOL.
int WordBool(bool value)
{
    return value ? -1 : 0;
}

// Being noreturn, it lets callers use the pointer straight after their null test.
[[noreturn]] void Unavailable()
{
    throw Exception(QStringLiteral("COM-объект недоступен"));
}

// Null when the twin's figure is not a shape as well as when there is no figure, so callers need
// just one test.
TShapeFigure *ShapeOfTwin(QObject *Twin)
{
    return dynamic_cast<TShapeFigure *>(FigureOfTwin(Twin));
}

} // namespace

// Casts afresh on each call instead of keeping the pointer, so a figure that has gone is noticed.
TShapeFigure *TCShapeFigure::Shape() const
{
    return dynamic_cast<TShapeFigure *>(Figure());
}

// Throws, so it has to run inside SafeCall, as WithShape arranges.
TShapeFigure &TCShapeFigure::RequireShape() const
{
    TShapeFigure *shape = Shape();
    if (!shape)
        Unavailable();
    return *shape;
}

int TCShapeFigure::Get_ShapeType()
{
    // Keeps the low seven bits of the type: 0x85 would be reported as 5.
    return WithShape([](TShapeFigure &shape) { return int(shape.GetShapeType() & 0x7F); });
}

std::shared_ptr<QObject> TCShapeFigure::Get_Center()
{
    // No callback is given here, unlike in Get_Point, so changing the returned point does not move
    // the shape.
    return WithShape(
        [](TShapeFigure &shape) -> std::shared_ptr<QObject> { return CreateModelPointObject(shape.GetCenterPoint(), 0); });
}

std::shared_ptr<QObject> TCShapeFigure::Get_CenterPoint()
{
    return Get_Center();
}

int TCShapeFigure::Get_HasZ()
{
    return WithShape([](TShapeFigure &shape) { return WordBool(shape.HasZ()); });
}

int TCShapeFigure::Get_HasM()
{
    return WithShape([](TShapeFigure &shape) { return WordBool(shape.HasM()); });
}

// Tests Shape() itself instead of using WithShape, so a twin without a shape answers nullptr where
// its neighbours raise an error.
std::shared_ptr<QObject> TCShapeFigure::Clone()
{
    if (!Shape())
        return nullptr;
    return TCFigure::Clone(false);
}

int TCShapeFigure::IsWithinDistanceOf(QObject *Other, double Distance)
{
    return WithShape([&](TShapeFigure &shape) {
        // An Other that yields no shape makes the answer 0; an error is raised only when this
        // twin's own shape is missing.
        TShapeFigure *other = ShapeOfTwin(Other);
        return WordBool(other && shape.IsWithinDistanceOf(*other, Distance));
    });
}

int TCShapeFigure::IsNear(QObject *Other, double Distance)
{
    return WithShape([&](TShapeFigure &shape) {
        TShapeFigure *other = ShapeOfTwin(Other);
        return WordBool(other && shape.IsNear(*other, Distance));
    });
}

double TCShapeFigure::ShapeDistance(QObject *Other)
{
    return WithShape([&](TShapeFigure &shape) {
        TShapeFigure *other = ShapeOfTwin(Other);
        // The huge value stands for "infinitely far", so a test against an ordinary limit fails by
        // itself. The leading :: is needed to reach the free function, since the plain name would
        // find this method.
        return other ? ::ShapeDistance(shape, *other) : 1.7e308;
    });
}

TShapePoint *TCShapePoint::PointShape() const
{
    return dynamic_cast<TShapePoint *>(Figure());
}

const TFigureClass &TCShapePoint::GetFigureClass() const
{
    return TShapePoint::Class;
}

// The M and Z point twins inherit every accessor and differ in the figure class they name here.
const TFigureClass &TCShapePointM::GetFigureClass() const
{
    return TShapePointM::Class;
}

const TFigureClass &TCShapePointZ::GetFigureClass() const
{
    return TShapePointZ::Class;
}

std::shared_ptr<QObject> TCShapePoint::Get_Point()
{
    return SafeCall([&]() -> std::shared_ptr<QObject> {
        TShapePoint *point = PointShape();
        if (!point)
            Unavailable();
        // The value object writes back while this twin and its point live.
        std::weak_ptr<TCFigure> self = weak_from_this();
        // The callback holds the twin weakly, so a point object kept by a client does not keep the
        // twin alive.
        return CreateModelPointObject(point->Point(), 0,
                                      {self, [self](const TModelPoint &value, std::int32_t) {
                                           // The static cast is sound because self was taken from
                                           // this very TCShapePoint.
                                           const auto twin = std::static_pointer_cast<TCShapePoint>(self.lock());
                                           // The figure is looked up again at the time of the
                                           // change, as it may have gone since Get_Point; the
                                           // change is then dropped silently.
                                           if (TShapePoint *shape = twin ? twin->PointShape() : nullptr)
                                               shape->SetPoint(value);
                                       }});
    });
}

void TCShapePoint::Set_Point(QObject *Point)
{
    SafeCall([&] {
        TShapePoint *point = PointShape();
        if (!point)
            Unavailable();
        // The point is checked first, so a missing one is reported before the argument is read.
        point->SetPoint(ModelPointFromInterface(Point));
    });
}

void TCShapePoint::_Set_Point(QObject *Point)
{
    Set_Point(Point);
}

double TCShapePoint::Get_X()
{
    // A figure that is not a point reads as 0.0, and the setters below ignore it, whereas
    // Get_Point and Set_Point raise an error.
    return WithFigure(0.0, [&](TFigure &) { return PointShape() ? PointShape()->Point().X : 0.0; });
}

void TCShapePoint::Set_X(double Value)
{
    WithFigure([&](TFigure &) {
        if (TShapePoint *point = PointShape())
            point->SetX(Value);
    });
}

double TCShapePoint::Get_Y()
{
    return WithFigure(0.0, [&](TFigure &) { return PointShape() ? PointShape()->Point().Y : 0.0; });
}

void TCShapePoint::Set_Y(double Value)
{
    WithFigure([&](TFigure &) {
        if (TShapePoint *point = PointShape())
            point->SetY(Value);
    });
}

// Z and M are declared on the common point twin, so the figure's own type decides: without a Z the
// getter gives 0.0 and Set_Z has no effect. Get_M and Set_M follow the same rule with
// TShapePointM.
double TCShapePoint::Get_Z()
{
    return WithFigure(0.0, [](TFigure &figure) {
        const auto *point = dynamic_cast<TShapePointZ *>(&figure);
        return point ? point->Z() : 0.0;
    });
}

void TCShapePoint::Set_Z(double Value)
{
    WithFigure([&](TFigure &figure) {
        if (auto *point = dynamic_cast<TShapePointZ *>(&figure))
            point->SetZ(Value);
    });
}

double TCShapePoint::Get_M()
{
    return WithFigure(0.0, [](TFigure &figure) {
        const auto *point = dynamic_cast<TShapePointM *>(&figure);
        return point ? point->M() : 0.0;
    });
}

void TCShapePoint::Set_M(double Value)
{
    WithFigure([&](TFigure &figure) {
        if (auto *point = dynamic_cast<TShapePointM *>(&figure))
            point->SetM(Value);
    });
}

namespace {

// With Owning the twin takes over the figure, and the caller must not delete it; otherwise the
// figure stays with its owner. Twins have to live in a shared_ptr, because Get_Point relies on
// weak_from_this.
template <typename Twin>
std::shared_ptr<TCFigure> MakeTwin(TFigure *Figure, bool Owning)
{
    if (Owning)
        return std::make_shared<Twin>(std::unique_ptr<TFigure>(Figure));
    return std::make_shared<Twin>(Figure);
}

} // namespace

// The first matching test wins, and a cast to a base class also succeeds for its descendants. So Z
// and M kinds are tested before the plain kind, and TShapeFigure after all the specific shapes.
// Were TShapeFigure tested first, every shape would get the general twin and lose its own methods.
// A new kind must be placed before its base.
std::shared_ptr<TCFigure> CreateFigureTwin(TFigure *Figure, bool Owning)
{
    if (dynamic_cast<TShapePolylineZ *>(Figure))
        return MakeTwin<TCShapePolylineZ>(Figure, Owning);
    if (dynamic_cast<TShapePolylineM *>(Figure))
        return MakeTwin<TCShapePolylineM>(Figure, Owning);
    if (dynamic_cast<TShapePolyline *>(Figure))
        return MakeTwin<TCShapePolyline>(Figure, Owning);
    if (dynamic_cast<TShapePolygonZ *>(Figure))
        return MakeTwin<TCShapePolygonZ>(Figure, Owning);
    if (dynamic_cast<TShapePolygonM *>(Figure))
        return MakeTwin<TCShapePolygonM>(Figure, Owning);
    if (dynamic_cast<TShapePolygon *>(Figure))
        return MakeTwin<TCShapePolygon>(Figure, Owning);
    if (dynamic_cast<TShapeMultipointZ *>(Figure))
        return MakeTwin<TCShapeMultipointZ>(Figure, Owning);
    if (dynamic_cast<TShapeMultipointM *>(Figure))
        return MakeTwin<TCShapeMultipointM>(Figure, Owning);
    if (dynamic_cast<TShapeMultipoint *>(Figure))
        return MakeTwin<TCShapeMultipoint>(Figure, Owning);
    if (dynamic_cast<TShapePointZ *>(Figure))
        return MakeTwin<TCShapePointZ>(Figure, Owning);
    if (dynamic_cast<TShapePointM *>(Figure))
        return MakeTwin<TCShapePointM>(Figure, Owning);
    if (dynamic_cast<TShapePoint *>(Figure))
        return MakeTwin<TCShapePoint>(Figure, Owning);
    if (dynamic_cast<TShapeFigure *>(Figure))
        return MakeTwin<TCShapeFigure>(Figure, Owning);
    // Reached by figures that are not shapes, and by a null Figure, for which each cast above
    // gives null.
    return MakeTwin<TCFigure>(Figure, Owning);
}
