#pragma once

#include "library/geometry/spatial/RectTree.h"

// A rectangle tree of objects that are points: each object's rectangle is its point.
class TPointTree : public TRectTree
{
public:
    virtual TModelPoint GetObjectPoint(void *object) = 0;
    TModelRect GetObjectRect(void *object) override { return PointToRect(GetObjectPoint(object)); }
};
