#pragma once

#include "library/geometry/snaps/SnapObjects.h"
#include "library/geometry/spatial/RectTree.h"

#include <QStringList>
#include <memory>
#include <mutex>
#include <vector>

// A tree of snap objects, each known by its rectangle.
class TSnapObjectTree : public TRectTree
{
public:
    TModelRect GetObjectRect(void *object) override
    {
        return static_cast<TSnapObject *>(object)->GetRect();
    }
};

// What the adders of snap targets file them with: every object (owned), the point and the
// segment targets indexed by rectangle, the captions, the counts of segment and named point
// targets, the re-entrant lock under which targets are created and indexed, and the segment
// targets in order. The map view's snapper chooses among them.
struct TSnapper
{
    std::vector<std::unique_ptr<TSnapObject>> Objects;
    TSnapObjectTree PointTree;
    TSnapObjectTree SegmentTree;
    QStringList Captions;
    int SegmentCount = 0;
    int NamedPointCount = 0;
    std::recursive_mutex Lock;
    std::vector<TSegmentSnapObject *> Segments;
};

void AddPointSnap(TSnapper &snapper, const TModelPoint &point, int tag);
// A point target of the figure (kind 0), counted as a named point target.
void AddNamedPointSnap(TSnapper &snapper, const TModelPoint &point, const QString &caption,
                       int tag);
void AddSegmentSnap(TSnapper &snapper, const TModelPoint &p1, const TModelPoint &p2, int tag);
// A segment target with its middle ("Середина: caption", or "Середина отрезка") and, unless
// flags bit 0 or bit 1 is set, its first or second end (captioned caption1 or caption2, else
// caption, else "Отрезок").
void AddSegmentSnapEx(TSnapper &snapper, const TModelPoint &p1, const TModelPoint &p2,
                      const QString &caption, const QString &caption1, const QString &caption2,
                      int flags, int tag);
