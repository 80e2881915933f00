/*
 * Files points and segments as snap targets and works out where a pointer position lands on them.
 * An adder takes the snapper's re-entrant lock, hands the new object to Objects, which owns it,
 * and indexes the raw pointer in PointTree or SegmentTree. A segment goes through
 * AddSegmentSnapEx, which also files its middle and ends as point targets. Both Snap methods
 * finish in WithinTolerance, so points and segments share one distance rule.
 */
#include "library/geometry/snap/SnapObjects.h"

#include "library/core/geometry/DoubleRects.h"
#include "library/core/geometry/SegmentGeometry.h"

#include <algorithm>

namespace {

void RegisterCaption(TSnapper &snapper, TSnapObject &object, const QString &caption)
{
    if (caption.isEmpty())
        return;
    snapper.Captions.append(caption);
    object.Caption = caption;
}

void AddPointTarget(TSnapper &snapper, const TModelPoint &point, int kind,
                    const QString &caption, int tag)
{
    // Callers may already hold this lock, as the adders below do, so it has to be recursive; a
    // plain mutex would lock itself out here.
    std::lock_guard guard(snapper.Lock);
    auto owned = std::make_unique<TPointSnapObject>(tag);
    TPointSnapObject *object = owned.get();
    snapper.Objects.push_back(std::move(owned));
    object->Kind = kind;
    object->Point = point;
    RegisterCaption(snapper, *object, caption);
    // Point is set by now, so GetObjectRect can answer with the final rectangle.
    snapper.PointTree.Add(object, 0);
}

QString FirstNonEmpty(const QString &a, const QString &b)
{
    if (!a.isEmpty())
        return a;
    if (!b.isEmpty())
        return b;
    return QStringLiteral("Отрезок");
}

TModelPoint WithinTolerance(const TModelPoint &target, const TModelPoint &point, double tolerance)
{
    return DoublePointDistance(target, point) <= tolerance ? target : EmptyPoint;
}

}  // namespace

TModelPoint TPointSnapObject::Snap(const TModelPoint &P, double Tolerance) const
{
    return WithinTolerance(Point, P, Tolerance);
}

TModelRect TPointSnapObject::GetRect() const
{
    return PointToRect(Point);
}

TModelPoint TSegmentSnapObject::Snap(const TModelPoint &P, double Tolerance) const
{
    const TModelPoint ab = SubtractPoints(A, B);
    // This is the squared length, so the quotient below is the foot's place as a fraction of ab:
    // for ab = (10, 0) and P 12 along and 1 beside it, 120 / 100 = 1.2, clamped to 1. A segment of
    // no length takes t = 0 and so snaps to A.
    const double length = ab.X * ab.X + ab.Y * ab.Y;
    double t = length > 0 ? ((P.X - A.X) * ab.X + (P.Y - A.Y) * ab.Y) / length : 0;
    t = std::clamp(t, 0.0, 1.0);
    return WithinTolerance({A.X + ab.X * t, A.Y + ab.Y * t}, P, Tolerance);
}

TModelRect TSegmentSnapObject::GetRect() const
{
    return RectFromPoints(A, B);
}

TModelRect TSnapTree::GetObjectRect(void *Object) const
{
    return static_cast<TSnapObject *>(Object)->GetRect();
}

void AddPointSnap(TSnapper &Snapper, const TModelPoint &Point, int Tag)
{
    AddNamedPointSnap(Snapper, Point, QString(), Tag);
}

void AddNamedPointSnap(TSnapper &Snapper, const TModelPoint &Point, const QString &Caption,
                       int Tag)
{
    std::lock_guard guard(Snapper.Lock);
    AddPointTarget(Snapper, Point, skFigurePoint, Caption, Tag);
    // Counts unnamed points from AddPointSnap too, but not the ends and middles of segments.
    ++Snapper.NamedPointCount;
}

void AddSegmentSnap(TSnapper &Snapper, const TModelPoint &P1, const TModelPoint &P2, int Tag)
{
    AddSegmentSnapEx(Snapper, P1, P2, QString(), QString(), QString(), 0, Tag);
}

void AddSegmentSnapEx(TSnapper &Snapper, const TModelPoint &P1, const TModelPoint &P2,
                      const QString &Caption, const QString &Caption1, const QString &Caption2,
                      int Flags, int Tag)
{
    std::lock_guard guard(Snapper.Lock);
    ++Snapper.SegmentCount;
    auto owned = std::make_unique<TSegmentSnapObject>(Tag);
    TSegmentSnapObject *segment = owned.get();
    Snapper.Objects.push_back(std::move(owned));
    segment->Kind = skSegment;
    segment->A = P1;
    segment->B = P2;
    RegisterCaption(Snapper, *segment, Caption);
    Snapper.SegmentTree.Add(segment, 0);
    Snapper.Segments.push_back(segment);

    const QString middleCaption = Caption.isEmpty()
                                      ? QStringLiteral("Середина отрезка")
                                      : QStringLiteral("Середина: %1").arg(Caption);
    // Only the segment carries Tag; its point targets get 0. Flags 3 leaves just the segment and
    // this middle.
    AddPointTarget(Snapper, MidPoint(P1, P2), skSegmentMiddle, middleCaption, 0);
    if (!(Flags & 1))
        AddPointTarget(Snapper, P1, skSegmentEnd, FirstNonEmpty(Caption1, Caption), 0);
    if (!(Flags & 2))
        AddPointTarget(Snapper, P2, skSegmentEnd, FirstNonEmpty(Caption2, Caption), 0);
}
