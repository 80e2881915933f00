/*
 * Imports the roadside objects of a title, one section for each group of source rows. A section
 * runs one statement through the state's ForEachRow; for each row the handler creates an object at
 * the row's place, casts it to the interface of its kind, fills it and passes it to
 * SaveRoadsideObject for the remaining columns. Statements whose position column is KM rename it
 * to NKM, so all rows give their position under one name. Sections that attach facilities save the
 * object first. Dictionary values go from source text to target key by lookup, never by the
 * source's own codes.
 */
#include "import/sections/PointObjectSections.h"

#include "import/engine/ObjectAttributes.h"
#include "import/engine/RoadObjectPlacement.h"
#include "import/sections/RoadsideObjectRows.h"
#include "import/sections/ServiceKinds.h"
#include "import/engine/TitleImportState.h"
#include "platform/base/Exception.h"
#include "platform/com/InterfaceCast.h"
#include "platform/data/dataset/DataSet.h"
#include "platform/roadinfo/RoadInfoSystem.h"

#include <cmath>

namespace {

// Bus stops, parking places and service objects all share this kind and differ only by the subtype
// given at creation.
constexpr int realtyKind = 3;
constexpr int railwayCrossingKind = 8;
constexpr int trafficLightKind = 24;
constexpr int utilityLineKind = 25;

constexpr int busStopSubtype = 2;
constexpr int parkingSubtype = 12;

// Bus stops and service objects both come through here, so the same facility text is looked up in
// the same dictionary for either.
int FacilityKey(TTitleImportState &state, const QString &facility)
{
    return DescriptionKey(state, facility, QStringLiteral("Справочник_элементов_обустройства"),
                          QStringLiteral("Код_типа_элемента"));
}

// The stop's area is that of its pull-out lane; a stop without one reads null lane columns
// as 0.
double BusStopArea(TCustomQuery &row)
{
    // The two OTGON lengths count by half, as the area of a triangle does. With width 3.5, lengths
    // 20 and 30 and OTGON lengths 10 and 20 the area is 3.5 * (50 + 15) = 227.5.
    return RoundTo2(FloatOf(row, "WIDTH") * (FloatOf(row, "LENGTH_RAZG") + FloatOf(row, "LENGTH_TORM") +
                                             (FloatOf(row, "OTGON_RAZG") + FloatOf(row, "OTGON_TORM")) / 2));
}

void AddBusStopFacilities(TTitleImportState &state, IRoadBusstop &stop, TCustomQuery &row)
{
    const struct
    {
        // Column is a column of the bus stop statement, so each one listed here must also be
        // selected there. Facility is decoded as UTF-8, which the literals must therefore be
        // compiled as.
        const char *Column;
        const char *Facility;
    } facilities[] = {
        {"KOD_ELEM107_38", "туалет(ы)"},
        {"KOD_ELEM107_132", "предприятие торговли"},
        {"KOD_ELEM18_1", "переходно-скоростные полосы"},
    };
    for (const auto &facility : facilities) {
        // The columns are tested for a positive value, not for 1, so any key above 0 adds the
        // facility.
        if (IntegerOf(row, facility.Column) > 0)
            stop.AddFacility(FacilityKey(state, QString::fromUtf8(facility.Facility)));
    }
}

// The traffic light's location: its mounting, " - " when it has one, and its side.
QString TrafficLightLocation(TCustomQuery &row)
{
    // A mounting "A" and a side "B" give "A - B"; without a mounting the location is just "B". The
    // result is the text searched for in the location dictionary, so the separator must stay
    // exactly as it is.
    QString location = TextOf(row, "NAME_SPR162");
    if (!location.isEmpty())
        location += QStringLiteral(" - ");
    // NAME_SPR_29_1 takes precedence and NAME_SPR_29 is the fallback. The choice tests for null,
    // not for empty text, so an empty but present name is still taken.
    return location + TextOf(row, IsNullIn(row, "NAME_SPR_29_1") ? "NAME_SPR_29" : "NAME_SPR_29_1");
}

// Side, height, crossing angle or distance by the side, the flag and the length in metres.
void FillUtilityLine(IRoadObject &object, IRoadUtilityObject &utility, TCustomQuery &row)
{
    // The side comes first because the tests below read it back from the object to choose between
    // angle and distance.
    object.SetSide(TargetSide(IntegerOf(row, "KOD_SPR12")));
    utility.SetHeight(RoundTo2(FloatOf(row, "HEIGHT")));
    // A line that crosses the road has its angle; one beside the road its distance.
    if (object.GetSide() == 0)
        utility.SetCrossingAngle(FloatOf(row, "ANGLE_CROSS"));
    utility.SetFlag47(IntegerOf(row, "KOD_SPR47") == 2);
    // Side 1 takes the distance on the right and -1 on the left; for a crossing line, side 0, the
    // DISTANCE column is ignored.
    if (object.GetSide() == 1)
        utility.SetRightDistance(RoundTo2(FloatOf(row, "DISTANCE")));
    else if (object.GetSide() == -1)
        utility.SetLeftDistance(RoundTo2(FloatOf(row, "DISTANCE")));
    // Without an end the length is not written at all, rather than written as 0. A line from km
    // 12.3 to km 12.345 gets 45 metres, the product being rounded to a whole number.
    if (!IsNullIn(row, "KKM"))
        utility.SetLength(std::nearbyint((FloatOf(row, "KKM") - FloatOf(row, "NKM")) * 1000));
}

// The count of the kind's detail row replaces the capacity (or gives a fuel station its
// pumps); a kind without its detail row keeps the capacity of the service row.
void SetServiceCount(const std::shared_ptr<IRoadRealty> &realty, const TServiceKind &kind, TCustomQuery &row)
{
    // The first test is for a kind that has no count column, and it must come first because the
    // second uses the column's name. The second is for a row whose outer join found no detail row,
    // or whose detail row holds no count.
    if (!kind.CountColumn || IsNullIn(row, kind.CountColumn))
        return;
    const int count = IntegerOf(row, kind.CountColumn);
    // For a fuel station the count goes to a separate field through another interface, so its
    // capacity stays that of the CAPACITY column.
    if (kind.RealtySubtype == fuelStationSubtype)
        InterfaceCast<IRoadServiceFacility>(realty)->SetUnitCount(count);
    else
        realty->SetCapacity(count);
}

} // namespace

// The lane columns come from ELEM_18 by an outer join on KOD_ELEM18_2, and the cover name from
// SPRAV_04 through that lane. A stop without a lane therefore still gives a row, with both parts
// null.
int ImportBusStops(TTitleImportState &state)
{
    // One object serves all rows of the section; the row handler holds it by reference, so it has
    // to outlive the ForEachRow call.
    TObjectAttributes attributes(state);
    return state.ForEachRow(
        QStringLiteral("Select T1.NAME_ELEM, T1.KM NKM, T1.KOD_SPR29, T1.KOD_ELEM18_1, T1.KOD_ELEM18_2, "
                       "T1.KOD_ELEM119, T1.KOD_ELEM120, T1.KOD_SPR36, T1.YEAR_POST, T1.DATE_PASP, T1.KOD_SPR21, "
                       "T1.BALANCE_COST, T1.KOD_ORG, T1.DATE_BEGIN,  T1.NUM_DOC, T1.DATE_DOC, T1.NAME_DOC, "
                       "T1.KOD_ELEM107_38, T1.KOD_ELEM107_132, T2.LENGTH_RAZG, T2.LENGTH_TORM, T2.OTGON_RAZG, "
                       "T2.OTGON_TORM, T2.WIDTH, T3.NAME_SPR NAME_SPR04  From ELEM_06 T1 Left outer join ELEM_18 T2 "
                       "on T1.KOD_ELEM18_2 = T2.KOD_ELEM  Left outer join SPRAV_04 T3 on T2.KOD_SPR04 = T3.KOD_SPR  "
                       "where (T1.KOD_ROAD = :ROAD_KEY) Order By T1.KM"),
        [&](TCustomQuery &row) {
            std::shared_ptr<IRoadObject> object =
                state.Placement.CreateRoadPointObjectFromRow(realtyKind, row, busStopSubtype);
            auto stop = InterfaceCast<IRoadBusstop>(object);
            stop->SetName(TextOf(row, "NAME_ELEM"));
            stop->SetArea(BusStopArea(row));
            // The same column joins the lane row, so the flag follows the reference to a lane and
            // not the size of the area.
            stop->SetHasPocket(IntegerOf(row, "KOD_ELEM18_2") > 0);
            stop->SetElement119Flag(IntegerOf(row, "KOD_ELEM119") > 0);
            stop->SetElement120Flag(IntegerOf(row, "KOD_ELEM120") > 0);
            // The pocket's area is read back from the stop, so this has to stay after SetArea.
            // Both fields hold the same figure.
            stop->SetPocketArea(stop->GetArea());
            stop->SetPocketCoverTypeKey(DescriptionKey(state, TextOf(row, "NAME_SPR04"),
                                                       QStringLiteral("Справочник_типов_покрытия"),
                                                       QStringLiteral("Код_типа_покрытия")));
            // The stop is saved before its facilities are attached, in the same order as in
            // ImportServiceObjects.
            object->Save();
            AddBusStopFacilities(state, *stop, row);
            SaveRoadsideObject(attributes, object, row, wholeTail);
        });
}

// ELEM_107 is shared with ImportServiceObjects: rows with KOD_SPR157 equal to 135 are taken here
// and those with another value there, so no row is imported twice. The two conditions have to be
// changed together. A null KOD_SPR157 satisfies neither of them.
int ImportParkingPlaces(TTitleImportState &state)
{
    TObjectAttributes attributes(state);
    return state.ForEachRow(
        QStringLiteral("Select T1.KM NKM, T1.KOD_SPR29, T1.KOD_NAS, T1.NAME_PRED, T1.KOD_ORG, T1.KOD_SPR36, "
                       "T1.DATE_UST DATE_BEGIN, T1.DATE_PASP, T1.KOD_SPR21, T1.BALANCE_COST,  T1.NUM_DOC, "
                       "T1.DATE_DOC, T1.NAME_DOC, T1.DISTANCE, T1.SQUARE, T1.CAPACITY  From ELEM_107 T1 where "
                       "(T1.KOD_ROAD = :ROAD_KEY) and (T1.KOD_SPR157 = 135) Order By NKM"),
        [&](TCustomQuery &row) {
            std::shared_ptr<IRoadObject> object =
                state.Placement.CreateRoadPointObjectFromRow(realtyKind, row, parkingSubtype);
            auto parking = InterfaceCast<IRoadRealty>(object);
            parking->SetName(TextOf(row, "NAME_PRED"));
            parking->SetArea(RoundTo2(FloatOf(row, "SQUARE")));
            parking->SetDistance(RoundTo2(FloatOf(row, "DISTANCE")));
            parking->SetCapacity(FloatOf(row, "CAPACITY"));
            object->Save();
            SaveRoadsideObject(attributes, object, row, wholeTail);
        });
}

// Unlike the other sections, these rows have an end as well as a start; the object is still
// created as a point object, and its extent is kept only as a length. Rows with KOD_SPR06 equal to
// 12 are left out by the statement, as are rows where it is null.
int ImportUtilityLines(TTitleImportState &state)
{
    TObjectAttributes attributes(state);
    return state.ForEachRow(
        QStringLiteral("Select T1.NKM, T1.KKM, T1.KOD_SPR12, T1.KOD_ORG, T1.KOD_SPR36, T1.ANGLE_CROSS, T1.KOD_SPR47, "
                       "T1.HEIGHT,  T1.KOD_SPR21, T1.DATE_PASP, T1.DISTANCE, T1.DATE_BEGIN, T1.BALANCE_COST, "
                       "T1.NUM_DOC, T1.DATE_DOC, T1.NAME_DOC, T1.COUNT_OPOR, T2.NAME_SPR NAME_SPR06  From ELEM_04 T1 "
                       "Left outer join SPRAV_06 T2 on T1.KOD_SPR06 = T2.KOD_SPR where (T1.KOD_ROAD = :ROAD_KEY) AND "
                       "(T1.KOD_SPR06 <> 12) Order By T1.NKM"),
        [&](TCustomQuery &row) {
            std::shared_ptr<IRoadObject> object = state.Placement.CreateRoadPointObjectFromRow(utilityLineKind, row, 0);
            auto utility = InterfaceCast<IRoadUtilityObject>(object);
            utility->SetUtilityTypeKey(DescriptionKey(state, TextOf(row, "NAME_SPR06"),
                                                      QStringLiteral("Справочник_коммуникаций"),
                                                      QStringLiteral("Код_типа_коммуникации")));
            FillUtilityLine(*object, *utility, row);
            SaveRoadsideObject(attributes, object, row, wholeTail);
        });
}

// SPRAV_29 is joined twice, once for each of the two side columns, and the aliases NAME_SPR_29_1
// and NAME_SPR_29 keep the names apart for TrafficLightLocation.
int ImportTrafficLights(TTitleImportState &state)
{
    TObjectAttributes attributes(state);
    return state.ForEachRow(
        QStringLiteral("Select T1.KM NKM, T1.KOD_SVETOFOR COLLATE WIN1251 KOD_SVETOFOR, T2.NAME_SPR NAME_SPR162, "
                       "T3.NAME_SPR as NAME_SPR_29_1, T4.NAME_SPR as NAME_SPR_29, T1.KOD_SPR36, T1.DATE_PASP, "
                       "T1.KOD_SPR21, T1.DISTANCE  From ELEM_139 T1 Left outer join SPRAV_162 T2 on T1.KOD_SPR162 = "
                       "T2.KOD_SPR  Left outer join SPRAV_29 T3 on T1.KOD_SPR29_1 = T3.KOD_SPR  Left outer join "
                       "SPRAV_29 T4 on T1.KOD_SPR29 = T4.KOD_SPR  where (T1.KOD_ROAD = :ROAD_KEY) Order By T1.KM"),
        [&](TCustomQuery &row) {
            std::shared_ptr<IRoadObject> object =
                state.Placement.CreateRoadPointObjectFromRow(trafficLightKind, row, 0);
            auto light = InterfaceCast<IRoadSemaphore>(object);
            light->SetTypeKey(DescriptionKey(state, TextOf(row, "KOD_SVETOFOR"),
                                             QStringLiteral("Справочник_типов_светофоров"),
                                             QStringLiteral("Код_типа_светофора")));
            // The location has its own lookup callback and is searched in the dictionary that the
            // road signs use too, by its description.
            light->SetLocationKey(state.Lookup(TrafficLightLocation(row), QStringLiteral("Справочник_расположений"),
                                               QStringLiteral("Код_типа_расположения"), QStringLiteral("Описание"),
                                               state.Callbacks.Location()));
            light->SetDistance(RoundTo2(FloatOf(row, "DISTANCE")));
            // This statement selects no document columns, organization or start date, which the
            // sections passing wholeTail do select; a change of the columns and of this argument
            // belong together.
            SaveRoadsideObject(attributes, object, row, tailWithoutPassport);
        });
}

int ImportRailwayCrossings(TTitleImportState &state)
{
    TObjectAttributes attributes(state);
    return state.ForEachRow(
        QStringLiteral("Select T1.KM NKM, T1.KM_GD, T1.COUNT_PATH, T1.KOD_NAS, T1.HIGH_GD, T1.WIDTH_GD, T1.KOD_ORG, "
                       "T2.NAME_SPR NAME_SPR04, T1.P_ELECT, T1.P_OHRAN, T1.P_BARRIER, T1.DATE_PASP, T1.KOD_SPR21, "
                       "T1.NUM_DOC, T1.DATE_DOC, T1.NAME_DOC, T1.DATE_BEGIN, T1.KOD_SPR36  From ELEM_64 T1 Left "
                       "outer join SPRAV_04 T2 on T1.KOD_SPR04 = T2.KOD_SPR  where (T1.KOD_ROAD = :ROAD_KEY) Order "
                       "By T1.KM"),
        [&](TCustomQuery &row) {
            std::shared_ptr<IRoadObject> object =
                state.Placement.CreateRoadPointObjectFromRow(railwayCrossingKind, row, 0);
            auto crossing = InterfaceCast<IRoadRailWayCrossing>(object);
            // The three yes/no columns count as yes only when they are exactly 1; any other number
            // gives false.
            crossing->SetGuarded(IntegerOf(row, "P_OHRAN") == 1);
            crossing->SetTrackCount(IntegerOf(row, "COUNT_PATH"));
            crossing->SetElectrified(IntegerOf(row, "P_ELECT") == 1);
            crossing->SetHeight(RoundTo2(FloatOf(row, "HIGH_GD")));
            // This is a position along the railway, so it is rounded as a kilometre and not to two
            // decimals like the height and width.
            crossing->SetRailwayKm(RoundKm(FloatOf(row, "KM_GD")));
            crossing->SetCoverTypeKey(DescriptionKey(state, TextOf(row, "NAME_SPR04"),
                                                     QStringLiteral("Справочник_типов_покрытий_переездов"),
                                                     QStringLiteral("Код_типа_покрытия_переезда")));
            crossing->SetHasBarrier(IntegerOf(row, "P_BARRIER") == 1);
            crossing->SetWidth(RoundTo2(FloatOf(row, "WIDTH_GD")));
            SaveRoadsideObject(attributes, object, row, wholeTail);
        });
}

// Each detail table is joined by the element's key, and its columns get the table's name as a
// prefix because KOL_MEST and P_TOILET occur in several of them. TServiceKind refers to the
// columns by these aliases, so an alias renamed here must be renamed there as well.
int ImportServiceObjects(TTitleImportState &state)
{
    TObjectAttributes attributes(state);
    return state.ForEachRow(
        QStringLiteral("Select T1.KM NKM, T1.KOD_SPR29, T1.KOD_SPR157, T1.KOD_NAS, T1.NAME_PRED, T1.KOD_ORG, "
                       "T1.KOD_SPR36, T1.DATE_UST DATE_BEGIN, T1.DATE_PASP, T1.KOD_SPR21, T1.BALANCE_COST,  "
                       "T1.NUM_DOC, T1.DATE_DOC, T1.NAME_DOC, T1.DISTANCE, T1.SQUARE, T1.CAPACITY,  ELEM_36.KOL_ZAP "
                       "ELEM_36_KOL_ZAP, ELEM_36.P_TOILET ELEM_36_P_TOILET, ELEM_33.P_TOILET ELEM_33_P_TOILET,  "
                       "ELEM_109.KOL_MEST ELEM_109_KOL_MEST, ELEM_109.P_TOILET ELEM_109_P_TOILET,  ELEM_34.KOL_MEST "
                       "ELEM_34_KOL_MEST, ELEM_34.P_TOILET ELEM_34_P_TOILET,  ELEM_35.KOL_MEST ELEM_35_KOL_MEST, "
                       "ELEM_35.P_TOILET ELEM_35_P_TOILET,  ELEM_38.KOL_MEST ELEM_38_KOL_MEST,  ELEM_39.KOL_MEST "
                       "ELEM_39_KOL_MEST, ELEM_39.P_TOILET ELEM_39_P_TOILET  From ELEM_107 T1 Left outer join ELEM_36 "
                       "on T1.KOD_ELEM = ELEM_36.KOD_ELEM  Left outer join ELEM_33 on T1.KOD_ELEM = ELEM_33.KOD_ELEM  "
                       "Left outer join ELEM_109 on T1.KOD_ELEM = ELEM_109.KOD_ELEM  Left outer join ELEM_34 on "
                       "T1.KOD_ELEM = ELEM_34.KOD_ELEM  Left outer join ELEM_35 on T1.KOD_ELEM = ELEM_35.KOD_ELEM  "
                       "Left outer join ELEM_38 on T1.KOD_ELEM = ELEM_38.KOD_ELEM  Left outer join ELEM_39 on "
                       "T1.KOD_ELEM = ELEM_39.KOD_ELEM  where (T1.KOD_ROAD = :ROAD_KEY) and (T1.KOD_SPR157 <> 135) "
                       "Order By T1.KM"),
        [&](TCustomQuery &row) {
            // The kind is settled before anything is created, so that leaving the row at this
            // point has no object to undo.
            const std::optional<TServiceKind> kind = ServiceKindOf(IntegerOf(row, "KOD_SPR157"));
            // A kind the target has no subtype for is passed over like a silent abort: no
            // object, no count and no log line.
            if (!kind)
                Abort();
            std::shared_ptr<IRoadObject> object =
                state.Placement.CreateRoadPointObjectFromRow(realtyKind, row, kind->RealtySubtype);
            auto realty = InterfaceCast<IRoadRealty>(object);
            realty->SetName(TextOf(row, "NAME_PRED"));
            // A nameless service object is given a dash, whereas ImportParkingPlaces leaves an
            // empty name empty.
            if (realty->GetName().isEmpty())
                realty->SetName(QStringLiteral("-"));
            realty->SetArea(RoundTo2(FloatOf(row, "SQUARE")));
            realty->SetDistance(RoundTo2(FloatOf(row, "DISTANCE")));
            realty->SetCapacity(FloatOf(row, "CAPACITY"));
            // Must follow SetCapacity, whose value it may replace: with CAPACITY 20 and a detail
            // count of 35 the object ends with 35, and without the detail row it stays at 20. For
            // a fuel station with those numbers the capacity is 20 and the unit count 35.
            SetServiceCount(realty, *kind, row);
            object->Save();
            // A kind may have no toilet column, so the pointer is tested before it is used to read
            // the row.
            if (kind->ToiletColumn && IntegerOf(row, kind->ToiletColumn) == 1)
                realty->AddFacility(FacilityKey(state, QStringLiteral("туалет(ы)")));
            SaveRoadsideObject(attributes, object, row, wholeTail);
        });
}
