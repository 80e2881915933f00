/*
 * Stores and edits an ordered set of points along with arrays of measures, heights, selection
 * flags and attached objects that run in step with it. Size changes pass through the insert and
 * delete methods, which shift those arrays together, so an index means the same point in each of
 * them. A coordinate, measure or height edit follows one pattern: check, open a TFigureUpdate,
 * record the old state for undo, write, then call Changed with flags for what was touched.
 * Rollbacks call the same public setters again instead of writing fields directly. Loading first
 * reads into a StreamImage and then applies it through those setters.
 */
#include "library/geometry/figures/multipoints/ShapeMultipoint.h"

#include "library/core/geometry/DoubleRects.h"
#include "library/core/geometry/PolygonGeometry.h"
#include "library/core/geometry/SegmentGeometry.h"
#include "library/core/streams/StreamHelpers.h"
#include "library/core/undo/UndoItems.h"
#include "library/geometry/figures/base/FigureStreamValues.h"
#include "library/geometry/figures/shapes/HandleTracking.h"
#include "library/geometry/figures/base/VectorRuns.h"
#include "library/geometry/figures/shapes/ShapeErrors.h"
#include "library/geometry/snaps/Snapper.h"

#include <algorithm>

ROAD_DEFINE_FIGURE_CLASS(TShapeMultipoint, TShapeNonpoint);

namespace {

// The points of an array as SetPoints takes them: never nil, also for no points.
const TModelPoint *PointsOf(const TModelPointDynArray &points)
{
    static const TModelPoint none;
    return points.empty() ? &none : points.data();
}

} // namespace

TShapeMultipoint::TShapeMultipoint(IFigureEvents *Owner)
    : TShapeNonpoint(Owner), ms(1), zs(1), points(1)
{
}

TShapeMultipoint::TShapeMultipoint(const TModelPointDynArray &Points)
    : TShapeNonpoint(nullptr), ms(Points.size()), zs(Points.size()), points(Points)
{
}

TShapeMultipoint::TShapeMultipoint(const TModelPointDynMatrix &Parts) : TShapeNonpoint(nullptr)
{
    // Flattens the parts in order: parts of 2 and 3 points give indices 0..1 and 2..4. The part
    // borders are not kept.
    for (const TModelPointDynArray &part : Parts)
        points.insert(points.end(), part.begin(), part.end());
    // Sized only after the points are gathered, since the total is unknown before; the new values
    // are 0.
    ms.resize(points.size());
    zs.resize(points.size());
}

TShapeMultipoint::~TShapeMultipoint() = default;

void TShapeMultipoint::CheckIndex(int Index) const
{
    // The upper bound is exclusive, so this check suits access to an existing point. Insertion,
    // where an index equal to the count is valid, tests its own range.
    if (Index < 0 || Index >= int(points.size()))
        RaiseBadPointIndex();
}

std::uint16_t TShapeMultipoint::ValueChanges() const
{
    // Inserting or removing points alters the measure and height sequences too, so the kinds that
    // carry them report those changes along with the coordinates.
    std::uint16_t changes = FigureChanges::Coordinates;
    if (HasM())
        changes |= FigureChanges::Measures;
    if (HasZ())
        changes |= FigureChanges::Heights;
    return changes;
}

TModelPoint TShapeMultipoint::GetPoint(int Index)
{
    CheckIndex(Index);
    return points[std::size_t(Index)];
}

void TShapeMultipoint::SetPoint(int Index, const TModelPoint &Point)
{
    CheckIndex(Index);
    // Tested before the edit guard: setting an equal point leaves no undo entry and sends no
    // notification.
    if (SameModelPoint(Point, points[std::size_t(Index)]))
        return;
    CheckEditable();
    const QString name = QStringLiteral("Изменение координат точки фигуры");
    TFigureUpdate update(*this, name);
    // The old point must be recorded before the assignment below overwrites it. Rollback goes
    // through SetPoint, so it is checked and reported like any other edit.
    UndoAddIndexedModelPoint(GetUndoManager(), Index, points[std::size_t(Index)], name,
                             [this](std::int32_t index, const TModelPoint &old) {
                                 SetPoint(index, old);
                             });
    points[std::size_t(Index)] = Point;
    Changed(FigureChanges::Coordinates);
}

void TShapeMultipoint::SetPoints(const TModelPoint *Points, int Count)
{
    if (!Points)
        return;
    CheckEditable();
    const QString name = QStringLiteral("Изменение координат фигуры");
    TFigureUpdate update(*this, name);
    // Resizing comes before the snapshot, so the two undo steps reverse cleanly. Going from 5
    // points to 3, the deletion records the last two and the snapshot holds the other three;
    // undone in reverse order, the three get their coordinates back first and then the two return.
    SetPointCount(Count);
    UndoAddModelPointArray(GetUndoManager(), points, name,
                           [this](const TModelPointDynArray &old) {
                               SetPoints(PointsOf(old), int(old.size()));
                           });
    // Copies points.size() items rather than Count, because a negative Count has been turned into
    // 0 by SetPointCount.
    std::copy_n(Points, points.size(), points.begin());
    Changed(FigureChanges::Coordinates);
}

void TShapeMultipoint::SetPointCount(int Count)
{
    Count = std::max(Count, 0);
    const int old = int(points.size());
    if (Count == old)
        return;
    CheckEditable();
    TFigureUpdate update(*this, QStringLiteral("Изменение числа точек в фигуре"));
    // Growth and shrinkage both happen at the tail, so the points that stay keep their indices.
    // From 3 to 5 this inserts two default points at index 3; from 5 to 3 it deletes two starting
    // at index 3.
    if (Count > old)
        InsertPoints(old, Count - old);
    else
        DeletePoints(Count, old - Count);
}

void TShapeMultipoint::InsertPoint(int Index, const TModelPoint &Point)
{
    CheckEditable();
    // Must be settled before the undo entry is made, because rollback deletes at the recorded
    // index and DeletePoint raises for one out of range.
    if (Index < 0 || Index > int(points.size()))
        Index = int(points.size());
    const QString name = QStringLiteral("Добавление точки в фигуру");
    TFigureUpdate update(*this, name);
    UndoAddInteger(GetUndoManager(), Index, name, [this](std::int32_t index) { DeletePoint(index); });
    InsertRun(points, Index, 1, Point);
    InsertRun(ms, Index, 1, 0.0);
    InsertRun(zs, Index, 1, 0.0);
    std::uint16_t changes = ValueChanges();
    if (pointObjects)
        InsertRun<TObject *>(pointObjects->Items, Index, 1, nullptr);
    // The flag array is either empty, meaning nothing is selected, or as long as the points. An
    // empty one needs no shift and stays empty.
    if (!pointSelection.empty()) {
        pointSelection.insert(pointSelection.begin() + Index, false);
        changes |= FigureChanges::PointSelection;
    }
    Changed(changes);
}

void TShapeMultipoint::AddPoint(const TModelPoint &Point)
{
    InsertPoint(int(points.size()), Point);
}

void TShapeMultipoint::InsertPoints(int Index, int Count)
{
    if (Count < 1)
        return;
    // A single point takes the InsertPoint path, where an Index out of range means the end. For
    // two or more points such an Index raises instead.
    if (Count == 1) {
        InsertPoint(Index, TModelPoint{});
        return;
    }
    if (Index < 0 || Index > int(points.size()))
        RaiseBadPointIndex();
    CheckEditable();
    const QString name = QStringLiteral("Добавление новых точек в мультиточку");
    TFigureUpdate update(*this, name);
    UndoAddIndexedInteger(GetUndoManager(), Index, Count, name,
                          [this](std::int32_t index, std::int32_t count) {
                              DeletePoints(index, count);
                          });
    InsertRun(points, Index, Count, TModelPoint{});
    InsertRun(ms, Index, Count, 0.0);
    InsertRun(zs, Index, Count, 0.0);
    std::uint16_t changes = ValueChanges();
    // New points start with no attached object; the null slots keep the object list aligned with
    // the points.
    if (pointObjects)
        InsertRun<TObject *>(pointObjects->Items, Index, Count, nullptr);
    if (!pointSelection.empty()) {
        pointSelection.insert(pointSelection.begin() + Index, std::size_t(Count), false);
        changes |= FigureChanges::PointSelection;
    }
    Changed(changes);
}

// The bare removal step: no range check, edit guard or undo entry. DeletePoint and DeletePoints do
// all that first, and also take or clear the attached objects, before the slots vanish here.
void TShapeMultipoint::RemoveRun(int Start, int Count)
{
    EraseRun(points, Start, Count);
    EraseRun(ms, Start, Count);
    EraseRun(zs, Start, Count);
    std::uint16_t changes = ValueChanges();
    if (pointObjects)
        EraseRun(pointObjects->Items, Start, Count);
    if (!pointSelection.empty()) {
        pointSelection.erase(pointSelection.begin() + Start,
                             pointSelection.begin() + Start + Count);
        changes |= FigureChanges::PointSelection;
    }
    Changed(changes);
}

bool TShapeMultipoint::IsPointSelected(int Index) const
{
    // Indices beyond the flag array, including any index while it is empty, count as not selected.
    return Index >= 0 && Index < int(pointSelection.size()) && pointSelection[std::size_t(Index)];
}

void TShapeMultipoint::SetPointSelected(int Index, bool Value)
{
    CheckIndex(Index);
    // Deselecting a point that has no flag yet changes nothing, so the array is not created for
    // it.
    if (!Value && Index >= int(pointSelection.size()))
        return;
    // The first selection creates flags for all points at once, which keeps the array either empty
    // or full length. Selection is not recorded for undo here and does not pass the edit guard.
    if (pointSelection.size() < points.size())
        pointSelection.resize(points.size(), false);
    if (pointSelection[std::size_t(Index)] == Value)
        return;
    pointSelection[std::size_t(Index)] = Value;
    Changed(FigureChanges::PointSelection);
}

void TShapeMultipoint::SetPointObjects(std::unique_ptr<TFigureObjectList> Objects)
{
    pointObjects = std::move(Objects);
    if (pointObjects) {
        // Forces one slot per point: a list of 2 objects given to a figure of 5 points gets 3 null
        // slots.
        pointObjects->Items.resize(points.size(), nullptr);
        PointObjectsOwnershipChanged();
    }
}

void TShapeMultipoint::PointObjectsOwnershipChanged()
{
    if (pointObjects)
        pointObjects->OwnsObjects = Flags() & FigureFlags::OwnsPointObjects;
}

double TShapeMultipoint::GetMeasure(int Index) const
{
    CheckIndex(Index);
    return ms[std::size_t(Index)];
}

double TShapeMultipoint::GetHeight(int Index) const
{
    CheckIndex(Index);
    return zs[std::size_t(Index)];
}

void TShapeMultipoint::SetMeasure(int Index, double Value)
{
    CheckIndex(Index);
    if (Value == ms[std::size_t(Index)])
        return;
    CheckEditable();
    const QString name = QStringLiteral("Изменение меры точки фигуры");
    TFigureUpdate update(*this, name);
    // The undo entry carries 32-bit integers, so the old double travels as two halves and is
    // joined again on rollback.
    const TDoubleHalves old = SplitDouble(ms[std::size_t(Index)]);
    UndoAddIndexedIntegerPair(GetUndoManager(), Index, old.Low, old.High, name,
                              [this](std::int32_t index, std::int32_t low, std::int32_t high) {
                                  SetMeasure(index, JoinDouble(low, high));
                              });
    ms[std::size_t(Index)] = Value;
    Changed(FigureChanges::Measures);
}

void TShapeMultipoint::SetHeight(int Index, double Value)
{
    CheckIndex(Index);
    // Unlike SetMeasure, the guard runs even when the value is unchanged.
    CheckEditable();
    if (Value == zs[std::size_t(Index)])
        return;
    const QString name = QStringLiteral("Изменение z-координаты точки фигуры");
    TFigureUpdate update(*this, name);
    const TDoubleHalves old = SplitDouble(zs[std::size_t(Index)]);
    UndoAddIndexedIntegerPair(GetUndoManager(), Index, old.Low, old.High, name,
                              [this](std::int32_t index, std::int32_t low, std::int32_t high) {
                                  SetHeight(index, JoinDouble(low, high));
                              });
    zs[std::size_t(Index)] = Value;
    Changed(FigureChanges::Heights);
}

void TShapeMultipoint::SetAllMeasures(const TDoubleDynArray *Values)
{
    if (!Values)
        return;
    CheckEditable();
    // Surplus values are allowed and ignored: with 3 points and 5 values, the first 3 are used.
    // Too few raise before anything is changed.
    if (Values->size() < points.size())
        RaiseMeasureCountMismatch();
    const QString name = QStringLiteral("Изменение меры фигуры");
    TFigureUpdate update(*this, name);
    UndoAddDoubleArray(GetUndoManager(), ms, name, [this](const TDoubleDynArray &old) {
        // The count is matched to the saved array first, so the size check in SetAllMeasures
        // passes and every old value finds its point.
        SetPointCount(int(old.size()));
        SetAllMeasures(&old);
    });
    std::copy_n(Values->begin(), points.size(), ms.begin());
    Changed(FigureChanges::Measures);
}

void TShapeMultipoint::SetAllHeights(const TDoubleDynArray *Values)
{
    if (!Values)
        return;
    CheckEditable();
    if (Values->size() < points.size())
        RaiseHeightCountMismatch();
    const QString name = QStringLiteral("Изменение z-координаты фигуры");
    TFigureUpdate update(*this, name);
    UndoAddDoubleArray(GetUndoManager(), zs, name, [this](const TDoubleDynArray &old) {
        SetPointCount(int(old.size()));
        SetAllHeights(&old);
    });
    std::copy_n(Values->begin(), points.size(), zs.begin());
    Changed(FigureChanges::Heights);
}

void TShapeMultipoint::SetMeasuresFromArray(const TDoubleDynArray &Values, int High)
{
    TFigureUpdate update(*this, QStringLiteral("Изменение меры фигуры"));
    // High is the last index, not a count: 4 means five points and -1 empties the figure. Values
    // needs at least High + 1 entries, otherwise SetAllMeasures raises after the resize.
    SetPointCount(High + 1);
    SetAllMeasures(&Values);
}

void TShapeMultipoint::SetHeightsFromArray(const TDoubleDynArray &Values, int High)
{
    TFigureUpdate update(*this, QStringLiteral("Изменение z-координаты фигуры"));
    SetPointCount(High + 1);
    SetAllHeights(&Values);
}

double TShapeMultipoint::Mean(const TDoubleDynArray &Values)
{
    double sum = 0;
    for (double value : Values)
        sum += value;
    // An empty array gives 0 instead of a division by zero.
    return Values.empty() ? sum : sum / double(Values.size());
}

void TShapeMultipoint::SaveToStream(TStream &Stream)
{
    WriteVersion(Stream, 1);
    TShapeNonpoint::SaveToStream(Stream);
    // ReadStreamPart must read in exactly this order; the count goes first because the points,
    // measures and heights all share it.
    WriteInteger(Stream, std::int32_t(points.size()));
    WriteModelPoints(Stream, points);
    if (HasM())
        WriteDoubles(Stream, ms);
    if (HasZ())
        WriteDoubles(Stream, zs);
}

void TShapeMultipoint::ReadStreamPart(TStream &Stream, StreamImage &Image)
{
    std::int32_t version = 0;
    ReadVersion(Stream, version, 1, QStringLiteral("многоточечная фигура"));
    TShapeNonpoint::ReadStreamPart(Stream, Image);
    // The size passed is that of one point with its values: 16, plus 8 for a measure and 8 for a
    // height, so 32 when the kind has both.
    const std::int32_t count = ReadElementCount(Stream, 16 + (HasM() ? 8 : 0) + (HasZ() ? 8 : 0));
    // Each array becomes the single row of a matrix, which ApplyStreamPart takes back as element
    // 0. Kinds without measures or heights still get one empty row.
    Image.Parts = {ReadModelPoints(Stream, count)};
    Image.Ms = {HasM() ? ReadDoubles(Stream, count) : TDoubleDynArray()};
    Image.Zs = {HasZ() ? ReadDoubles(Stream, count) : TDoubleDynArray()};
}

void TShapeMultipoint::ApplyStreamPart(const StreamImage &Image)
{
    TShapeNonpoint::ApplyStreamPart(Image);
    const TModelPointDynArray &read = Image.Parts[0];
    const int high = int(read.size()) - 1;
    // Points go first and fix the count; the measure and height calls then find it already right
    // and only fill values. For an empty stream high is -1, which keeps the count at 0.
    SetPoints(PointsOf(read), int(read.size()));
    if (HasM())
        SetMeasuresFromArray(Image.Ms[0], high);
    if (HasZ())
        SetHeightsFromArray(Image.Zs[0], high);
}

void TShapeMultipoint::Transform(ICoordinateConvertor &Convertor)
{
    CheckEditable();
    const QString name = QStringLiteral("Преобразование координат фигуры");
    TFigureUpdate update(*this, name);
    // Converted into a separate array, so the originals stay whole for the undo snapshot. Rollback
    // puts back these saved coordinates and needs no inverse conversion.
    TModelPointDynArray converted(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        Convertor.Convert(points[i], converted[i]);
    UndoAddModelPointArray(GetUndoManager(), points, name, [this](const TModelPointDynArray &old) {
        SetPoints(PointsOf(old), int(old.size()));
    });
    points = std::move(converted);
    Changed(FigureChanges::Coordinates);
}

double TShapeMultipoint::GetDistance(const TModelPoint &Point, double InsideValue)
{
    // Starts above any practical distance; a figure with no points returns this value.
    double least = 1.7e308;
    for (const TModelPoint &p : points)
        least = std::min(least, ModelPointDistance(Point, p));
    return least;
}

void TShapeMultipoint::AddSnaps(TSnapper &Snapper, int Tag)
{
    for (const TModelPoint &p : points)
        AddPointSnap(Snapper, p, Tag);
}

int TShapeMultipoint::GetAdjustPointCount()
{
    // A protected figure offers no handles. Otherwise handle numbers equal point indices, which
    // the other adjust-point methods rely on.
    return GetProtected() ? 0 : int(points.size());
}

TAdjustPoint TShapeMultipoint::GetAdjustPoint(int Index, TCoordinateTransformator *Transformator)
{
    TAdjustPoint handle;
    handle.Point = GetPoint(Index);
    handle.Kind = 0;
    handle.Enabled = 1;
    return handle;
}

QString TShapeMultipoint::GetAdjustPointHint(int Index, int Flags)
{
    return QStringLiteral("Перемещение точки %1 мультиточки").arg(Index + 1);
}

void TShapeMultipoint::TrackAdjustPoint(int Index, const TAdjustPoint &AdjustPoint,
                                        const TModelPoint &ToPoint, int Stage, TCanvas *Canvas,
                                        TCoordinateTransformator *Transformator)
{
    TrackPointHandle(*this, AdjustPoint.Point, ToPoint, Stage, Canvas, Transformator,
                     [this, Index](const TModelPoint &p) { SetPoint(Index, p); });
}

bool TShapeMultipoint::DeleteAdjustPoints(const int *Indices, int High)
{
    CheckEditable();
    // Marking first removes duplicates and ignores bad indices. With 5 points, the indices 4, 1,
    // 4, 9 mark just 1 and 4.
    std::vector<bool> marked(points.size(), false);
    bool any = false;
    for (int i = 0; i <= High; ++i)
        if (Indices[i] >= 0 && Indices[i] < int(points.size()))
            any = marked[std::size_t(Indices[i])] = true;
    if (!any)
        return false;
    TFigureUpdate update(*this, QStringLiteral("Удаление точек настройки"));
    // Runs from the highest index down, so a deletion never shifts a point still waiting its turn:
    // 4 goes first, and 1 is still 1.
    for (int i = int(marked.size()) - 1; i >= 0; --i)
        if (marked[std::size_t(i)])
            DeletePoint(i);
    return true;
}

TModelPoint TShapeMultipoint::GetCenterPoint()
{
    return PointsCentroid(points);
}

TModelRect TShapeMultipoint::ComputeBounds()
{
    return PointArrayBounds(points);
}
