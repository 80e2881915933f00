/*
 * Runs the import of roadside objects against both target databases and tests two helpers without
 * a database. One run has all the listed sections switched on and is compared with an expected log
 * and dump; another has a single section on and must leave no trace of the others. The helpers are
 * the spacing of lighting poles along a stretch and the table that turns a source service kind
 * into a target subtype and its detail columns.
 */
#include "import/tests/ImportRunFixture.h"
#include "import/sections/LightingPoles.h"
#include "import/sections/ServiceKinds.h"
#include "platform/testing/QtPrinters.h"

namespace {

// The type ids of the sections of roadside objects along the road and at points of it.
const int roadsideTypeIds[] = {13, 15, 16, 17, 18, 20, 21, 22, 23, 24, 26, 27, 32, 33, 35};

const QString roadCaption = QStringLiteral("Дорога Б (0,000 км - 12,000 км)");

// The road of the roadside fixture imported into a new title of each target.
class RoadsideObjectSectionsTest : public ImportRunFixture
{
protected:
    static void SetUpTestSuite() { CreateSource(QStringLiteral("sections_b.sql")); }
    static void TearDownTestSuite() { DeleteSource(); }

    void SetUp() override
    {
        ImportRunFixture::SetUp();
        // Switches the sections on one by one, so entries already in the map for other types stay
        // as they are.
        for (int typeId : roadsideTypeIds)
            options.ObjectTypes[typeId] = true;
        options.Roads = {{1, roadCaption}};
    }
};

} // namespace

TEST_P(RoadsideObjectSectionsTest, EveryRoadsideRowBecomesItsObjectAndTheLogCountsThem)
{
    // Set before the run so that the lookup rejects this value. Exactly one error is expected, and
    // the other rows must still give their objects.
    lookup.Refused = {QStringLiteral("Запретный")};
    Run();

    EXPECT_EQ(MaskedLog(), ExpectedLogFixture(QStringLiteral("expected_sections_b_log.txt")));
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_EQ(TitleDump(roadCaption), SourceFixture(QStringLiteral("expected_sections_b_dump.txt")));
}

TEST_P(RoadsideObjectSectionsTest, UncheckedSectionsMakeNothing)
{
    // Replaces the whole map filled in SetUp, so type 13 is the only one left on.
    options.ObjectTypes = {{13, true}};
    Run();

    const QString dump = TitleDump(roadCaption);
    // Proves that the one section did run; without this, the absence checks below would also pass
    // on an import that made nothing.
    EXPECT_TRUE(dump.contains(QStringLiteral("CreateObject(8)")));
    EXPECT_FALSE(dump.contains(QStringLiteral("CreatePoint")));
    EXPECT_FALSE(dump.contains(QStringLiteral("CreateRealty")));
    // A section that is off must not even appear in the log, not only make no objects.
    EXPECT_FALSE(MaskedLog().contains(QStringLiteral("Участки освещения")));
}

INSTANTIATE_TEST_SUITE_P(Targets, RoadsideObjectSectionsTest,
                         testing::Values(TargetDatabase::Sqlite, TargetDatabase::PostgreSql));

TEST(LightingPoleKms, SpreadsThePolesEvenlyFromStartToEnd)
{
    const struct
    {
        double Start, End;
        int Count;
        QVector<double> Expected;
    } cases[] = {
        {10.0, 10.5, 3, {10.0, 10.25, 10.5}},
        {10.0, 10.5, 1, {10.0}},
        {10.0, 10.5, 0, {}},
        {10.0, 10.5, -2, {}},
        // 10 + 0.1 / 3 and 10 + 0.2 / 3, rounded to metres.
        {10.0, 10.1, 4, {10.0, 10.033, 10.067, 10.1}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LightingPoleKms(c.Start, c.End, c.Count), c.Expected) << c.Count;
}

TEST(ServiceKindOf, GivesTheSubtypeAndDetailColumnsOfEachKind)
{
    // A null pointer means that the kind has no such column. The columns depend on the source kind
    // and not on the subtype: 34 and 109 both give 7 but read different columns, and 35 and 134
    // both give 10 while only 35 has any.
    const struct
    {
        int SourceKind;
        int Subtype;
        const char *Count;
        const char *Toilet;
    } cases[] = {
        {32, 8, nullptr, nullptr},
        {33, 3, nullptr, "ELEM_33_P_TOILET"},
        {34, 7, "ELEM_34_KOL_MEST", "ELEM_34_P_TOILET"},
        {109, 7, "ELEM_109_KOL_MEST", "ELEM_109_P_TOILET"},
        {35, 10, "ELEM_35_KOL_MEST", "ELEM_35_P_TOILET"},
        {134, 10, nullptr, nullptr},
        {36, 1, "ELEM_36_KOL_ZAP", "ELEM_36_P_TOILET"},
        {37, 9, nullptr, nullptr},
        {38, 14, "ELEM_38_KOL_MEST", nullptr},
        {39, 11, "ELEM_39_KOL_MEST", "ELEM_39_P_TOILET"},
        {40, 13, nullptr, nullptr},
        {108, 13, nullptr, nullptr},
        {118, 6, nullptr, nullptr},
        {133, 4, nullptr, nullptr},
    };
    for (const auto &c : cases) {
        const std::optional<TServiceKind> kind = ServiceKindOf(c.SourceKind);
        // Ends the test for a missing kind, since the lines below dereference the optional.
        ASSERT_TRUE(kind) << c.SourceKind;
        EXPECT_EQ(kind->RealtySubtype, c.Subtype) << c.SourceKind;
        // Converting to QString compares the text and not the pointers, and turns a null pointer
        // into a null string, so two absent columns are equal.
        EXPECT_EQ(QString::fromLatin1(kind->CountColumn), QString::fromLatin1(c.Count)) << c.SourceKind;
        EXPECT_EQ(QString::fromLatin1(kind->ToiletColumn), QString::fromLatin1(c.Toilet)) << c.SourceKind;
    }
    // Kinds outside the table give an empty optional, including 135, right after the known 134,
    // and a negative number.
    for (int unknown : {0, 135, 999, -1})
        EXPECT_FALSE(ServiceKindOf(unknown)) << unknown;
}
