#pragma once

#include "library/geometry/figures/shapes/ShapeFigure.h"

#include <memory>

// A new shape without owner, of the class made for NewShapeType, holding Shape's geometry:
// a point target takes the centre of the source's bounds (or the point itself) and the mean
// of its values; a multipoint takes all vertices; a polyline made from a polygon closes each
// part by repeating its first vertex; a point repeated into a line or ring keeps its values
// with every copy. Measures and heights are copied only when both kinds carry them, else 0.
// Nil for a nil Shape or a target type outside the twelve; a source of another type raises
// "Фигура имеет неподдерживаемый формат".
std::unique_ptr<TShapeFigure> ConvertShape(TShapeFigure *Shape, std::uint8_t NewShapeType);
