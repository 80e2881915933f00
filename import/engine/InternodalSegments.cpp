/*
 * Divides a road title into segments that meet at intersections, and later adjusts the sides of
 * segments. CreateInternodalSegments lays a chain from the road's start to its end, each new
 * segment starting at the end node of the one before, while AddInternodalSegments splits segments
 * the title already has. Both read intersections through the module's shared SourceQuery and guard
 * each row, so a failing one does not stop the rest unless the target connection is lost.
 * RepairInternodalSegments uses the title alone: it gathers side -1 segments into runs and sets
 * side 0 segments along them to side 1.
 */
#include "import/engine/InternodalSegments.h"

#include "import/wizard/ImportDBModule.h"
#include "import/engine/ImportEngineContext.h"
#include "import/engine/ImportLog.h"
#include "import/engine/ImportOptions.h"
#include "import/engine/RoadObjectPlacement.h"
#include "platform/com/InterfaceCast.h"
#include "platform/roadinfo/RoadInfoSystem.h"

#include <cmath>

namespace {

constexpr int segmentType = 10;
// Kilometres read from the source carry binary noise; the distances between boundaries are
// compared with this much slack so that a distance meant to be exact counts as such.
constexpr double noise = 1e-9;

const QString noRightsMessage = QStringLiteral(
    "Не удалось добавить участок между перекрестками в титул. Возможно у Вас нет прав на добавление объектов в базу "
    "данных");

QString BoundaryName(TCustomQuery &row)
{
    QString name = row.FieldByName(QStringLiteral("NAME_SPR")).AsString();
    if (name.isEmpty())
        name = QStringLiteral("Пересечение");
    const QString road = row.FieldByName(QStringLiteral("NAME_ROAD")).AsString();
    if (!road.isEmpty())
        name += QStringLiteral(" - ") + road;
    return name;
}

double RoundAxisKm(double km)
{
    // Keeps five decimals: 1.2345678 becomes 1.23457.
    return std::nearbyint(km * 100000.0) / 100000.0;
}

} // namespace

TInternodalSegments::TInternodalSegments(const TImportEngineContext &context, std::shared_ptr<IRoadTitle> title)
    : context(context), title(std::move(title))
{
}

void TInternodalSegments::OpenIntersections(int roadKey)
{
    TIBQuery &query = context.Module.SourceQuery;
    query.Close();
    // The order by KM is essential, as CreateInternodalSegments measures each row against the
    // boundary before it. Rows with a null KOD_SPR39 drop out too, because null does not pass "not
    // in".
    query.SetSQL(QStringLiteral("Select KM, NAME_ROAD, SPRAV_39.NAME_SPR From ELEM_03 left outer join SPRAV_39 on "
                                "ELEM_03.KOD_SPR39 = SPRAV_39.KOD_SPR  where (KOD_SPR39 not in (2,3)) and (KOD_ROAD = "
                                ":ROAD_KEY) and (KM > 0.01) Order By KM"));
    query.ParamByName(QStringLiteral("ROAD_KEY")).SetValue(roadKey);
    query.Open();
}

std::shared_ptr<IRoadInternodalSegment> TInternodalSegments::NewSegment()
{
    auto segment = InterfaceCast<IRoadInternodalSegment>(title->CreateObject(segmentType));
    if (!segment)
        throw Exception(noRightsMessage);
    segment->SetKind(1);
    return segment;
}

void TInternodalSegments::CreateInternodalSegments(int roadKey, double roadStart, double roadEnd)
{
    OpenIntersections(roadKey);
    TIBQuery &query = context.Module.SourceQuery;
    double boundary = roadStart;
    std::shared_ptr<IRoadInternodalSegment> segment = NewSegment();
    segment->SetStartName(QStringLiteral("Начало"));
    segment->SetKm(roadStart);
    if (!context.Options.IntersectionsAsDriveways) {
        for (query.First(); !query.Eof(); query.Next()) {
            RunRowGuarded(context, [&] {
                const double km = query.FieldByName(QStringLiteral("KM")).AsFloat();
                context.Log.SetCurrentKm(RoundKm(km));
                const QString name = BoundaryName(query);
                // A distance of exactly 0.002 still makes a boundary. The first row is measured
                // against the road's start, so an intersection right there is skipped as well.
                if (std::fabs(km - boundary) < 0.002 - noise)
                    return;
                segment->SetEndName(name);
                boundary = RoundKm(km);
                segment->SetLength(boundary - segment->GetKm());
                segment->SetSide(0);
                segment->Save();
                ImportAxisPoints(*segment, roadKey);
                // Read once the segment is saved; starting the next segment at this node is what
                // links the two.
                const int endNode = segment->GetEndNodeKey();
                std::shared_ptr<IRoadInternodalSegment> next = NewSegment();
                next->SetStartNodeKey(endNode);
                next->SetKm(boundary);
                segment = next;
            });
        }
    }
    query.Close();
    // A remainder of 0.001 or less gets no segment, and the one prepared for it is left unsaved.
    if (std::fabs(roadEnd - boundary) > 0.001 + noise) {
        segment->SetLength(roadEnd - boundary);
        segment->SetEndName(QStringLiteral("Конец"));
        segment->SetSide(0);
        segment->Save();
        ImportAxisPoints(*segment, roadKey);
    }
}

void TInternodalSegments::AddInternodalSegments(int roadKey)
{
    if (context.Options.IntersectionsAsDriveways)
        return;
    OpenIntersections(roadKey);
    TIBQuery &query = context.Module.SourceQuery;
    for (query.First(); !query.Eof(); query.Next()) {
        RunRowGuarded(context, [&] {
            const double km = query.FieldByName(QStringLiteral("KM")).AsFloat();
            context.Log.SetCurrentKm(km);
            std::shared_ptr<IRoadInternodalSegment> segment = SegmentAt(km, 0);
            // An intersection within 0.003 of either end counts as the boundary already there: in
            // a segment from 1 to 2, 1.003 splits nothing and 1.004 does.
            if (segment && std::fabs(km - segment->GetStartKm()) > 0.003 + noise &&
                std::fabs(segment->GetEndKm() - km) > 0.003 + noise)
                segment->SplitAt(RoundKm(km), BoundaryName(query));
        });
    }
    query.Close();
}

void TInternodalSegments::ImportAxisPoints(IRoadInternodalSegment &segment, int roadKey)
{
    // A query of its own, because CreateInternodalSegments calls this while its loop still stands
    // on SourceQuery. Both kilometre limits are inclusive, so a point exactly on a boundary goes
    // to both segments.
    TIBQuery query;
    query.SetDatabase(&context.Module.IBDatabase);
    query.SetTransaction(&context.Module.IBTransaction);
    query.SetSQL(QStringLiteral("Select NKM, LONGITUDE, LATITUDE, HEIGHT From ELEM_61 Where KOD_ROAD = :ROAD_KEY AND "
                                "NUM_POLOT = :CARRIAGEWAY AND NKM>=:START_KM and NKM<=:END_KM order by NKM"));
    query.ParamByName(QStringLiteral("ROAD_KEY")).SetValue(roadKey);
    query.ParamByName(QStringLiteral("CARRIAGEWAY")).SetValue(segment.GetSide() == -1 ? 2 : 1);
    query.ParamByName(QStringLiteral("START_KM")).SetValue(segment.GetStartKm());
    query.ParamByName(QStringLiteral("END_KM")).SetValue(segment.GetEndKm());
    query.Open();
    for (query.First(); !query.Eof(); query.Next()) {
        segment.AddAxisPoint(RoundAxisKm(query.FieldByName(QStringLiteral("NKM")).AsFloat()),
                             query.FieldByName(QStringLiteral("LONGITUDE")).AsFloat(),
                             query.FieldByName(QStringLiteral("LATITUDE")).AsFloat(),
                             query.FieldByName(QStringLiteral("HEIGHT")).AsFloat());
    }
}

std::shared_ptr<IRoadInternodalSegment> TInternodalSegments::SegmentAt(double km, int mode)
{
    return InterfaceCast<IRoadInternodalSegment>(title->FindObjectAt(segmentType, km, mode, 0));
}

void TInternodalSegments::RepairInternodalSegments()
{
    title->RefreshObjects(segmentType);
    bool runOpen = false;
    double runStart = 0;
    double runEnd = 0;
    int runEndNode = 0;
    int currentKey = 0;
    for (int index = 0; index < title->GetObjectCount(segmentType); ++index) {
        auto segment = InterfaceCast<IRoadInternodalSegment>(title->GetObject(segmentType, index));
        currentKey = segment->GetKey();
        // Segments on other sides are passed over without ending the run; it ends at a side -1
        // segment that does not start at the run's last end node.
        if (segment->GetSide() != -1)
            continue;
        if (runOpen && segment->GetStartNodeKey() == runEndNode) {
            runEnd = segment->GetEndKm();
            runEndNode = segment->GetEndNodeKey();
            continue;
        }
        // currentKey is now the segment that broke the run. For the final run, closed after the
        // loop, it is the last segment in the list, whatever its side.
        if (runOpen)
            CloseLeftRun(runStart, runEnd, currentKey);
        // A run begins, also after a break, with the segment's own start and end.
        runOpen = true;
        runStart = segment->GetStartKm();
        runEnd = segment->GetEndKm();
        runEndNode = segment->GetEndNodeKey();
    }
    if (runOpen)
        CloseLeftRun(runStart, runEnd, currentKey);
    title->RefreshObjects(segmentType);
}

void TInternodalSegments::CloseLeftRun(double start, double end, int currentKey)
{
    bool boundaryFound = false;
    std::shared_ptr<IRoadInternodalSegment> found = SegmentAt(start, 1);
    if (found && found->GetKey() != currentKey) {
        boundaryFound = true;
        if (std::fabs(found->GetStartKm() - start) > 0.001 + noise) {
            found->SplitAt(start, found->GetSegmentName() + QStringLiteral("_1"))->Save();
            title->RefreshObjects(segmentType);
        }
    }
    found = SegmentAt(end, 1);
    if (found && found->GetKey() != currentKey) {
        boundaryFound = true;
        if (std::fabs(found->GetEndKm() - end) > 0.001 + noise) {
            found->SplitAt(end, found->GetSegmentName() + QStringLiteral("_1"));
            found->SetSide(1);
            found->Save();
            title->RefreshObjects(segmentType);
        }
    }
    if (!boundaryFound)
        return;
    // The inset of 0.001 keeps lookups off the points where two segments meet. For a run from 2 to
    // 5 the first lookup is at 2.001; if that segment ends at 3, the next is at 3.001, and the
    // walk stops at 4.999.
    start += 0.001;
    end -= 0.001;
    std::shared_ptr<IRoadInternodalSegment> previous;
    while (start < end) {
        std::shared_ptr<IRoadInternodalSegment> segment = SegmentAt(start, 1);
        // Finding the same segment again means the walk no longer advances, so it ends instead of
        // looping forever.
        if (!segment || segment == previous)
            break;
        if (segment->GetSide() == 0) {
            segment->SetSide(1);
            segment->Save();
        }
        start = segment->GetEndKm() + 0.001;
        previous = segment;
    }
}
