/*
 * Creates road objects at a position along the title and ties them to the internodal segment found
 * there. The row variants read position, placement and side from source columns and leave the rest
 * to the plain variants, which round, create, place and link. Internodal segments are not linked
 * themselves and have to be in the title before other objects are created, or the link is logged
 * as missing. Objects are returned unsaved; saving is left to the caller.
 */
#include "import/engine/RoadObjectPlacement.h"

#include "import/engine/ImportLog.h"
#include "platform/com/InterfaceCast.h"
#include "platform/data/dataset/DataSet.h"
#include "platform/roadinfo/RoadInfoSystem.h"

#include <cmath>

namespace {

constexpr int internodalSegmentType = 10;
constexpr int realtyKind = 3;
// The search for the segment that holds an object looks this far after its start first, so
// that an object starting on a boundary goes to the segment that begins there.
constexpr double segmentSearchOffset = 0.00001;

int PlacementCodeOf(TCustomQuery &row)
{
    TField *field = row.FindField(QStringLiteral("KOD_SPR21"));
    // Without the column, source code 1 is assumed, which TargetPlacement turns into 0.
    return field ? field->AsInteger() : 1;
}

void SetSideFromRow(IRoadObject &object, TCustomQuery &row)
{
    if (TField *field = row.FindField(QStringLiteral("KOD_SPR29")))
        object.SetSide(TargetSide(field->AsInteger()));
}

} // namespace

// Rounds to whole metres, 12.34567 to 12.346. A value of -1 stays -1, so it can still mean "no
// end" after rounding.
double RoundKm(double km)
{
    return std::nearbyint(km * 1000.0) / 1000.0;
}

double RoundTo2(double value)
{
    return std::nearbyint(value * 100.0) / 100.0;
}

// Source codes 3 and 4 share one target value. An unknown code gives no value rather than 0,
// because 0 is a real placement; SetRoadObjectPlacement then leaves the object as it was created.
std::optional<int> TargetPlacement(int sourceCode)
{
    switch (sourceCode) {
    case 0:
        return 1;
    case 1:
        return 0;
    case 2:
        return 3;
    case 3:
    case 4:
        return 2;
    default:
        return std::nullopt;
    }
}

int TargetSide(int sourceCode)
{
    if (sourceCode == 1)
        return -1;
    return sourceCode == 2 ? 1 : 0;
}

void SetRoadObjectPlacement(IRoadObject &object, int sourceCode)
{
    if (const std::optional<int> placement = TargetPlacement(sourceCode))
        object.SetPlacement(*placement);
}

QString GetRoadObjectName(const std::shared_ptr<IRoadObject> &object)
{
    if (!object)
        return QString();
    const int objectClass = object->GetObjectClass();
    if (objectClass == 1)
        return InterfaceCast<IRoadSegment>(object)->GetDisplayText();
    if (objectClass == 3)
        return InterfaceCast<IRoadRealty>(object)->GetDisplayText();
    return object->GetName();
}

// Only classes 1 and 3 are asked for their subtype; an object of another class counts as subtype
// 1.
int RoadObjectSubtype(const std::shared_ptr<IRoadObject> &object)
{
    const int objectClass = object->GetObjectClass();
    if (objectClass != 1 && objectClass != 3)
        return 1;
    return InterfaceCast<IRoadGeometryObject>(object)->GetSubtype();
}

TRoadObjectPlacement::TRoadObjectPlacement(IRoadTitle &title, TImportLog &log) : title(title), log(log)
{
}

std::shared_ptr<IRoadObject> TRoadObjectPlacement::CreateRoadObject(int type, int placementCode, double startKm,
                                                                    double endKm)
{
    startKm = RoundKm(startKm);
    endKm = RoundKm(endKm);
    // Set before the linking step, because LogMissingInternodalSegment is given no position of its
    // own.
    log.SetCurrentKm(startKm);
    std::shared_ptr<IRoadObject> object = title.CreateObject(type);
    auto geometry = InterfaceCast<IRoadGeometryObject>(object);
    geometry->SetStartKm(startKm);
    if (endKm >= 0)
        geometry->SetEndKm(endKm);
    SetRoadObjectPlacement(*object, placementCode);
    if (type != internodalSegmentType)
        LinkToInternodalSegment(*object, startKm);
    return object;
}

std::shared_ptr<IRoadObject> TRoadObjectPlacement::CreateRoadObjectFromRow(int type, TCustomQuery &row)
{
    TField *end = row.FindField(QStringLiteral("KKM"));
    // A row without a KKM column describes an object with no end; the -1 keeps SetEndKm from being
    // called.
    std::shared_ptr<IRoadObject> object =
        CreateRoadObject(type, PlacementCodeOf(row), row.FieldByName(QStringLiteral("NKM")).AsFloat(),
                         end ? end->AsFloat() : -1.0);
    SetSideFromRow(*object, row);
    return object;
}

std::shared_ptr<IRoadObject> TRoadObjectPlacement::CreateRoadPointObject(int kind, int subKind, int placementCode,
                                                                         double km)
{
    km = RoundKm(km);
    log.SetCurrentKm(km);
    // The subKind matters for realty only and is ignored for other kinds.
    std::shared_ptr<IRoadObject> object = kind == realtyKind ? title.CreateRealty(subKind) : title.CreatePoint(kind);
    object->SetKm(km);
    SetRoadObjectPlacement(*object, placementCode);
    if (kind != internodalSegmentType)
        LinkToInternodalSegment(*object, km);
    return object;
}

std::shared_ptr<IRoadObject> TRoadObjectPlacement::CreateRoadPointObjectFromRow(int kind, TCustomQuery &row,
                                                                                int subKind)
{
    std::shared_ptr<IRoadObject> object = CreateRoadPointObject(
        kind, subKind, PlacementCodeOf(row), row.FieldByName(QStringLiteral("NKM")).AsFloat());
    SetSideFromRow(*object, row);
    return object;
}

void TRoadObjectPlacement::LinkToInternodalSegment(IRoadObject &object, double km)
{
    // With segments 0 to 5 and 5 to 9, an object at 5 is sought at 5.00001 and goes to the second.
    // One at 9 finds nothing at 9.00001, so the search at the exact km picks the segment that ends
    // there.
    std::shared_ptr<IRoadObject> segment = title.FindObjectAt(internodalSegmentType, km + segmentSearchOffset, 1);
    if (!segment)
        segment = title.FindObjectAt(internodalSegmentType, km, 1);
    if (!segment) {
        log.LogMissingInternodalSegment();
        return;
    }
    object.SetInternodalSegmentKey(InterfaceCast<IRoadInternodalSegment>(segment)->GetKey());
}
