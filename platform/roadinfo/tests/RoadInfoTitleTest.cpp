/*
 * Builds one road title with segments, linear objects, points, real estate and a work site, then
 * reads it back through a second system on the same database. Internodal segments must be saved
 * first, because the helpers look up the segment under each later object and store its key in it.
 * Child records such as poles, documents and events are added to parents that are already saved.
 * The end compares a text dump of the whole title with a fixture file, and as the test runs for
 * SQLite and PostgreSQL against the same file, both must give identical text.
 */
#include "RoadInfoTestSupport.h"
#include "platform/com/ComErrors.h"
#include "platform/data/tests/TargetDatabase.h"
#include "platform/roadinfo/RoadInfoError.h"
#include "platform/testing/QtPrinters.h"

#include <QFile>
#include <gmock/gmock.h>

namespace {

// The parameter is the kind of database, so each test of this fixture runs once per kind. The
// system is released before the database and the registry, as members are destroyed in reverse
// order.
class RoadInfoTitleTest : public testing::TestWithParam<TargetDatabase::Kind>
{
protected:
    void SetUp() override
    {
        database = TargetDatabase::Create(GetParam());
        // GTEST_SKIP leaves SetUp and keeps the test body from running, so the null system is not
        // used.
        if (!database)
            GTEST_SKIP() << "no PostgreSQL test server (ROADDATA_TEST_PG_HOST, ROADDATA_TEST_PG_PORT)";
        system = ConnectedSystem(database->connectionString);
    }

    // A linear object from start to end, linked to the segment that holds its start.
    template <class T>
    std::shared_ptr<T> Linear(IRoadTitle &title, int type, double start, double end)
    {
        // The object comes back unsaved: the caller fills in the fields of its kind and calls
        // Save. Its start must lie on a segment that is already saved, or Link fails the test.
        auto object = InterfaceCast<T>(title.CreateObject(type));
        object->SetStartKm(start);
        object->SetEndKm(end);
        object->SetPlacement(1);
        Link(title, *object, start);
        return object;
    }

    // Takes an object already created, because points come from CreatePoint and real estate from
    // CreateRealty. Position and side are set through the common interface before the cast to T,
    // and the caller still has to save.
    template <class T>
    std::shared_ptr<T> Point(IRoadTitle &title, std::shared_ptr<IRoadObject> created, double km)
    {
        created->SetKm(km);
        created->SetSide(1);
        Link(title, *created, km);
        return InterfaceCast<T>(created);
    }

    // Returns void because ASSERT_TRUE needs it. A failed assertion leaves only this function: the
    // test is marked failed, but the caller goes on with an object that has no segment key set
    // here.
    void Link(IRoadTitle &title, IRoadObject &object, double km)
    {
        // The small step looks just past km, inside the segment that begins there rather than on
        // its edge: an object at km 0 is looked up at 0.00001, within the segment 0 - 1.5.
        auto segment = title.FindObjectAt(10, km + 0.00001, 1, 0);
        ASSERT_TRUE(segment);
        object.SetInternodalSegmentKey(InterfaceCast<IRoadInternodalSegment>(segment)->GetKey());
    }

    TemporaryRegistry registry;
    std::unique_ptr<TargetDatabase> database;
    std::shared_ptr<IRoadInfoSystem> system;
};

// Saves before returning, so the key and the node keys can be used by the next call. A startNode
// of 0 leaves the start node unset; passing the end node of the previous segment makes the two
// share it. The end follows from start and length: 1.5 and 2.5 give 4.
std::shared_ptr<IRoadInternodalSegment> Segment(IRoadTitle &title, double start, double length, const QString &startName,
                                                const QString &endName, int startNode)
{
    auto segment = InterfaceCast<IRoadInternodalSegment>(title.CreateObject(10));
    segment->SetStartName(startName);
    segment->SetKind(1);
    segment->SetKm(start);
    if (startNode != 0)
        segment->SetStartNodeKey(startNode);
    segment->SetEndName(endName);
    segment->SetLength(length);
    segment->SetSide(0);
    segment->Save();
    return segment;
}

// EXPECT_TRUE is used because ASSERT_TRUE cannot stand in a function that returns a value. If the
// file does not open, the failure is recorded and the result is an empty string.
QString ExpectedDump()
{
    QFile file(QStringLiteral(FIXTURES_DIR "/title-dump.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

TEST_P(RoadInfoTitleTest, TitleWithEveryKindIsSavedFoundAgainAndDumped)
{
    auto title = system->CreateTitle();
    title->SetName(QStringLiteral("Дорога М-1 \"Беларусь\""));
    title->SetStatus(1);
    title->SetCipher(QStringLiteral("М-1"));
    title->SetDescription(QStringLiteral("Историческая справка:\r\nПостроена в 1936 году.\r\n"));
    title->Save();

    // Segments between intersections: 0 - 1.5 and 1.5 - 4 sharing a node, the second split.
    auto first = Segment(*title, 0, 1.5, QStringLiteral("Начало"), QStringLiteral("Пересечение - Р-1"), 0);
    auto second = Segment(*title, 1.5, 2.5, QStringLiteral("Пересечение - Р-1"), QStringLiteral("Конец"),
                          first->GetEndNodeKey());
    EXPECT_EQ(second->GetStartNodeKey(), first->GetEndNodeKey());
    // The split shortens the second segment to 1.5 - 2.75 and returns a new one for 2.75 - 4. The
    // new segment already has a key, so no Save is called on it, and the two meet in one node that
    // carries the given name.
    auto third = second->SplitAt(2.75, QStringLiteral("Примыкание"));
    EXPECT_EQ(second->GetEndKm(), 2.75);
    EXPECT_EQ(third->GetStartKm(), 2.75);
    EXPECT_EQ(third->GetEndKm(), 4);
    EXPECT_EQ(third->GetStartNodeKey(), second->GetEndNodeKey());
    EXPECT_NE(third->GetKey(), 0);
    EXPECT_EQ(third->GetSegmentName(), QStringLiteral("Примыкание - Конец"));
    first->AddAxisPoint(0, 37.61, 55.75, 150.5);
    first->AddAxisPoint(0.75, 37.62, 55.76, 151);
    third->AddAxisPoint(3.00001, 37.7, 55.8, 149.25);
    // Km 7 lies outside the segment 0 - 1.5, so the split raises; the count of four segments
    // further down shows that it left none behind.
    EXPECT_THROW(first->SplitAt(7, QStringLiteral("вне")), ERoadInfoError);

    // The driveway has its own kilometres, 0 - 0.2, which overlap those of the first segment. It
    // is tied to the road by the junction at km 1.2, and lookups along the road must pass it over.
    auto driveway = InterfaceCast<IRoadInternodalSegment>(title->CreateObject(10));
    driveway->SetStartName(QStringLiteral("Начало съезда к \"Озеро\""));
    driveway->SetEndName(QStringLiteral("Конец съезда к \"Озеро\""));
    driveway->SetKind(2);
    driveway->SetKm(0);
    driveway->SetLength(0.2);
    driveway->SetSide(-1);
    driveway->SetJunctionKm(1.2);
    driveway->SetJunctionSide(-1);
    driveway->SetJunctionAngle(90);
    driveway->Save();

    // Linear kinds.
    auto carriageway = Linear<IRoadDrivewaySegment>(*title, 11, 0, 0.2);
    // Linear linked the carriageway to the road's first segment, found at km 0; this replaces that
    // key with the driveway's, whose kilometres it is measured in.
    carriageway->SetInternodalSegmentKey(driveway->GetKey());
    // The sum is 0.30000000000000004 as a double, not 0.3, so storage that rounds to 15 digits
    // would fail the exact comparison at the end.
    carriageway->SetWidth(0.1 + 0.2);
    carriageway->SetCoverTypeKey(3);
    carriageway->Save();
    auto cover = Linear<IRoadCoverSegment>(*title, 12, 0.5, 3);
    cover->SetCoverTypeKey(2);
    cover->Save();
    auto edge = Linear<IRoadEdgeSegment>(*title, 6, 0, 1.5);
    edge->SetSide(-1);
    edge->GetLayers()->Add(4, QStringLiteral("Width = 1,50"));
    edge->GetLayers()->Add(5, QStringLiteral("Width = 0,75"));
    // The width is set by hand to the sum of the two layers, 1.50 + 0.75 = 2.25.
    edge->SetWidth(2.25);
    edge->Save();
    auto fence = Linear<IRoadFenceSegment>(*title, 8, 1, 1.4);
    fence->SetMaterialKey(1);
    fence->SetConstructionKey(2);
    fence->SetGroupKey(3);
    fence->SetLength(400);
    fence->SetPostCount(101);
    fence->Save();
    auto lighting = Linear<IRoadLightingSegment>(*title, 21, 2, 2.5);
    lighting->SetLightingKind(4);
    lighting->Save();
    // The two poles stand at km 2 and 2.5, the ends of the lighting segment, and each is saved on
    // its own.
    for (int i = 0; i < 2; ++i) {
        auto pole = lighting->AddPole();
        pole->SetKm(2 + i * 0.5);
        pole->SetOffset(3.5);
        pole->SetNumber(QString::number(i + 1));
        pole->SetPoleTypeKey(1);
        pole->Save();
    }
    auto pavement = Linear<IRoadPavement>(*title, 17, 0.1, 0.3);
    pavement->SetWidth(1.5);
    pavement->SetCoverTypeKey(1);
    pavement->SetKind(2);
    pavement->Save();
    auto green = Linear<IRoadGreenLine>(*title, 44, 1.6, 1.9);
    green->SetLawnTypeKey(1);
    green->SetArea(900);
    green->SetLength2To3Rows(0.3);
    green->SetLength4To5Rows(0);
    green->SetLength6To7Rows(0);
    green->SetLength8OrMoreRows(0);
    green->SetDecorativeLength(0.3);
    green->Save();
    auto service = Linear<IRoadServiceSegment>(*title, 1, 0, 4);
    service->SetSecondaryOrganizationKey(1);
    service->SetPrimaryOrganizationKey(1);
    service->Save();
    auto snow = Linear<IRoadSnowProtection>(*title, 15, 3.1, 3.3);
    snow->SetTypeKey(1);
    snow->SetRowCount(2);
    snow->Save();
    auto drainage = Linear<IRoadDrainageSegment>(*title, 7, 0.4, 0.6);
    drainage->SetStructureKey(1);
    drainage->SetReinforcementTypeKey(2);
    drainage->Save();
    auto accel = Linear<IRoadAccelLine>(*title, 14, 2.8, 3);
    accel->SetWidth(3.5);
    accel->SetCoverTypeKey(1);
    accel->SetAccelerationArea(350);
    accel->SetDecelerationArea(175.5);
    // 350 + 175.5 gives 525.5; the total is set by the caller from the two parts.
    accel->SetArea(accel->GetAccelerationArea() + accel->GetDecelerationArea());
    accel->Save();
    auto curve = Linear<IRoadCurveRadiusSegment>(*title, 49, 1.1, 1.3);
    curve->SetRadius(600);
    curve->SetAngle(-12.5);
    curve->SetHasSuperelevation(true);
    curve->Save();
    auto category = Linear<IRoadCategorySegment>(*title, 4, 0, 4);
    category->SetCategoryKey(2);
    category->Save();
    auto district = Linear<IRoadDistrictSegment>(*title, 2, 0, 4);
    district->SetDistrictKey(1);
    district->Save();
    auto settlement = Linear<IRoadSettlementSegment>(*title, 5, 0.2, 0.9);
    settlement->SetSettlementKey(1);
    settlement->Save();
    auto problem = Linear<IRoadProblemSegment>(*title, 19, 3.5, 3.6);
    problem->SetSide(0);
    problem->SetProblemTypeKey(1);
    problem->Save();
    auto auxiliary = Linear<IRoadAuxiliaryLane>(*title, 47, 3.6, 3.7);
    auxiliary->SetCoverTypeKey(1);
    auxiliary->SetArea(262.5);
    auxiliary->Save();

    // Point kinds.
    auto sign = Point<IRoadSign>(*title, title->CreatePoint(4), 1);
    sign->SetDirectionFlag(true);
    sign->SetDistance(2.5);
    sign->SetMountingCode(0);
    sign->SetLocationKey(2);
    sign->SetSignTypeKey(1);
    sign->SetText(QStringLiteral("Москва 120"));
    sign->SetKmNumber(1);
    sign->Save();
    auto pipe = Point<IRoadWaterPipe>(*title, title->CreatePoint(5), 2.3);
    pipe->SetLength(12.5);
    pipe->SetTotalLength(14.25);
    pipe->SetFlowRegimeKey(1);
    pipe->SetReinforcementKey(2);
    pipe->SetLeftHeadTypeKey(1);
    pipe->SetRightHeadTypeKey(1);
    pipe->SetFillHeight(1.2);
    pipe->SetWatercourseTypeKey(1);
    pipe->SetInsulationTypeKey(1);
    pipe->SetLeftOutletReinforcementKey(1);
    pipe->SetRightOutletReinforcementKey(2);
    pipe->SetLeftSlopeReinforcementKey(1);
    pipe->SetRightSlopeReinforcementKey(2);
    pipe->SetLeftHeadMaterialKey(1);
    pipe->SetRightHeadMaterialKey(1);
    pipe->SetLeftFoundationTypeKey(1);
    pipe->SetRightFoundationTypeKey(1);
    pipe->SetLeftHeadLinkTypeKey(1);
    pipe->SetRightHeadLinkTypeKey(1);
    pipe->SetTraySlope(0.0123456789);
    pipe->SetObstacleName(QStringLiteral("ручей"));
    pipe->SetSettlementKey(1);
    pipe->SetOrganizationKey(1);
    pipe->SetBalanceCost(125000.5);
    pipe->SetSettlementDistance(0.25);
    pipe->SetCommissionDate(25569);
    pipe->Save();
    auto passport = pipe->AddDocument();
    passport->SetName(QStringLiteral("Паспорт № 12"));
    passport->SetYear(1998);
    passport->Save();
    pipe->PrepareSections();
    // A new pipe has no sections, and the same is checked for its events below, in contrast to the
    // work site, which has an event without any AddEvent call.
    ASSERT_EQ(pipe->GetSectionCount(), 0);
    auto section = pipe->AddSection();
    section->SetNumber(1);
    section->SetSectionTypeKey(1);
    section->SetMaterialKey(1);
    section->SetOpeningCount(1);
    section->SetWallThickness(0.12);
    section->SetOpeningSize(1.5);
    section->SetOpeningHeight(1.5);
    section->SetLength(12.5);
    section->SetProjectKey(1);
    section->SetFoundationTypeKey(1);
    section->SetScheme(QStringLiteral("Ø1,5"));
    section->SetFoundationMaterialKey(1);
    section->Save();
    pipe->RefreshEvents();
    ASSERT_EQ(pipe->GetEventCount(), 0);
    auto inspection = pipe->AddEvent();
    inspection->SetTypeKey(1);
    inspection->SetOrganizationKey(1);
    inspection->SetDate(36526);
    inspection->SetEndDate(36891);
    inspection->SetFlag(true);
    // The inspection is saved before a defect and a measurement are added to it, so both hang on
    // an existing event.
    inspection->Save();
    auto defect = inspection->AddDefect();
    defect->SetTypeKey(1);
    defect->Save();
    auto condition = inspection->AddMeasurement();
    condition->SetKindKey(1);
    condition->SetValue(3);
    condition->Save();

    auto crossing = Point<IRoadRailWayCrossing>(*title, title->CreatePoint(8), 3.2);
    crossing->SetGuarded(true);
    crossing->SetTrackCount(2);
    crossing->SetElectrified(false);
    crossing->SetHeight(6.5);
    crossing->SetRailwayKm(112.345);
    crossing->SetCoverTypeKey(1);
    crossing->SetHasBarrier(true);
    crossing->SetWidth(8);
    crossing->Save();
    auto semaphore = Point<IRoadSemaphore>(*title, title->CreatePoint(24), 0.9);
    semaphore->SetTypeKey(1);
    semaphore->SetLocationKey(2);
    semaphore->SetDistance(4);
    semaphore->Save();
    auto utility = Point<IRoadUtilityObject>(*title, title->CreatePoint(25), 1.7);
    // A utility object is created as a point but also has an end: km 1.7 to 1.8, which agrees with
    // the length of 100 set below.
    utility->SetEndKm(1.8);
    utility->SetUtilityTypeKey(1);
    utility->SetHeight(7.5);
    utility->SetFlag47(true);
    utility->SetRightDistance(15);
    utility->SetLength(100);
    utility->Save();

    // Real estate.
    auto busstop = Point<IRoadBusstop>(*title, title->CreateRealty(2), 1.45);
    busstop->SetName(QStringLiteral("Остановка \"Лесная\""));
    busstop->SetArea(120);
    busstop->SetHasPocket(true);
    busstop->SetElement119Flag(true);
    busstop->SetElement120Flag(false);
    busstop->SetPocketArea(busstop->GetArea());
    busstop->SetPocketCoverTypeKey(1);
    // Facilities are added before the one Save of the bus stop and have no Save of their own.
    busstop->AddFacility(1);
    busstop->AddFacility(3);
    busstop->Save();
    auto fuel = Point<IRoadServiceFacility>(*title, title->CreateRealty(1), 2.6);
    fuel->SetName(QStringLiteral("АЗС"));
    fuel->SetUnitCount(4);
    fuel->AddFacility(1);
    fuel->Save();
    // The same object answers to the general real estate interface as well as its own, but not to
    // the one of another real estate kind.
    EXPECT_TRUE(Supports<IRoadRealty>(fuel));
    EXPECT_FALSE(Supports<IRoadBusstop>(fuel));
    auto parking = Point<IRoadRealty>(*title, title->CreateRealty(12), 3.9);
    parking->SetName(QStringLiteral("-"));
    parking->SetCapacity(20);
    parking->SetDistance(30);
    parking->Save();

    // A work site over the title gets its event at its first Save.
    EXPECT_EQ(title->GetStartKm(), 0);
    EXPECT_EQ(title->GetEndKm(), 4);
    auto site = Linear<IRoadWorkSite>(*title, 3, title->GetStartKm(), title->GetEndKm());
    site->SetCode(1301);
    site->SetOrganizationKey(1);
    site->SetStartDate(401769);
    site->SetEndDate(site->GetStartDate());
    site->Save();
    site->RefreshEvents();
    ASSERT_EQ(site->GetEventCount(), 1);
    auto works = site->GetEvent(0);
    // Events are numbered from 0, so with one event index 1 is already out of range and raises.
    EXPECT_THROW(site->GetEvent(1), ERoadInfoError);
    works->SetDate(401769);
    works->SetEndDate(402133);
    works->SetFlag(true);
    works->Save();
    auto visibility = works->AddMeasurement();
    visibility->SetKindKey(19);
    visibility->SetKm(0.5);
    visibility->SetLength(100);
    // The number of values follows from the kind, so the kind is set first. Kind 19 has four, with
    // indexes 0 to 3; kind 14 below has one, so index 1 raises there.
    ASSERT_EQ(visibility->GetValueCount(), 4);
    visibility->SetValueAt(3, 450);
    visibility->Save();
    // Changes a measurement that is already stored, so the second Save has to update its record.
    visibility->SetValue(300);
    visibility->Save();
    auto slope = works->AddMeasurement();
    slope->SetKindKey(14);
    EXPECT_EQ(slope->GetValueCount(), 1);
    EXPECT_THROW(slope->SetValueAt(1, 5), ERoadInfoError);
    slope->SetValue(12.5);
    slope->Save();
    // Saves the site again with other dates. The reader later finds the new start date and still
    // one event, so only the first Save adds one.
    site->SetStartDate(36526);
    site->SetEndDate(36527);
    site->Save();

    // Another session finds everything again.
    const int titleKey = title->GetKey();
    auto reader = ConnectedSystem(database->connectionString);
    reader->RefreshTitles();
    ASSERT_EQ(reader->GetTitleCount(), 1);
    EXPECT_EQ(reader->GetTitle(0)->GetName(), title->GetName());
    // An unknown key gives null rather than an error.
    EXPECT_EQ(reader->OpenTitle(titleKey + 100), nullptr);
    auto reopened = reader->OpenTitle(titleKey);
    ASSERT_TRUE(reopened);
    reopened->RefreshObjects(10);
    // The four are the first segment, the two halves of the split one and the driveway.
    ASSERT_EQ(reopened->GetObjectCount(10), 4);
    // Km 2.75 is both the end of the second segment and the start of the third; the lookup must
    // settle on the third.
    auto byKm = InterfaceCast<IRoadInternodalSegment>(reopened->FindObjectAt(10, 2.75, 0, 0));
    EXPECT_EQ(byKm->GetKey(), third->GetKey());
    EXPECT_EQ(reopened->FindObjectAt(10, 2.75, 1), byKm) << "one object per key within a load";
    EXPECT_EQ(reopened->FindObjectAt(10, 0.1, 1)->GetKey(), first->GetKey()) << "driveways are not along the road";
    EXPECT_EQ(reopened->FindObjectAt(10, 4.5, 1), nullptr);
    EXPECT_EQ(InterfaceCast<IRoadInternodalSegment>(reopened->GetObject(10, 0))->GetSegmentName(),
              QStringLiteral("Начало - Пересечение - Р-1"));
    // Km 1.75 is the middle of the cover segment 0.5 - 3, so the lookup has to match a range and
    // not just a start.
    auto foundCover = InterfaceCast<IRoadCoverSegment>(reopened->FindObjectAt(12, 1.75, 0, 0));
    EXPECT_EQ(foundCover->GetCoverTypeKey(), 2);
    // The test adds no dictionary entries; the key comes back as stored, while its name is empty.
    EXPECT_EQ(foundCover->GetCoverTypeName(), QString());
    auto foundSite = InterfaceCast<IRoadWorkSite>(reopened->FindObjectByKey(3, site->GetKey()));
    ASSERT_TRUE(foundSite);
    EXPECT_EQ(foundSite->GetStartDate(), 36526);
    EXPECT_EQ(foundSite->GetSecondText(), QStringLiteral("код 1301"));
    EXPECT_THROW(InterfaceCast<IRoadFenceSegment>(foundSite), EIntfCastError);
    foundSite->RefreshEvents();
    EXPECT_EQ(foundSite->GetEventCount(), 1);
    auto foundCarriageway = InterfaceCast<IRoadDrivewaySegment>(reopened->GetObject(11, 0));
    EXPECT_EQ(foundCarriageway->GetWidth(), 0.1 + 0.2) << "doubles come back unchanged";

    const QString dump = InterfaceCast<IRoadInfoDump>(reader)->DumpTitle(titleKey);
    // Set the variable to a file path to get the new dump, for instance to renew the fixture after
    // an intended change. It is written before the comparison, so a failing run leaves it too;
    // when both databases run, the later one overwrites the file.
    if (qEnvironmentVariableIsSet("ROADINFO_WRITE_DUMP")) {
        QFile out(qEnvironmentVariable("ROADINFO_WRITE_DUMP"));
        out.open(QIODevice::WriteOnly);
        out.write(dump.toUtf8());
    }
    EXPECT_EQ(dump, ExpectedDump());
}

INSTANTIATE_TEST_SUITE_P(Targets, RoadInfoTitleTest, testing::Values(TargetDatabase::Sqlite, TargetDatabase::PostgreSql),
                         [](const auto &info) {
                             // Names the runs by database instead of by index, so a report or a
                             // test filter shows which one is meant.
                             return info.param == TargetDatabase::Sqlite ? std::string("Sqlite") : std::string("PostgreSql");
                         });

} // namespace
