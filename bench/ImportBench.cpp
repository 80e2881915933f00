// The import engine against a plain loop of the same object inserts: a synthetic source of
// many roads is imported into a fresh SQLite target, and the same objects with the same
// properties and child records are then created and saved straight through the road
// information system in another fresh target. Prints objects per second of both and their
// ratio (target: at least 0.5).
#include "import/ImportDBModule.h"
#include "import/ImportEngine.h"
#include "import/ImportLog.h"
#include "import/ImportOptions.h"
#include "import/tests/SourceDatabase.h"
#include "import/tests/TestDictionaryLookup.h"
#include "platform/base/Application.h"
#include "platform/com/ComObject.h"
#include "platform/com/InprocServer.h"
#include "platform/com/InterfaceCast.h"
#include "platform/data/ADOQuery.h"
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

// Roads of 30 km, each with 60 category, district and settlement stretches, 60 road signs,
// 60 organisation intervals in each of the two organisation tables, and an intersection every
// 3 km.
QString SyntheticSource()
{
    QString script = QStringLiteral(
        "INSERT INTO SPRAV_25 VALUES (1, 'I');\nINSERT INTO SPRAV_25 VALUES (2, 'II');\n"
        "INSERT INTO REGIONS VALUES (1, 'Область');\nINSERT INTO RAIONS VALUES (1, 1, 'Район 1');\n"
        "INSERT INTO RAIONS VALUES (1, 2, 'Район 2');\nINSERT INTO NAS_PUNKT VALUES (1, 1, 1, 'Пункт 1', NULL);\n"
        "INSERT INTO NAS_PUNKT VALUES (2, 1, 2, 'Пункт 2', NULL);\nINSERT INTO ORGANIZATIONS VALUES (1, 'Орг 1', NULL);\n"
        "INSERT INTO ORGANIZATIONS VALUES (2, 'Орг 2', NULL);\nINSERT INTO TITULS VALUES (1, NULL);\n");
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
    options.ObjectTypes = {{2, true}, {3, true}, {4, true}, {5, true}, {1, true}, {6, true}, {7, true}, {10, true}, {19, true}};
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

// What the import makes of a row of every checked table: the stretches of category,
// district, settlement, organisations and cover, a road sign and a culvert.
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
}

// The same objects as the import makes of the synthetic source, each with the same
// properties and child records, created and saved once straight through the system.
void PlainInserts(const QString &targetString, int importedObjects)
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
        edge->SetWidth(2.5);
        edge->Save();
    }
    TADOConnection connection;
    connection.SetConnectionString(targetString);
    if (ObjectCount(connection) != importedObjects)
        qFatal("the plain loop made %d objects, the import %d", ObjectCount(connection), importedObjects);
}

// An empty SQLite file in the folder.
QString SqliteTarget(const QTemporaryDir &folder)
{
    const QString file = folder.filePath(QStringLiteral("target.db"));
    QFile(file).open(QIODevice::WriteOnly);
    return QStringLiteral("Provider=SQLite;Location=\"%1\"").arg(file);
}

void BM_ImportAgainstPlainInserts(benchmark::State &state)
{
    QTemporaryDir sourceFolder;
    const QString sourcePath = CreateSourceDatabase(sourceFolder.path(), SyntheticSource());
    double importSeconds = 0;
    double plainSeconds = 0;
    int objects = 0;
    for (auto _ : state) {
        QTemporaryDir importTarget;
        QTemporaryDir plainTarget;
        QElapsedTimer timer;
        timer.start();
        objects = ImportAll(sourcePath, SqliteTarget(importTarget));
        importSeconds += timer.nsecsElapsed() / 1e9;
        timer.restart();
        PlainInserts(SqliteTarget(plainTarget), objects);
        plainSeconds += timer.nsecsElapsed() / 1e9;
    }
    const double runs = double(state.iterations());
    state.counters["objects"] = objects;
    state.counters["import_objects_per_s"] = objects * runs / importSeconds;
    state.counters["plain_objects_per_s"] = objects * runs / plainSeconds;
    state.counters["ratio"] = plainSeconds / importSeconds;
}
BENCHMARK(BM_ImportAgainstPlainInserts)->Unit(benchmark::kSecond)->Iterations(1);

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
