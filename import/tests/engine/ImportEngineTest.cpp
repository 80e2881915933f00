/*
 * Runs whole imports from a scripted source database into a fresh target, on SQLite and
 * PostgreSQL. A test fills the options, runs the engine and then compares the masked log and the
 * resulting titles with what is expected. Besides complete runs the tests cover how a run ends on
 * an error, how an existing title is split, and that objects are saved before the log reports
 * them.
 */
#include "import/engine/ImportEngine.h"
#include "import/tests/HookedLogPage.h"
#include "import/tests/ImportRunFixture.h"
#include "platform/data/ado/ADOQuery.h"
#include "platform/data/dialects/SqlDialect.h"
#include "platform/testing/QtPrinters.h"

#include <QRegularExpression>

namespace {

class ImportEngineTest : public ImportRunFixture
{
protected:
    // The source is created once for the suite, so a test that needs different source data has to
    // build a database of its own.
    static void SetUpTestSuite() { CreateSource(QStringLiteral("source_roads.sql")); }
    static void TearDownTestSuite() { DeleteSource(); }

    void SetUp() override
    {
        ImportRunFixture::SetUp();
        // The measurement part stays off: 37 is unchecked, and 43 and 44 have no entry, which
        // counts as unchecked.
        options.ObjectTypes = {{2, true}, {3, true}, {4, true}, {5, true}, {1, false}, {37, false}};
    }

};

// These texts serve twice: as the captions in the list of roads and as the title names by which
// the dumps find the result.
const QString roadA = QStringLiteral("Трасса А (0,000 км - 20,000 км)");
const QString roadB = QStringLiteral("Объезд (0,000 км - 5,000 км)");

} // namespace

TEST_P(ImportEngineTest, NewTitlesGetSegmentsStretchesAndTheLog)
{
    // Makes the lookup raise for this one value, which accounts for the single error expected
    // below.
    lookup.Refused = {QStringLiteral("Запретный")};
    // Road 1 is listed twice, so the expected log and dump also fix what the run makes of a
    // repeated road.
    options.Roads = {{1, roadA}, {1, roadA}, {2, roadB}};
    Run();

    EXPECT_EQ(MaskedLog(), ExpectedLogFixture(QStringLiteral("expected_new_titles_log.txt")));
    // The refused value costs one error and does not end the run: the second road is still
    // imported.
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_EQ(TitleDump(roadA), SourceFixture(QStringLiteral("expected_road_a_dump.txt")));
    EXPECT_EQ(TitleDump(roadB), SourceFixture(QStringLiteral("expected_road_b_dump.txt")));
    // Each settlement once, in its own district; each district with its region.
    EXPECT_EQ(TargetRows(module.ADOConnectionDest, QStringLiteral("Населенный_пункт"),
                         {QStringLiteral("Код_населенного_пункта"), QStringLiteral("Наименование"),
                          QStringLiteral("Код_Района"), QStringLiteral("Код_типа_НП")}),
              (QStringList{QStringLiteral("1|Березовка|1|1"), QStringLiteral("2|Березовка|2|2")}));
    EXPECT_EQ(TargetRows(module.ADOConnectionDest, QStringLiteral("Район"), {QStringLiteral("Код_Района"), QStringLiteral("Наименование"),
                                                   QStringLiteral("Код_Региона")}),
              (QStringList{QStringLiteral("1|Северный|1"), QStringLiteral("2|Южный|1")}));
    EXPECT_EQ(TargetRows(module.ADOConnectionDest, QStringLiteral("Организация"), {QStringLiteral("Наименование"), QStringLiteral("Адрес"),
                                                         QStringLiteral("Обслуживает_дороги")}),
              (QStringList{QStringLiteral("ДРСУ-1|г. Энск, ул. Мира, 1|1"), QStringLiteral("ДЭП-2||1"),
                           QStringLiteral("не известно||1")}));
}

// A brand-new database, not yet touched by the target system: the first road's status is
// looked up through the import's own connection right after the title is created.
TEST_P(ImportEngineTest, ANewTargetGivesTheSameRunAsOneSetUpBefore)
{
    // Target, system and the module's connection must all move to the new database together;
    // otherwise the run would write to one database and the dumps read another.
    target = TargetDatabase::Create(GetParam());
    system = ConnectedSystem(target->connectionString);
    module.ADOConnectionDest.SetConnectionString(target->connectionString);
    lookup.Refused = {QStringLiteral("Запретный")};
    options.Roads = {{1, roadA}, {1, roadA}, {2, roadB}};
    Run();

    // Compared with the same files as the test above, which is what makes the two runs equal.
    EXPECT_EQ(MaskedLog(), ExpectedLogFixture(QStringLiteral("expected_new_titles_log.txt")));
    EXPECT_EQ(TitleDump(roadA), SourceFixture(QStringLiteral("expected_road_a_dump.txt")));
    EXPECT_EQ(TitleDump(roadB), SourceFixture(QStringLiteral("expected_road_b_dump.txt")));
}

TEST_P(ImportEngineTest, ARoadMissingFromTheSourceEndsTheRunWithItsClosingLines)
{
    // The missing road comes first, so that the second one shows whether the run goes on after the
    // error.
    options.Roads = {{99, QStringLiteral("Нет такой")}, {2, roadB}};
    Run();

    const QString expected = QStringLiteral("----------------------------------------------\r\n"
                                            "Начало экспорта: <time>\r\n"
                                            "ОШИБКА !!! 0,000 км (Ошибка)\r\n"
                                            "Ошибок: 1\r\n"
                                            "Время экспорта: <time>\r\n");
    EXPECT_EQ(MaskedLog(), expected);
    // The log file must be closed on this way out as well.
    EXPECT_FALSE(log.FileOpen());
    // An empty dump means that the second road got no title.
    EXPECT_EQ(TitleDump(roadB), QString());
}

TEST_P(ImportEngineTest, ASectionWhoseTableIsMissingEndsTheTitleAndTheRun)
{
    QTemporaryDir folder;
    // Builds a separate source from the same script with one table dropped at the end, so the
    // suite's shared source stays whole. The folder lives until the test returns and so outlasts
    // the run.
    module.IBDatabase.SetDatabaseName(CreateSourceDatabase(
        folder.path(), SourceFixture(QStringLiteral("source_roads.sql")) + QStringLiteral("DROP TABLE ELEM_24;\nCOMMIT;\n")));
    options.Roads = {{1, roadA}, {2, roadB}};
    Run();

    // The log ends with a line break, so the last element is empty. Counted from the end, -7 to -5
    // are the section, the end of the title and its total, -4 is the error, and -3 to -1 are the
    // error count, the time and the empty element.
    QStringList lines = MaskedLog().split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 7);
    EXPECT_EQ(lines.mid(lines.size() - 7, 3),
              (QStringList{QStringLiteral("  Обслуживание Организациями..."),
                           QStringLiteral("Закончен импорт титула: ") + roadA, QStringLiteral("Всего: 10 объектов")}));
    // Only the beginning is compared; the message in the brackets is left open.
    EXPECT_TRUE(lines[lines.size() - 4].startsWith(QStringLiteral("ОШИБКА !!! 14,000 км ("))) << lines[lines.size() - 4].toStdString();
    EXPECT_EQ(lines.mid(lines.size() - 3),
              (QStringList{QStringLiteral("Ошибок: 1"), QStringLiteral("Время экспорта: <time>"), QString()}));
    // The error ends the whole run and not just the first title.
    EXPECT_EQ(TitleDump(roadB), QString());
}

TEST_P(ImportEngineTest, AnExistingTitleIsSplitAtIntersectionsAwayFromItsBoundaries)
{
    auto title = system->CreateTitle();
    title->SetName(QStringLiteral("Существующий"));
    title->Save();
    // Type 10 is the internodal segment. This single one covers kilometres 0 to 20, so every split
    // found below was made by the import.
    auto segment = InterfaceCast<IRoadInternodalSegment>(title->CreateObject(10));
    segment->SetKind(1);
    segment->SetStartName(QStringLiteral("Начало"));
    segment->SetKm(0);
    segment->SetLength(20);
    segment->SetEndName(QStringLiteral("Конец"));
    segment->Save();
    options.Titles = TImportOptions::TitleMode::ExistingTitle;
    options.ExistingTitleKey = title->GetKey();
    // Replaces the list from SetUp, so that only type 2 is imported.
    options.ObjectTypes = {{2, true}};
    options.Roads = {{1, roadA}};
    Run();

    // 5.0015 lies within 0.003 km of the new boundary at 5 and 19.9995 of the end.
    auto opened = system->OpenTitle(title->GetKey());
    opened->RefreshObjects(10);
    QStringList segments;
    for (int i = 0; i < opened->GetObjectCount(10); ++i)
        segments << InterfaceCast<IRoadInternodalSegment>(opened->GetObject(10, i))->GetSegmentName();
    // Two splits turn the one segment into three. A name joins start and end with " - ", and the
    // first intersection is itself called "Примыкание - Р-12".
    EXPECT_EQ(segments, (QStringList{QStringLiteral("Начало - Примыкание - Р-12"),
                                     QStringLiteral("Примыкание - Р-12 - Пересечение"),
                                     QStringLiteral("Пересечение - Конец")}));
    QStringList lines = MaskedLog().split(QStringLiteral("\r\n"));
    // Skips the rule and the start time at the top of the log. The title's segments end at 20 km,
    // so nothing covers 25 km and the warning appears.
    EXPECT_EQ(lines.mid(2, 4), (QStringList{QString(), QStringLiteral("Титул: \"Существующий\":"),
                                            QStringLiteral("  Категории дороги..."),
                                            QStringLiteral("ВНИМАНИЕ !!! Не найден участок между перекрестками - 25,000 км")}));
}

// The moment a section's total is logged, another connection finds every object the log has
// reported so far in the target (the saves of a section may commit together, never after
// their line).
TEST_P(ImportEngineTest, WhatTheLogReportsIsInTheTargetWhenItIsLogged)
{
    HookedLogPage hooked;
    TImportLog runLog(hooked);
    // A connection of its own sees only what has been committed; the import's connection would
    // also see its own open transaction.
    TADOConnection other;
    other.SetConnectionString(target->connectionString);
    // Matches the closing line of a section and captures its number of objects.
    const QRegularExpression total(QStringLiteral(" - (\\d+) шт\\.$"));
    qlonglong reported = 0;
    QStringList behind;
    // Runs while the engine is logging, so the count is taken at that very moment and not after
    // the run.
    hooked.OnLine = [&](const QString &line) {
        const QRegularExpressionMatch match = total.match(line);
        if (!match.hasMatch())
            return;
        reported += match.captured(1).toLongLong();
        // Segments (type 10) are left out, since the section totals do not count them. Both
        // numbers are running sums over all sections and roads so far.
        const qlonglong held = other.Execute(QStringLiteral("SELECT COUNT(*) FROM rd_object WHERE type_number <> 10"), {}, true)
                                   .Rows.front().front().toLongLong();
        // Mismatches are collected with their log lines and compared at the end, so one failure
        // lists all of them.
        if (held != reported)
            behind << QStringLiteral("%1: %2 in the target").arg(line).arg(held);
    };
    options.Roads = {{1, roadA}, {2, roadB}};
    // Built here and not through Run, so that the engine writes to the hooked log.
    TImportEngine(module, system, lookup, runLog).RunImport(options, logFileName);
    // Without a single matching total the list of mismatches would be empty too, and the test
    // would pass without having compared anything.
    EXPECT_GT(reported, 0);
    EXPECT_EQ(behind, QStringList());
}

// No name function is given, so the runs are numbered: 0 is SQLite and 1 is PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Targets, ImportEngineTest,
                         testing::Values(TargetDatabase::Sqlite, TargetDatabase::PostgreSql));
