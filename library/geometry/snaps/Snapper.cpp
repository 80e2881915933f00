/*
 * Adds point and segment targets to a snapper: creates the object, fills it, registers its caption
 * and puts it in the tree for its kind. Objects are created in AddPointTarget and AddSegmentSnapEx
 * alone, and the other adders forward to them. Objects owns the targets, while the trees and
 * Segments hold raw pointers, so a target must leave those before it is destroyed.
 */
#include "library/geometry/snaps/Snapper.h"

namespace {

void RegisterCaption(TSnapper &snapper, TSnapObject &object, const QString &caption)
{
    if (caption.isEmpty())
        return;
    snapper.Captions.append(caption);
    object.Caption = caption;
}

void AddPointTarget(TSnapper &snapper, const TModelPoint &point, int kind, const QString &caption,
                    int tag)
{
    const std::lock_guard<std::recursive_mutex> lock(snapper.Lock);
    auto object = std::make_unique<TPointSnapObject>(tag);
    object->Kind = kind;
    object->Point = point;
    RegisterCaption(snapper, *object, caption);
    // The raw pointer stays valid through the move below, since only ownership passes to Objects.
    snapper.PointTree.Add(object.get(), 0);
    snapper.Objects.push_back(std::move(object));
}

QString FirstCaption(const QString &first, const QString &second)
{
    if (!first.isEmpty())
        return first;
    if (!second.isEmpty())
        return second;
    return QStringLiteral("Отрезок");
}

} // namespace

void AddPointSnap(TSnapper &snapper, const TModelPoint &point, int tag)
{
    AddNamedPointSnap(snapper, point, QString(), tag);
}

void AddNamedPointSnap(TSnapper &snapper, const TModelPoint &point, const QString &caption,
                       int tag)
{
    AddPointTarget(snapper, point, skFigurePoint, caption, tag);
    // AddPointTarget has released its lock by now, so the count is guarded separately and may
    // briefly trail the tree.
    const std::lock_guard<std::recursive_mutex> lock(snapper.Lock);
    ++snapper.NamedPointCount;
}

void AddSegmentSnap(TSnapper &snapper, const TModelPoint &p1, const TModelPoint &p2, int tag)
{
    AddSegmentSnapEx(snapper, p1, p2, QString(), QString(), QString(), 0, tag);
}

void AddSegmentSnapEx(TSnapper &snapper, const TModelPoint &p1, const TModelPoint &p2,
                      const QString &caption, const QString &caption1, const QString &caption2,
                      int flags, int tag)
{
    // Held to the end, so that other threads taking the lock find the segment with its middle and
    // ends or none of it; AddPointTarget locks again inside.
    const std::lock_guard<std::recursive_mutex> lock(snapper.Lock);
    ++snapper.SegmentCount;
    auto owned = std::make_unique<TSegmentSnapObject>(tag);
    TSegmentSnapObject *segment = owned.get();
    segment->Kind = skSegment;
    segment->A = p1;
    segment->B = p2;
    snapper.Objects.push_back(std::move(owned));
    RegisterCaption(snapper, *segment, caption);
    snapper.SegmentTree.Add(segment, 0);
    snapper.Segments.push_back(segment);

    const QString middle = caption.isEmpty() ? QStringLiteral("Середина отрезка")
                                             : QStringLiteral("Середина: %1").arg(caption);
    AddPointTarget(snapper, MidPoint(p1, p2), skSegmentMiddle, middle, 0);
    if (!(flags & 1))
        AddPointTarget(snapper, p1, skSegmentEnd, FirstCaption(caption1, caption), 0);
    if (!(flags & 2))
        AddPointTarget(snapper, p2, skSegmentEnd, FirstCaption(caption2, caption), 0);
}
