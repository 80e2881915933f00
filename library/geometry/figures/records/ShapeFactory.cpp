/*
 * Turns a shapefile type code into a new shape and builds ellipse and rectangle outlines on top of
 * that. One switch maps codes to figure classes, and both the creators and the test for known
 * codes go through it. The family creators also compare the base type before they cast, and a code
 * that does not fit ends in an exception, not in a null pointer. The outline makers create the
 * shape first, because whether it is closed decides if the first point is repeated.
 */
#include "library/geometry/figures/records/ShapeFactory.h"

#include "library/geometry/figures/multiparts/ShapeMultipartValues.h"
#include "library/geometry/figures/multipoints/ShapeMultipoint.h"
#include "library/geometry/figures/points/ShapePoint.h"

#include <cmath>
#include <numbers>

namespace {

const TFigureClass *ClassOfCode(std::uint8_t Code)
{
    switch (Code) {
    case ShapeTypes::Point: return &TShapePoint::Class;
    case ShapeTypes::PointM: return &TShapePointM::Class;
    case ShapeTypes::PointZ: return &TShapePointZ::Class;
    case ShapeTypes::Multipoint: return &TShapeMultipoint::Class;
    case ShapeTypes::MultipointM: return &TShapeMultipointM::Class;
    case ShapeTypes::MultipointZ: return &TShapeMultipointZ::Class;
    case ShapeTypes::Polyline: return &TShapePolyline::Class;
    case ShapeTypes::PolylineM: return &TShapePolylineM::Class;
    case ShapeTypes::PolylineZ: return &TShapePolylineZ::Class;
    case ShapeTypes::Polygon: return &TShapePolygon::Class;
    case ShapeTypes::PolygonM: return &TShapePolygonM::Class;
    case ShapeTypes::PolygonZ: return &TShapePolygonZ::Class;
    // Null is the mark of an unknown code; callers have to test for it before they use the class.
    default: return nullptr;
    }
}

// With AnyMultipart the base may be a polyline or a polygon and Base is ignored, which is why
// CreateMultipartShape can pass 0. The static_cast relies on the family test alone, so Shape must
// be a class that every kind of the accepted family derives from.
template <class Shape>
std::unique_ptr<Shape> CreateOfFamily(std::uint8_t Code, std::uint8_t Base, bool AnyMultipart)
{
    const std::uint8_t base = BaseShapeType(Code);
    const bool fits = AnyMultipart ? base == ShapeTypes::Polyline || base == ShapeTypes::Polygon
                                   : base == Base;
    if (!IsKnownShapeType(Code) || !fits)
        RaiseUnsupportedShapeType();
    return std::unique_ptr<Shape>(static_cast<Shape *>(ClassOfCode(Code)->Create(nullptr)));
}

} // namespace

void RaiseUnsupportedShapeType()
{
    throw Exception(QStringLiteral("Фигура имеет неподдерживаемый формат"));
}

bool IsKnownShapeType(std::uint8_t Code)
{
    return ClassOfCode(Code) != nullptr;
}

bool IsPolylineShapeType(std::uint8_t Code)
{
    return Code == ShapeTypes::Polyline || Code == ShapeTypes::PolylineZ ||
           Code == ShapeTypes::PolylineM;
}

QString ShapeKindName(std::uint8_t Code)
{
    QString base;
    switch (BaseShapeType(Code)) {
    case ShapeTypes::Polyline: base = QStringLiteral("Polyline"); break;
    case ShapeTypes::Polygon: base = QStringLiteral("Polygon"); break;
    case ShapeTypes::Multipoint: base = QStringLiteral("Multipoint"); break;
    // Other bases fall back to "Point" without an error, so getting a name does not prove that the
    // code is known.
    default: base = QStringLiteral("Point"); break;
    }
    // Z is asked first, so a kind with both a height and a measure gets the suffix Z alone.
    if (ShapeTypeHasZ(Code))
        return base + QLatin1Char('Z');
    return ShapeTypeHasM(Code) ? base + QLatin1Char('M') : base;
}

std::unique_ptr<TShapeFigure> CreateShapeByType(std::uint8_t Code)
{
    const TFigureClass *kind = ClassOfCode(Code);
    if (!kind)
        RaiseUnsupportedShapeType();
    return std::unique_ptr<TShapeFigure>(static_cast<TShapeFigure *>(kind->Create(nullptr)));
}

std::unique_ptr<TShapeMultipoint> CreateMultipointShape(std::uint8_t Code)
{
    return CreateOfFamily<TShapeMultipoint>(Code, ShapeTypes::Multipoint, false);
}

std::unique_ptr<TShapeMultipart> CreateMultipartShape(std::uint8_t Code)
{
    return CreateOfFamily<TShapeMultipart>(Code, 0, true);
}

std::unique_ptr<TShapeMultipart> CreatePolylineShape(std::uint8_t Code)
{
    return CreateOfFamily<TShapeMultipart>(Code, ShapeTypes::Polyline, false);
}

std::unique_ptr<TShapeMultipart> CreatePolygonShape(std::uint8_t Code)
{
    return CreateOfFamily<TShapeMultipart>(Code, ShapeTypes::Polygon, false);
}

std::unique_ptr<TShapeMultipart> MakeEllipseShape(int PointCount, std::uint8_t Code,
                                                  double CenterX, double CenterY,
                                                  double RadiusX, double RadiusY)
{
    auto shape = CreateMultipartShape(Code);
    const int count = PointCount < 1 ? 90 : PointCount;
    // An open shape needs its end point spelt out: a count of 90 gives 90 points on a polygon and
    // 91 on a polyline.
    const int total = shape->Closed() ? count : count + 1;
    TModelPointDynArray points(std::size_t(total), TModelPoint{});
    for (int i = 0; i < total; ++i) {
        // The step divides by count, not total, so the extra point of a polyline completes the
        // full turn. With count 4 and radii of 1 round the origin, the points are, up to rounding,
        // (1, 0), (0, -1), (-1, 0) and (0, 1).
        const double angle = -i * 2 * std::numbers::pi / count;
        points[std::size_t(i)] = ModelPoint(CenterX + RadiusX * std::cos(angle),
                                            CenterY + RadiusY * std::sin(angle));
    }
    shape->SetParts({points});
    return shape;
}

std::unique_ptr<TShapeMultipart> MakeRectangleShape(const TModelRect &Rect, int InnerPoints,
                                                    std::uint8_t Code)
{
    auto shape = CreateMultipartShape(Code);
    // The number of steps per side, where a negative InnerPoints counts as 0. Each loop adds its
    // starting corner and the inner points but leaves the end corner to the next side, so no
    // corner comes twice. One inner point gives q = 2 and 8 points in all, or 9 on a polyline.
    const int q = std::max(InnerPoints, 0) + 1;
    TModelPointDynArray points;
    for (int s = 0; s < q; ++s)
        points.push_back(ModelPoint(Rect.Left + (Rect.Right - Rect.Left) * s / q, Rect.Top));
    for (int s = 0; s < q; ++s)
        points.push_back(ModelPoint(Rect.Right, Rect.Top + (Rect.Bottom - Rect.Top) * s / q));
    for (int s = 0; s < q; ++s)
        points.push_back(ModelPoint(Rect.Right + (Rect.Left - Rect.Right) * s / q, Rect.Bottom));
    for (int s = 0; s < q; ++s)
        points.push_back(ModelPoint(Rect.Left, Rect.Bottom + (Rect.Top - Rect.Bottom) * s / q));
    if (!shape->Closed())
        points.push_back(points.front());
    shape->SetParts({points});
    return shape;
}
