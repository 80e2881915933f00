#pragma once

#include "library/core/geometry/GeometryTypes.h"
#include "library/geometry/spatial/RectTree.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <vector>

// What a snap target is.
enum TSnapKind {
    skFigurePoint = 0,
    skSegmentEnd = 1,
    skSegmentMiddle = 2,
    skSegment = 4,
};

// A point or segment the pointer can snap to while figures are edited or drawn.
class TSnapObject
{
public:
    explicit TSnapObject(int Tag) : Tag(Tag) {}
    virtual ~TSnapObject() = default;

    // The point Point snaps to within Tolerance, else the empty point.
    virtual TModelPoint Snap(const TModelPoint &Point, double Tolerance) const = 0;
    virtual TModelRect GetRect() const = 0;

    int Kind = skFigurePoint;
    QString Caption;
    int Tag;
};

class TPointSnapObject : public TSnapObject
{
public:
    using TSnapObject::TSnapObject;
    TModelPoint Snap(const TModelPoint &Point, double Tolerance) const override;
    TModelRect GetRect() const override;

    TModelPoint Point;
};

class TSegmentSnapObject : public TSnapObject
{
public:
    using TSnapObject::TSnapObject;
    // The nearest point of the segment: the foot of the perpendicular, else the nearer end.
    TModelPoint Snap(const TModelPoint &Point, double Tolerance) const override;
    TModelRect GetRect() const override;

    TModelPoint A;
    TModelPoint B;
};

// A rectangle tree of snap objects.
class TSnapTree : public TRectTree
{
public:
    TModelRect GetObjectRect(void *Object) const override;
};

// What the adders need of a snapper: where targets are kept, indexed and counted. The map
// view's snapper chooses among them.
struct TSnapper
{
    std::vector<std::unique_ptr<TSnapObject>> Objects;
    TSnapTree PointTree;
    TSnapTree SegmentTree;
    QStringList Captions;
    int SegmentCount = 0;
    int NamedPointCount = 0;
    std::recursive_mutex Lock;
    std::vector<TSegmentSnapObject *> Segments;
};

void AddPointSnap(TSnapper &Snapper, const TModelPoint &Point, int Tag);
void AddNamedPointSnap(TSnapper &Snapper, const TModelPoint &Point, const QString &Caption,
                       int Tag);
void AddSegmentSnap(TSnapper &Snapper, const TModelPoint &P1, const TModelPoint &P2, int Tag);
// The segment, its middle and (unless Flags bit 0, bit 1) its first and second end.
void AddSegmentSnapEx(TSnapper &Snapper, const TModelPoint &P1, const TModelPoint &P2,
                      const QString &Caption, const QString &Caption1, const QString &Caption2,
                      int Flags, int Tag);
