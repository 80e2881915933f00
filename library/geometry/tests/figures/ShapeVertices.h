#pragma once

#include "library/geometry/figures/multiparts/ShapeMultipart.h"

// The number of vertices of any shape: all points of all parts of a multipart.
inline int VertexCount(TShapeFigure &Shape)
{
    if (auto *multipart = dynamic_cast<TShapeMultipart *>(&Shape))
        return multipart->GetTotalPointCount();
    return Shape.GetPointCount();
}
