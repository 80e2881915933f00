/*
 * Turns the source tables that describe a road lengthwise into stretch objects of the target
 * title. For categories, districts and settlements each source row becomes one object, which gets
 * its dictionary key by name and is then saved. Service organisations come from two tables whose
 * boundaries may differ, so both are merged in memory into a TOrganizationStretches before objects
 * are made from the result. Creation goes through the state's placement, which links each object
 * to an internodal segment, so those segments have to exist first.
 */
#include "import/engine/RoadAttributeStretches.h"

#include "import/engine/ImportEngineContext.h"
#include "import/engine/InsertCallbacks.h"
#include "import/engine/OrganizationStretches.h"
#include "import/engine/SourceRow.h"
#include "import/engine/TitleImportState.h"
#include "platform/com/InterfaceCast.h"
#include "platform/data/dataset/DataSet.h"
#include "platform/roadinfo/RoadInfoSystem.h"

namespace {

// Object types of the target. The type passed on creation has to fit the interface the new object
// is cast to.
constexpr int serviceSegmentType = 1;
constexpr int districtSegmentType = 2;
constexpr int categorySegmentType = 4;
constexpr int settlementSegmentType = 5;

// Needs the stretch's bounds in NKM and KKM. The object comes back unsaved, so the caller sets its
// key first and then saves it.
std::shared_ptr<IRoadObject> CreateStretch(TTitleImportState &state, int type, TCustomQuery &row)
{
    return state.Placement.CreateRoadObject(type, 1, FloatOf(row, "NKM"), FloatOf(row, "KKM"));
}

int DistrictKey(TTitleImportState &state, const QString &district)
{
    return state.Lookup(district, QStringLiteral("Район"), QStringLiteral("Код_Района"), QStringLiteral("Наименование"),
                        state.Callbacks.District());
}

int OrganizationKey(TTitleImportState &state, const QString &organization)
{
    return state.Lookup(organization, QStringLiteral("Организация"), QStringLiteral("Код_организации"),
                        QStringLiteral("Наименование"), state.Callbacks.Organization());
}

// Fills one role per call. The other role is passed as 0, which AddInterval takes as "leave
// unchanged", so the second table adds to the first without erasing it. Where rows of one table
// overlap, the later row with a positive key wins on the common part.
void ReadOrganizationIntervals(TTitleImportState &state, TOrganizationStretches &stretches, const QString &sql,
                               bool primary)
{
    state.ForEachRow(sql, [&](TCustomQuery &row) {
        const int key = OrganizationKey(state, TextOf(row, "NAME_ORG"));
        stretches.AddInterval(primary ? key : 0, primary ? 0 : key, FloatOf(row, "NKM"), FloatOf(row, "KKM"));
    });
}

} // namespace

int ImportRoadCategories(TTitleImportState &state)
{
    return state.ForEachRow(
        QStringLiteral("Select NKM, KKM, KOD_SPR25, SPRAV_25.Name_SPR FROM ELEM_42 left outer join SPRAV_25 on "
                       "ELEM_42.KOD_SPR25 = SPRAV_25.KOD_SPR where (KOD_ROAD = :ROAD_KEY) Order By NKM"),
        [&](TCustomQuery &row) {
            auto stretch = InterfaceCast<IRoadCategorySegment>(CreateStretch(state, categorySegmentType, row));
            // A row without a category code still becomes a stretch; it only lacks the category
            // key.
            if (row.FieldByName(QStringLiteral("KOD_SPR25")).AsInteger() > 0)
                stretch->SetCategoryKey(state.Lookup(TextOf(row, "NAME_SPR"),
                                                     QStringLiteral("Справочник_категорий_автодорог"),
                                                     QStringLiteral("Код_категории"), QStringLiteral("Описание")));
            stretch->Save();
        });
}

int ImportRoadDistricts(TTitleImportState &state)
{
    // Districts are matched on region and district code together, as a district code may repeat in
    // another region.
    return state.ForEachRow(
        QStringLiteral("Select T1.NKM, T1.KKM, T2.NAME_RAION From ELEM_53 T1 Left OUTER join RAIONS T2 On "
                       "T1.KOD_RAION = T2.KOD_RAION and T1.KOD_REGION = T2.KOD_REGION  where (T1.KOD_ROAD = "
                       ":ROAD_KEY) Order By NKM"),
        [&](TCustomQuery &row) {
            auto stretch = InterfaceCast<IRoadDistrictSegment>(CreateStretch(state, districtSegmentType, row));
            stretch->SetDistrictKey(DistrictKey(state, TextOf(row, "NAME_RAION")));
            stretch->Save();
        });
}

int ImportRoadSettlements(TTitleImportState &state)
{
    // The settlement's own district and region codes narrow the source lookup of a new
    // settlement row, so that the row gets the district it is filtered by.
    return state.ForEachRow(
        QStringLiteral("Select T1.NKM, T1.KKM, T2.NAME_NAS, T3.NAME_RAION, T4.NAME_REGION, T2.KOD_RAION, "
                       "T2.KOD_REGION From ELEM_41 T1 Left OUTER join NAS_PUNKT T2 On T1.KOD_NAS = T2.KOD_NAS Left "
                       "OUTER join RAIONS T3 On T2.KOD_RAION = T3.KOD_RAION AND T2.KOD_REGION = T3.KOD_REGION Left "
                       "OUTER join REGIONS T4 On T2.KOD_REGION = T4.KOD_REGION where (T1.KOD_ROAD = :ROAD_KEY) Order "
                       "By NKM"),
        [&](TCustomQuery &row) {
            auto stretch = InterfaceCast<IRoadSettlementSegment>(CreateStretch(state, settlementSegmentType, row));
            // The settlement is looked up within its district, so the district key must be ready
            // before it.
            const int districtKey = DistrictKey(state, TextOf(row, "NAME_RAION"));
            const QString sourceCondition = TInsertCallbacks::SettlementSourceCondition(
                row.FieldByName(QStringLiteral("KOD_RAION")).Value(),
                row.FieldByName(QStringLiteral("KOD_REGION")).Value());
            stretch->SetSettlementKey(state.Lookup(
                TextOf(row, "NAME_NAS"), QStringLiteral("Населенный_пункт"), QStringLiteral("Код_населенного_пункта"),
                QStringLiteral("Наименование"), state.Callbacks.Settlement(),
                DistrictFilter(districtKey), sourceCondition));
            stretch->Save();
        });
}

int ImportServiceOrganizations(TTitleImportState &state)
{
    TOrganizationStretches stretches;
    ReadOrganizationIntervals(state, stretches,
                              QStringLiteral("Select T1.NKM, T1.KKM, T2.NAME_ORG From Elem_117 T1 Left OUTER join "
                                             "Organizations T2 On T1.KOD_ORG = T2.KOD_ORG where (T1.KOD_ROAD = "
                                             ":ROAD_KEY) Order By NKM"),
                              true);
    ReadOrganizationIntervals(state, stretches,
                              QStringLiteral("Select T1.NKM, T1.KKM, T2.NAME_ORG From Elem_24 T1 Left OUTER join "
                                             "Organizations T2 On T1.KOD_ORG = T2.KOD_ORG where (T1.KOD_ROAD = "
                                             ":ROAD_KEY) Order By NKM"),
                              false);
    const auto &points = stretches.Breakpoints();
    int count = 0;
    // The last breakpoint only closes the stretch before it, hence the bound on k + 1. An empty
    // list, from a road with no rows in either table, makes no objects.
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const int primary = points[k].PrimaryKey;
        const int secondary = points[k].SecondaryKey;
        // A gap that neither table serves makes no object and is not counted.
        if (primary < 1 && secondary < 1)
            continue;
        auto stretch = InterfaceCast<IRoadServiceSegment>(
            state.Placement.CreateRoadObject(serviceSegmentType, 1, points[k].Km, points[k + 1].Km));
        // A missing role is filled from the other, so both keys are set on every stretch made.
        // Stretches with keys (7, 0), (7, 9) and (7, 0) get primary 7 throughout and secondaries
        // 7, 9 and 7.
        stretch->SetSecondaryOrganizationKey(secondary >= 1 ? secondary : primary);
        stretch->SetPrimaryOrganizationKey(primary >= 1 ? primary : secondary);
        stretch->Save();
        ++count;
    }
    return count;
}
