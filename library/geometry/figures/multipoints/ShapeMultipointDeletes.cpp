// Deleting points of a multipoint: the undo records carry everything the points held, so that
// a rollback restores points, measures, heights, objects and selection flags exactly.
#include "library/geometry/figures/multipoints/ShapeMultipoint.h"

#include "library/core/undo/UndoItems.h"
#include "library/geometry/figures/shapes/ShapeErrors.h"

#include <algorithm>

// Everything one deleted point held, kept by the undo entry until rollback or disposal.
struct TShapeMultipoint::DeletePointRecord : TObject
{
    ~DeletePointRecord() override
    {
        // If the record goes away without a rollback, it is the last holder of the object and must
        // free it. RestorePoint sets Object to null to prevent this after handing it back.
        if (OwnsObject)
            delete Object;
    }

    int Index = 0;
    TModelPoint Point;
    double M = 0;
    double Z = 0;
    TObject *Object = nullptr;
    // The figure's owning flag as it was at the moment of deletion.
    bool OwnsObject = false;
    bool Selected = false;
};

// The same for a run of two or more points. Ms, Zs, Objects and Selection stay empty when the
// figure had nothing of that sort, and RestorePoints then skips them.
struct TShapeMultipoint::DeletePointsRecord : TObject
{
    int Start = 0;
    int Count = 0;
    TModelPointDynArray Points;
    TDoubleDynArray Ms;
    TDoubleDynArray Zs;
    std::unique_ptr<TFigureObjectList> Objects;
    TBooleanDynArray Selection;
};

void TShapeMultipoint::DeletePoint(int Index)
{
    CheckIndex(Index);
    CheckEditable();
    const QString name = QStringLiteral("Удаление точки в фигуре");
    TFigureUpdate update(*this, name);
    const auto i = std::size_t(Index);
    TUndoManager *manager = GetUndoManager();
    // Asked first because the object's fate depends on it: it moves into the record if undo is
    // possible, and is otherwise disposed of with the point.
    if (UndoCanAdd(manager)) {
        auto *record = new DeletePointRecord;
        record->Index = Index;
        record->Point = points[i];
        record->M = HasM() ? ms[i] : 0;
        record->Z = HasZ() ? zs[i] : 0;
        if (pointObjects) {
            record->Object = pointObjects->Take(i);
            record->OwnsObject = Flags() & FigureFlags::OwnsPointObjects;
        }
        record->Selected = IsPointSelected(Index);
        // The callback takes ownership of the record, so it is freed once RestorePoint ends, even
        // by an exception.
        UndoAddObject(manager, record, true, name, [this](TObject *object) {
            std::unique_ptr<DeletePointRecord> owned(static_cast<DeletePointRecord *>(object));
            RestorePoint(*owned);
        });
    } else if (pointObjects && (Flags() & FigureFlags::OwnsPointObjects)) {
        // With no record to take over the object, an owned one has to be cleared now; RemoveRun
        // just drops the slot.
        pointObjects->Clear(i);
    }
    RemoveRun(Index, 1);
}

void TShapeMultipoint::RestorePoint(DeletePointRecord &Record)
{
    // Creates the point with zero values, a null object and no selection; the steps below fill
    // these in. A deleted last point, index 4 of 5, returns at index 4 of the remaining 4, which
    // InsertPoint accepts as the end.
    InsertPoint(Record.Index, Record.Point);
    if (HasM())
        SetMeasure(Record.Index, Record.M);
    if (HasZ())
        SetHeight(Record.Index, Record.Z);
    if (pointObjects && Record.Object) {
        pointObjects->Items[std::size_t(Record.Index)] = Record.Object;
        // Ownership is back with the figure's list; left set, the record's destructor could delete
        // an object in use.
        Record.Object = nullptr;
    }
    SetPointSelected(Record.Index, Record.Selected);
}

void TShapeMultipoint::DeletePoints(int Start, int Count)
{
    CheckIndex(Start);
    // Written as a subtraction so that a huge Count cannot overflow Start + Count. With 5 points
    // and Start 3, at most 2 may go.
    if (Count < 0 || Count > int(points.size()) - Start)
        RaiseBadPointCount();
    if (Count == 0)
        return;
    if (Count == 1) {
        DeletePoint(Start);
        return;
    }
    CheckEditable();
    const QString name = QStringLiteral("Удаление точки в фигуре");
    TFigureUpdate update(*this, name);
    const auto first = points.begin() + Start;
    TUndoManager *manager = GetUndoManager();
    const bool ownsObjects = Flags() & FigureFlags::OwnsPointObjects;
    if (UndoCanAdd(manager)) {
        auto *record = new DeletePointsRecord;
        record->Start = Start;
        record->Count = Count;
        record->Points.assign(first, first + Count);
        if (HasM())
            record->Ms.assign(ms.begin() + Start, ms.begin() + Start + Count);
        if (HasZ())
            record->Zs.assign(zs.begin() + Start, zs.begin() + Start + Count);
        if (pointObjects) {
            // The temporary list gets the same owning flag, and Take moves each object over, so an
            // object has one holder at a time.
            record->Objects = std::make_unique<TFigureObjectList>(ownsObjects, std::size_t(Count));
            for (int i = 0; i < Count; ++i)
                record->Objects->Items[std::size_t(i)] = pointObjects->Take(std::size_t(Start + i));
        }
        if (!pointSelection.empty())
            record->Selection.assign(pointSelection.begin() + Start,
                                     pointSelection.begin() + Start + Count);
        UndoAddObject(manager, record, true, name, [this](TObject *object) {
            std::unique_ptr<DeletePointsRecord> owned(static_cast<DeletePointsRecord *>(object));
            RestorePoints(*owned);
        });
    } else if (pointObjects && ownsObjects) {
        for (int i = 0; i < Count; ++i)
            pointObjects->Clear(std::size_t(Start + i));
    }
    RemoveRun(Start, Count);
}

void TShapeMultipoint::RestorePoints(DeletePointsRecord &Record)
{
    // Count is at least 2 here, since DeletePoints passes single points to DeletePoint. The values
    // below are written directly, without undo entries of their own: the entry made by this
    // insertion removes the whole run, values included.
    InsertPoints(Record.Start, Record.Count);
    const auto start = std::size_t(Record.Start);
    std::copy(Record.Points.begin(), Record.Points.end(), points.begin() + Record.Start);
    std::copy(Record.Ms.begin(), Record.Ms.end(), ms.begin() + Record.Start);
    std::copy(Record.Zs.begin(), Record.Zs.end(), zs.begin() + Record.Start);
    std::uint16_t changes = ValueChanges();
    if (pointObjects && Record.Objects)
        for (std::size_t i = 0; i < Record.Objects->Items.size(); ++i)
            pointObjects->Items[start + i] = Record.Objects->Take(i);
    if (!Record.Selection.empty()) {
        // Deleting every point leaves the flag array empty, and InsertPoints does not regrow an
        // empty one, so it is brought to full length before the copy.
        pointSelection.resize(points.size(), false);
        std::copy(Record.Selection.begin(), Record.Selection.end(),
                  pointSelection.begin() + Record.Start);
        changes |= FigureChanges::PointSelection;
    }
    // InsertPoints has already reported the run with zero values; this second call reports the
    // restored ones.
    Changed(changes);
}
