/*
 * Turns the source rows on driveways, pavement covers, carriageway widths and shoulders into road
 * objects of the title. A driveway becomes a segment with its own length axis, and its carriageway
 * points back to it by key. Covers and widths walk rows sorted by start and lengthen the object in
 * hand while the next row continues it. Shoulders work in two passes: the rows of one side are
 * gathered into a partition, and objects are written from its finished stretches.
 */
#include "import/sections/DrivewaySections.h"

#include "import/wizard/ImportDBModule.h"
#include "import/engine/ImportEngineContext.h"
#include "import/sections/ShoulderPartition.h"
#include "import/engine/SourceRow.h"
#include "import/engine/TitleImportState.h"
#include "platform/base/FormatSettings.h"
#include "platform/com/InterfaceCast.h"
#include "platform/data/dataset/DataSet.h"
#include "platform/roadinfo/RoadInfoSystem.h"

#include <QLocale>
#include <cmath>

namespace {

// Type numbers for CreateRoadObject and FindObjectAt. Each must go with the interface the result
// is cast to, such as 12 with IRoadCoverSegment.
constexpr int edgeSegmentType = 6;
constexpr int internodalSegmentType = 10;
constexpr int drivewaySegmentType = 11;
constexpr int coverSegmentType = 12;
// A value for SetKind on the internodal segment, not an object type.
constexpr int drivewayKind = 2;
// A row that starts this close to the end of the previous object continues it.
constexpr double contiguityTolerance = 0.0005;
// Absorbs binary rounding error, so that a difference of exactly 0.0005 still counts as
// contiguous.
constexpr double noise = 1e-9;

// Compares the distance in both directions, so a slight overlap continues the object as well as a
// slight gap: after an end at 12.346, starts at 12.3464 and 12.3456 continue it, and 12.347 does
// not.
bool Continues(IRoadGeometryObject &previous, double startKm)
{
    return std::fabs(startKm - previous.GetEndKm()) <= contiguityTolerance + noise;
}

int CoverTypeKey(TTitleImportState &state, const QString &cover)
{
    return state.Lookup(cover, QStringLiteral("Справочник_типов_покрытия"), QStringLiteral("Код_типа_покрытия"),
                        QStringLiteral("Описание"));
}

// " к "<direction>"", or nothing without a direction.
QString DirectionText(const QString &direction)
{
    return direction.isEmpty() ? QString() : QStringLiteral(" к \"%1\"").arg(direction);
}

// The range runs from 0 to LENGTH_POK because it is measured along the driveway itself; the place
// on the main road is given only by the junction's km, side and angle. The key is read after Save
// and links the carriageway to this segment.
int CreateDrivewaySegment(TTitleImportState &state, TCustomQuery &row)
{
    auto segment = InterfaceCast<IRoadInternodalSegment>(state.Placement.CreateRoadObject(
        internodalSegmentType, IntegerOf(row, "KOD_SPR21"), 0, FloatOf(row, "LENGTH_POK")));
    const QString direction = DirectionText(TextOf(row, "NAPRAV"));
    segment->SetStartName(QStringLiteral("Начало съезда") + direction);
    segment->SetEndName(QStringLiteral("Конец съезда") + direction);
    segment->SetKind(drivewayKind);
    segment->SetJunctionKm(RoundKm(FloatOf(row, "KM")));
    // Source code 1 becomes side -1, the left one, and every other value becomes 1.
    segment->SetJunctionSide(IntegerOf(row, "KOD_SPR29") == 1 ? -1 : 1);
    segment->SetJunctionAngle(IntegerOf(row, "ANGLE_CROSS"));
    segment->Save();
    return segment->GetKey();
}

// The driveway's carriageway belongs to the driveway's own segment.
void CreateDrivewayCarriageway(TTitleImportState &state, TCustomQuery &row, int segmentKey)
{
    auto carriageway = InterfaceCast<IRoadDrivewaySegment>(state.Placement.CreateRoadObject(
        drivewaySegmentType, IntegerOf(row, "KOD_SPR21"), 0, FloatOf(row, "LENGTH_POK")));
    carriageway->SetWidth(RoundTo2(FloatOf(row, "WIDTH_PR")));
    carriageway->SetInternodalSegmentKey(segmentKey);
    // P1 is preferred and P2 stands in when P1 is null. The caller has made sure that at least one
    // of them is present.
    carriageway->SetCoverTypeKey(CoverTypeKey(state, IsNullIn(row, "P1") ? TextOf(row, "P2") : TextOf(row, "P1")));
    carriageway->Save();
}

// Runs the shoulder rows of one side, each in its own guard; gives the number done.
int ForEachShoulderRow(TTitleImportState &state, int side, const std::function<void(TCustomQuery &row)> &handleRow)
{
    // This query belongs to the module, not to this function, so it is closed before its text is
    // replaced and again after the loop. The handler must not reopen or move it, since the loop is
    // still walking it.
    TIBQuery &query = state.Context.Module.SourceQuery;
    query.Close();
    query.SetSQL(QStringLiteral("Select T1.NKM, T1.KKM, T1.WIDTH, T2.NAME_SPR From ELEM_08 T1 left outer join SPRAV_34 "
                                "T2 on T1.KOD_SPR34 = T2.KOD_SPR  where (T1.KOD_ROAD = :ROAD_KEY) AND "
                                "(KOD_SPR29=:SIDE) Order By NKM, NUM_LEVEL"));
    query.ParamByName(QStringLiteral("ROAD_KEY")).SetValue(state.RoadKey);
    query.ParamByName(QStringLiteral("SIDE")).SetValue(side);
    query.Open();
    int count = 0;
    for (query.First(); !query.Eof(); query.Next()) {
        // A row for which the guard gives false is left out of the count, and the loop goes on to
        // the next one.
        if (RunRowGuarded(state.Context, [&] { handleRow(query); }))
            ++count;
    }
    query.Close();
    return count;
}

// "Width = <width>" with two decimals and the people's decimal separator.
QString LayerText(double width)
{
    // The C locale fixes the point as decimal mark, so the replacement below finds it whatever the
    // user's settings: 1.5 gives "1.50", then "Width = 1,50" where the separator is a comma.
    QString text = QLocale::c().toString(width, 'f', 2);
    text.replace(QLatin1Char('.'), CurrentFormatSettings().DecimalSeparator);
    return QStringLiteral("Width = ") + text;
}

// The total is summed from the unrounded layer widths and rounded once: two layers of 0.504 read
// 0.50 each in their texts, while the shoulder gets 1.008 rounded to 1.01.
void WriteShoulder(TTitleImportState &state, const TShoulderPartition::Stretch &stretch, int side)
{
    auto shoulder = InterfaceCast<IRoadEdgeSegment>(
        state.Placement.CreateRoadObject(edgeSegmentType, 1, stretch.StartKm, stretch.EndKm));
    shoulder->SetSide(side);
    std::shared_ptr<IRoadEdgeLayers> layers = shoulder->GetLayers();
    double width = 0;
    for (const TShoulderPartition::Layer &layer : stretch.Layers) {
        width += layer.Width;
        layers->Add(layer.Key, LayerText(layer.Width));
    }
    shoulder->SetWidth(RoundTo2(width));
    shoulder->Save();
}

// Takes the side twice: sourceSide is the code the query filters on, side the value the target
// object gets. The result counts source rows, which can differ from the number of objects written.
int ImportShoulderSide(TTitleImportState &state, int sourceSide, int side)
{
    TShoulderPartition partition;
    const int count = ForEachShoulderRow(state, sourceSide, [&](TCustomQuery &row) {
        const int key = state.Lookup(TextOf(row, "NAME_SPR"), QStringLiteral("Справочник_типов_укрепления_обочин"),
                                     QStringLiteral("Код_типа_укрепления"), QStringLiteral("Описание"));
        partition.AddLayer(key, FloatOf(row, "WIDTH"), FloatOf(row, "NKM"), FloatOf(row, "KKM"));
    });
    // Writing waits until the last row is in, because a later row can overlap an earlier one and
    // change the layers of its stretch.
    for (const TShoulderPartition::Stretch &stretch : partition.Stretches())
        WriteShoulder(state, stretch, side);
    return count;
}

} // namespace

int ImportDriveways(TTitleImportState &state)
{
    return state.ForEachRow(
        QStringLiteral("Select T1.KM, T1.WIDTH_PR, T1.LENGTH_POK, T1.ANGLE_CROSS, T1.NAPRAV, T1.KOD_SPR29, T1.KOD_SPR21, "
                       "T2.NAME_SPR P1, T3.NAME_SPR P2  From ELEM_03 T1 left outer join SPRAV_04 T2 on T2.KOD_SPR = "
                       "T1.KOD_SPR04 left outer join SPRAV_04 T3 on T3.KOD_SPR = T1.KOD_SPR04_1  where (T1.KOD_ROAD = "
                       ":ROAD_KEY) Order By KM"),
        [&](TCustomQuery &row) {
            const int segmentKey = CreateDrivewaySegment(state, row);
            // The outer joins leave both names null when no cover is found. The driveway then
            // keeps its segment without a carriageway.
            if (!IsNullIn(row, "P1") || !IsNullIn(row, "P2"))
                CreateDrivewayCarriageway(state, row, segmentKey);
        });
}

int ImportPavementCovers(TTitleImportState &state)
{
    // Holds the cover still being lengthened, unsaved, from one row to the next. Rows 0 to 1.2 and
    // 1.2 to 3 of one cover, then 3 to 4 of another, give two objects: 0 to 3 and 3 to 4.
    std::shared_ptr<IRoadCoverSegment> previous;
    const int count = state.ForEachRow(
        QStringLiteral("Select T1.NKM, T1.KKM, T2.NAME_SPR From ELEM_23 T1 left outer join SPRAV_04 T2 on T2.KOD_SPR = "
                       "T1.KOD_SPR04  where (T1.KOD_ROAD = :ROAD_KEY) Order By NKM"),
        [&](TCustomQuery &row) {
            const QString cover = TextOf(row, "NAME_SPR");
            // The name the target gives for the previous cover's key: a substituted name does
            // not merge with a following row of the same source name.
            if (previous && Continues(*previous, FloatOf(row, "NKM")) &&
                previous->GetCoverTypeName().toUpper() == cover.toUpper()) {
                previous->SetEndKm(RoundKm(FloatOf(row, "KKM")));
                return;
            }
            // The finished cover must be saved before the pointer moves on, or its last end would
            // be lost.
            if (previous)
                previous->Save();
            previous = InterfaceCast<IRoadCoverSegment>(
                state.Placement.CreateRoadObject(coverSegmentType, 1, FloatOf(row, "NKM"), FloatOf(row, "KKM")));
            previous->SetCoverTypeKey(CoverTypeKey(state, cover));
        });
    // No further row follows to save the last cover; without any rows the pointer is still null.
    if (previous)
        previous->Save();
    return count;
}

int ImportCarriagewayWidths(TTitleImportState &state)
{
    std::shared_ptr<IRoadDrivewaySegment> previous;
    return state.ForEachRow(
        QStringLiteral("Select NKM, KKM, WIDTH, WIDTH_FULL From ELEM_22 where (KOD_ROAD = :ROAD_KEY) Order By NKM"),
        [&](TCustomQuery &row) {
            const double startKm = FloatOf(row, "NKM");
            const double endKm = FloatOf(row, "KKM");
            const double width = RoundTo2(FloatOf(row, "WIDTH"));
            // Looks at the middle of the row, because at its ends a neighbouring cover could be
            // found: a row from 2 to 4 asks at km 3. A row lying over several covers takes the one
            // at its middle.
            auto cover = InterfaceCast<IRoadCoverSegment>(
                state.Title->FindObjectAt(coverSegmentType, (startKm + endKm) / 2, 0, 0));
            // Key 0 stands for no cover found, so neighbouring rows without a cover can still
            // merge.
            const int coverKey = cover ? cover->GetCoverTypeKey() : 0;
            // Exact comparison of the widths works because both sides went through RoundTo2 first.
            if (previous && width == previous->GetWidth() && Continues(*previous, startKm) &&
                previous->GetCoverTypeKey() == coverKey) {
                previous->SetEndKm(RoundKm(endKm));
            } else {
                previous = InterfaceCast<IRoadDrivewaySegment>(
                    state.Placement.CreateRoadObject(drivewaySegmentType, 1, startKm, endKm));
                previous->SetWidth(width);
                previous->SetCoverTypeKey(coverKey);
            }
            // Saves after every row, new or lengthened, so nothing is left to save after the loop,
            // unlike with the covers.
            previous->Save();
        });
}

int ImportShoulders(TTitleImportState &state)
{
    // A statement of its own makes the left side run first; C++ does not fix the order of the two
    // operands of a sum.
    const int left = ImportShoulderSide(state, 1, -1);
    return left + ImportShoulderSide(state, 2, 1);
}
