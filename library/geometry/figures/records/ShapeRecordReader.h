#pragma once

#include "library/geometry/figures/shapes/ShapeFigure.h"

#include <memory>

class TStream;

// The packed shape record (little-endian, read only): a type byte, then by base type
//   point:      X, Y; M (codes 21, 11); Z (code 11)
//   multipoint: N, bounding box, the N points; M range and N measures (28, 18); Z range and
//               N heights (18)
//   multipart:  N, P, bounding box, the N points, the P part lengths; M range and N measures
//               (13, 15, 23, 25); Z range and N heights (13, 15)
// Counts are checked before anything is allocated and the arrays grow only as their bytes
// arrive, so a hostile count ends in the stream read error. The shape changes only after the
// whole record was read; a refused record leaves it as it was.

// Reads the type byte, makes the shape of that type and fills it from its record.
std::unique_ptr<TShapeFigure> ReadShapeFromStream(TStream &Stream);
// Fills Shape from the record that follows the type byte.
void ReadShapeRecord(TStream &Stream, TShapeFigure &Shape);
