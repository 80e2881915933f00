#pragma once

#include "library/geometry/figures/base/Figure.h"
#include "library/geometry/figures/shapes/ShapeTypes.h"

// A figure of one of the shapefile kinds: points, multipoints, polylines and polygons, plain,
// with measures or with heights.
class TShapeFigure : public TFigure
{
public:
    using TFigure::TFigure;

    QString GetTypeName() const override;
    // A shape copies another shape through its stream, converting one of another kind first;
    // a source that is not a shape is ignored.
    void Assign(TFigure *Source) override;
    virtual std::uint8_t GetShapeType() const = 0;
    // The point; the mean of a multipoint's points; the centre over all parts.
    virtual TModelPoint GetCenterPoint() = 0;

    // Relations to another shape, measured with GetDistance(Point, 0) so that a point inside
    // a polygon is at distance 0 from it. A polyline or polygon is within Distance of a point
    // or multipoint when every vertex of it is.
    bool IsWithinDistanceOf(TShapeFigure &Other, double Distance);
    bool IsNear(TShapeFigure &Other, double Distance);

    std::uint8_t GetBaseShapeType() const { return BaseShapeType(GetShapeType()); }
    bool IsPolyline() const { return GetBaseShapeType() == ShapeTypes::Polyline; }
    bool IsPolygon() const { return GetBaseShapeType() == ShapeTypes::Polygon; }
    bool HasM() const { return ShapeTypeHasM(GetShapeType()); }
    bool HasZ() const { return ShapeTypeHasZ(GetShapeType()); }

    // After a point row's edit the view flashes the handle the row carries.
    void PropertyApplied(IShapeMapView *Container, TProperty *Property) override;
};

// A shape of more than one point: its bounding rectangle is kept in cache slot 0 until the
// coordinates change.
class TShapeNonpoint : public TShapeFigure
{
public:
    using TShapeFigure::TShapeFigure;

    TModelRect GetBounds() override;

protected:
    virtual TModelRect ComputeBounds() { return TModelRect{}; }

private:
    TModelRect bounds;
};
