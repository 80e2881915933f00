#pragma once

#include "library/geometry/figures/multiparts/ShapeMultipartValues.h"
#include "library/geometry/figures/multipoints/ShapeMultipoint.h"
#include "library/geometry/figures/points/ShapePoint.h"

#include <array>

// The twelve shape classes whose streams the fuzz target and the corpus replay read; the
// first byte of a corpus input picks one (modulo 12).
inline const std::array<const TFigureClass *, 12> &FigureStreamKinds()
{
    static const std::array<const TFigureClass *, 12> kinds{
        &TShapePoint::Class,     &TShapePointM::Class,      &TShapePointZ::Class,
        &TShapeMultipoint::Class, &TShapeMultipointM::Class, &TShapeMultipointZ::Class,
        &TShapePolyline::Class,  &TShapePolygon::Class,     &TShapePolylineM::Class,
        &TShapePolygonM::Class,  &TShapePolylineZ::Class,   &TShapePolygonZ::Class};
    return kinds;
}
