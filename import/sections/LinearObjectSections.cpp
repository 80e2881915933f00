/*
 * Imports the roadside objects that lie along a stretch, one section per source table. Each
 * section runs its query through state.ForEachRow, and its handler creates an object of the
 * section's type from the row, fills the properties of its own interface and hands the object to
 * SaveRoadsideObject with a tail constant. Reference names are turned into target keys by
 * DescriptionKey on the way. Lighting adds its poles after that save, and plan curves skip the
 * shared attributes and save the object directly.
 */
#include "import/sections/LinearObjectSections.h"

#include "import/sections/LightingPoles.h"
#include "import/engine/ObjectAttributes.h"
#include "import/engine/RoadObjectPlacement.h"
#include "import/sections/RoadsideObjectRows.h"
#include "import/engine/TitleImportState.h"
#include "platform/com/InterfaceCast.h"
#include "platform/data/dataset/DataSet.h"
#include "platform/roadinfo/RoadInfoSystem.h"

namespace {

// Type numbers for CreateRoadObjectFromRow. Each must go with the interface its handler casts to,
// such as 8 with IRoadFenceSegment, so a number and its cast have to change together.
constexpr int drainageType = 7;
constexpr int fenceType = 8;
constexpr int speedChangeLaneType = 14;
constexpr int snowProtectionType = 15;
constexpr int sidewalkType = 17;
constexpr int problemStretchType = 19;
constexpr int lightingType = 21;
constexpr int greenPlantingType = 44;
constexpr int auxiliaryLaneType = 47;
constexpr int planCurveType = 49;

// A value for SetLightingKind, not an object type.
constexpr int streetLightingKind = 4;

// Takes the range from the lighting object rather than from the source row, so the poles follow
// the stretch as the title holds it. All poles share one offset and one type, and each is saved by
// itself.
void AddLightingPoles(TTitleImportState &state, IRoadLightingSegment &lighting, double offset, int count)
{
    const QVector<double> kms = LightingPoleKms(lighting.GetStartKm(), lighting.GetEndKm(), count);
    if (kms.isEmpty())
        return;
    // Looked up once for all poles, and only after the empty check, so a stretch without poles
    // needs no pole type.
    const int poleTypeKey = DescriptionKey(state, QStringLiteral("Не известный тип"),
                                           QStringLiteral("Справочник_столбов_освещения"), QStringLiteral("Код_типа_столба"));
    for (int i = 0; i < kms.size(); ++i) {
        std::shared_ptr<IRoadLightingPole> pole = lighting.AddPole();
        pole->SetKm(kms[i]);
        pole->SetOffset(offset);
        // Numbers start at 1 for each stretch and follow the order of the positions from its
        // start.
        pole->SetNumber(QString::number(i + 1));
        pole->SetPoleTypeKey(poleTypeKey);
        pole->Save();
    }
}

// The planting's length goes to the property of its number of rows; one row sets none.
void SetLengthByRows(IRoadGreenLine &planting, int rows, double length)
{
    // Zero and negative counts also end here, not only a single row.
    if (rows <= 1)
        return;
    // The bounds are inclusive and tested in rising order, so each test relies on the one before:
    // 3 rows go to the first property, 4 to the second, 7 to the third and 8 to the last.
    if (rows <= 3)
        planting.SetLength2To3Rows(length);
    else if (rows <= 5)
        planting.SetLength4To5Rows(length);
    else if (rows <= 7)
        planting.SetLength6To7Rows(length);
    else
        planting.SetLength8OrMoreRows(length);
}

// Needs a query that names the cover column NAME_SPR04. Both kinds of lane use it; sidewalks have
// a reference table of their own.
int CoverTypeKey(TTitleImportState &state, TCustomQuery &row)
{
    return DescriptionKey(state, TextOf(row, "NAME_SPR04"), QStringLiteral("Справочник_типов_покрытия"),
                          QStringLiteral("Код_типа_покрытия"));
}

// An area is the width times the full length plus half the OTGON length, as for a strip that
// narrows evenly to nothing over that part. With width 3.75, LENGTH_RAZG 100 and OTGON_RAZG 60 the
// acceleration area is 3.75 * (100 + 30) = 487.5.
void FillSpeedChangeLane(TTitleImportState &state, IRoadAccelLine &lane, TCustomQuery &row)
{
    lane.SetWidth(RoundTo2(FloatOf(row, "WIDTH")));
    lane.SetCoverTypeKey(CoverTypeKey(state, row));
    // Reads the width back from the lane, so SetWidth has to come first; the areas then agree with
    // the rounded width the lane shows.
    lane.SetAccelerationArea(RoundTo2(lane.GetWidth() * (FloatOf(row, "LENGTH_RAZG") + FloatOf(row, "OTGON_RAZG") / 2)));
    lane.SetDecelerationArea(RoundTo2(lane.GetWidth() * (FloatOf(row, "LENGTH_TORM") + FloatOf(row, "OTGON_TORM") / 2)));
    // Adds the two rounded parts instead of computing afresh, so the total matches the parts:
    // 487.5 and 412.5 give 900.
    lane.SetArea(lane.GetAccelerationArea() + lane.GetDecelerationArea());
}

// Keeps one area for the whole lane and sets no width. It multiplies the source width unrounded
// and rounds once at the end: width 3.75 with lengths 100 and 80 and OTGON values 60 and 60 gives
// 3.75 * (30 + 100 + 80 + 30) = 900.
void FillAuxiliaryLane(TTitleImportState &state, IRoadAuxiliaryLane &lane, TCustomQuery &row)
{
    lane.SetCoverTypeKey(CoverTypeKey(state, row));
    lane.SetArea(RoundTo2(FloatOf(row, "WIDTH") * (FloatOf(row, "OTGON_RAZG") / 2 + FloatOf(row, "LENGTH_RAZG") +
                                                   FloatOf(row, "LENGTH_TORM") + FloatOf(row, "OTGON_TORM") / 2)));
}

} // namespace

int ImportFences(TTitleImportState &state)
{
    // Created once outside the handler and captured by reference, so one instance serves all rows
    // of the section. The other sections that save through SaveRoadsideObject do the same.
    TObjectAttributes attributes(state);
    return state.ForEachRow(
        QStringLiteral("Select T1.NKM, T1.KKM, T1.KOD_SPR29, T2.NAME_SPR NAME_SPR160, T1.KOL_STOLB, T1.KOD_SPR36, "
                       "T1.YEAR_POST, T1.DATE_PASP, T1.KOD_SPR21, T3.NAME_KINDOGR, T4.NAME_SPR NAME_SPR42, T1.LEN_OGR "
                       "From ELEM_02 T1 Left OUTER join SPRAV_160 T2 On T1.KOD_SPR160 = T2.KOD_SPR Left OUTER join "
                       "KIND_OGR T3 On T1.KOD_KINDOGR = T3.KOD_KINDOGR Left OUTER join SPRAV_42 T4 On T1.KOD_SPR42 = "
                       "T4.KOD_SPR where (T1.KOD_ROAD = :ROAD_KEY) Order By T1.NKM"),
        [&](TCustomQuery &row) {
            // Two views of one object are kept: the general one for the shared saving step, the
            // fence interface for the properties that only fences have.
            std::shared_ptr<IRoadObject> object = state.Placement.CreateRoadObjectFromRow(fenceType, row);
            auto fence = InterfaceCast<IRoadFenceSegment>(object);
            // The left outer joins keep a fence whose code has no entry in the reference table, so
            // the names passed here and below can be null in the row.
            fence->SetMaterialKey(DescriptionKey(state, TextOf(row, "NAME_SPR160"),
                                                 QStringLiteral("Справочник_материалов_ограждения"),
                                                 QStringLiteral("Код_материала_ограждения")));
            fence->SetConstructionKey(DescriptionKey(state, TextOf(row, "NAME_KINDOGR"),
                                                     QStringLiteral("Справочник_конструкций_ограждения"),
                                                     QStringLiteral("Код_конструкции_ограждения")));
            fence->SetGroupKey(DescriptionKey(state, TextOf(row, "NAME_SPR42"),
                                              QStringLiteral("Справочник_групп_ограждения"),
                                              QStringLiteral("Код_группы_ограждения")));
            // The length comes from its own column and is not derived from NKM and KKM, so it can
            // differ from the length of the stretch.
            fence->SetLength(RoundTo2(FloatOf(row, "LEN_OGR")));
            fence->SetPostCount(IntegerOf(row, "KOL_STOLB"));
            // Comes last because the properties set above must be in the object when it is saved;
            // the handler makes no Save call of its own.
            SaveRoadsideObject(attributes, object, row, conditionOnlyTail);
        });
}

int ImportLightingStretches(TTitleImportState &state)
{
    TObjectAttributes attributes(state);
    return state.ForEachRow(
        QStringLiteral("Select T1.NKM, T1.KKM, T1.KOD_SPR12, T1.KOD_ORG, T1.KOD_SPR36, T1.KOD_SPR21, T1.DATE_PASP, "
                       "T1.DISTANCE, T1.DATE_BEGIN, T1.BALANCE_COST, T1.NUM_DOC, T1.DATE_DOC, T1.NAME_DOC, "
                       "T1.COUNT_OPOR From ELEM_04 T1 where (T1.KOD_ROAD = :ROAD_KEY) AND (T1.KOD_SPR06 = 12) Order "
                       "By NKM"),
        [&](TCustomQuery &row) {
            std::shared_ptr<IRoadObject> object = state.Placement.CreateRoadObjectFromRow(lightingType, row);
            auto lighting = InterfaceCast<IRoadLightingSegment>(object);
            lighting->SetLightingKind(streetLightingKind);
            // This query brings KOD_SPR12 and no KOD_SPR29, so the side is set here by hand: code
            // 1 becomes -1 and every other value 1.
            object->SetSide(IntegerOf(row, "KOD_SPR12") == 1 ? -1 : 1);
            SaveRoadsideObject(attributes, object, row, wholeTail);
            // Runs once the stretch itself has been saved. DISTANCE serves as the offset of every
            // pole, and a COUNT_OPOR of 0 adds none.
            AddLightingPoles(state, *lighting, FloatOf(row, "DISTANCE"), IntegerOf(row, "COUNT_OPOR"));
        });
}

int ImportSidewalks(TTitleImportState &state)
{
    TObjectAttributes attributes(state);
    return state.ForEachRow(
        QStringLiteral("Select T1.NKM, T1.KKM, T1.KOD_SPR29, T2.NAME_SPR NAME_SPR04, T1.WIDTH, T1.KOD_SPR36, "
                       "T1.DATE_PASP, T1.KOD_SPR21, T1.KOD_NAS, T1.DISTANCE, T1.KOD_SPR186  From ELEM_16 T1 left "
                       "outer join SPRAV_04 T2 on T2.KOD_SPR = T1.KOD_SPR04  where (T1.KOD_ROAD = :ROAD_KEY) Order By "
                       "NKM"),
        [&](TCustomQuery &row) {
            std::shared_ptr<IRoadObject> object = state.Placement.CreateRoadObjectFromRow(sidewalkType, row);
            auto sidewalk = InterfaceCast<IRoadPavement>(object);
            sidewalk->SetWidth(RoundTo2(FloatOf(row, "WIDTH")));
            // The source name comes from SPRAV_04, as for the lanes, but the target keeps sidewalk
            // covers in a separate reference table. CoverTypeKey would give a key from the wrong
            // table.
            sidewalk->SetCoverTypeKey(DescriptionKey(state, TextOf(row, "NAME_SPR04"),
                                                     QStringLiteral("Справочник_типов_покрытий_тротуаров"),
                                                     QStringLiteral("Код_покрытия_тротуара")));
            // Only code 1 gives kind 1; every other value falls to kind 2.
            sidewalk->SetKind(IntegerOf(row, "KOD_SPR186") == 1 ? 1 : 2);
            SaveRoadsideObject(attributes, object, row, tailWithoutPassport);
        });
}

int ImportGreenPlantings(TTitleImportState &state)
{
    TObjectAttributes attributes(state);
    return state.ForEachRow(
        QStringLiteral("Select T1.NKM, T1.KKM, T1.KOD_SPR29, T1.KOD_SPR36, T1.DATE_PASP, T1.KOD_SPR21,  T1.KOD_ORG, "
                       "T1.COUNT_LINE, T1.WIDTH, T1.DATE_BEGIN, T1.BALANCE_COST, T1.NUM_DOC, T1.DATE_DOC, "
                       "T1.NAME_DOC, T2.NAME_SPR NAME_SPR184, T3.NAME_SPR NAME_SPR54  From ELEM_15 T1 Left OUTER "
                       "join SPRAV_184 T2 On T1.KOD_SPR184 = T2.KOD_SPR Left OUTER join SPRAV_54 T3 On T1.KOD_SPR54 "
                       "= T3.KOD_SPR where (T1.KOD_ROAD = :ROAD_KEY) Order By T1.NKM"),
        [&](TCustomQuery &row) {
            std::shared_ptr<IRoadObject> object = state.Placement.CreateRoadObjectFromRow(greenPlantingType, row);
            auto planting = InterfaceCast<IRoadGreenLine>(object);
            planting->SetLawnTypeKey(DescriptionKey(state, TextOf(row, "NAME_SPR184"),
                                                    QStringLiteral("Справочник_типов_газонов"),
                                                    QStringLiteral("Код_типа_газона")));
            // Used for both the area and the lengths. From 1.2 to 1.45 with width 6 and 4 rows,
            // the length is 0.25 km, the area 6 * 0.25 * 1000 = 1500, and 0.25 goes to the
            // property for 4 to 5 rows.
            const double lengthKm = FloatOf(row, "KKM") - FloatOf(row, "NKM");
            // The width is in metres and the length in kilometres.
            planting->SetArea(RoundTo2(FloatOf(row, "WIDTH") * lengthKm * 1000));
            SetLengthByRows(*planting, IntegerOf(row, "COUNT_LINE"), RoundKm(lengthKm));
            // Matches the stem of the word in upper case, so neither its ending nor its case
            // matters. The decorative length is set in addition to the length by rows, not in its
            // place.
            if (TextOf(row, "NAME_SPR54").toUpper().contains(QStringLiteral("ДЕКОРАТИВ")))
                planting->SetDecorativeLength(RoundKm(lengthKm));
            SaveRoadsideObject(attributes, object, row, wholeTail);
        });
}

int ImportProblemStretches(TTitleImportState &state)
{
    TObjectAttributes attributes(state);
    return state.ForEachRow(
        QStringLiteral("Select T1.NKM, T1.KKM, T1.DATE_PASP, T1.KOD_SPR29, T2.NAME_SPR From ELEM_30 T1 Left OUTER "
                       "join SPRAV_28 T2 On T1.KOD_SPR28 = T2.KOD_SPR where (T1.KOD_ROAD = :ROAD_KEY) Order By "
                       "T1.NKM"),
        [&](TCustomQuery &row) {
            std::shared_ptr<IRoadObject> object = state.Placement.CreateRoadObjectFromRow(problemStretchType, row);
            // Puts the object on side 0 whatever KOD_SPR29 holds in the row. It has to follow the
            // creation from the row to have the last word.
            object->SetSide(0);
            InterfaceCast<IRoadProblemSegment>(object)->SetProblemTypeKey(
                DescriptionKey(state, TextOf(row, "NAME_SPR"), QStringLiteral("Справочник_типов_проблемных_участков"),
                               QStringLiteral("Код_типа_проблемного_участка")));
            SaveRoadsideObject(attributes, object, row, attributesOnlyTail);
        });
}

int ImportSnowProtection(TTitleImportState &state)
{
    // The query returns YEAR_POST under the name YEAR_BEGIN. The handler does not read it, but the
    // row goes on to the shared helpers, so keep the alias when the SQL changes.
    TObjectAttributes attributes(state);
    return state.ForEachRow(
        QStringLiteral("Select T1.NKM, T1.KKM, T2.NAME_SPR, T1.KOD_SPR29, T1.KOD_SPR36, T1.YEAR_POST YEAR_BEGIN, "
                       "T1.DATE_PASP, T1.KOD_SPR21, T1.DISTANCE, T1.COUNT_LINE  From ELEM_05 T1 Left OUTER join "
                       "SPRAV_07 T2 On T1.KOD_SPR07 = T2.KOD_SPR where (T1.KOD_ROAD = :ROAD_KEY) Order By T1.NKM"),
        [&](TCustomQuery &row) {
            std::shared_ptr<IRoadObject> object = state.Placement.CreateRoadObjectFromRow(snowProtectionType, row);
            auto protection = InterfaceCast<IRoadSnowProtection>(object);
            protection->SetTypeKey(DescriptionKey(state, TextOf(row, "NAME_SPR"),
                                                  QStringLiteral("Справочник_типов_снегозащитных_сооружений"),
                                                  QStringLiteral("Код_типа_сооружения")));
            protection->SetRowCount(IntegerOf(row, "COUNT_LINE"));
            SaveRoadsideObject(attributes, object, row, tailWithoutPassport);
        });
}

int ImportDrainage(TTitleImportState &state)
{
    TObjectAttributes attributes(state);
    return state.ForEachRow(
        QStringLiteral("Select T1.NKM, T1.KKM, T1.KOD_SPR12, T2.NAME_SPR NAME_SPR37, T3.NAME_SPR NAME_SPR38, "
                       "T1.KOD_SPR36, T1.DATE_PASP, T1.KOD_SPR21, T1.YEAR_POST YEAR_BEGIN  From ELEM_58 T1 Left "
                       "OUTER join SPRAV_37 T2 On T1.KOD_SPR37 = T2.KOD_SPR Left OUTER join SPRAV_38 T3 On "
                       "T1.KOD_SPR38 = T3.KOD_SPR where (T1.KOD_ROAD = :ROAD_KEY) Order By T1.NKM"),
        [&](TCustomQuery &row) {
            std::shared_ptr<IRoadObject> object = state.Placement.CreateRoadObjectFromRow(drainageType, row);
            // The side comes from KOD_SPR12 through TargetSide, not through the plain test for 1
            // that lighting uses, so the two sections can treat the same code differently.
            object->SetSide(TargetSide(IntegerOf(row, "KOD_SPR12")));
            auto drainage = InterfaceCast<IRoadDrainageSegment>(object);
            drainage->SetStructureKey(DescriptionKey(state, TextOf(row, "NAME_SPR37"),
                                                     QStringLiteral("Справочник_водоотводных_сооружений"),
                                                     QStringLiteral("Код_водоотводного_сооружения")));
            drainage->SetReinforcementTypeKey(DescriptionKey(state, TextOf(row, "NAME_SPR38"),
                                                             QStringLiteral("Справочник_типов_укрепления_водоводов"),
                                                             QStringLiteral("Код_типа_укрепления")));
            SaveRoadsideObject(attributes, object, row, tailWithoutPassport);
        });
}

int ImportSpeedChangeLanes(TTitleImportState &state)
{
    TObjectAttributes attributes(state);
    return state.ForEachRow(
        QStringLiteral("Select T1.NKM, T1.KKM, T1.KOD_SPR168, T1.KOD_SPR29, T2.NAME_SPR NAME_SPR04, T1.LENGTH_RAZG, "
                       "T1.LENGTH_TORM, T1.OTGON_RAZG, T1.OTGON_TORM, T1.WIDTH, T1.KOD_SPR36, T1.YEAR_POST "
                       "YEAR_BEGIN, T1.DATE_PASP, T1.KOD_SPR21  From ELEM_18 T1 Left OUTER join SPRAV_04 T2 On "
                       "T1.KOD_SPR04 = T2.KOD_SPR where (T1.KOD_ROAD = :ROAD_KEY) AND (T1.KOD_SPR168 <> 2) Order By "
                       "T1.NKM"),
        [&](TCustomQuery &row) {
            // Declared ahead of the branches because both fill it and then share one save. The two
            // kinds differ in object type and interface, so creation and filling stay together in
            // each branch.
            std::shared_ptr<IRoadObject> object;
            // The query has already dropped code 2, and null as well, since in SQL a comparison
            // with null is not true. Code 1 becomes a speed-change lane and whatever else remains
            // an auxiliary lane.
            if (IntegerOf(row, "KOD_SPR168") == 1) {
                object = state.Placement.CreateRoadObjectFromRow(speedChangeLaneType, row);
                FillSpeedChangeLane(state, *InterfaceCast<IRoadAccelLine>(object), row);
            } else {
                object = state.Placement.CreateRoadObjectFromRow(auxiliaryLaneType, row);
                FillAuxiliaryLane(state, *InterfaceCast<IRoadAuxiliaryLane>(object), row);
            }
            SaveRoadsideObject(attributes, object, row, tailWithoutPassport);
        });
}

int ImportPlanCurves(TTitleImportState &state)
{
    return state.ForEachRow(
        QStringLiteral("Select T1.NKM, T1.KKM, T1.KOD_SPR32, T1.RADIUS, T1.VIRAG, T1.ANGLE, T1.P_VIRAG  From ELEM_25 "
                       "T1 where (T1.KOD_ROAD = :ROAD_KEY) Order By T1.NKM"),
        [&](TCustomQuery &row) {
            std::shared_ptr<IRoadObject> object = state.Placement.CreateRoadObjectFromRow(planCurveType, row);
            auto curve = InterfaceCast<IRoadCurveRadiusSegment>(object);
            // The radius is taken over unrounded, unlike the angle.
            curve->SetRadius(FloatOf(row, "RADIUS"));
            // Rounded before the sign is applied, so left and right curves of the same size differ
            // only in sign: 45.678 gives 45.68, or -45.68 for code 1.
            const double angle = RoundTo2(FloatOf(row, "ANGLE"));
            // A curve to the left turns by a negative angle.
            curve->SetAngle(IntegerOf(row, "KOD_SPR32") == 1 ? -angle : angle);
            // Either column is enough, and only null counts as absent: a stored 0 still sets the
            // flag.
            curve->SetHasSuperelevation(!IsNullIn(row, "VIRAG") || !IsNullIn(row, "P_VIRAG"));
            // No shared attributes are written for curves, so the object is saved here directly.
            object->Save();
        });
}
