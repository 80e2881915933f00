// Measures and heights of multiparts: per point and as whole matrices, with their undo, and
// the 3-D lengths.
#include "library/geometry/figures/multiparts/ShapeMultipartValues.h"

#include "library/core/geometry/PartArrays.h"
#include "library/core/geometry/PolygonGeometry.h"
#include "library/core/undo/UndoItems.h"
#include "library/geometry/figures/base/FigureStreamValues.h"

// Stores and reads a measure and a height for each point, in matrices shaped like the parts. The Z
// classes derive from the M classes, so a figure with heights has measures too. Single values go
// through SetMeasure and SetHeight, whole matrices through SetAllMeasures and SetAllHeights; each
// saves the old values for undo before writing, and its undo action calls the same setter again.
// SetPartsWithValues replaces the points first and lays the values over them. The adding and
// inserting methods place the point, then set its values by the position it really got.
ROAD_DEFINE_FIGURE_CLASS(TShapeMultipartM, TShapeMultipart);
ROAD_DEFINE_FIGURE_CLASS(TShapePolylineM, TShapeMultipartM);
ROAD_DEFINE_FIGURE_CLASS(TShapePolygonM, TShapeMultipartM);
ROAD_DEFINE_FIGURE_CLASS(TShapeMultipartZ, TShapeMultipartM);
ROAD_DEFINE_FIGURE_CLASS(TShapePolylineZ, TShapeMultipartZ);
ROAD_DEFINE_FIGURE_CLASS(TShapePolygonZ, TShapeMultipartZ);

namespace {

bool SameShape(const TModelPointDynMatrix &parts, const TDoubleDynMatrix &values)
{
    if (parts.size() != values.size())
        return false;
    // Equal part counts are not enough: each part must also have as many values as points.
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (parts[i].size() != values[i].size())
            return false;
    return true;
}

} // namespace

// The whole matrix of measures or heights as it was before SetAllMs or SetAllZs.
struct TShapeMultipart::ValuesRecord : TObject
{
    // Values alone are kept, without the coordinates of the points.
    TDoubleDynMatrix Values;
};

void CheckMeasureShape(const TModelPointDynMatrix &Parts, const TDoubleDynMatrix &MParts)
{
    if (!SameShape(Parts, MParts))
        RaiseMeasureCountMismatch();
}

void CheckHeightShape(const TModelPointDynMatrix &Parts, const TDoubleDynMatrix &ZParts)
{
    if (!SameShape(Parts, ZParts))
        RaiseHeightCountMismatch();
}

void TShapeMultipart::SetMeasure(int Part, int Index, double Value)
{
    CheckPoint(Part, Index);
    // The guard stands before the comparison, so even writing the value already stored goes
    // through it; SetHeight compares first and lets such a call pass.
    CheckEditable();
    double &stored = ms[std::size_t(Part)][std::size_t(Index)];
    // NaN equals nothing, itself included, so writing NaN is always recorded as a change.
    if (stored == Value)
        return;
    const QString name = QStringLiteral("Изменение меры точки фигуры");
    TFigureUpdate update(*this, name);
    // The undo item carries 32-bit integers, so the double is split into two halves and joined
    // again on undo. This must come before the assignment below, which overwrites the old value.
    const TDoubleHalves old = SplitDouble(stored);
    UndoAddIndexedIntegerPair2(
        GetUndoManager(), Part, Index, old.Low, old.High, name,
        [this](std::int32_t part, std::int32_t index, std::int32_t low, std::int32_t high) {
            // Undoing goes through the setter, which records the value it replaces in turn. The
            // action holds this pointer, so the figure has to exist when it runs.
            SetMeasure(part, index, JoinDouble(low, high));
        });
    stored = Value;
    Changed(FigureChanges::Measures);
}

void TShapeMultipart::SetHeight(int Part, int Index, double Value)
{
    CheckPoint(Part, Index);
    double &stored = zs[std::size_t(Part)][std::size_t(Index)];
    if (stored == Value)
        return;
    CheckEditable();
    const QString name = QStringLiteral("Изменение z-координаты точки фигуры");
    TFigureUpdate update(*this, name);
    const TDoubleHalves old = SplitDouble(stored);
    UndoAddIndexedIntegerPair2(
        GetUndoManager(), Part, Index, old.Low, old.High, name,
        [this](std::int32_t part, std::int32_t index, std::int32_t low, std::int32_t high) {
            SetHeight(part, index, JoinDouble(low, high));
        });
    stored = Value;
    Changed(FigureChanges::Heights);
}

void TShapeMultipart::SetAllMeasures(const TDoubleDynMatrix &Values)
{
    CheckEditable();
    const QString name = QStringLiteral("Изменение меры точек фигуры");
    TFigureUpdate update(*this, name);
    // Asked first, so that the matrix is not copied when no undo can be stored.
    if (TUndoManager *manager = GetUndoManager(); UndoCanAdd(manager)) {
        auto *record = new ValuesRecord;
        // The copy must be taken before the reshaping below, which changes the size of ms.
        record->Values = ms;
        UndoAddObject(manager, record, true, name, [this](TObject *object) {
            // The action takes over the record, which is freed once its values have been put back.
            std::unique_ptr<ValuesRecord> owned(static_cast<ValuesRecord *>(object));
            SetAllMeasures(owned->Values);
        });
    }
    // The values decide the shape: parts and points are added or cut until they match. Setting the
    // point count first leaves ms[i] and the points of part i equally long.
    SetPartCount(int(Values.size()));
    for (std::size_t i = 0; i < Values.size(); ++i) {
        SetPartPointCount(int(i), int(Values[i].size()));
        ms[i] = Values[i];
    }
    Changed(FigureChanges::Measures);
}

void TShapeMultipart::SetAllHeights(const TDoubleDynMatrix &Values)
{
    CheckEditable();
    const QString name = QStringLiteral("Изменение z-координат точек фигуры");
    TFigureUpdate update(*this, name);
    if (TUndoManager *manager = GetUndoManager(); UndoCanAdd(manager)) {
        auto *record = new ValuesRecord;
        record->Values = zs;
        UndoAddObject(manager, record, true, name, [this](TObject *object) {
            std::unique_ptr<ValuesRecord> owned(static_cast<ValuesRecord *>(object));
            SetAllHeights(owned->Values);
        });
    }
    // As with measures, the heights decide how many parts and points the figure has.
    SetPartCount(int(Values.size()));
    for (std::size_t i = 0; i < Values.size(); ++i) {
        SetPartPointCount(int(i), int(Values[i].size()));
        zs[i] = Values[i];
    }
    Changed(FigureChanges::Heights);
}

void TShapeMultipart::SetPartsWithValues(const TModelPointDynMatrix &Parts,
                                         const TDoubleDynMatrix &ZParts,
                                         const TDoubleDynMatrix &MParts)
{
    // The checks come before the guard and the update, so a mismatch leaves the figure untouched.
    // Only part counts are compared; the number of values within a part then decides its number of
    // points, so 3 measures for a part of 5 points leave 3 points.
    if (!MParts.empty() && MParts.size() != Parts.size())
        RaiseMeasureCountMismatch();
    if (!ZParts.empty() && ZParts.size() != Parts.size())
        RaiseHeightCountMismatch();
    CheckEditable();
    TFigureUpdate update(*this, QStringLiteral("Изменение координат фигуры"));
    // The points have to be in place first, since the value setters reshape the parts that exist
    // at that moment.
    SetParts(Parts);
    if (!MParts.empty())
        SetAllMeasures(MParts);
    if (!ZParts.empty())
        SetAllHeights(ZParts);
}

double TShapeMultipart::MeanOf(const TDoubleDynMatrix &Values)
{
    double sum = 0;
    std::size_t count = 0;
    for (const TDoubleDynArray &part : Values) {
        for (double value : part)
            sum += value;
        count += part.size();
    }
    // Each point weighs the same, not each part: parts {1, 2, 3} and {10} give 16 / 4 = 4, not the
    // 6 that the mean of the part means would be. Without points the mean is 0 rather than a
    // division by zero.
    return count == 0 ? 0 : sum / double(count);
}

std::uint8_t TShapeMultipartM::GetShapeType() const
{
    return Closed() ? ShapeTypes::PolygonM : ShapeTypes::PolylineM;
}

double TShapeMultipartM::GetM(int Part, int Index) const
{
    CheckPoint(Part, Index);
    return ms[std::size_t(Part)][std::size_t(Index)];
}

void TShapeMultipartM::AddPointM(const TModelPoint &Point, double M)
{
    TFigureUpdate update(*this, QStringLiteral("Добавление точки в фигуру"));
    AddPoint(Point);
    // AddPoint may have opened the first part, so the position is read after it: the last point of
    // the last part.
    const int part = GetPartCount() - 1;
    SetM(part, GetPartPointCount(part) - 1, M);
}

void TShapeMultipartM::InsertPointAt(int &Part, int &Index, const TModelPoint &Point)
{
    // This has to be asked before the insertion, which can add a part and make a bad number look
    // valid.
    const bool partValid = Part >= 0 && Part < GetPartCount();
    InsertPoint(Part, Index, Point);
    if (!partValid)
        Part = GetPartCount() - 1;
    const int size = GetPartPointCount(Part);
    // Index is compared with the size after the insertion. In a part that had 4 points, Index 4 is
    // a plain append and stays, while 9 becomes 4.
    if (Index < 0 || Index >= size)
        Index = size - 1;
}

void TShapeMultipartM::InsertPointM(int Part, int Index, double M, const TModelPoint &Point)
{
    TFigureUpdate update(*this, QStringLiteral("Добавление точки в фигуру"));
    // Part and Index are this method's own copies; the call corrects them so that SetM reaches the
    // new point.
    InsertPointAt(Part, Index, Point);
    SetM(Part, Index, M);
}

std::uint8_t TShapeMultipartZ::GetShapeType() const
{
    return Closed() ? ShapeTypes::PolygonZ : ShapeTypes::PolylineZ;
}

double TShapeMultipartZ::GetZ(int Part, int Index) const
{
    CheckPoint(Part, Index);
    return zs[std::size_t(Part)][std::size_t(Index)];
}

void TShapeMultipartZ::AddPointZ(const TModelPoint &Point, double M, double Z)
{
    TFigureUpdate update(*this, QStringLiteral("Добавление точки в фигуру"));
    AddPoint(Point);
    const int part = GetPartCount() - 1;
    // Both values must go to the same point, so its position is fixed once before they are set.
    const int index = GetPartPointCount(part) - 1;
    SetM(part, index, M);
    SetZ(part, index, Z);
}

void TShapeMultipartZ::InsertPointZ(int Part, int Index, double M, double Z,
                                    const TModelPoint &Point)
{
    TFigureUpdate update(*this, QStringLiteral("Добавление точки в фигуру"));
    InsertPointAt(Part, Index, Point);
    SetM(Part, Index, M);
    SetZ(Part, Index, Z);
}

double TShapeMultipartZ::GetLength3D() const
{
    TModelPointDynArray points;
    TDoubleDynArray heights;
    TIntegerDynArray lengths, heightLengths;
    FlattenModelPointMatrix(Parts(), points, lengths);
    // heightLengths is not used further: the part lengths of the points serve for the heights too,
    // which holds as long as zs is shaped like the parts.
    FlattenDoubleMatrix(zs, heights, heightLengths);
    if (IsPolygon())
        return PolygonPerimeter3D(points, heights, lengths, int(lengths.size()));
    return PolylineLength3D(points, heights, lengths, int(lengths.size()));
}

double TShapeMultipartZ::GetPerimeter3D() const
{
    return IsPolygon() ? GetLength3D() : 0;
}

void TShapeMultipartZ::InvalidateCaches(std::uint16_t &Changes)
{
    // The base class runs first and receives Changes by reference, so the test below sees any bits
    // it has altered.
    TShapeMultipartM::InvalidateCaches(Changes);
    if (Changes & FigureChanges::Heights)
        ClearCacheFlag(1);
}
