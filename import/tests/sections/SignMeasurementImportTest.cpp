/*
 * Runs whole imports and compares the masked log, the dumps of the resulting titles and the table
 * of sign types with expected texts. A test first fills the options, with the help of
 * TitleWithWorkSite when an existing title is the target, then calls Run and reads the results
 * back from the target database. The parameterised tests run against both kinds of target. The
 * tests at the end need no database: they call the mounting code rule and the measurement filters
 * directly.
 */
#include "import/tests/ImportRunFixture.h"
#include "import/sections/MeasurementFilters.h"
#include "import/sections/RoadSignSections.h"
#include "platform/base/DateTime.h"
#include "platform/data/ado/ADOQuery.h"
#include "platform/data/dialects/SqlDialect.h"
#include "platform/testing/QtPrinters.h"

namespace {

// Every filter on: slopes steeper than 30, modulus below 100, evenness above 3, friction
// below 0.4, visibility in plan below 200 and in profile below 420.
TMeasurementFilters AllFilters()
{
    TMeasurementFilters filters;
    filters.PanelChecked = true;
    filters.Checked.fill(true);
    // The position decides what a value limits: 30 at index 0 is for slopes, then 100 for the
    // modulus, 3 for evenness and 0.4 for friction, with 200 and 420 at indexes 7 and 8 for
    // visibility. The filter test below reads these same numbers back from the conditions.
    filters.Values = {30, 100, 3, 0.4, 1, 1, 1, 200, 420, 5};
    return filters;
}

const QString roadSigns = QStringLiteral("Знаки (0,000 км - 20,000 км)");
const QString roadEmpty = QStringLiteral("Пустая (0,000 км - 5,000 км)");

// The signs and measurements of the fixture imported into new titles (or a title with a
// work site) of an SQLite or PostgreSQL target.
class SignMeasurementImportTest : public ImportRunFixture
{
protected:
    // The source is built once for the suite, not for each test, so the tests share it.
    static void SetUpTestSuite() { CreateSource(QStringLiteral("sections_c.sql")); }
    static void TearDownTestSuite() { DeleteSource(); }

    // The base fixture is set up first, then come the options that each test starts from. A test
    // that needs fewer object types replaces the list afterwards.
    void SetUp() override
    {
        ImportRunFixture::SetUp();
        lookup.Refused = {QStringLiteral("Запретный")};
        options.ObjectTypes = {{2, false}, {19, true}, {37, true}, {38, true}, {39, true}, {40, true}, {43, true}};
    }

    // A title of the road's extent whose one work site has the given dates.
    std::shared_ptr<IRoadWorkSite> TitleWithWorkSite(TDateTime start, TDateTime end)
    {
        auto title = system->CreateTitle();
        title->SetName(QStringLiteral("С участком работ"));
        title->Save();
        auto segment = InterfaceCast<IRoadInternodalSegment>(title->CreateObject(10));
        segment->SetKind(1);
        // The segment runs from km 0 for 20 km, the extent in the road's caption, and the work
        // site below covers the whole of it.
        segment->SetKm(0);
        segment->SetLength(20);
        segment->Save();
        auto site = InterfaceCast<IRoadWorkSite>(title->CreateObject(3));
        site->SetStartKm(0);
        site->SetEndKm(20);
        site->SetStartDate(start);
        site->SetEndDate(end);
        site->Save();
        // The run is given keys, not the objects made here, so a test can point it at another work
        // site by changing the key alone. Both objects are saved by now.
        options.Titles = TImportOptions::TitleMode::ExistingTitle;
        options.ExistingTitleKey = title->GetKey();
        options.NewWorkSite = false;
        options.WorkSiteKey = site->GetKey();
        return site;
    }

    // The sign types of the target as "number|name" texts.
    QStringList SignTypes()
    {
        // The target's own dialect quotes the Cyrillic names, so one query text serves both
        // databases. Ordering by the number keeps the result independent of the order in which the
        // run added the types.
        const SqlDialect &dialect = module.ADOConnectionDest.Dialect();
        TADOQuery query;
        query.SetConnection(&module.ADOConnectionDest);
        query.SetSQL(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                         .arg(dialect.QuoteName(QStringLiteral("Номер_по_ГОСТу")),
                              dialect.QuoteName(QStringLiteral("Наименование")),
                              dialect.QuoteName(QStringLiteral("Справочник_типов_знаков"))));
        query.Open();
        QStringList rows;
        for (query.First(); !query.Eof(); query.Next())
            rows << query.Field(0).AsString() + QLatin1Char('|') + query.Field(1).AsString();
        return rows;
    }

    // Opens the title again by its key and looks the site up in it, so the test reads the dates
    // from there and not from the object it made before the run. The 3 is the type number
    // TitleWithWorkSite creates the site with.
    std::shared_ptr<IRoadWorkSite> ReopenedWorkSite()
    {
        auto title = system->OpenTitle(options.ExistingTitleKey);
        return InterfaceCast<IRoadWorkSite>(title->FindObjectByKey(3, options.WorkSiteKey));
    }
};

} // namespace

TEST_P(SignMeasurementImportTest, SignsPostsAndMeasurementsGoIntoNewTitles)
{
    options.Roads = {{1, roadSigns}, {2, roadEmpty}};
    Run();

    EXPECT_EQ(MaskedLog(), ExpectedLogFixture(QStringLiteral("expected_sections_c_log.txt")));
    EXPECT_EQ(TitleDump(roadSigns), SourceFixture(QStringLiteral("expected_sections_c_dump.txt")));
    EXPECT_EQ(TitleDump(roadEmpty), SourceFixture(QStringLiteral("expected_sections_c_empty_dump.txt")));
    EXPECT_EQ(SignTypes(), (QStringList{QStringLiteral("1.19| !?"), QStringLiteral("2.1| !?"), QStringLiteral("5.28| !?"),
                                        QStringLiteral("6.13|Километровый знак !?")}));
}

TEST_P(SignMeasurementImportTest, OldSignsAreConvertedAndEveryFilterNarrowsItsMeasurements)
{
    options.Roads = {{1, roadSigns}};
    // Conversion also merges types: "5.28" turns into "6.13", which the source already has, so the
    // four types of the unconverted import become three.
    options.ConvertOldSigns = true;
    options.Filters = AllFilters();
    Run();

    EXPECT_EQ(MaskedLog(), ExpectedLogFixture(QStringLiteral("expected_sections_c_filtered_log.txt")));
    EXPECT_EQ(TitleDump(roadSigns), SourceFixture(QStringLiteral("expected_sections_c_filtered_dump.txt")));
    // "1.19" becomes "1.21" (not "1.23"), "5.28" the kilometre sign "6.13".
    EXPECT_EQ(SignTypes(), (QStringList{QStringLiteral("1.21|Двустороннее движение !?"), QStringLiteral("2.1| !?"),
                                        QStringLiteral("6.13|Километровый знак !?")}));
}

TEST_P(SignMeasurementImportTest, AChosenWorkSiteMovesOnlyItsStartUnlessItsEndWouldComeFirst)
{
    struct Case
    {
        TDateTime start, end, expectedEnd;
    };
    const TDateTime earliest = EncodeDate(2004, 7, 15);
    // Both sites start later than the earliest measurement, so both starts move back to it. The
    // first end lies after that start and stays. The second lies before it and would end the site
    // before it begins, so it becomes the start plus one.
    const Case cases[] = {{EncodeDate(2006, 1, 1), EncodeDate(2006, 12, 31), EncodeDate(2006, 12, 31)},
                          {EncodeDate(2006, 1, 1), EncodeDate(2004, 1, 1), earliest + 1}};
    options.Roads = {{1, roadSigns}};
    options.ObjectTypes = {{37, true}};
    for (const Case &c : cases) {
        // Each pass makes a title and a site of its own and points the options at them, so the
        // second case does not see the dates left by the first.
        TitleWithWorkSite(c.start, c.end);
        Run();
        auto site = ReopenedWorkSite();
        EXPECT_EQ(site->GetStartDate(), earliest);
        EXPECT_EQ(site->GetEndDate(), c.expectedEnd);
        site->RefreshEvents();
        EXPECT_EQ(site->GetEventCount(), 1);
    }
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_P(SignMeasurementImportTest, AChosenWorkSiteMissingFromTheTitleEndsTheTitle)
{
    TitleWithWorkSite(EncodeDate(2006, 1, 1), EncodeDate(2006, 12, 31));
    // The title holds a single work site, so the shifted key finds none in it.
    options.WorkSiteKey += 1000;
    options.ObjectTypes = {{37, true}};
    options.Roads = {{1, roadSigns}};
    Run();

    // The title's closing lines come first; the error then ends the run.
    const QString text = MaskedLog().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The match spans several lines, which is why the line ends were made uniform first. It pins
    // the order: the section heading, the title's closing line, a total of 0 objects, then the
    // error. The slopes section must not have begun.
    EXPECT_TRUE(text.contains(QStringLiteral("  Измерения:\nЗакончен импорт титула: С участком работ\n"
                                             "Всего: 0 объектов\nОШИБКА !!! "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("не найден в титуле)\nОшибок: 1\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("Продольные уклоны")));
}

// Each TEST_P of the fixture runs twice, once for each kind of target.
INSTANTIATE_TEST_SUITE_P(Targets, SignMeasurementImportTest,
                         testing::Values(TargetDatabase::Sqlite, TargetDatabase::PostgreSql));

TEST(RoadSignRulesTest, MountingCodeGoesBySideAndLocation)
{
    struct Case
    {
        int side, location, expected;
    };
    // At location 1 the sides 2 and 1 give 0 and 1, and at location 2 they give 3 and 4. Other
    // sides fall back to a shared code: 0 at location 1 and 7 at location 0 both give 2, while 0
    // at location 2 gives 4, the same as side 1.
    const Case cases[] = {{2, 1, 0}, {1, 1, 1}, {0, 1, 2}, {7, 0, 2}, {2, 2, 3}, {1, 2, 4}, {0, 2, 4}};
    for (const Case &c : cases)
        EXPECT_EQ(SignMountingCode(c.side, c.location), c.expected) << c.side << " " << c.location;
}

TEST(MeasurementFiltersTest, ConditionsNeedThePanelAndTheirBoxes)
{
    TMeasurementFilters filters = AllFilters();
    // Limits are written in scientific form with a four-digit exponent, so 30 becomes
    // 3.00000000000000E+0001. The comparison is on the whole text and includes the two spaces
    // after the sign.
    EXPECT_EQ(LongitudinalSlopeFilter(filters), QStringLiteral("and (ABS(UKLON) >  3.00000000000000E+0001)"));
    EXPECT_EQ(EvennessFilter(filters), QStringLiteral("and (ZNACH >  3.00000000000000E+0000)"));
    EXPECT_EQ(FrictionFilter(filters), QStringLiteral("and (ZNACH <  4.00000000000000E-0001)"));
    EXPECT_EQ(VisibilityFilter(filters),
              QStringLiteral("and ((T1.KOD_SPR64 = 1 AND T1.VIDIMOST IS NOT NULL and T1.VIDIMOST <  "
                             "2.00000000000000E+0002) or (T1.KOD_SPR64 = 2 AND T1.VIDIMOST IS NOT NULL and "
                             "T1.VIDIMOST <  4.20000000000000E+0002))"));
    // The modulus is tested value by value, not through an SQL condition, and the limit itself is
    // excluded: 99.5 passes and 100 does not.
    EXPECT_TRUE(PassesElasticModulusFilter(filters, 99.5));
    EXPECT_FALSE(PassesElasticModulusFilter(filters, 100));

    // Visibility in plan alone makes no condition; nor does a box with the panel off.
    filters.Checked[7] = false;
    EXPECT_EQ(VisibilityFilter(filters), QString());
    filters.PanelChecked = false;
    EXPECT_EQ(LongitudinalSlopeFilter(filters), QString());
    // With the panel off the limit of 100 no longer counts, so even 1000 passes.
    EXPECT_TRUE(PassesElasticModulusFilter(filters, 1000));
}
