/*
 * Checks how columns of a source row become attributes, documents, defects and measurements of one
 * road object. The fixture builds the source database once for the suite, while each test gets its
 * own target with one saved title and one saved object at 1.5 km. A test calls the attribute
 * reader on rows made of constants or on keys of the fixture's tables, then saves the object and
 * searches a text dump of the title. The mapping of condition codes is tested on its own, without
 * a database.
 */
#include "import/tests/SourceDatabase.h"
#include "import/tests/TestDictionaryLookup.h"
#include "import/wizard/ImportDBModule.h"
#include "import/engine/ImportEngineContext.h"
#include "import/engine/ImportLog.h"
#include "import/engine/ImportOptions.h"
#include "import/engine/ObjectAttributes.h"
#include "import/engine/TitleImportState.h"
#include "platform/data/tests/TargetDatabase.h"
#include "platform/roadinfo/tests/RoadInfoTestSupport.h"
#include "platform/testing/QtPrinters.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One object in a new title of an SQLite target, its attributes read from the source rows
// of the attribute fixture.
class ObjectAttributesTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The folder lives as long as the suite because every test opens the database inside it;
        // deleting the folder object also removes the files.
        sourceFolder = new QTemporaryDir;
        sourcePath = CreateSourceDatabase(sourceFolder->path(), SourceFixture(QStringLiteral("object_attributes.sql")));
    }

    static void TearDownTestSuite()
    {
        delete sourceFolder;
        sourceFolder = nullptr;
    }

    void SetUp() override
    {
        system = ConnectedSystem(target->connectionString);
        module.IBDatabase.SetDatabaseName(sourcePath);
        module.IBDatabase.SetParamValue(QStringLiteral("user_name"), QLatin1String(sourceUser));
        module.IBDatabase.SetParamValue(QStringLiteral("password"), QLatin1String(sourcePassword));
        module.ADOConnectionDest.SetConnectionString(target->connectionString);
        title = system->CreateTitle();
        title->SetName(QStringLiteral("Титул"));
        title->Save();
        // The state is built on the saved title, before the object that the tests fill is created
        // in that title.
        state = std::make_unique<TTitleImportState>(context, title, 1);
        object = title->CreatePoint(5);
        object->SetKm(1.5);
        object->Save();
    }

    // A source row of the given columns, made of constants.
    TIBQuery &Row(const QString &columns)
    {
        row.SetDatabase(&module.IBDatabase);
        // RDB$DATABASE is the Firebird system table with exactly one row, so the constants come
        // back as exactly one row. The query is shared, so a test that needs a second row closes
        // the first.
        row.SetSQL(QStringLiteral("select %1 from RDB$DATABASE").arg(columns));
        row.Open();
        return row;
    }

    QString Dump()
    {
        // Attributes set by a test may not be stored yet, so the object is saved before the title
        // is dumped.
        object->Save();
        return InterfaceCast<IRoadInfoDump>(system)->DumpTitle(title->GetKey());
    }

    static inline QTemporaryDir *sourceFolder = nullptr;
    static inline QString sourcePath;

    // The order of the members matters: the lookup uses the module's connection, the context is
    // built from the module, lookup, log and options, and the state from the context. Destruction
    // in reverse order takes the state away before the things it was built on.
    TemporaryRegistry registry;
    std::unique_ptr<TargetDatabase> target = TargetDatabase::Create(TargetDatabase::Sqlite);
    std::shared_ptr<IRoadInfoSystem> system;
    TImportDBModule module;
    TLogPageLines page;
    TImportLog log{page};
    TTestDictionaryLookup lookup{module.ADOConnectionDest};
    TImportOptions options;
    TImportEngineContext context{module, lookup, log, options};
    std::shared_ptr<IRoadTitle> title;
    std::unique_ptr<TTitleImportState> state;
    std::shared_ptr<IRoadObject> object;
    TIBQuery row;
};

} // namespace

TEST_F(ObjectAttributesTest, TheRowsColumnsGiveSettlementOrganisationCostsAndDates)
{
    TObjectAttributes attributes(*state);
    // The begin date is null and there is no end date column, so both dates have to come from the
    // years: 1987 gives its first day, 1 January, and 2020 its last, 31 December.
    attributes.GetSettlementKey(*object, Row(QStringLiteral(
        "40 as KOD_NAS, 5 as KOD_ORG, 1234.565 as BALANCE_COST, 0.0125 as DISTANCE_NAS, "
        "cast(null as date) as DATE_BEGIN, 1987 as YEAR_BEGIN, 2020 as YEAR_END")));
    const QString dump = Dump();
    // The settlement has code 40 in the source but key 1 in the target: the object holds the
    // target's own key.
    EXPECT_TRUE(dump.contains(QStringLiteral("SettlementKey = 1"))) << dump.toStdString();
    // Only the beginning of the number is matched, so further digits after 1234.56 do not matter;
    // the same goes for 0.012 below.
    EXPECT_TRUE(dump.contains(QStringLiteral("BalanceCost = 1234.56"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(QStringLiteral("SettlementDistance = 0.012"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(QStringLiteral("CommissionDate = %1").arg(EncodeDate(1987, 1, 1))));
    EXPECT_TRUE(dump.contains(QStringLiteral("DecommissionDate = %1").arg(EncodeDate(2020, 12, 31))));
    // Asking again for the same source code must give the same organisation, and the code -1 must
    // not be mixed up with it.
    EXPECT_EQ(attributes.GetOrganizationKey(5), attributes.GetOrganizationKey(5));
    EXPECT_NE(attributes.GetOrganizationKey(5), attributes.GetOrganizationKey(-1));
}

TEST_F(ObjectAttributesTest, PassportAndDocumentsBecomeDocumentsOfTheObject)
{
    TObjectAttributes attributes(*state);
    // Four documents are expected in all: one for each of the first two passports and two read for
    // key 900. The passport with no name, number or date and the key 0 add nothing.
    attributes.ImportObjectPassport(*object, QStringLiteral("Паспорт "), QString(), QVariant());
    attributes.ImportObjectPassport(*object, QStringLiteral("Паспорт"), QStringLiteral("17"), QDate(2001, 3, 2));
    attributes.ImportObjectPassport(*object, QString(), QString(), QVariant());
    attributes.ImportObjectDocuments(*object, 900);
    attributes.ImportObjectDocuments(*object, 0);
    const QString dump = Dump();
    EXPECT_EQ(dump.count(QStringLiteral("Document [")), 4) << dump.toStdString();
    // The closing quote and line feed pin the end of the name: the trailing space must be trimmed
    // and no number sign added when the number is empty.
    EXPECT_TRUE(dump.contains(QStringLiteral("Name = \"Паспорт\"\n"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(QStringLiteral("Name = \"Паспорт № 17\"")));
    EXPECT_TRUE(dump.contains(QStringLiteral("Year = 2001")));
    EXPECT_LT(dump.indexOf(QStringLiteral("Проект")), dump.indexOf(QStringLiteral("Акт приёмки")));
    EXPECT_TRUE(dump.contains(QStringLiteral("OrganizationName = \"ДРСУ-5\"")));
}

TEST_F(ObjectAttributesTest, DefectsGoUnderOneMonitoringEventAndTheConditionBecomesAMeasurement)
{
    TObjectAttributes attributes(*state);
    // Both defects must share one event, hence one event and two defects in the dump.
    attributes.ImportObjectDefects(900, object);
    attributes.ImportConditionMeasurement(Row(QStringLiteral("4 as KOD_SPR36, cast(null as date) as DATE_PASP")),
                                          object);
    // The shared query is closed before it is given the next statement. Code 9 has no counterpart
    // in the target, so this second call adds no measurement and the count stays at one.
    row.Close();
    attributes.ImportConditionMeasurement(Row(QStringLiteral("9 as KOD_SPR36")), object);
    const QString dump = Dump();
    EXPECT_EQ(dump.count(QStringLiteral("Event [")), 1) << dump.toStdString();
    EXPECT_EQ(dump.count(QStringLiteral("Defect [")), 2);
    EXPECT_EQ(dump.count(QStringLiteral("Measurement [")), 1);
    EXPECT_TRUE(dump.contains(QStringLiteral("Date = %1").arg(EncodeDate(2019, 5, 14))));
    // The event starts on the defects' date, 14 May 2019, and ends on the last day of the same
    // year.
    EXPECT_TRUE(dump.contains(QStringLiteral("EndDate = %1").arg(EncodeDate(2019, 12, 31))));
    // Source condition 4 is stored as 1. The line feed keeps values such as 10 from matching.
    EXPECT_TRUE(dump.contains(QStringLiteral("Value = 1\n")));
}

TEST_F(ObjectAttributesTest, AMonitoringEventWithoutADateHasNoDates)
{
    TObjectAttributes attributes(*state);
    attributes.CreateMonitoringEvent(object, QVariant());
    const QString dump = Dump();
    EXPECT_TRUE(dump.contains(QStringLiteral("Event [")));
    // The searched text is also the tail of "EndDate = ", so one check rules out both the start
    // and the end date.
    EXPECT_FALSE(dump.contains(QStringLiteral("Date = "))) << dump.toStdString();
}

TEST(TargetCondition, MapsTheFiveSourceCodesAndNothingElse)
{
    // The index is the source code: 1 gives 2, 4 gives 1, and the codes 0 and 6 just outside the
    // range give 0.
    const int expected[] = {0, 2, 3, 4, 1, 5, 0};
    for (int code = 0; code <= 6; ++code)
        EXPECT_EQ(TargetCondition(code), expected[code]) << code;
}
