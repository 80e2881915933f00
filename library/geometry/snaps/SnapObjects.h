#pragma once

#include "library/core/geometry/GeometryTypes.h"

#include <QString>

// Kinds of snap targets.
enum TSnapKind { skFigurePoint = 0, skSegmentEnd = 1, skSegmentMiddle = 2, skSegment = 4 };

// A target that the pointer can snap to: for a pointer position and a tolerance, the point it
// snaps to, or the empty point when it lies farther than the tolerance.
class TSnapObject
{
public:
    explicit TSnapObject(int tag) : Tag(tag) {}
    virtual ~TSnapObject() = default;

    virtual TModelPoint Snap(const TModelPoint &point, double tolerance) = 0;
    virtual TModelRect GetRect() = 0;

    int Kind = skFigurePoint;
    QString Caption;
    int Tag;
};

class TPointSnapObject : public TSnapObject
{
public:
    using TSnapObject::TSnapObject;
    TModelPoint Snap(const TModelPoint &point, double tolerance) override;
    TModelRect GetRect() override;

    TModelPoint Point;
};

// Snaps to the point of the segment nearest to the pointer: the foot of the perpendicular
// between the ends, else the nearer end.
class TSegmentSnapObject : public TSnapObject
{
public:
    using TSnapObject::TSnapObject;
    TModelPoint Snap(const TModelPoint &point, double tolerance) override;
    TModelRect GetRect() override;

    TModelPoint A;
    TModelPoint B;
};
