#pragma once

#include "library/core/geometry/GeometryTypes.h"
#include "library/geometry/figures/shapes/ShapeFigure.h"

#include <memory>

class TShapeMultipart;
class TShapeMultipoint;

// Shapes made from a shapefile type code. Every new shape has no owner and the default
// geometry of its class. A code outside the family asked for raises
// "Фигура имеет неподдерживаемый формат".
[[noreturn]] void RaiseUnsupportedShapeType();
std::unique_ptr<TShapeFigure> CreateShapeByType(std::uint8_t Code);
std::unique_ptr<TShapeMultipoint> CreateMultipointShape(std::uint8_t Code);
std::unique_ptr<TShapeMultipart> CreateMultipartShape(std::uint8_t Code);
std::unique_ptr<TShapeMultipart> CreatePolylineShape(std::uint8_t Code);
std::unique_ptr<TShapeMultipart> CreatePolygonShape(std::uint8_t Code);
bool IsKnownShapeType(std::uint8_t Code);
bool IsPolylineShapeType(std::uint8_t Code);
// The kind's name in the key/value form: "Point", "PolylineZ", "MultipointM" and so on.
QString ShapeKindName(std::uint8_t Code);

// A polyline or polygon of PointCount points (90 when below 1) running clockwise from
// (CenterX + RadiusX, CenterY); a polyline repeats its first point at the end.
std::unique_ptr<TShapeMultipart> MakeEllipseShape(int PointCount, std::uint8_t Code,
                                                  double CenterX, double CenterY,
                                                  double RadiusX, double RadiusY);
// A polyline or polygon along the rectangle's sides from the top-left corner clockwise, with
// InnerPoints extra points on each side; a polyline repeats its first point at the end.
std::unique_ptr<TShapeMultipart> MakeRectangleShape(const TModelRect &Rect, int InnerPoints,
                                                    std::uint8_t Code);
