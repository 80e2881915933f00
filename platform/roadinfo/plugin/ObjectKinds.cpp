/*
 * Defines the classes behind the road object kinds and the table that maps a creation call and
 * number to one of them. Most classes are lists of macros that turn interface setters into named
 * properties of the base object. A few do more: a work site creates its event, a pipe manages its
 * sections, a cover segment looks up its type name, and edges and real estate file list items.
 * FindKind searches the table, and the entry it returns carries the function that constructs the
 * object.
 */
#include "platform/roadinfo/plugin/ObjectKinds.h"

#include "platform/roadinfo/plugin/InternodalSegment.h"
#include "platform/roadinfo/plugin/RoadRecords.h"
#include "platform/roadinfo/RoadInfoError.h"
#include "platform/roadinfo/plugin/TargetStore.h"

#include <iterator>

// The kinds whose operations only store their values: each setter keeps its value under its
// own name without "Set".
#define ROAD_PROPERTY(Name, Type)                                                          \
    void Set##Name(Type value) override { Set(#Name, value); }
// For values the interface also reads back: ROAD_NUMBER(Width) gives SetWidth and GetWidth, both
// on the property "Width". The macro argument is also the property key, so renaming it changes
// where the value is kept. Because of override, a name the interface lacks does not compile.
#define ROAD_NUMBER(Name)                                                                  \
    ROAD_PROPERTY(Name, double)                                                            \
    double Get##Name() override { return Number(#Name); }
// The integer counterpart of ROAD_NUMBER. Plain ROAD_PROPERTY serves values that the interface
// only sets.
#define ROAD_KEY(Name)                                                                     \
    ROAD_PROPERTY(Name, int)                                                               \
    int Get##Name() override { return Integer(#Name); }

namespace {

// The item names under which AddItem files a key: facilities for real estate, layers for a road
// edge.
const QString facilityItem = QStringLiteral("Facility");
const QString layerItem = QStringLiteral("Layer");

class TRoadWorkSite : public TGeometryImpl<IRoadWorkSite>
{
public:
    using TGeometryImpl::TGeometryImpl;
    // Code 12 gives "код 12".
    QString GetSecondText() override { return QStringLiteral("код %1").arg(Integer("Code")); }
    ROAD_NUMBER(StartDate)
    ROAD_NUMBER(EndDate)
    ROAD_PROPERTY(Code, int)

protected:
    // A work site has its event from the start: the works done on it are its measurements.
    void AfterFirstInsert() override
    {
        // The event takes its dates and organization from the work site as they are at this first
        // insert; this method does not carry later changes over to it.
        TProperties event;
        event.insert(QStringLiteral("Date"), Number("StartDate"));
        event.insert(QStringLiteral("EndDate"), Number("EndDate"));
        event.insert(QStringLiteral("OrganizationKey"), Integer("OrganizationKey"));
        TTargetStore &store = *context.Store;
        // The event's row refers to its owner by data.Key, so this cannot run before the object's
        // own row has given it a key.
        const int key = store.Insert(QStringLiteral("rd_record"), QStringLiteral("id"),
                                     {QStringLiteral("owner_key"), QStringLiteral("record_kind")}, {data.Key, RecordKind::Event});
        // The properties hang on the record key returned by the insert above, so the record row
        // has to come first.
        WriteProperties(store, QStringLiteral("rd_record_prop"), QStringLiteral("record_key"), key, event, TOwnerRows::New);
        // The event was written straight to the tables, past AddEvent; the reload brings it into
        // the object's event list.
        RefreshEventList();
    }
};

class TRoadCategorySegment : public TGeometryImpl<IRoadCategorySegment>
{
public:
    using TGeometryImpl::TGeometryImpl;
    ROAD_PROPERTY(CategoryKey, int)
};

class TRoadDistrictSegment : public TGeometryImpl<IRoadDistrictSegment>
{
public:
    using TGeometryImpl::TGeometryImpl;
    ROAD_PROPERTY(DistrictKey, int)
};

// Adds no properties of its own; the settlement key and the start and end come with the common
// object interfaces.
class TRoadSettlementSegment : public TGeometryImpl<IRoadSettlementSegment>
{
public:
    using TGeometryImpl::TGeometryImpl;
};

// These two organization keys are properties of their own, apart from the one SetOrganizationKey
// sets on any road object.
class TRoadServiceSegment : public TGeometryImpl<IRoadServiceSegment>
{
public:
    using TGeometryImpl::TGeometryImpl;
    ROAD_PROPERTY(SecondaryOrganizationKey, int)
    ROAD_PROPERTY(PrimaryOrganizationKey, int)
};

class TRoadDrivewaySegment : public TGeometryImpl<IRoadDrivewaySegment>
{
public:
    using TGeometryImpl::TGeometryImpl;
    ROAD_NUMBER(Width)
    ROAD_KEY(CoverTypeKey)
};

class TRoadCoverSegment : public TGeometryImpl<IRoadCoverSegment>
{
public:
    using TGeometryImpl::TGeometryImpl;
    ROAD_KEY(CoverTypeKey)
    QString GetCoverTypeName() override
    {
        // The name is not kept in the object: each call queries the reference table with the
        // current key, so a changed key shows at once. A key with no row there gives an empty
        // string.
        TTargetStore &store = *context.Store;
        const FetchedResult result = store.Select(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                .arg(store.Name(QStringLiteral("Описание")), store.Name(QStringLiteral("Справочник_типов_покрытия")),
                     store.Name(QStringLiteral("Код_типа_покрытия"))),
            {GetCoverTypeKey()});
        return result.Rows.empty() ? QString() : result.Rows.front().front().toString();
    }
};

class TRoadEdgeSegment;

// A thin handle that passes each layer to the callback it was built with; it stores no layers and
// knows nothing of the segment.
class TRoadEdgeLayers : public IRoadEdgeLayers
{
public:
    explicit TRoadEdgeLayers(std::function<void(int, const QString &)> add) : add(std::move(add)) {}
    void Add(int key, const QString &text) override { add(key, text); }

private:
    std::function<void(int, const QString &)> add;
};

class TRoadEdgeSegment : public TGeometryImpl<IRoadEdgeSegment>
{
public:
    using TGeometryImpl::TGeometryImpl;
    ROAD_PROPERTY(Width, double)
    std::shared_ptr<IRoadEdgeLayers> GetLayers() override
    {
        // The callback holds a weak pointer, so a layers handle that a caller keeps does not keep
        // the segment alive. Each call makes a new handle, and all handles of a segment add to the
        // same segment.
        return std::make_shared<TRoadEdgeLayers>([self = weak_from_this()](int key, const QString &text) {
            // When the segment is already gone, the lock gives null and the layer is dropped
            // silently. The static cast is sound because the pointer was taken from a
            // TRoadEdgeSegment.
            if (auto segment = std::static_pointer_cast<TRoadEdgeSegment>(self.lock()))
                segment->AddItem(layerItem, key, text);
        });
    }
};

// Length is a property in its own right, not derived from the start and end, so changing one
// leaves the other as it was.
class TRoadFenceSegment : public TGeometryImpl<IRoadFenceSegment>
{
public:
    using TGeometryImpl::TGeometryImpl;
    ROAD_PROPERTY(MaterialKey, int)
    ROAD_PROPERTY(ConstructionKey, int)
    ROAD_PROPERTY(GroupKey, int)
    ROAD_PROPERTY(Length, double)
    ROAD_PROPERTY(PostCount, int)
};

class TRoadLightingSegment : public TGeometryImpl<IRoadLightingSegment>
{
public:
    using TGeometryImpl::TGeometryImpl;
    // The pole receives this segment as its owner; the segment keeps no list of poles here, so the
    // caller holds the returned pointer.
    ROAD_PROPERTY(LightingKind, int)
    std::shared_ptr<IRoadLightingPole> AddPole() override { return MakeLightingPole(context.Store, AsOwner()); }
};

class TRoadPavement : public TGeometryImpl<IRoadPavement>
{
public:
    using TGeometryImpl::TGeometryImpl;
    ROAD_PROPERTY(Width, double)
    ROAD_PROPERTY(CoverTypeKey, int)
    ROAD_PROPERTY(Kind, int)
};

// The lengths by number of rows are independent values; nothing here adds them up or compares them
// with the length of the line.
class TRoadGreenLine : public TGeometryImpl<IRoadGreenLine>
{
public:
    using TGeometryImpl::TGeometryImpl;
    ROAD_PROPERTY(LawnTypeKey, int)
    ROAD_PROPERTY(Area, double)
    ROAD_PROPERTY(Length2To3Rows, double)
    ROAD_PROPERTY(Length4To5Rows, double)
    ROAD_PROPERTY(Length6To7Rows, double)
    ROAD_PROPERTY(Length8OrMoreRows, double)
    ROAD_PROPERTY(DecorativeLength, double)
};

class TRoadProblemSegment : public TGeometryImpl<IRoadProblemSegment>
{
public:
    using TGeometryImpl::TGeometryImpl;
    ROAD_PROPERTY(ProblemTypeKey, int)
};

class TRoadSnowProtection : public TGeometryImpl<IRoadSnowProtection>
{
public:
    using TGeometryImpl::TGeometryImpl;
    ROAD_PROPERTY(TypeKey, int)
    ROAD_PROPERTY(RowCount, int)
};

class TRoadDrainageSegment : public TGeometryImpl<IRoadDrainageSegment>
{
public:
    using TGeometryImpl::TGeometryImpl;
    ROAD_PROPERTY(StructureKey, int)
    ROAD_PROPERTY(ReinforcementTypeKey, int)
};

// Width and the two areas for acceleration and deceleration can be read back; the cover type and
// the total area are only set. The total is not computed from the two areas.
class TRoadAccelLine : public TGeometryImpl<IRoadAccelLine>
{
public:
    using TGeometryImpl::TGeometryImpl;
    ROAD_NUMBER(Width)
    ROAD_PROPERTY(CoverTypeKey, int)
    ROAD_NUMBER(AccelerationArea)
    ROAD_NUMBER(DecelerationArea)
    ROAD_PROPERTY(Area, double)
};

class TRoadAuxiliaryLane : public TGeometryImpl<IRoadAuxiliaryLane>
{
public:
    using TGeometryImpl::TGeometryImpl;
    ROAD_PROPERTY(CoverTypeKey, int)
    ROAD_PROPERTY(Area, double)
};

class TRoadCurveRadiusSegment : public TGeometryImpl<IRoadCurveRadiusSegment>
{
public:
    using TGeometryImpl::TGeometryImpl;
    ROAD_PROPERTY(Radius, double)
    ROAD_PROPERTY(Angle, double)
    ROAD_PROPERTY(HasSuperelevation, bool)
};

// Real estate: its name is its own; facilities persist with Save.
template <class I>
class TRealtyImpl : public TGeometryImpl<I>
{
public:
    using TGeometryImpl<I>::TGeometryImpl;
    // The base class depends on the template parameter, so its members are found only through
    // this->; without it the names would not be looked up there.
    void SetName(const QString &name) override { this->Set("Name", name); }
    // Overrides the common GetName so that the name given with SetName is returned.
    QString GetName() override { return this->Text("Name"); }
    double GetArea() override { return this->Number("Area"); }
    void SetArea(double area) override { this->Set("Area", area); }
    void SetDistance(double distance) override { this->Set("Distance", distance); }
    void SetCapacity(double capacity) override { this->Set("Capacity", capacity); }
    // Facilities are list items, not a property, so several can be added; the item's text stays
    // empty because the key alone says which facility it is.
    void AddFacility(int key) override { this->AddItem(facilityItem, key, QString()); }
};

using TRoadRealty = TRealtyImpl<IRoadRealty>;

// Extends the real estate properties, so a stop also has a name, area, capacity and facilities.
class TRoadBusstop : public TRealtyImpl<IRoadBusstop>
{
public:
    using TRealtyImpl::TRealtyImpl;
    ROAD_PROPERTY(HasPocket, bool)
    ROAD_PROPERTY(Element119Flag, bool)
    ROAD_PROPERTY(Element120Flag, bool)
    ROAD_PROPERTY(PocketArea, double)
    ROAD_PROPERTY(PocketCoverTypeKey, int)
};

class TRoadServiceFacility : public TRealtyImpl<IRoadServiceFacility>
{
public:
    using TRealtyImpl::TRealtyImpl;
    ROAD_PROPERTY(UnitCount, int)
};

class TRoadUtilityObject : public TGeometryImpl<IRoadUtilityObject>
{
public:
    using TGeometryImpl::TGeometryImpl;
    ROAD_PROPERTY(UtilityTypeKey, int)
    ROAD_PROPERTY(Height, double)
    ROAD_PROPERTY(CrossingAngle, double)
    ROAD_PROPERTY(Flag47, bool)
    ROAD_PROPERTY(RightDistance, double)
    ROAD_PROPERTY(LeftDistance, double)
    ROAD_PROPERTY(Length, double)
};

// Built on TObjectImpl, as its interface has a single position and no end of its own.
class TRoadSemaphore : public TObjectImpl<IRoadSemaphore>
{
public:
    using TObjectImpl::TObjectImpl;
    ROAD_PROPERTY(TypeKey, int)
    ROAD_PROPERTY(LocationKey, int)
    ROAD_PROPERTY(Distance, double)
};

// Made by the Point creation call yet based on TGeometryImpl: the creation call and the base class
// are chosen separately, and this kind has a start and an end.
class TRoadRailWayCrossing : public TGeometryImpl<IRoadRailWayCrossing>
{
public:
    using TGeometryImpl::TGeometryImpl;
    ROAD_PROPERTY(Guarded, bool)
    ROAD_PROPERTY(TrackCount, int)
    ROAD_PROPERTY(Electrified, bool)
    ROAD_PROPERTY(Height, double)
    ROAD_PROPERTY(RailwayKm, double)
    ROAD_PROPERTY(CoverTypeKey, int)
    ROAD_PROPERTY(HasBarrier, bool)
    ROAD_PROPERTY(Width, double)
};

// Like the semaphore, a single position without an end. Its setters keep the values as given, with
// no check of the keys or of KmNumber against the position.
class TRoadSign : public TObjectImpl<IRoadSign>
{
public:
    using TObjectImpl::TObjectImpl;
    ROAD_PROPERTY(DirectionFlag, bool)
    ROAD_PROPERTY(Distance, double)
    ROAD_PROPERTY(MountingCode, int)
    ROAD_PROPERTY(LocationKey, int)
    ROAD_PROPERTY(SignTypeKey, int)
    ROAD_PROPERTY(Text, const QString &)
    ROAD_PROPERTY(KmNumber, int)
};

// The pipe's own values are properties, while its sections are separate records owned by the pipe.
// Call PrepareSections before counting or reading saved sections; until then the list holds only
// those added through this object.
class TRoadWaterPipe : public TGeometryImpl<IRoadWaterPipe>
{
public:
    using TGeometryImpl::TGeometryImpl;
    ROAD_PROPERTY(Length, double)
    ROAD_PROPERTY(TotalLength, double)
    ROAD_PROPERTY(FlowRegimeKey, int)
    ROAD_KEY(ReinforcementKey)
    ROAD_PROPERTY(LeftHeadTypeKey, int)
    ROAD_PROPERTY(RightHeadTypeKey, int)
    ROAD_PROPERTY(FillHeight, double)
    ROAD_PROPERTY(WatercourseTypeKey, int)
    ROAD_KEY(InsulationTypeKey)
    ROAD_PROPERTY(LeftOutletReinforcementKey, int)
    ROAD_PROPERTY(RightOutletReinforcementKey, int)
    ROAD_PROPERTY(LeftSlopeReinforcementKey, int)
    ROAD_PROPERTY(RightSlopeReinforcementKey, int)
    ROAD_PROPERTY(LeftHeadMaterialKey, int)
    ROAD_PROPERTY(RightHeadMaterialKey, int)
    ROAD_PROPERTY(LeftFoundationTypeKey, int)
    ROAD_PROPERTY(RightFoundationTypeKey, int)
    ROAD_PROPERTY(LeftHeadLinkTypeKey, int)
    ROAD_PROPERTY(RightHeadLinkTypeKey, int)
    ROAD_PROPERTY(TraySlope, double)
    ROAD_PROPERTY(ObstacleName, const QString &)

    void PrepareSections() override
    {
        // The list is rebuilt from the store, so a section added but not saved drops out of it,
        // though a caller's pointer to it stays valid. Indexes obtained earlier may then mean
        // other sections.
        sections.clear();
        // Each loaded record is moved into its section, as the loaded list is not used again.
        for (TStoredRecord &record : LoadRecords(*context.Store, data.Key, RecordKind::WaterPipeSection))
            sections.push_back(MakeWaterPipeSection(context.Store, AsOwner(), std::move(record)));
    }
    int GetSectionCount() override { return int(sections.size()); }
    std::shared_ptr<IRoadWaterPipeSection> GetSection(int index) override
    {
        // With 3 sections, indexes 0 to 2 pass, while -1 and 3 raise. The check comes before the
        // cast to an unsigned index, which would turn -1 into a huge number.
        if (index < 0 || index >= GetSectionCount())
            throw ERoadInfoError(QStringLiteral("У трубы нет звена с номером %1 (звеньев: %2)").arg(index).arg(GetSectionCount()));
        return sections[std::size_t(index)];
    }
    std::shared_ptr<IRoadWaterPipeSection> AddSection() override
    {
        // The new section takes the last index at once, before it is saved: after 3 sections it is
        // number 3 and the count is 4.
        sections.push_back(MakeWaterPipeSection(context.Store, AsOwner()));
        return sections.back();
    }

private:
    // Shared with callers, so a section handed out outlives a reload of this list.
    std::vector<std::shared_ptr<IRoadWaterPipeSection>> sections;
};

// One instance per class, each with the signature that the table's Make pointer needs. Creating
// through make_shared also sets up weak_from_this, which the road edge's layers rely on.
template <class T>
std::shared_ptr<TRoadObjectCore> Make(TObjectContext context, TObjectData data)
{
    return std::make_shared<T>(std::move(context), std::move(data));
}

// Short names that keep the table rows below readable.
constexpr TCreation object = TCreation::Object;
constexpr TCreation point = TCreation::Point;
constexpr TCreation realty = TCreation::Realty;

// A number means something only together with its creation call: 4 is a road category for object,
// a sign for point and a service object for realty. Numbers have gaps, such as object 9 and 13.
// Several realty numbers share TRoadRealty and differ at most in caption. Object 10 must go on
// making TRoadInternodalSegment, since SplitAt creates its second half by that number and casts it
// to that class.
const TKindEntry kinds[] = {
    {object, 1, "Обслуживание организацией", Make<TRoadServiceSegment>},
    {object, 2, "Прохождение по району", Make<TRoadDistrictSegment>},
    {object, 3, "Участок работ", Make<TRoadWorkSite>},
    {object, 4, "Категория дороги", Make<TRoadCategorySegment>},
    {object, 5, "Прохождение по населенному пункту", Make<TRoadSettlementSegment>},
    {object, 6, "Обочина", Make<TRoadEdgeSegment>},
    {object, 7, "Водоотвод", Make<TRoadDrainageSegment>},
    {object, 8, "Ограждение", Make<TRoadFenceSegment>},
    {object, 10, "Участок между перекрестками", Make<TRoadInternodalSegment>},
    {object, 11, "Проезжая часть", Make<TRoadDrivewaySegment>},
    {object, 12, "Покрытие", Make<TRoadCoverSegment>},
    {object, 14, "Переходно-скоростная полоса", Make<TRoadAccelLine>},
    {object, 15, "Снегозащитный участок", Make<TRoadSnowProtection>},
    {object, 17, "Тротуар", Make<TRoadPavement>},
    {object, 19, "Проблемный участок", Make<TRoadProblemSegment>},
    {object, 21, "Участок освещения", Make<TRoadLightingSegment>},
    {object, 44, "Озеленение", Make<TRoadGreenLine>},
    {object, 47, "Дополнительная полоса", Make<TRoadAuxiliaryLane>},
    {object, 49, "Кривая в плане", Make<TRoadCurveRadiusSegment>},
    {point, 4, "Дорожный знак", Make<TRoadSign>},
    {point, 5, "Водопропускная труба", Make<TRoadWaterPipe>},
    {point, 8, "Железнодорожный переезд", Make<TRoadRailWayCrossing>},
    {point, 24, "Светофор", Make<TRoadSemaphore>},
    {point, 25, "Коммуникация", Make<TRoadUtilityObject>},
    {realty, 1, "Автозаправочная станция", Make<TRoadServiceFacility>},
    {realty, 2, "Автобусная остановка", Make<TRoadBusstop>},
    {realty, 3, "Объект сервиса", Make<TRoadRealty>},
    {realty, 4, "Объект сервиса", Make<TRoadRealty>},
    {realty, 6, "Объект сервиса", Make<TRoadRealty>},
    {realty, 7, "Объект сервиса", Make<TRoadRealty>},
    {realty, 8, "Объект сервиса", Make<TRoadRealty>},
    {realty, 9, "Объект сервиса", Make<TRoadRealty>},
    {realty, 10, "Объект сервиса", Make<TRoadRealty>},
    {realty, 11, "Объект сервиса", Make<TRoadRealty>},
    {realty, 12, "Стоянка", Make<TRoadRealty>},
    {realty, 13, "Объект сервиса", Make<TRoadRealty>},
    {realty, 14, "Объект сервиса", Make<TRoadRealty>},
};

} // namespace

// The result points into the static table, so it stays valid for as long as the module is loaded
// and the caller must not delete it.
const TKindEntry *FindKind(TCreation creation, int number)
{
    // The first match wins, so a second row with the same call and number would never be reached.
    for (const TKindEntry &kind : kinds) {
        if (kind.Creation == creation && kind.Number == number)
            return &kind;
    }
    // An unknown pair, such as object 9, is not an error here; the caller has to test for null
    // before using Make.
    return nullptr;
}
