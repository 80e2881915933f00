// Deleting parts and points of a multipart: the undo records carry everything the deleted
// entries held, so that a rollback restores points, measures, heights, attached objects and
// selection flags exactly.
#include "library/geometry/figures/multiparts/ShapeMultipart.h"

#include "library/core/undo/UndoItems.h"
#include "library/geometry/figures/base/VectorRuns.h"
#include "library/geometry/figures/shapes/ShapeErrors.h"

#include <algorithm>

// What a deleted part held. The record keeps the attached object alive for a rollback and frees it
// on destruction if it is owned and was not handed back.
struct TShapeMultipart::DeletePartRecord : TObject
{
    ~DeletePartRecord() override
    {
        if (OwnsObject)
            delete Object;
    }

    int Part = 0;
    TModelPointDynArray Points;
    TDoubleDynArray Ms;
    TDoubleDynArray Zs;
    TObject *Object = nullptr;
    // The figure's ownership flag as it stood when the part was deleted.
    bool OwnsObject = false;
    std::unique_ptr<TFigureObjectList> PointObjects;
    TBooleanDynArray Selection;
    // Tells a figure without selection flags from a part whose flags were merely empty because it
    // had no points.
    bool HadSelection = false;
};

// Like DeletePartRecord, for one point: RestorePoint sets Object to null once the figure has it
// back, which keeps the destructor from deleting it.
struct TShapeMultipart::DeletePointRecord : TObject
{
    ~DeletePointRecord() override
    {
        if (OwnsObject)
            delete Object;
    }

    int Part = 0;
    int Index = 0;
    TModelPoint Point;
    double M = 0;
    double Z = 0;
    TObject *Object = nullptr;
    bool OwnsObject = false;
    bool Selected = false;
};

// A run of at least two points, since DeletePoints hands a single one to DeletePoint. It needs no
// destructor of its own: Objects is created with the figure's ownership setting and holds whatever
// was not handed back.
struct TShapeMultipart::DeletePointsRecord : TObject
{
    int Part = 0;
    int Start = 0;
    int Count = 0;
    TModelPointDynArray Points;
    TDoubleDynArray Ms;
    TDoubleDynArray Zs;
    std::unique_ptr<TFigureObjectList> Objects;
    // Stays empty when the figure had no selection flags.
    TBooleanDynArray Selection;
};

// The part's contents are either moved into an undo record or released, and only then does
// RemovePart erase the slots. The record reads the arrays at index p, so it has to be filled
// before the erase.
void TShapeMultipart::DeletePart(int Part)
{
    CheckPart(Part);
    CheckEditable();
    const QString name = QStringLiteral("Удаление контура фигуры");
    TFigureUpdate update(*this, name);
    const auto p = std::size_t(Part);
    TUndoManager *manager = GetUndoManager();
    if (UndoCanAdd(manager)) {
        auto *record = new DeletePartRecord;
        record->Part = Part;
        record->Points = parts[p];
        record->Ms = ms[p];
        record->Zs = zs[p];
        if (partObjects) {
            // Taken out of its slot because RemovePart erases the raw pointer without deleting the
            // object.
            record->Object = partObjects->Take(p);
            record->OwnsObject = Flags() & FigureFlags::OwnsPartObjects;
        }
        if (pointObjects)
            record->PointObjects = std::move((*pointObjects)[p]);
        record->HadSelection = !pointSelection.empty();
        if (record->HadSelection)
            record->Selection = pointSelection[p];
        // The callback takes the record over in a unique_ptr, so it is freed after the restore
        // even if RestorePart throws.
        UndoAddObject(manager, record, true, name, [this](TObject *object) {
            std::unique_ptr<DeletePartRecord> owned(static_cast<DeletePartRecord *>(object));
            RestorePart(*owned);
        });
    } else {
        if (partObjects)
            partObjects->Clear(p);
        if (pointObjects)
            (*pointObjects)[p].reset();
    }
    RemovePart(Part);
}

// Erases the same index from every parallel array. Attached objects must already have been taken
// or cleared by the caller.
void TShapeMultipart::RemovePart(int Part)
{
    std::uint16_t changes = ValueChanges();
    // Decided before the erase, because removing the last remaining part leaves pointSelection
    // empty and the change would go unreported.
    if (!pointSelection.empty())
        changes |= FigureChanges::PointSelection;
    try {
        parts.erase(parts.begin() + Part);
        ms.erase(ms.begin() + Part);
        zs.erase(zs.begin() + Part);
        if (!pointSelection.empty())
            pointSelection.erase(pointSelection.begin() + Part);
        if (partObjects)
            EraseRun(partObjects->Items, Part, 1);
        if (pointObjects)
            pointObjects->erase(pointObjects->begin() + Part);
    } catch (...) {
        // An exception midway could leave the arrays with different lengths, so the shape falls
        // back to EmptyShape, and the change is still reported before the exception goes on.
        EmptyShape();
        StructureChanged(changes);
        throw;
    }
    StructureChanged(changes);
}

void TShapeMultipart::RestorePart(DeletePartRecord &Record)
{
    // Opens a slot at the old index in the parallel arrays; the lines below overwrite its contents
    // with the recorded ones.
    InsertPart(Record.Part);
    const auto p = std::size_t(Record.Part);
    parts[p] = Record.Points;
    ms[p] = Record.Ms;
    zs[p] = Record.Zs;
    std::uint16_t changes = ValueChanges();
    // The recorded points may differ in number from those of the freshly inserted part, so its
    // flags are brought to the same length.
    if (pointSelection.size() == parts.size())
        pointSelection[p].resize(parts[p].size(), false);
    SetPartObject(Record.Part, Record.Object);
    // The figure holds the object now; without this the record's destructor could delete it as
    // well.
    Record.Object = nullptr;
    if (pointObjects)
        (*pointObjects)[p] = std::move(Record.PointObjects);
    if (Record.HadSelection) {
        // Flags may have gone since the deletion. Deleting the only part, say of 4 points, leaves
        // no rows; here one row of 4 false flags is rebuilt and then replaced by the recorded row.
        // Other parts come back unselected.
        if (pointSelection.empty()) {
            pointSelection.resize(parts.size());
            for (std::size_t i = 0; i < parts.size(); ++i)
                pointSelection[i].resize(parts[i].size(), false);
        }
        pointSelection[p] = Record.Selection;
        changes |= FigureChanges::PointSelection;
    }
    // The points were assigned directly after InsertPart, so the point count changed again and a
    // structural notice is needed, not just a value change.
    StructureChanged(changes);
}

void TShapeMultipart::DeletePoint(int Part, int Index)
{
    CheckPoint(Part, Index);
    CheckEditable();
    const QString name = QStringLiteral("Удаление точки в фигуре");
    TFigureUpdate update(*this, name);
    const auto p = std::size_t(Part), i = std::size_t(Index);
    TFigureObjectList *objects = PointObjectList(Part);
    TUndoManager *manager = GetUndoManager();
    if (UndoCanAdd(manager)) {
        auto *record = new DeletePointRecord;
        record->Part = Part;
        record->Index = Index;
        record->Point = parts[p][i];
        record->M = ms[p][i];
        record->Z = zs[p][i];
        // The list is null when no objects are attached to this part; the record then keeps a null
        // Object.
        if (objects) {
            record->Object = objects->Take(i);
            record->OwnsObject = Flags() & FigureFlags::OwnsPointObjects;
        }
        record->Selected = IsPointSelected(Part, Index);
        UndoAddObject(manager, record, true, name, [this](TObject *object) {
            std::unique_ptr<DeletePointRecord> owned(static_cast<DeletePointRecord *>(object));
            RestorePoint(*owned);
        });
    } else if (objects && (Flags() & FigureFlags::OwnsPointObjects)) {
        objects->Clear(i);
    }
    RemoveRun(Part, Index, 1);
}

void TShapeMultipart::RestorePoint(DeletePointRecord &Record)
{
    // The old index is still valid for insertion: after deleting point 4 of 5, it equals the
    // remaining count of 4, which means the end.
    InsertPoint(Record.Part, Record.Index, Record.Point);
    const auto p = std::size_t(Record.Part), i = std::size_t(Record.Index);
    ms[p][i] = Record.M;
    zs[p][i] = Record.Z;
    Changed(ValueChanges());
    // If the figure no longer keeps point objects, the object stays in the record, whose
    // destructor deletes it when owned.
    if (pointObjects && Record.Object) {
        MakePointObjectList(Record.Part).Items[i] = Record.Object;
        Record.Object = nullptr;
    }
    SetPointSelected(Record.Part, Record.Index, Record.Selected);
}

void TShapeMultipart::DeletePoints(int Part, int Start, int Count)
{
    CheckPoint(Part, Start);
    const auto p = std::size_t(Part);
    // Written as a subtraction so that Start + Count cannot overflow. In a part of 5 points with
    // Start 3, at most 2 may be deleted. Start has to be an existing point even when Count is 0.
    if (Count < 0 || Count > int(parts[p].size()) - Start)
        RaiseBadPointCount();
    if (Count == 0)
        return;
    if (Count == 1) {
        DeletePoint(Part, Start);
        return;
    }
    CheckEditable();
    const QString name = QStringLiteral("Удаление точки в фигуре");
    TFigureUpdate update(*this, name);
    TFigureObjectList *objects = PointObjectList(Part);
    const bool ownsObjects = Flags() & FigureFlags::OwnsPointObjects;
    TUndoManager *manager = GetUndoManager();
    if (UndoCanAdd(manager)) {
        auto *record = new DeletePointsRecord;
        record->Part = Part;
        record->Start = Start;
        record->Count = Count;
        record->Points.assign(parts[p].begin() + Start, parts[p].begin() + Start + Count);
        record->Ms.assign(ms[p].begin() + Start, ms[p].begin() + Start + Count);
        record->Zs.assign(zs[p].begin() + Start, zs[p].begin() + Start + Count);
        if (objects) {
            record->Objects = std::make_unique<TFigureObjectList>(ownsObjects, std::size_t(Count));
            // Moves the objects over one by one, leaving the figure's slots ready for RemoveRun to
            // erase.
            for (int i = 0; i < Count; ++i)
                record->Objects->Items[std::size_t(i)] = objects->Take(std::size_t(Start + i));
        }
        if (!pointSelection.empty())
            record->Selection.assign(pointSelection[p].begin() + Start,
                                     pointSelection[p].begin() + Start + Count);
        UndoAddObject(manager, record, true, name, [this](TObject *object) {
            std::unique_ptr<DeletePointsRecord> owned(static_cast<DeletePointsRecord *>(object));
            RestorePoints(*owned);
        });
    } else if (objects && ownsObjects) {
        for (int i = 0; i < Count; ++i)
            objects->Clear(std::size_t(Start + i));
    }
    RemoveRun(Part, Start, Count);
}

// Shared last step of DeletePoint and DeletePoints. It erases the run from every array of the part
// but frees no attached objects, so callers must take or clear them first.
void TShapeMultipart::RemoveRun(int Part, int Start, int Count)
{
    const auto p = std::size_t(Part);
    EraseRun(parts[p], Start, Count);
    EraseRun(ms[p], Start, Count);
    EraseRun(zs[p], Start, Count);
    std::uint16_t changes = ValueChanges();
    if (TFigureObjectList *objects = PointObjectList(Part))
        EraseRun(objects->Items, Start, Count);
    if (!pointSelection.empty()) {
        TBooleanDynArray &flags = pointSelection[p];
        flags.erase(flags.begin() + Start, flags.begin() + Start + Count);
        // Reported whenever flags exist, even if none of the erased points was selected, since the
        // flags after the run have shifted.
        changes |= FigureChanges::PointSelection;
    }
    StructureChanged(changes);
}

void TShapeMultipart::RestorePoints(DeletePointsRecord &Record)
{
    // Opens Count zero points at Start, which the copies below fill, so the destination ranges
    // exist before anything is written.
    InsertPoints(Record.Part, Record.Start, Record.Count);
    const auto p = std::size_t(Record.Part), start = std::size_t(Record.Start);
    std::copy(Record.Points.begin(), Record.Points.end(), parts[p].begin() + Record.Start);
    std::copy(Record.Ms.begin(), Record.Ms.end(), ms[p].begin() + Record.Start);
    std::copy(Record.Zs.begin(), Record.Zs.end(), zs[p].begin() + Record.Start);
    std::uint16_t changes = ValueChanges();
    if (pointObjects && Record.Objects) {
        TFigureObjectList &objects = MakePointObjectList(Record.Part);
        // Record slots count from 0 and figure slots from Start: with Start 2 and 3 points, items
        // 0 to 2 go to slots 2 to 4.
        for (std::size_t i = 0; i < Record.Objects->Items.size(); ++i)
            objects.Items[start + i] = Record.Objects->Take(i);
    }
    // Flags are put back only while the figure still has some; otherwise they go with the record.
    if (!Record.Selection.empty() && !pointSelection.empty()) {
        std::copy(Record.Selection.begin(), Record.Selection.end(),
                  pointSelection[p].begin() + Record.Start);
        changes |= FigureChanges::PointSelection;
    }
    // InsertPoints has already made the structural change, so only the values and flags written
    // since are reported here.
    Changed(changes);
}
