// The measured and 3-D multipoints: constructors with their count checks and the combined
// setters of points, measures and heights.
#include "library/geometry/figures/multipoints/ShapeMultipoint.h"

#include "library/geometry/figures/shapes/ShapeErrors.h"

ROAD_DEFINE_FIGURE_CLASS(TShapeMultipointM, TShapeMultipoint);
ROAD_DEFINE_FIGURE_CLASS(TShapeMultipointZ, TShapeMultipointM);

namespace {

// Flattens the parts in order: {{1, 2}, {3}} gives {1, 2, 3}. The part boundaries are lost, so the
// counts must have been matched part by part beforehand, as the constructors that use this do.
TDoubleDynArray Joined(const TDoubleDynMatrix &parts)
{
    TDoubleDynArray values;
    for (const TDoubleDynArray &part : parts)
        values.insert(values.end(), part.begin(), part.end());
    return values;
}

// The matrices must have as many parts and, part by part, as many values as points.
bool SameShape(const TModelPointDynMatrix &parts, const TDoubleDynMatrix &values)
{
    // The part counts must agree first, because the loop reads both matrices with one index.
    if (parts.size() != values.size())
        return false;
    // Equal totals are not enough: parts of 2 and 3 points against parts of 3 and 2 values hold
    // five each, yet fail at i = 0.
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (parts[i].size() != values[i].size())
            return false;
    return true;
}

// Returns its first argument so that the check can stand in an initializer list and run before the
// base is built from the points.
const TModelPointDynArray &CheckedMeasures(const TModelPointDynArray &points,
                                           const TDoubleDynArray &ms)
{
    if (points.size() != ms.size())
        RaiseMeasureCountMismatch();
    return points;
}

const TModelPointDynMatrix &CheckedMeasureParts(const TModelPointDynMatrix &parts,
                                                const TDoubleDynMatrix &mParts)
{
    if (!SameShape(parts, mParts))
        RaiseMeasureCountMismatch();
    return parts;
}

// An empty array here means that no values were given, and it passes. For three points, sizes 0
// and 3 pass, while size 2 raises the mismatch.
const TModelPointDynArray &CheckedValues(const TModelPointDynArray &points,
                                         const TDoubleDynArray &ms, const TDoubleDynArray &zs)
{
    if (!ms.empty() && ms.size() != points.size())
        RaiseMeasureCountMismatch();
    if (!zs.empty() && zs.size() != points.size())
        RaiseHeightCountMismatch();
    return points;
}

// The matrices get no such allowance: an empty one matches only a shape without parts.
const TModelPointDynMatrix &CheckedValueParts(const TModelPointDynMatrix &parts,
                                              const TDoubleDynMatrix &mParts,
                                              const TDoubleDynMatrix &zParts)
{
    if (!SameShape(parts, mParts))
        RaiseMeasureCountMismatch();
    if (!SameShape(parts, zParts))
        RaiseHeightCountMismatch();
    return parts;
}

} // namespace

TShapeMultipointM::TShapeMultipointM(const TModelPointDynArray &Points, const TDoubleDynArray &Ms)
    : TShapeMultipoint(CheckedMeasures(Points, Ms))
{
    ms = Ms;
}

TShapeMultipointM::TShapeMultipointM(const TModelPointDynMatrix &Parts,
                                     const TDoubleDynMatrix &MParts)
    : TShapeMultipoint(CheckedMeasureParts(Parts, MParts))
{
    ms = Joined(MParts);
}

// Either pointer may be null; with both null nothing happens, not even the editable check. Count
// applies in both cases: without Points it resizes the shape through SetPointCount.
void TShapeMultipointM::SetPointsAndMs(const TModelPoint *Points, const TDoubleDynArray *Ms,
                                       int Count)
{
    if (!Points && !Ms)
        return;
    CheckEditable();
    TFigureUpdate update(*this, QStringLiteral("Изменение координат фигуры"));
    if (Points)
        SetPoints(Points, Count);
    else
        SetPointCount(Count);
    // Measures go last, when the shape already has its final number of points.
    SetAllMs(Ms);
}

void TShapeMultipointM::AddPointM(const TModelPoint &Point, double M)
{
    CheckEditable();
    TFigureUpdate update(*this, QStringLiteral("Добавление точки в фигуру"));
    AddPoint(Point);
    // The added point is the last one, so its index is the new count less one: the fifth point
    // gets index 4.
    SetM(GetPointCount() - 1, M);
}

void TShapeMultipointM::InsertPointM(int Index, const TModelPoint &Point, double M)
{
    // An index out of range means append: with three points, -1 and 7 both become 3. It is settled
    // before the insertion because SetM needs the same index, and afterwards the count would
    // already be 4.
    if (Index < 0 || Index > GetPointCount())
        Index = GetPointCount();
    TFigureUpdate update(*this, QStringLiteral("Добавление точки в фигуру"));
    InsertPoint(Index, Point);
    SetM(Index, M);
}

// Absent measures are replaced by an array as long as the points, since the base constructor runs
// its own check and would reject an empty one.
TShapeMultipointZ::TShapeMultipointZ(const TModelPointDynArray &Points, const TDoubleDynArray &Ms,
                                     const TDoubleDynArray &Zs)
    : TShapeMultipointM(CheckedValues(Points, Ms, Zs), Ms.empty() ? TDoubleDynArray(Points.size()) : Ms)
{
    if (!Zs.empty())
        zs = Zs;
}

TShapeMultipointZ::TShapeMultipointZ(const TModelPointDynMatrix &Parts,
                                     const TDoubleDynMatrix &MParts,
                                     const TDoubleDynMatrix &ZParts)
    : TShapeMultipointM(CheckedValueParts(Parts, MParts, ZParts), MParts)
{
    zs = Joined(ZParts);
}

// Heights come before measures in this parameter list, while the constructors take measures first.
// Both are arrays of the same type, so a swap compiles silently.
void TShapeMultipointZ::SetPointsZsMs(const TModelPoint *Points, const TDoubleDynArray *Zs,
                                      const TDoubleDynArray *Ms, int Count)
{
    if (!Points && !Zs && !Ms)
        return;
    CheckEditable();
    TFigureUpdate update(*this, QStringLiteral("Изменение координат фигуры"));
    if (Points)
        SetPoints(Points, Count);
    else
        SetPointCount(Count);
    SetAllMs(Ms);
    SetAllZs(Zs);
}

void TShapeMultipointZ::AddPointZM(const TModelPoint &Point, double Z, double M)
{
    CheckEditable();
    TFigureUpdate update(*this, QStringLiteral("Добавление точки в фигуру"));
    AddPoint(Point);
    SetM(GetPointCount() - 1, M);
    SetZ(GetPointCount() - 1, Z);
}

void TShapeMultipointZ::InsertPointZM(int Index, const TModelPoint &Point, double Z, double M)
{
    // The index is settled once, before the insertion, so that the point, the measure and the
    // height all land in the same place.
    if (Index < 0 || Index > GetPointCount())
        Index = GetPointCount();
    TFigureUpdate update(*this, QStringLiteral("Добавление точки в фигуру"));
    InsertPoint(Index, Point);
    SetM(Index, M);
    SetZ(Index, Z);
}
