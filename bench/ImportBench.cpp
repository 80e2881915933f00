// The import engine against a plain loop of the same object inserts and against the limit: a
// synthetic source of many roads is imported into a fresh SQLite target, and the same objects
// with the same properties and child records are then created and saved straight through the
// road information system in another fresh target; the limit inserts the rows the import left
// by plain prepared statements, one transaction per road (see ImportLimit.h). Prints objects
// per second of the three, the ratio of the plain loop's time to the import's ("ratio") and
// the ratio of the limit's time to the import's ("limit_ratio", target: at least 0.25, with at
// least 5,000 objects a second). With ROADDATA_TEST_PG_HOST and ROADDATA_TEST_PG_PORT set, the
// import and the limit also run on that PostgreSQL server.
#include "bench/ImportLimit.h"
#include "import/wizard/ImportDBModule.h"
#include "import/engine/ImportEngine.h"
#include "import/engine/ImportLog.h"
#include "import/engine/ImportOptions.h"
#include "import/tests/SourceDatabase.h"
#include "import/tests/TestDictionaryLookup.h"
#include "platform/base/Application.h"
#include "platform/base/DateTime.h"
#include "platform/com/ComObject.h"
#include "platform/com/InprocServer.h"
#include "platform/com/InterfaceCast.h"
#include "platform/data/ado/ADOQuery.h"
#include "platform/registry/Registry.h"
#include "platform/roadinfo/AccessKey.h"
#include "platform/roadinfo/RoadInfoSystem.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int roadCount = 20;
constexpr int rowsPerTable = 60;
constexpr double rowLength = 0.5;

// The rows of a stretch of the roadside sections: a bus stop with a shop, a parking place, a
// lighting stretch with three poles, a utility line, a sidewalk, a green planting, a traffic
// light, a railway crossing, snow protection, drainage, and a speed-change lane on odd rows or
// an auxiliary lane on even ones. Their cover is key 5 of SPRAV_04, which the carriageway
// covers do not use: a named cover there would split the widths that the plain loop lays as one.
QString RoadsideRows(int road, int row, const QString &stretch, int code)
{
    const QString km = QString::number(row * rowLength);
    return QStringLiteral(
               "INSERT INTO ELEM_06 (KOD_ROAD, NAME_ELEM, KM, KOD_SPR29, KOD_ELEM107_132) VALUES (%1, 'Остановка', %2, 2, 1);\n"
               "INSERT INTO ELEM_107 (KOD_ELEM, KOD_ROAD, KM, KOD_SPR29, KOD_SPR157, NAME_PRED, DISTANCE, SQUARE, CAPACITY) "
               "VALUES (%3, %1, %2, 1, 135, 'Стоянка', 20, 350, 40);\n"
               "INSERT INTO ELEM_04 (KOD_ROAD, NKM, KKM, KOD_SPR06, KOD_SPR12, DISTANCE, COUNT_OPOR) VALUES (%4, 12, 1, 7.5, 3);\n"
               "INSERT INTO ELEM_04 (KOD_ROAD, NKM, KKM, KOD_SPR06, KOD_SPR12, KOD_SPR47, HEIGHT, DISTANCE) "
               "VALUES (%1, %2, %6, 4, 2, 1, 9, 15);\n"
               "INSERT INTO ELEM_16 (KOD_ROAD, NKM, KKM, KOD_SPR29, KOD_SPR04, WIDTH, KOD_SPR186) VALUES (%4, 2, 5, 1.5, 1);\n"
               "INSERT INTO ELEM_15 (KOD_ROAD, NKM, KKM, COUNT_LINE, WIDTH, KOD_SPR184, KOD_SPR54) VALUES (%4, 3, 5, 1, 1);\n"
               "INSERT INTO ELEM_139 (KOD_ROAD, KM, KOD_SVETOFOR, KOD_SPR162, DISTANCE) VALUES (%1, %2, 'Т.1', 2, 4);\n"
               "INSERT INTO ELEM_64 (KOD_ROAD, KM, KM_GD, COUNT_PATH, HIGH_GD, WIDTH_GD, KOD_SPR04, P_ELECT, P_OHRAN, P_BARRIER) "
               "VALUES (%1, %2, 105, 2, 6.5, 8, 5, 1, 1, 0);\n"
               "INSERT INTO ELEM_05 (KOD_ROAD, NKM, KKM, KOD_SPR07, KOD_SPR29, COUNT_LINE) VALUES (%4, 1, 1, 2);\n"
               "INSERT INTO ELEM_58 (KOD_ROAD, NKM, KKM, KOD_SPR12, KOD_SPR37, KOD_SPR38) VALUES (%4, 2, 1, 1);\n"
               "INSERT INTO ELEM_18 (KOD_ELEM, KOD_ROAD, NKM, KKM, KOD_SPR168, KOD_SPR29, KOD_SPR04, LENGTH_RAZG, LENGTH_TORM, "
               "OTGON_RAZG, OTGON_TORM, WIDTH) VALUES (%3, %4, %5, 2, 5, 100, 80, 30, 20, 3.5);\n")
        .arg(road)
        .arg(km)
        .arg(QString::number(road * 1000 + 500 + row))
        .arg(stretch)
        .arg(code == 1 ? 1 : 3)
        .arg(row * rowLength + 0.05);
}

// Roads of 30 km, each with an intersection every 3 km and 60 rows of every section the
// synthetic source has: category, district and settlement stretches, organisation intervals in
// each of the two organisation tables, covers, widths, shoulders, culverts, road signs, fences
// with their condition, fuel stations with a toilet and a passport, problem stretches, plan
// curves, the roadside objects of RoadsideRows, and longitudinal slope, evenness, elastic
// modulus, friction and visibility measurements.
QString SyntheticSource()
{
    QString script = QStringLiteral(
        "INSERT INTO SPRAV_25 VALUES (1, 'I');\nINSERT INTO SPRAV_25 VALUES (2, 'II');\n"
        "INSERT INTO REGIONS VALUES (1, 'Область');\nINSERT INTO RAIONS VALUES (1, 1, 'Район 1');\n"
        "INSERT INTO RAIONS VALUES (1, 2, 'Район 2');\nINSERT INTO NAS_PUNKT VALUES (1, 1, 1, 'Пункт 1', NULL);\n"
        "INSERT INTO NAS_PUNKT VALUES (2, 1, 2, 'Пункт 2', NULL);\nINSERT INTO ORGANIZATIONS VALUES (1, 'Орг 1', NULL);\n"
        "INSERT INTO ORGANIZATIONS VALUES (2, 'Орг 2', NULL);\nINSERT INTO TITULS VALUES (1, NULL);\n"
        "INSERT INTO SPRAV_160 VALUES (1, 'Металл');\nINSERT INTO KIND_OGR VALUES (1, 'Тросовое');\n"
        "INSERT INTO SPRAV_42 VALUES (1, 'Барьерное');\nINSERT INTO SPRAV_28 VALUES (1, 'Аварийно-опасный участок');\n"
        "INSERT INTO SPRAV_04 VALUES (5, 'Асфальтобетон');\nINSERT INTO SPRAV_06 VALUES (4, 'ЛЭП');\n"
        "INSERT INTO SPRAV_06 VALUES (12, 'Освещение');\nINSERT INTO SPRAV_07 VALUES (1, 'Снегозащитные насаждения');\n"
        "INSERT INTO SPRAV_37 VALUES (1, 'Кювет');\nINSERT INTO SPRAV_38 VALUES (1, 'Засев трав');\n"
        "INSERT INTO SPRAV_54 VALUES (1, 'Декоративные посадки');\nINSERT INTO SPRAV_162 VALUES (2, 'На стойке');\n"
        "INSERT INTO SPRAV_184 VALUES (1, 'Партерный');\n");
    for (int road = 1; road <= roadCount; ++road) {
        script += QStringLiteral("INSERT INTO ROADS VALUES (%1, 1, 'Дорога %1', NULL, 0, 30);\n").arg(road);
        for (int km = 3; km < 30; km += 3)
            script += QStringLiteral("INSERT INTO ELEM_03 (KOD_ROAD, KM, KOD_SPR39) VALUES (%1, %2, 1);\n").arg(road).arg(km);
        for (int row = 0; row < rowsPerTable; ++row) {
            const QString stretch = QStringLiteral("%1, %2, %3").arg(road).arg(row * rowLength).arg((row + 1) * rowLength);
            const int code = row % 2 + 1;
            script += QStringLiteral("INSERT INTO ELEM_42 VALUES (%1, %2);\n").arg(stretch).arg(code);
            script += QStringLiteral("INSERT INTO ELEM_53 VALUES (%1, 1, %2);\n").arg(stretch).arg(code);
            script += QStringLiteral("INSERT INTO ELEM_41 VALUES (%1, %2);\n").arg(stretch).arg(code);
            script += QStringLiteral("INSERT INTO ELEM_117 VALUES (%1, %2);\n").arg(stretch).arg(code);
            script += QStringLiteral("INSERT INTO ELEM_24 VALUES (%1, %2);\n").arg(stretch).arg(3 - code);
            script += QStringLiteral("INSERT INTO ELEM_01 (KOD_ROAD, KOD_ZNAK, KM, KOD_SPR29) VALUES (%1, '2.%2', %3, %2);\n")
                          .arg(road).arg(code).arg(row * rowLength);
            script += QStringLiteral("INSERT INTO ELEM_23 VALUES (%1, %2);\nINSERT INTO ELEM_22 VALUES (%1, 7, 9);\nINSERT INTO ELEM_08 VALUES (%1, 2.5, %2, 1, 1);\nINSERT INTO ISSO (KOD_ISSO, KOD_ROAD, NKM) VALUES (%3, %4, %5);\nINSERT INTO ELEM_10 (KOD_ISSO, L_TRUB) VALUES (%3, 12);\nINSERT INTO ELEM_83 (KOD_ISSO, NUM_YCH, L_YCH) VALUES (%3, 1, 6);\n").arg(stretch).arg(code).arg(road * 1000 + row).arg(road).arg(row * rowLength);
            script += QStringLiteral("INSERT INTO ELEM_02 VALUES (%1, 1, 1, 12, 2, NULL, NULL, 0, 1, 1, 500);\n").arg(stretch);
            script += QStringLiteral("INSERT INTO ELEM_107 (KOD_ELEM, KOD_ROAD, KM, KOD_SPR29, KOD_SPR157, NAME_PRED, NUM_DOC, NAME_DOC, SQUARE, CAPACITY) VALUES (%1, %2, %3, 2, 36, 'АЗС', '7', 'Паспорт', 120, 10);\nINSERT INTO ELEM_36 VALUES (%1, 4, 1);\n")
                          .arg(road * 1000 + row).arg(road).arg(row * rowLength);
            script += QStringLiteral("INSERT INTO ELEM_30 VALUES (%1, NULL, 2, 1);\nINSERT INTO ELEM_25 VALUES (%1, 1, 600, NULL, 12.5, NULL);\n").arg(stretch);
            script += QStringLiteral("INSERT INTO ELEM_26 VALUES (%1, %2, NULL);\nINSERT INTO ELEM_44 VALUES (%1, 2.5, NULL);\n").arg(stretch).arg(10 + code);
            script += RoadsideRows(road, row, stretch, code);
            script += QStringLiteral("INSERT INTO ELEM_50 VALUES (%1, 120, NULL);\nINSERT INTO ELEM_48 VALUES (%1, 0.4, NULL);\n"
                                     "INSERT INTO ELEM_57 VALUES (%1, 300, NULL, 2, 2);\nINSERT INTO ELEM_57 VALUES (%1, 450, NULL, 1, 1);\n")
                          .arg(stretch);
        }
    }
    return script + QStringLiteral("COMMIT;\n");
}

std::shared_ptr<IRoadInfoSystem> ConnectedSystem(const QString &connectionString)
{
    auto system = CreateComObject<IRoadInfoSystem>(CLSID_RoadInfoSystem);
    system->AssignConnectionString(connectionString);
    system->SetPassword(RoadInfoAccessKey(), QString());
    system->RefreshTitles();
    return system;
}

int ObjectCount(TADOConnection &connection)
{
    TADOQuery query;
    query.SetConnection(&connection);
    query.SetSQL(QStringLiteral("SELECT COUNT(*) FROM rd_object"));
    query.Open();
    return query.Field(0).AsInteger();
}

// The rows of a grouped count, one "group: count" a line.
QString GroupCounts(TADOConnection &connection, const QString &sql)
{
    TADOQuery query;
    query.SetConnection(&connection);
    query.SetSQL(sql);
    query.Open();
    QString counts;
    for (; !query.Eof(); query.Next())
        counts += query.Field(0).AsString() + QStringLiteral(": ") + query.Field(1).AsString() + QLatin1Char('\n');
    return counts;
}

// The objects of every type, the child records and items of every kind, and the properties
// of the objects of every type that a target holds.
QString TargetCounts(const QString &targetString)
{
    TADOConnection connection;
    connection.SetConnectionString(targetString);
    return GroupCounts(connection, QStringLiteral("SELECT type_number, COUNT(*) FROM rd_object GROUP BY type_number ORDER BY 1")) +
           GroupCounts(connection, QStringLiteral("SELECT record_kind, COUNT(*) FROM rd_record GROUP BY record_kind ORDER BY 1")) +
           GroupCounts(connection, QStringLiteral("SELECT item_kind, COUNT(*) FROM rd_object_item GROUP BY item_kind ORDER BY 1")) +
           GroupCounts(connection, QStringLiteral("SELECT o.type_number, COUNT(*) FROM rd_object_prop p JOIN rd_object o ON o.id = p.object_key GROUP BY o.type_number ORDER BY 1")) +
           GroupCounts(connection, QStringLiteral("SELECT record_kind, COUNT(*) FROM rd_record_prop p JOIN rd_record r ON r.id = p.record_key GROUP BY record_kind ORDER BY 1"));
}

// Imports every road into new titles; gives the number of objects made.
int ImportAll(const QString &sourcePath, const QString &targetString)
{
    auto system = ConnectedSystem(targetString);
    TImportDBModule module;
    module.IBDatabase.SetDatabaseName(sourcePath);
    module.IBDatabase.SetParamValue(QStringLiteral("user_name"), QLatin1String(sourceUser));
    module.IBDatabase.SetParamValue(QStringLiteral("password"), QLatin1String(sourcePassword));
    module.ADOConnectionDest.SetConnectionString(targetString);
    TTestDictionaryLookup lookup(module.ADOConnectionDest);
    TLogPageLines page;
    TImportLog log(page);
    TImportOptions options;
    for (int road = 1; road <= roadCount; ++road)
        options.Roads.append({road, QStringLiteral("Дорога %1").arg(road)});
    options.ObjectTypes = {{2, true}, {3, true}, {4, true}, {5, true}, {1, true}, {6, true}, {7, true}, {10, true}, {19, true},
                           {13, true}, {24, true}, {26, true}, {35, true}, {37, true}, {39, true},
                           {15, true}, {16, true}, {17, true}, {18, true}, {20, true}, {21, true}, {22, true},
                           {23, true}, {27, true}, {32, true}, {33, true}, {38, true}, {40, true}, {43, true}};
    TImportEngine(module, system, lookup, log).RunImport(options, QString());
    if (log.ErrorCount() != 0)
        qFatal("the import logged errors");
    return ObjectCount(module.ADOConnectionDest);
}

template <class I>
std::shared_ptr<I> Created(const std::shared_ptr<IRoadObject> &object)
{
    return InterfaceCast<I>(object);
}

// A stretch or point of the road on the internodal segment that holds its start.
void Place(IRoadTitle &title, IRoadObject &object, double km, int placement)
{
    object.SetPlacement(placement);
    object.SetInternodalSegmentKey(InterfaceCast<IRoadInternodalSegment>(title.FindObjectAt(10, km, 1))->GetKey());
}

template <class I>
std::shared_ptr<I> Stretch(IRoadTitle &title, int type, double start, double end)
{
    auto object = Created<I>(title.CreateObject(type));
    object->SetStartKm(start);
    object->SetEndKm(end);
    Place(title, *object, start, 0);
    return object;
}

// The internodal segments between the intersections and one driveway segment at each.
void PlainSegments(IRoadTitle &title)
{
    int endNode = 0;
    for (int km = 0; km < 30; km += 3) {
        auto segment = Created<IRoadInternodalSegment>(title.CreateObject(10));
        segment->SetKm(km);
        segment->SetLength(3);
        segment->SetKind(1);
        segment->SetSide(0);
        if (km == 0)
            segment->SetStartName(QStringLiteral("Начало"));
        else
            segment->SetStartNodeKey(endNode);
        segment->SetEndName(km == 27 ? QStringLiteral("Конец") : QStringLiteral("Пересечение"));
        segment->Save();
        endNode = segment->GetEndNodeKey();
    }
    for (int km = 3; km < 30; km += 3) {
        auto driveway = Created<IRoadInternodalSegment>(title.CreateObject(10));
        driveway->SetKind(2);
        driveway->SetPlacement(1);
        driveway->SetStartName(QStringLiteral("Начало съезда"));
        driveway->SetEndName(QStringLiteral("Конец съезда"));
        driveway->SetJunctionKm(km);
        driveway->SetJunctionSide(1);
        driveway->SetJunctionAngle(0);
        driveway->Save();
    }
}

// The culvert of a row with its properties and its one section.
void PlainCulvert(IRoadTitle &title, double km)
{
    auto culvert = Created<IRoadWaterPipe>(title.CreatePoint(5));
    culvert->SetStartKm(km);
    Place(title, *culvert, km, 1);
    culvert->SetSide(0);
    culvert->SetLength(12);
    culvert->SetTotalLength(12);
    culvert->SetFlowRegimeKey(1);
    culvert->SetLeftHeadTypeKey(1);
    culvert->SetRightHeadTypeKey(1);
    culvert->SetFillHeight(0);
    culvert->SetWatercourseTypeKey(1);
    culvert->SetLeftOutletReinforcementKey(1);
    culvert->SetRightOutletReinforcementKey(1);
    culvert->SetLeftSlopeReinforcementKey(1);
    culvert->SetRightSlopeReinforcementKey(1);
    culvert->SetLeftHeadMaterialKey(1);
    culvert->SetRightHeadMaterialKey(1);
    culvert->SetLeftFoundationTypeKey(1);
    culvert->SetRightFoundationTypeKey(1);
    culvert->SetLeftHeadLinkTypeKey(1);
    culvert->SetRightHeadLinkTypeKey(1);
    culvert->SetTraySlope(0);
    culvert->SetBalanceCost(0);
    culvert->SetSettlementDistance(0);
    culvert->SetObstacleName(QString());
    culvert->Save();
    auto section = culvert->AddSection();
    section->SetNumber(1);
    section->SetSectionTypeKey(1);
    section->SetMaterialKey(1);
    section->SetOpeningCount(0);
    section->SetWallThickness(0);
    section->SetOpeningSize(0);
    section->SetOpeningHeight(0);
    section->SetLength(6);
    section->SetProjectKey(1);
    section->SetFoundationTypeKey(1);
    section->SetFoundationMaterialKey(1);
    section->SetScheme(QString());
    section->Save();
}

void PlainSign(IRoadTitle &title, double km, int code)
{
    auto sign = Created<IRoadSign>(title.CreatePoint(4));
    sign->SetKm(km);
    Place(title, *sign, km, 1);
    sign->SetSide(0);
    sign->SetDirectionFlag(true);
    sign->SetDistance(0);
    sign->SetMountingCode(0);
    sign->SetLocationKey(2);
    sign->SetSignTypeKey(code);
    sign->SetText(QString());
    sign->Save();
}

// The fence of a row with the monitoring event its condition makes and the condition in it.
void PlainFence(IRoadTitle &title, double start, double end)
{
    auto fence = Stretch<IRoadFenceSegment>(title, 8, start, end);
    fence->SetPlacement(1);
    fence->SetSide(-1);
    fence->SetMaterialKey(1);
    fence->SetConstructionKey(1);
    fence->SetGroupKey(1);
    fence->SetLength(500);
    fence->SetPostCount(12);
    fence->Save();
    auto event = fence->AddEvent();
    event->SetTypeKey(1);
    event->SetOrganizationKey(3);
    event->SetFlag(true);
    event->Save();
    auto condition = event->AddMeasurement();
    condition->SetKindKey(1);
    condition->SetValue(3);
    condition->Save();
}

// The fuel station of a row with its pumps, its toilet and its passport.
void PlainFuelStation(IRoadTitle &title, double km)
{
    auto station = Created<IRoadServiceFacility>(title.CreateRealty(1));
    station->SetKm(km);
    Place(title, *station, km, 1);
    station->SetSide(1);
    station->SetName(QStringLiteral("АЗС"));
    station->SetArea(120);
    station->SetDistance(0);
    station->SetCapacity(10);
    station->SetUnitCount(4);
    station->SetBalanceCost(0);
    station->Save();
    station->AddFacility(1);
    auto passport = station->AddDocument();
    passport->SetName(QStringLiteral("Паспорт № 7"));
    passport->Save();
}

void PlainProblemStretch(IRoadTitle &title, double start, double end)
{
    auto problem = Stretch<IRoadProblemSegment>(title, 19, start, end);
    problem->SetSide(0);
    problem->SetProblemTypeKey(1);
    problem->Save();
}

void PlainPlanCurve(IRoadTitle &title, double start, double end)
{
    auto curve = Stretch<IRoadCurveRadiusSegment>(title, 49, start, end);
    curve->SetRadius(600);
    curve->SetAngle(-12.5);
    curve->SetHasSuperelevation(false);
    curve->Save();
}

template <class I>
std::shared_ptr<I> PointAt(IRoadTitle &title, int kind, double km)
{
    auto object = Created<I>(title.CreatePoint(kind));
    object->SetKm(km);
    Place(title, *object, km, 1);
    return object;
}

template <class I>
std::shared_ptr<I> RealtyAt(IRoadTitle &title, int subtype, double km, int side)
{
    auto object = Created<I>(title.CreateRealty(subtype));
    object->SetKm(km);
    Place(title, *object, km, 1);
    object->SetSide(side);
    return object;
}

void PlainBusStop(IRoadTitle &title, double km)
{
    auto stop = RealtyAt<IRoadBusstop>(title, 2, km, 1);
    stop->SetName(QStringLiteral("Остановка"));
    stop->SetArea(0);
    stop->SetHasPocket(false);
    stop->SetElement119Flag(false);
    stop->SetElement120Flag(false);
    stop->SetPocketArea(0);
    stop->SetPocketCoverTypeKey(1);
    stop->SetBalanceCost(0);
    stop->Save();
    stop->AddFacility(2);
}

void PlainParking(IRoadTitle &title, double km)
{
    auto parking = RealtyAt<IRoadRealty>(title, 12, km, -1);
    parking->SetName(QStringLiteral("Стоянка"));
    parking->SetArea(350);
    parking->SetDistance(20);
    parking->SetCapacity(40);
    parking->SetBalanceCost(0);
    parking->Save();
}

// The lighting stretch of a row with its three poles at its start, middle and end.
void PlainLighting(IRoadTitle &title, double start, double end)
{
    auto lighting = Stretch<IRoadLightingSegment>(title, 21, start, end);
    lighting->SetLightingKind(4);
    lighting->SetSide(-1);
    lighting->SetBalanceCost(0);
    lighting->Save();
    for (int i = 0; i < 3; ++i) {
        auto pole = lighting->AddPole();
        pole->SetKm(start + i * (end - start) / 2);
        pole->SetOffset(7.5);
        pole->SetNumber(QString::number(i + 1));
        pole->SetPoleTypeKey(1);
        pole->Save();
    }
}

void PlainUtilityLine(IRoadTitle &title, double km)
{
    auto utility = PointAt<IRoadUtilityObject>(title, 25, km);
    utility->SetUtilityTypeKey(1);
    utility->SetSide(1);
    utility->SetHeight(9);
    utility->SetFlag47(false);
    utility->SetRightDistance(15);
    utility->SetLength(50);
    utility->SetBalanceCost(0);
    utility->Save();
}

void PlainSidewalk(IRoadTitle &title, double start, double end)
{
    auto sidewalk = Stretch<IRoadPavement>(title, 17, start, end);
    sidewalk->SetSide(1);
    sidewalk->SetWidth(1.5);
    sidewalk->SetCoverTypeKey(1);
    sidewalk->SetKind(1);
    sidewalk->Save();
}

void PlainGreenPlanting(IRoadTitle &title, double start, double end)
{
    auto planting = Stretch<IRoadGreenLine>(title, 44, start, end);
    planting->SetSide(0);
    planting->SetLawnTypeKey(1);
    planting->SetArea(5 * (end - start) * 1000);
    planting->SetLength2To3Rows(end - start);
    planting->SetDecorativeLength(end - start);
    planting->SetBalanceCost(0);
    planting->Save();
}

void PlainTrafficLight(IRoadTitle &title, double km)
{
    auto light = PointAt<IRoadSemaphore>(title, 24, km);
    light->SetTypeKey(1);
    light->SetLocationKey(1);
    light->SetDistance(4);
    light->Save();
}

void PlainRailwayCrossing(IRoadTitle &title, double km)
{
    auto crossing = PointAt<IRoadRailWayCrossing>(title, 8, km);
    crossing->SetGuarded(true);
    crossing->SetTrackCount(2);
    crossing->SetElectrified(true);
    crossing->SetHeight(6.5);
    crossing->SetRailwayKm(105);
    crossing->SetCoverTypeKey(1);
    crossing->SetHasBarrier(false);
    crossing->SetWidth(8);
    crossing->Save();
}

void PlainSnowProtection(IRoadTitle &title, double start, double end)
{
    auto protection = Stretch<IRoadSnowProtection>(title, 15, start, end);
    protection->SetSide(-1);
    protection->SetTypeKey(1);
    protection->SetRowCount(2);
    protection->Save();
}

void PlainDrainage(IRoadTitle &title, double start, double end)
{
    auto drainage = Stretch<IRoadDrainageSegment>(title, 7, start, end);
    drainage->SetSide(1);
    drainage->SetStructureKey(1);
    drainage->SetReinforcementTypeKey(1);
    drainage->Save();
}

// A speed-change lane on an odd row, an auxiliary lane on an even one.
void PlainLane(IRoadTitle &title, double start, double end, int code)
{
    if (code == 1) {
        auto lane = Stretch<IRoadAccelLine>(title, 14, start, end);
        lane->SetSide(1);
        lane->SetWidth(3.5);
        lane->SetCoverTypeKey(1);
        lane->SetAccelerationArea(3.5 * 115);
        lane->SetDecelerationArea(3.5 * 90);
        lane->SetArea(3.5 * 205);
        lane->Save();
        return;
    }
    auto lane = Stretch<IRoadAuxiliaryLane>(title, 47, start, end);
    lane->SetSide(1);
    lane->SetCoverTypeKey(1);
    lane->SetArea(3.5 * 205);
    lane->Save();
}

// The roadside objects of a row's stretch, as the rows of RoadsideRows make them.
void PlainRoadside(IRoadTitle &title, double start, double end, int code)
{
    PlainBusStop(title, start);
    PlainParking(title, start);
    PlainLighting(title, start, end);
    PlainUtilityLine(title, start);
    PlainSidewalk(title, start, end);
    PlainGreenPlanting(title, start, end);
    PlainTrafficLight(title, start);
    PlainRailwayCrossing(title, start);
    PlainSnowProtection(title, start, end);
    PlainDrainage(title, start, end);
    PlainLane(title, start, end, code);
}

// The work site of the title's measurements with its event, which saving the site makes.
std::shared_ptr<IRoadEvent> PlainWorkSite(IRoadTitle &title)
{
    const TDateTime noDate = EncodeDate(3000, 1, 1);
    auto site = Stretch<IRoadWorkSite>(title, 3, title.GetStartKm(), title.GetEndKm());
    site->SetCode(1301);
    site->SetOrganizationKey(3);
    site->SetStartDate(noDate);
    site->SetEndDate(noDate);
    site->SetPlacement(1);
    site->Save();
    site->RefreshEvents();
    auto event = site->GetEvent(0);
    event->SetDate(noDate);
    event->SetEndDate(EncodeDate(3000, 12, 31));
    event->SetFlag(true);
    event->Save();
    return event;
}

std::shared_ptr<IRoadMeasurement> Measurement(IRoadEvent &event, int kind, double start, double length)
{
    auto measurement = event.AddMeasurement();
    measurement->SetKindKey(kind);
    measurement->SetKm(start);
    measurement->SetLength(length);
    return measurement;
}

void PlainMeasurement(IRoadEvent &event, int kind, double start, double value)
{
    auto measurement = Measurement(event, kind, start, rowLength * 1000);
    measurement->SetValue(value);
    measurement->Save();
}

// The visibility of a row's stretch: the profile against the road as its value, and the plan
// along the road in the slot of that value where the kind has one.
void PlainVisibility(IRoadEvent &event, double start)
{
    auto measurement = Measurement(event, 19, start, rowLength * 1000);
    measurement->SetValue(450);
    if (measurement->GetValueCount() > 3)
        measurement->SetValueAt(3, 300);
    measurement->Save();
}

// What the import makes of a row of every checked table: the stretches of category,
// district, settlement, organisations and cover, a road sign, a culvert, a fence, a fuel
// station, a problem stretch, a plan curve and the roadside objects.
void PlainRow(IRoadTitle &title, int row)
{
    const double start = row * rowLength;
    const double end = start + rowLength;
    const int code = row % 2 + 1;
    auto category = Stretch<IRoadCategorySegment>(title, 4, start, end);
    category->SetCategoryKey(code);
    category->Save();
    auto district = Stretch<IRoadDistrictSegment>(title, 2, start, end);
    district->SetDistrictKey(code);
    district->Save();
    auto settlement = Stretch<IRoadSettlementSegment>(title, 5, start, end);
    settlement->SetSettlementKey(code);
    settlement->Save();
    auto service = Stretch<IRoadServiceSegment>(title, 1, start, end);
    service->SetPrimaryOrganizationKey(code);
    service->SetSecondaryOrganizationKey(3 - code);
    service->Save();
    auto cover = Stretch<IRoadCoverSegment>(title, 12, start, end);
    cover->SetCoverTypeKey(code);
    cover->Save();
    PlainSign(title, start, code);
    PlainCulvert(title, start);
    PlainFence(title, start, end);
    PlainFuelStation(title, start);
    PlainProblemStretch(title, start, end);
    PlainPlanCurve(title, start, end);
    PlainRoadside(title, start, end, code);
}

// The same objects as the import makes of the synthetic source, each with the same
// properties and child records, created and saved once straight through the system.
void PlainInserts(const QString &targetString)
{
    auto system = ConnectedSystem(targetString);
    for (int road = 1; road <= roadCount; ++road) {
        auto title = system->CreateTitle();
        title->SetName(QStringLiteral("Дорога %1").arg(road));
        title->SetCipher(QString());
        title->SetDescription(QString());
        title->Save();
        PlainSegments(*title);
        for (int row = 0; row < rowsPerTable; ++row)
            PlainRow(*title, row);
        auto pavement = Stretch<IRoadDrivewaySegment>(*title, 11, 0, 30);
        pavement->SetCoverTypeKey(1);
        pavement->SetWidth(7);
        pavement->Save();
        auto edge = Stretch<IRoadEdgeSegment>(*title, 6, 0, 30);
        edge->SetSide(-1);
        edge->GetLayers()->Add(1, QStringLiteral("Width = 2.50"));
        edge->SetWidth(2.5);
        edge->Save();
        auto workSiteEvent = PlainWorkSite(*title);
        for (int row = 0; row < rowsPerTable; ++row)
            PlainMeasurement(*workSiteEvent, 14, row * rowLength, 10 + row % 2 + 1);
        for (int row = 0; row < rowsPerTable; ++row)
            PlainMeasurement(*workSiteEvent, 10, row * rowLength, 2.5);
        for (int row = 0; row < rowsPerTable; ++row) {
            PlainMeasurement(*workSiteEvent, 11, row * rowLength, 120);
            PlainMeasurement(*workSiteEvent, 12, row * rowLength, 0.4);
            PlainVisibility(*workSiteEvent, row * rowLength);
        }
        // The elastic modulus closes with a measurement at the end of its last stretch.
        auto closing = Measurement(*workSiteEvent, 11, rowsPerTable * rowLength, 0);
        closing->SetValue(120);
        closing->Save();
    }
}

// An empty SQLite file in the folder.
QString SqliteTarget(const QTemporaryDir &folder)
{
    const QString file = folder.filePath(QStringLiteral("target.db"));
    QFile(file).open(QIODevice::WriteOnly);
    return QStringLiteral("Provider=SQLite;Location=\"%1\"").arg(file);
}

// The times of the limit's inserts of what the import left in importString, into a fresh
// target set up by the system.
TLimitTimes LimitTimes(const QString &importString, const QString &limitString)
{
    ConnectedSystem(limitString);
    return InsertLikeTheImport(importString, limitString);
}

void BM_ImportAgainstPlainInserts(benchmark::State &state)
{
    QTemporaryDir sourceFolder;
    const QString sourcePath = CreateSourceDatabase(sourceFolder.path(), SyntheticSource());
    double importSeconds = 0;
    double plainSeconds = 0;
    double limitSeconds = 0;
    double importProcessor = 0;
    double limitProcessor = 0;
    int objects = 0;
    for (auto _ : state) {
        QTemporaryDir importTarget;
        QTemporaryDir plainTarget;
        QTemporaryDir limitTarget;
        QElapsedTimer timer;
        timer.start();
        double processor = ProcessorSeconds();
        const QString importString = SqliteTarget(importTarget);
        objects = ImportAll(sourcePath, importString);
        importSeconds += timer.nsecsElapsed() / 1e9;
        importProcessor += ProcessorSeconds() - processor;
        timer.restart();
        const QString plainString = SqliteTarget(plainTarget);
        PlainInserts(plainString);
        plainSeconds += timer.nsecsElapsed() / 1e9;
        const QString imported = TargetCounts(importString);
        const QString plain = TargetCounts(plainString);
        if (imported != plain)
            qFatal("the plain loop made other objects or records than the import:\nimport:\n%s\nplain:\n%s",
                   qPrintable(imported), qPrintable(plain));
        const QString limitString = SqliteTarget(limitTarget);
        const TLimitTimes limit = LimitTimes(importString, limitString);
        limitSeconds += limit.Seconds;
        limitProcessor += limit.ProcessorSeconds;
        if (TargetCounts(limitString) != imported)
            qFatal("the limit inserted other rows than the import left");
    }
    const double runs = double(state.iterations());
    state.counters["objects"] = objects;
    state.counters["import_objects_per_s"] = objects * runs / importSeconds;
    state.counters["plain_objects_per_s"] = objects * runs / plainSeconds;
    state.counters["limit_objects_per_s"] = objects * runs / limitSeconds;
    state.counters["ratio"] = plainSeconds / importSeconds;
    state.counters["limit_ratio"] = limitSeconds / importSeconds;
    state.counters["limit_processor_ratio"] = limitProcessor / importProcessor;
}
BENCHMARK(BM_ImportAgainstPlainInserts)->Unit(benchmark::kSecond)->Iterations(1);

// A database of its own on the PostgreSQL server of the tests, dropped at the end.
class PostgreSqlTarget
{
public:
    PostgreSqlTarget(const QString &server, const QString &name) : server(server), name(name)
    {
        Admin(QStringLiteral("CREATE DATABASE \"%1\" ENCODING 'UTF8' TEMPLATE template0").arg(name));
    }
    ~PostgreSqlTarget() { Admin(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name)); }

    QString ConnectionString() const
    {
        return QStringLiteral("Provider=PostgreSQL OLE DB Provider;Data Source=%1;Location=%2;User ID=postgres").arg(server, name);
    }

private:
    void Admin(const QString &sql) const
    {
        TADOConnection admin;
        admin.SetConnectionString(
            QStringLiteral("Provider=PostgreSQL OLE DB Provider;Data Source=%1;Location=postgres;User ID=postgres").arg(server));
        admin.Execute(sql, {}, false);
    }

    QString server;
    QString name;
};

void BM_ImportIntoPostgreSql(benchmark::State &state)
{
    const QString host = qEnvironmentVariable("ROADDATA_TEST_PG_HOST");
    const QString port = qEnvironmentVariable("ROADDATA_TEST_PG_PORT");
    if (host.isEmpty() || port.isEmpty()) {
        state.SkipWithError("no PostgreSQL server (ROADDATA_TEST_PG_HOST, ROADDATA_TEST_PG_PORT)");
        return;
    }
    const QString server = host + QLatin1Char(':') + port;
    QTemporaryDir sourceFolder;
    const QString sourcePath = CreateSourceDatabase(sourceFolder.path(), SyntheticSource());
    double importSeconds = 0;
    double limitSeconds = 0;
    int objects = 0;
    for (auto _ : state) {
        const PostgreSqlTarget importTarget(server, QStringLiteral("bench_import_run"));
        const PostgreSqlTarget limitTarget(server, QStringLiteral("bench_import_limit"));
        QElapsedTimer timer;
        timer.start();
        objects = ImportAll(sourcePath, importTarget.ConnectionString());
        importSeconds += timer.nsecsElapsed() / 1e9;
        limitSeconds += LimitTimes(importTarget.ConnectionString(), limitTarget.ConnectionString()).Seconds;
        if (TargetCounts(limitTarget.ConnectionString()) != TargetCounts(importTarget.ConnectionString()))
            qFatal("the limit inserted other rows than the import left");
    }
    const double runs = double(state.iterations());
    state.counters["objects"] = objects;
    state.counters["import_objects_per_s"] = objects * runs / importSeconds;
    state.counters["limit_objects_per_s"] = objects * runs / limitSeconds;
    state.counters["limit_ratio"] = limitSeconds / importSeconds;
}
BENCHMARK(BM_ImportIntoPostgreSql)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    QTemporaryDir registry;
    SetRegistryRoot(RegistryHive::CurrentUser, registry.filePath(QStringLiteral("user")));
    SetRegistryRoot(RegistryHive::LocalMachine, registry.filePath(QStringLiteral("machine")));
    RegisterInprocServer(RegistryHive::CurrentUser, CLSID_RoadInfoSystem, QStringLiteral(ROADINFO_PLUGIN_PATH));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
