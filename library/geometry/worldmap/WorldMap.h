#pragma once

#include "library/geometry/figures/shapes/ShapeFigure.h"

#include <memory>
#include <vector>

class TStream;

// The small-scale world map built into the program: land polygons in six palette colours over
// a graticule of 30 degrees (major lines) and 10 degrees (minor lines), in longitude (X) and
// latitude (Y) degrees. It is never changed after reading.
class TWorldMap
{
public:
    using TShapeList = std::vector<std::unique_ptr<TShapeFigure>>;

    // Reads the blob's layout from a zlib stream at Compressed's position: the polygon count,
    // per polygon a packed shape record and its int32 palette index, then the major and the
    // minor lines, each block led by its count. A damaged blob raises the stream, decompression
    // or shape-record error.
    explicit TWorldMap(TStream &Compressed);

    TShapeList Polygons;
    std::vector<int> PolygonColors;
    TShapeList MajorLines;
    TShapeList MinorLines;
};

// The process-wide map, read from the resource ":/worldmap/WorldMap" on first use; raises the
// reading error when the resource is missing or damaged (and reads it again on the next call).
const TWorldMap &GetWorldMap();
