// The import engine against a plain loop of the same object inserts: a synthetic source of
// many roads is imported into a fresh SQLite target, and the same number of stretch objects
// is then created and saved straight through the road information system in another fresh
// target. Prints objects per second of both and their ratio (target: at least 0.5).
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

// The same number of linked stretch objects, created and saved straight away.
void PlainInserts(const QString &targetString, int objectCount)
{
    auto system = ConnectedSystem(targetString);
    auto title = system->CreateTitle();
    title->SetName(QStringLiteral("Плоский цикл"));
    title->Save();
    auto segment = InterfaceCast<IRoadInternodalSegment>(title->CreateObject(10));
    segment->SetKind(1);
    segment->SetKm(0);
    segment->SetLength(1e6);
    segment->Save();
    for (int i = 0; i < objectCount; ++i) {
        auto object = InterfaceCast<IRoadGeometryObject>(title->CreateObject(4));
        object->SetStartKm(i * rowLength);
        object->SetEndKm((i + 1) * rowLength);
        object->SetPlacement(0);
        object->SetInternodalSegmentKey(InterfaceCast<IRoadInternodalSegment>(
            title->FindObjectAt(10, i * rowLength + 0.00001, 1))->GetKey());
        object->Save();
    }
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
