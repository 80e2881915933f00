/*
 * Stores a polyline or polygon as parallel matrices of points, measures and heights with one row
 * per part, plus selection flags and object lists that exist only once needed and follow the same
 * indexes. An edit checks its arguments, calls CheckEditable, opens a TFigureUpdate, records an
 * undo step that calls the opposite method, changes the matrices together and then reports through
 * Changed or StructureChanged. Larger edits such as SetPartCount and AddPartWithPoints are put
 * together from these basic ones. Global indexes number the points through all parts in order.
 */
#include "library/geometry/figures/multiparts/ShapeMultipart.h"

#include "library/core/geometry/DoubleRects.h"
#include "library/core/geometry/PolygonGeometry.h"
#include "library/core/undo/UndoItems.h"
#include "library/geometry/figures/base/VectorRuns.h"
#include "library/geometry/figures/shapes/ShapeErrors.h"

#include <algorithm>

ROAD_DEFINE_FIGURE_CLASS(TShapeMultipart, TShapeNonpoint);
ROAD_DEFINE_FIGURE_CLASS(TShapePolyline, TShapeMultipart);
ROAD_DEFINE_FIGURE_CLASS(TShapePolygon, TShapeMultipart);

namespace {

constexpr int PointCountSlot = 3;
constexpr int AreaSlot = 4;

} // namespace

// A new shape is not empty: it has one part, of two points for a line or three for a polygon, with
// measures and heights 0.
TShapeMultipart::TShapeMultipart(IFigureEvents *Owner, bool Closed)
    : TShapeNonpoint(Owner), closed(Closed)
{
    const std::size_t count = Closed ? 3 : 2;
    parts = {TModelPointDynArray(count)};
    ms = {TDoubleDynArray(count)};
    zs = {TDoubleDynArray(count)};
}

TShapeMultipart::~TShapeMultipart() = default;

// Replaces all points, sets measures and heights to 0 and drops selection and objects, whose
// indexes would no longer fit. It does not check editability, record undo or call Changed, so the
// caller has to; for the same reason the cache flags are cleared here by hand.
void TShapeMultipart::ResetParts(const TModelPointDynMatrix &Parts)
{
    parts = Parts;
    ms.assign(parts.size(), {});
    zs.assign(parts.size(), {});
    for (std::size_t i = 0; i < parts.size(); ++i) {
        ms[i].resize(parts[i].size());
        zs[i].resize(parts[i].size());
    }
    pointSelection.clear();
    partObjects.reset();
    pointObjects.reset();
    ClearCacheFlag(PointCountSlot);
    ClearCacheFlag(AreaSlot);
    ClearCacheFlag(0);
}

std::uint8_t TShapeMultipart::GetShapeType() const
{
    return closed ? ShapeTypes::Polygon : ShapeTypes::Polyline;
}

void TShapeMultipart::CheckPart(int Part) const
{
    if (Part < 0 || Part >= int(parts.size()))
        RaiseBadPartIndex();
}

void TShapeMultipart::CheckPoint(int Part, int Index) const
{
    CheckPart(Part);
    if (Index < 0 || Index >= int(parts[std::size_t(Part)].size()))
        RaiseBadPointIndex();
}

std::uint16_t TShapeMultipart::ValueChanges() const
{
    std::uint16_t changes = FigureChanges::Coordinates;
    if (HasM())
        changes |= FigureChanges::Measures;
    if (HasZ())
        changes |= FigureChanges::Heights;
    return changes;
}

// For edits that add or remove points or parts. InvalidateCaches leaves PointCountSlot alone,
// since moving a point alters the area but not the count, so such an edit would leave a stale
// count if it called Changed directly.
void TShapeMultipart::StructureChanged(std::uint16_t Changes)
{
    ClearCacheFlag(PointCountSlot);
    Changed(Changes);
}

void TShapeMultipart::InvalidateCaches(std::uint16_t &Changes)
{
    TShapeNonpoint::InvalidateCaches(Changes);
    if (Changes & FigureChanges::Coordinates) {
        ClearCacheFlag(AreaSlot);
        ClearCacheFlag(0);
    }
}

int TShapeMultipart::GetPartPointCount(int Part) const
{
    CheckPart(Part);
    return int(parts[std::size_t(Part)].size());
}

// Counted on first demand and kept until the flag is cleared: parts of 4 and 3 points give 7.
int TShapeMultipart::GetTotalPointCount()
{
    if (!TestCacheFlag(PointCountSlot)) {
        cachedPointCount = 0;
        for (const TModelPointDynArray &part : parts)
            cachedPointCount += int(part.size());
        SetCacheFlag(PointCountSlot);
    }
    return cachedPointCount;
}

void TShapeMultipart::SetPartCount(int Count)
{
    Count = std::max(Count, 0);
    if (Count == int(parts.size()))
        return;
    CheckEditable();
    // This update spans the whole loop, around those InsertPart opens for each added part. Parts
    // come and go at the end, so the indexes of the remaining ones do not shift.
    TFigureUpdate update(*this, QStringLiteral("Изменение числа контуров фигуры"));
    while (int(parts.size()) > Count)
        DeletePart(int(parts.size()) - 1);
    while (int(parts.size()) < Count)
        AddPart();
}

void TShapeMultipart::SetPartPointCount(int Part, int Count)
{
    CheckPart(Part);
    Count = std::max(Count, 0);
    const int old = int(parts[std::size_t(Part)].size());
    if (Count == old)
        return;
    CheckEditable();
    TFigureUpdate update(*this, QStringLiteral("Изменение числа точек в фигуре"));
    // Both ways work at the end of the part: going from 5 points to 3 calls DeletePoints(Part, 3,
    // 2), from 3 to 5 InsertPoints(Part, 3, 2).
    if (Count > old)
        InsertPoints(Part, old, Count - old);
    else
        DeletePoints(Part, Count, old - Count);
}

void TShapeMultipart::InsertPart(int Index)
{
    // An Index equal to the number of parts is valid and appends.
    if (Index < 0 || Index > int(parts.size()))
        RaiseBadPartIndex();
    CheckEditable();
    const QString name = QStringLiteral("Добавление нового контура");
    TFigureUpdate update(*this, name);
    UndoAddInteger(GetUndoManager(), Index, name, [this](std::int32_t part) { DeletePart(part); });
    std::uint16_t changes = ValueChanges();
    // The arrays must keep one row per part each. If an insertion throws halfway, some have the
    // new row and others do not, so the shape is emptied, the change reported and the exception
    // passed on.
    try {
        parts.insert(parts.begin() + Index, TModelPointDynArray());
        ms.insert(ms.begin() + Index, TDoubleDynArray());
        zs.insert(zs.begin() + Index, TDoubleDynArray());
        if (!pointSelection.empty()) {
            pointSelection.insert(pointSelection.begin() + Index, TBooleanDynArray());
            changes |= FigureChanges::PointSelection;
        }
        if (partObjects)
            InsertRun<TObject *>(partObjects->Items, Index, 1, nullptr);
        if (pointObjects)
            pointObjects->insert(pointObjects->begin() + Index, nullptr);
    } catch (...) {
        EmptyShape();
        StructureChanged(changes);
        throw;
    }
    StructureChanged(changes);
}

void TShapeMultipart::AddPart()
{
    InsertPart(int(parts.size()));
}

void TShapeMultipart::AddPartWithPoints(const TModelPointDynArray &Points)
{
    CheckEditable();
    TFigureUpdate update(*this, QStringLiteral("Изменение числа контуров фигуры"));
    AddPart();
    // data() of an empty vector may be null, so a static point supplies a valid address while the
    // count of 0 says there is nothing to read.
    static const TModelPoint none;
    SetPartPoints(int(parts.size()) - 1, Points.empty() ? &none : Points.data(),
                  int(Points.size()));
}

// Clears the arrays only; caches stay set and no change is reported, so StructureChanged has to
// follow, as in InsertPart.
void TShapeMultipart::EmptyShape()
{
    parts.clear();
    ms.clear();
    zs.clear();
    pointSelection.clear();
    partObjects.reset();
    pointObjects.reset();
}

void TShapeMultipart::AddDefaultPart(double Size)
{
    CheckEditable();
    TFigureUpdate update(*this, QStringLiteral("Добавление нового контура"));
    // The bounds are taken before the new part exists, so it cannot influence its own place. With
    // Right 10, Top 5 and Size 2 a line runs from (12,7) to (14,9), and a polygon gets the square
    // between these corners, without repeating its first point.
    const TModelRect r = GetBounds();
    AddPart();
    TModelPointDynArray points;
    if (GetBaseShapeType() == ShapeTypes::Polyline)
        points = {ModelPoint(r.Right + Size, r.Top + Size),
                  ModelPoint(r.Right + 2 * Size, r.Top + 2 * Size)};
    else
        points = {ModelPoint(r.Right + Size, r.Top + Size),
                  ModelPoint(r.Right + 2 * Size, r.Top + Size),
                  ModelPoint(r.Right + 2 * Size, r.Top + 2 * Size),
                  ModelPoint(r.Right + Size, r.Top + 2 * Size)};
    SetPartPoints(int(parts.size()) - 1, points.data(), int(points.size()));
}

TModelPoint TShapeMultipart::GetPoint(int Part, int Index) const
{
    CheckPoint(Part, Index);
    return parts[std::size_t(Part)][std::size_t(Index)];
}

void TShapeMultipart::SetPoint(int Part, int Index, const TModelPoint &Point)
{
    CheckPoint(Part, Index);
    TModelPoint &stored = parts[std::size_t(Part)][std::size_t(Index)];
    // An unchanged point returns before CheckEditable and leaves no undo step or change notice.
    if (SameModelPoint(Point, stored))
        return;
    CheckEditable();
    const QString name = QStringLiteral("Изменение координат точки фигуры");
    TFigureUpdate update(*this, name);
    // Has to come before the assignment below, while stored still holds the old point.
    UndoAddIndexedModelPoint2(GetUndoManager(), Part, Index, stored, name,
                              [this](std::int32_t part, std::int32_t index, const TModelPoint &old) {
                                  SetPoint(part, index, old);
                              });
    stored = Point;
    Changed(FigureChanges::Coordinates);
}

void TShapeMultipart::InsertPoint(int Part, int Index, const TModelPoint &Point)
{
    CheckEditable();
    const QString name = QStringLiteral("Добавление точки в фигуру");
    TFigureUpdate update(*this, name);
    // A bad position is corrected, not raised: an invalid Part means the last part, created if
    // there is none, and an invalid Index means the end. With parts of 3 and 4 points, (-1, -1)
    // inserts at part 1, index 4.
    if (Part < 0 || Part >= int(parts.size())) {
        if (parts.empty())
            SetPartCount(1);
        Part = int(parts.size()) - 1;
    }
    const auto p = std::size_t(Part);
    if (Index < 0 || Index > int(parts[p].size()))
        Index = int(parts[p].size());
    // Recorded only after Part and Index are settled, so that undo deletes the point where it
    // really went.
    UndoAddIndexedInteger(GetUndoManager(), Part, Index, name,
                          [this](std::int32_t part, std::int32_t index) { DeletePoint(part, index); });
    InsertRun(parts[p], Index, 1, Point);
    InsertRun(ms[p], Index, 1, 0.0);
    InsertRun(zs[p], Index, 1, 0.0);
    std::uint16_t changes = ValueChanges();
    if (TFigureObjectList *objects = PointObjectList(Part))
        InsertRun<TObject *>(objects->Items, Index, 1, nullptr);
    if (!pointSelection.empty()) {
        pointSelection[p].insert(pointSelection[p].begin() + Index, false);
        changes |= FigureChanges::PointSelection;
    }
    StructureChanged(changes);
}

void TShapeMultipart::InsertPoints(int Part, int Index, int Count)
{
    if (Count <= 0)
        return;
    // A single point gets InsertPoint's lenient treatment of Part and Index; from two points on, a
    // wrong position raises.
    if (Count == 1) {
        InsertPoint(Part, Index, TModelPoint{});
        return;
    }
    CheckPart(Part);
    const auto p = std::size_t(Part);
    if (Index < 0 || Index > int(parts[p].size()))
        RaiseBadPointIndex();
    CheckEditable();
    const QString name = QStringLiteral("Добавление новых точек в мультиточку");
    TFigureUpdate update(*this, name);
    UndoAddIndexedInteger2(GetUndoManager(), Part, Index, Count, name,
                           [this](std::int32_t part, std::int32_t index, std::int32_t count) {
                               DeletePoints(part, index, count);
                           });
    InsertRun(parts[p], Index, Count, TModelPoint{});
    InsertRun(ms[p], Index, Count, 0.0);
    InsertRun(zs[p], Index, Count, 0.0);
    std::uint16_t changes = ValueChanges();
    if (!pointSelection.empty()) {
        pointSelection[p].insert(pointSelection[p].begin() + Index, std::size_t(Count), false);
        changes |= FigureChanges::PointSelection;
    }
    // The points are already inserted here, so a list made now has the new length from the start,
    // while an existing one must be widened by Count.
    if (pointObjects) {
        if (TFigureObjectList *objects = PointObjectList(Part))
            InsertRun<TObject *>(objects->Items, Index, Count, nullptr);
        else
            MakePointObjectList(Part);
    }
    StructureChanged(changes);
}

TFigureObjectList *TShapeMultipart::PointObjectList(int Part) const
{
    return pointObjects ? (*pointObjects)[std::size_t(Part)].get() : nullptr;
}

// Requires pointObjects to be set. The list is created with as many empty places as the part has
// points at this moment.
TFigureObjectList &TShapeMultipart::MakePointObjectList(int Part)
{
    auto &slot = (*pointObjects)[std::size_t(Part)];
    if (!slot)
        slot = std::make_unique<TFigureObjectList>(Flags() & FigureFlags::OwnsPointObjects,
                                                   parts[std::size_t(Part)].size());
    return *slot;
}

// With no parts, or an empty last part, the index passed is -1 and SetPoint raises.
void TShapeMultipart::SetLastPoint(const TModelPoint &Point)
{
    const int part = int(parts.size()) - 1;
    SetPoint(part, part >= 0 ? int(parts[std::size_t(part)].size()) - 1 : -1, Point);
}

void TShapeMultipart::SetPointByGlobalIndex(int Index, const TModelPoint &Point)
{
    int part = -1, point = -1;
    DecodeGlobalIndex(Index, part, point);
    SetPoint(part, point, Point);
}

TModelPoint TShapeMultipart::GetPointByGlobalIndex(int Index) const
{
    int part = -1, point = -1;
    DecodeGlobalIndex(Index, part, point);
    return GetPoint(part, point);
}

// Walks the parts while first holds the global index of the current part's first point. With parts
// of 4 and 3 points, index 5 gives part 1, point 1. Empty parts are passed over; an index outside
// the shape leaves both results -1, which GetPoint and SetPoint then refuse.
void TShapeMultipart::DecodeGlobalIndex(int Index, int &Part, int &PointIndex) const
{
    Part = PointIndex = -1;
    if (Index < 0)
        return;
    int first = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const int size = int(parts[i].size());
        if (Index < first + size) {
            Part = int(i);
            PointIndex = Index - first;
            return;
        }
        first += size;
    }
}

// The reverse of DecodeGlobalIndex: part 1, point 1 after a part of 4 points gives 5. The
// arguments are not checked.
int TShapeMultipart::GlobalIndexOf(int Part, int PointIndex) const
{
    int index = PointIndex;
    for (int i = 0; i < Part && i < int(parts.size()); ++i)
        index += int(parts[std::size_t(i)].size());
    return index;
}

// Answers false for a position outside the flags, which also covers the usual state where no flags
// have been allocated.
bool TShapeMultipart::IsPointSelected(int Part, int Index) const
{
    if (Part < 0 || Part >= int(pointSelection.size()))
        return false;
    const TBooleanDynArray &flags = pointSelection[std::size_t(Part)];
    return Index >= 0 && Index < int(flags.size()) && flags[std::size_t(Index)];
}

void TShapeMultipart::SetPointSelected(int Part, int Index, bool Value)
{
    CheckPoint(Part, Index);
    if (!Value && pointSelection.empty())
        return;
    // Flags are allocated for all parts at the first selected point; from then on each insertion
    // must keep them the same size as the points.
    if (pointSelection.empty()) {
        pointSelection.resize(parts.size());
        for (std::size_t i = 0; i < parts.size(); ++i)
            pointSelection[i].resize(parts[i].size(), false);
    }
    TBooleanDynArray &flags = pointSelection[std::size_t(Part)];
    if (flags[std::size_t(Index)] == Value)
        return;
    flags[std::size_t(Index)] = Value;
    Changed(FigureChanges::PointSelection);
}

void TShapeMultipart::SetPartObject(int Part, TObject *Object)
{
    CheckPart(Part);
    if (!partObjects) {
        if (!Object)
            return;
        // The list owns its objects as the figure's flag says from the start, so that
        // objects stored before any change of the flag are not lost.
        partObjects = std::make_unique<TFigureObjectList>(Flags() & FigureFlags::OwnsPartObjects,
                                                          parts.size());
    }
    partObjects->Items[std::size_t(Part)] = Object;
}

// Takes over the lists, or removes them when given nil. They are fitted to the present parts and
// points, with missing places set to nil, and their ownership setting is replaced by the figure's
// flag.
void TShapeMultipart::SetPointObjects(std::unique_ptr<TPointObjectLists> Objects)
{
    pointObjects = std::move(Objects);
    if (!pointObjects)
        return;
    pointObjects->resize(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i)
        if ((*pointObjects)[i])
            (*pointObjects)[i]->Items.resize(parts[i].size(), nullptr);
    PointObjectsOwnershipChanged();
}

// Each list holds its own copy of the ownership flag, so it has to be refreshed when the figure's
// flag changes; lists not yet made read the flag on creation.
void TShapeMultipart::PartObjectsOwnershipChanged()
{
    if (partObjects)
        partObjects->OwnsObjects = Flags() & FigureFlags::OwnsPartObjects;
}

void TShapeMultipart::PointObjectsOwnershipChanged()
{
    if (!pointObjects)
        return;
    for (auto &list : *pointObjects)
        if (list)
            list->OwnsObjects = Flags() & FigureFlags::OwnsPointObjects;
}

TModelPointDynArray TShapeMultipart::GetPartPoints(int Part) const
{
    CheckPart(Part);
    return parts[std::size_t(Part)];
}

TModelPointDynArray TShapeMultipart::GetAllPoints() const
{
    TModelPointDynArray all;
    for (const TModelPointDynArray &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

void TShapeMultipart::GetPointsAndPartCounts(TModelPointDynArray &Points,
                                             TIntegerDynArray &Counts) const
{
    Points = GetAllPoints();
    Counts.clear();
    for (const TModelPointDynArray &part : parts)
        Counts.push_back(int(part.size()));
}

// Either pointer may be null to skip that output. Otherwise Buffer needs room for all points and
// Counts for one number per part, as no size is checked.
void TShapeMultipart::CopyPointsTo(TModelPoint *Buffer, int *Counts) const
{
    for (const TModelPointDynArray &part : parts) {
        if (Buffer)
            Buffer = std::copy(part.begin(), part.end(), Buffer);
        if (Counts)
            *Counts++ = int(part.size());
    }
}

TModelRect TShapeMultipart::ComputeBounds()
{
    return PointMatrixBounds(parts);
}

TModelPoint TShapeMultipart::GetCenterPoint()
{
    return PartsCentroid(parts);
}

// InsideValue matters only for a polygon; a line has no inside and ignores it.
double TShapeMultipart::GetDistance(const TModelPoint &Point, double InsideValue)
{
    if (IsPolygon())
        return PointPolygonDistance(Point, parts, InsideValue);
    return PointPolylineDistance(Point, parts, true);
}
