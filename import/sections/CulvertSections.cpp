/*
 * Builds culverts and their sections from one joined statement in which the structure's columns
 * repeat on each row of its sections. ImportCulverts passes the rows to one TCulvertImport, which
 * makes a culvert on a structure's first row and adds a section to it for each further row. The
 * current culvert, its structure key and the current section carry over between rows, so the rows
 * of a structure must follow one another. A culvert is saved before its passport, documents,
 * defects, condition and sections are added.
 */
#include "import/sections/CulvertSections.h"

#include "import/engine/InsertCallbacks.h"
#include "import/engine/ObjectAttributes.h"
#include "import/engine/SourceRow.h"
#include "import/engine/TitleImportState.h"
#include "platform/com/InterfaceCast.h"
#include "platform/data/dataset/DataSet.h"
#include "platform/roadinfo/RoadInfoSystem.h"

#include <optional>

namespace {

// Used both as the kind of the point object and as the object type that narrows the measurement
// kinds, so the two must agree.
constexpr int culvertKind = 5;

// Rows come by structure, so that one structure is one culvert, and by section number
// within it.
const QString culvertSql = QStringLiteral(
    "Select T1.KOD_ISSO T1_KOD_ISSO, T1.NKM, T1.YEAR_BEGIN, T1.YEAR_END, T1.DATE_OBSL, T1.ORG_OBSL, T1.ORG_UPRAV "
    "KOD_ORG, T1.KOD_NAS, T1.KOD_SPR36,  T1.KOD_SPR21, T1.NAME_OBSTACLE, T4.NAME_SPR NAME_SPR_71, T1.BALANCE_COST, "
    "T1.DISTANCE_NAS, T1.NAME_DOC, T1.NUM_DOC, T1.DATE_DOC, T1.DATE_PASP,  T5.KOL_YCH, T5.KOD_SPR103, T6.NAME_SPR "
    "NAME_SPR104, T5.L_TRUB, T5.H_NAS, T5.UKL_LOT, T7.NAME_SPR TYPE_OGOL_LEFT, T8.NAME_SPR TYPE_OGOL_RIGHT,  "
    "T9.NAME_SPR Material_OGOL_LEFT, T10.NAME_SPR Material_OGOL_RIGHT, T11.NAME_SPR Type_Base_LEFT, T12.NAME_SPR "
    "Type_Base_RIGHT, T13.NAME_SPR TYPE_ZVENA_LEFT, T14.NAME_SPR TYPE_ZVENA_RIGHT, T15.NAME_SPR Type_UKR_OTV_LEFT, "
    "T16.NAME_SPR Type_UKR_OTV_RIGHT, T17.NAME_SPR TYPE_UKR_OTKOS_LEFT, T18.NAME_SPR TYPE_UKR_OTKOS_RIGHT,  "
    "ELEM_83.KOD_ISSO ELEM_83_KOD_ISSO, ELEM_83.NUM_YCH, T19.NAME_SPR NAME_SPR_15, ELEM_83.L_YCH, ELEM_83.KOL_OCHK, "
    "ELEM_83.H_OTV, ELEM_83.B_OTV, ELEM_83.D_OTV,  ELEM_83.H_STEN, T20.NAME_SPR NAME_SPR_107, T21.NAME_SPR "
    "NAME_SPR_109, T22.NAME_SPR NAME_SPR_105, T23.NAME_SPR NAME_SPR_108, T24.NAME_SPR NAME_SPR_99,  T5.L_RASTRUBN, "
    "T5.L_RASTRUBK, PROJECTS.SHIFR_PROJECT, T5.SHEMA From ISSO T1 Inner join ELEM_10 T5 on T1.KOD_ISSO  = "
    "T5.KOD_ISSO  Left OUTER join SPRAV_71 T4 On T1.KOD_SPR71 = T4.KOD_SPR  Left OUTER join PROJECTS On "
    "T1.KOD_PROJECT = PROJECTS.KOD_PROJECT  Left OUTER join SPRAV_104 T6 On T5.KOD_SPR104 = T6.KOD_SPR  Left OUTER "
    "join SPRAV_11 T7 On T5.KOD_SPR11N = T7.KOD_SPR  Left OUTER join SPRAV_11 T8 On T5.KOD_SPR11K = T8.KOD_SPR  Left "
    "OUTER join SPRAV_95 T9 On T5.KOD_SPR95N = T9.KOD_SPR  Left OUTER join SPRAV_95 T10 On T5.KOD_SPR95K = "
    "T10.KOD_SPR  Left OUTER join SPRAV_105 T11 On T5.KOD_SPR105N = T11.KOD_SPR  Left OUTER join SPRAV_105 T12 On "
    "T5.KOD_SPR105K = T12.KOD_SPR  Left OUTER join SPRAV_106 T13 On T5.KOD_SPR106N = T13.KOD_SPR  Left OUTER join "
    "SPRAV_106 T14 On T5.KOD_SPR106K = T14.KOD_SPR  Left OUTER join SPRAV_109 T15 On T5.KOD_SPR109N1 = T15.KOD_SPR  "
    "Left OUTER join SPRAV_109 T16 On T5.KOD_SPR109K1 = T16.KOD_SPR  Left OUTER join SPRAV_109 T17 On T5.KOD_SPR109N2 "
    "= T17.KOD_SPR  Left OUTER join SPRAV_109 T18 On T5.KOD_SPR109K2 = T18.KOD_SPR  Left Outer join ELEM_83 on "
    "T1.KOD_ISSO = ELEM_83.KOD_ISSO Left OUTER join SPRAV_15 T19 On ELEM_83.KOD_SPR15 = T19.KOD_SPR  Left OUTER join "
    "SPRAV_107 T20 On ELEM_83.KOD_SPR107 = T20.KOD_SPR  Left OUTER join SPRAV_109 T21 On ELEM_83.KOD_SPR109 = "
    "T21.KOD_SPR  Left OUTER join SPRAV_105 T22 On ELEM_83.KOD_SPR105 = T22.KOD_SPR  Left OUTER join SPRAV_108 T23 On "
    "ELEM_83.KOD_SPR108 = T23.KOD_SPR  Left OUTER join SPRAV_99 T24 On ELEM_83.KOD_SPR99 = T24.KOD_SPR  where "
    "(T1.KOD_ROAD = :ROAD_KEY) Order by T1.NKM, T1.KOD_ISSO, ELEM_83.NUM_YCH");

// The side of the culvert for the source's code (KOD_SPR103); none outside the table.
std::optional<int> CulvertSide(int sourceCode)
{
    // Codes 0 and 3 share a side, and a null column reads as 0, so a culvert without a code gets
    // side 0 as well.
    switch (sourceCode) {
    case 0:
    case 3:
        return 0;
    case 1:
        return -1;
    case 2:
        return 1;
    default:
        return std::nullopt;
    }
}

// The culvert being filled and the structure it was made for.
class TCulvertImport
{
public:
    explicit TCulvertImport(TTitleImportState &state) : state(state), attributes(state) {}

    void ImportRow(TCustomQuery &row);
    int Count() const { return count; }

private:
    void CreateCulvert(TCustomQuery &row);
    void SetCulvertProperties(TCustomQuery &row);
    void ImportCondition(TCustomQuery &row);
    void FillSection(TCustomQuery &row);
    int Key(TCustomQuery &row, const char *column, const QString &table, const QString &keyField);

    TTitleImportState &state;
    TObjectAttributes attributes;
    // Null before the first culvert and after one that could not be made.
    std::shared_ptr<IRoadWaterPipe> culvert;
    // The source's structure key, not a target key; -1 while there is no current culvert.
    int structureKey = -1;
    std::shared_ptr<IRoadWaterPipeSection> section;
    int count = 0;
};

// Takes the text of a column, not a code, and finds the target key by the "Описание" field, which
// the dictionaries used here share as their name field.
int TCulvertImport::Key(TCustomQuery &row, const char *column, const QString &table, const QString &keyField)
{
    return state.Lookup(row.FieldByName(QLatin1String(column)).AsString(), table, keyField, QStringLiteral("Описание"));
}

// With rows for structures 7, 7 and 9, the first makes a culvert and takes its first section, the
// second adds a section to it, and the third makes the next culvert.
void TCulvertImport::ImportRow(TCustomQuery &row)
{
    const int rowStructure = row.FieldByName(QStringLiteral("T1_KOD_ISSO")).AsInteger();
    if (culvert && rowStructure == structureKey)
        section = culvert->AddSection();
    else
        CreateCulvert(row);
    // The outer join leaves these columns null for a structure without section rows; its culvert
    // still gets one section, saved without these values.
    if (!IsNullIn(row, "ELEM_83_KOD_ISSO"))
        FillSection(row);
    section->Save();
}

void TCulvertImport::CreateCulvert(TCustomQuery &row)
{
    // A culvert that cannot be made leaves no current culvert: the rows of its structure try
    // again rather than become sections of the culvert before it.
    culvert.reset();
    section.reset();
    structureKey = -1;
    culvert = InterfaceCast<IRoadWaterPipe>(state.Placement.CreateRoadPointObject(
        culvertKind, 0, row.FieldByName(QStringLiteral("KOD_SPR21")).AsInteger(), FloatOf(row, "NKM")));
    // Once made, the culvert keeps its structure even when filling it fails.
    structureKey = row.FieldByName(QStringLiteral("T1_KOD_ISSO")).AsInteger();
    SetCulvertProperties(row);
    attributes.GetSettlementKey(*culvert, row);
    culvert->Save();
    // Counted as soon as it is saved: an error in the steps below fails the row, but the culvert
    // stays in the total.
    ++count;
    attributes.ImportObjectPassport(*culvert, row.FieldByName(QStringLiteral("NAME_DOC")).AsString(),
                                    row.FieldByName(QStringLiteral("NUM_DOC")).AsString(),
                                    row.FieldByName(QStringLiteral("DATE_DOC")).Value());
    attributes.ImportObjectDocuments(*culvert, structureKey);
    attributes.ImportObjectDefects(structureKey, culvert);
    ImportCondition(row);
    // The culvert may hold a section already once its list is prepared; the first row fills that
    // one, since adding another would leave an unfilled section in front.
    culvert->PrepareSections();
    section = culvert->GetSectionCount() != 0 ? culvert->GetSection(0) : culvert->AddSection();
}

// Runs on the row that makes the culvert, so the section columns read here, NAME_SPR_109 and
// NAME_SPR_99, come from that row alone; the rows that add further sections do not change these
// properties.
void TCulvertImport::SetCulvertProperties(TCustomQuery &row)
{
    const QString reinforcements = QStringLiteral("Справочник_укреплений_труб");
    const QString reinforcementKey = QStringLiteral("Код_укрепления");
    const QString heads = QStringLiteral("Справочник_типов_оголовков");
    const QString headKey = QStringLiteral("Код_типа_оголовка");
    const QString materials = QStringLiteral("Справочник_материалов_оголовков");
    const QString materialKey = QStringLiteral("Код_материала");
    const QString foundations = QStringLiteral("Справочник_типов_фундаментов_труб");
    const QString foundationKey = QStringLiteral("Код_типа_фундамента");
    const QString links = QStringLiteral("Справочник_типов_оголовочных_звеньев");
    const QString linkKey = QStringLiteral("Код_типа_звена");

    culvert->SetLength(RoundTo2(FloatOf(row, "L_TRUB")));
    // The sum is rounded once: 12.004 + 0.304 + 0.304 gives 12.61, while rounding each part first
    // would give 12.60. Null lengths count as 0.
    culvert->SetTotalLength(RoundTo2(FloatOf(row, "L_TRUB") + FloatOf(row, "L_RASTRUBN") + FloatOf(row, "L_RASTRUBK")));
    culvert->SetFlowRegimeKey(
        Key(row, "NAME_SPR104", QStringLiteral("Справочник_режимов_труб"), QStringLiteral("Код_режима_трубы")));
    // Filled only from a non-null name and only while the culvert has no key yet (below 1), so
    // that a value already there is kept.
    if (!IsNullIn(row, "NAME_SPR_109") && culvert->GetReinforcementKey() < 1)
        culvert->SetReinforcementKey(Key(row, "NAME_SPR_109", reinforcements, reinforcementKey));
    culvert->SetLeftHeadTypeKey(Key(row, "TYPE_OGOL_LEFT", heads, headKey));
    culvert->SetRightHeadTypeKey(Key(row, "TYPE_OGOL_RIGHT", heads, headKey));
    culvert->SetFillHeight(RoundTo2(FloatOf(row, "H_NAS")));
    culvert->SetWatercourseTypeKey(
        Key(row, "NAME_SPR_71", QStringLiteral("Справочник_типов_водотоков"), QStringLiteral("Код_типа_водотока")));
    if (!IsNullIn(row, "NAME_SPR_99") && culvert->GetInsulationTypeKey() < 1)
        culvert->SetInsulationTypeKey(Key(row, "NAME_SPR_99", QStringLiteral("Справочник_типов_изоляции_труб"),
                                          QStringLiteral("Код_типа_изоляции")));
    // Unlike the guarded reinforcement and insulation above, these are looked up and set even when
    // the column is null, with an empty text as the value.
    culvert->SetLeftOutletReinforcementKey(Key(row, "Type_UKR_OTV_LEFT", reinforcements, reinforcementKey));
    culvert->SetRightOutletReinforcementKey(Key(row, "Type_UKR_OTV_RIGHT", reinforcements, reinforcementKey));
    culvert->SetLeftSlopeReinforcementKey(Key(row, "TYPE_UKR_OTKOS_LEFT", reinforcements, reinforcementKey));
    culvert->SetRightSlopeReinforcementKey(Key(row, "TYPE_UKR_OTKOS_RIGHT", reinforcements, reinforcementKey));
    culvert->SetLeftHeadMaterialKey(Key(row, "Material_OGOL_LEFT", materials, materialKey));
    culvert->SetRightHeadMaterialKey(Key(row, "Material_OGOL_RIGHT", materials, materialKey));
    culvert->SetLeftFoundationTypeKey(Key(row, "Type_Base_LEFT", foundations, foundationKey));
    culvert->SetRightFoundationTypeKey(Key(row, "Type_Base_RIGHT", foundations, foundationKey));
    culvert->SetLeftHeadLinkTypeKey(Key(row, "TYPE_ZVENA_LEFT", links, linkKey));
    culvert->SetRightHeadLinkTypeKey(Key(row, "TYPE_ZVENA_RIGHT", links, linkKey));
    // Passed on as the source gives it, without the rounding that the lengths and the fill height
    // get.
    culvert->SetTraySlope(FloatOf(row, "UKL_LOT"));
    culvert->SetObstacleName(row.FieldByName(QStringLiteral("NAME_OBSTACLE")).AsString());
    // A code outside the table leaves the culvert's side as it was made.
    if (const std::optional<int> side = CulvertSide(row.FieldByName(QStringLiteral("KOD_SPR103")).AsInteger()))
        culvert->SetSide(*side);
}

// The condition goes into the culvert's first event, or a new monitoring event of the
// passport date; a code outside the condition table leads to no measurement.
void TCulvertImport::ImportCondition(TCustomQuery &row)
{
    // Checked before the conversion, which would turn a null into code 0.
    if (IsNullIn(row, "KOD_SPR36"))
        return;
    const int condition = TargetCondition(row.FieldByName(QStringLiteral("KOD_SPR36")).AsInteger());
    if (condition == 0)
        return;
    // The events have to be refreshed before they are counted, or an existing first event could be
    // missed and a second one made.
    culvert->RefreshEvents();
    std::shared_ptr<IRoadEvent> event = culvert->GetEventCount() != 0
                                            ? culvert->GetEvent(0)
                                            : attributes.CreateMonitoringEvent(
                                                  culvert, row.FieldByName(QStringLiteral("DATE_PASP")).Value());
    std::shared_ptr<IRoadMeasurement> measurement = event->AddMeasurement();
    // The filter starts with " and" because it extends a condition; here it limits the kinds to
    // those of object type 5. The culvert goes along for the insert callback and the dialog's
    // caption.
    measurement->SetKindKey(state.LookupForObject(
        QStringLiteral("Состояние"), QStringLiteral("Справочник_видов_измерений"), QStringLiteral("Код_вида_измерения"),
        QStringLiteral("Описание"), state.Callbacks.MeasurementKind(),
        QStringLiteral(" and (Код_типа_объекта = %1)").arg(culvertKind), culvert));
    measurement->SetValue(condition);
    measurement->Save();
}

// Needs a current section and a row with its ELEM_83 columns, which ImportRow ensures; the caller
// saves the section afterwards.
void TCulvertImport::FillSection(TCustomQuery &row)
{
    section->SetNumber(row.FieldByName(QStringLiteral("NUM_YCH")).AsInteger());
    section->SetSectionTypeKey(
        Key(row, "NAME_SPR_15", QStringLiteral("Справочник_сечений_труб"), QStringLiteral("Код_сечения_трубы")));
    section->SetMaterialKey(
        Key(row, "NAME_SPR_107", QStringLiteral("Справочник_материалов_труб"), QStringLiteral("Код_материала_трубы")));
    section->SetOpeningCount(row.FieldByName(QStringLiteral("KOL_OCHK")).AsInteger());
    section->SetWallThickness(RoundTo2(FloatOf(row, "H_STEN")));
    // D_OTV wins when it is not null, even when it is 0; with D_OTV null and B_OTV 1.5 the size is
    // 1.5.
    section->SetOpeningSize(RoundTo2(IsNullIn(row, "D_OTV") ? FloatOf(row, "B_OTV") : FloatOf(row, "D_OTV")));
    section->SetOpeningHeight(RoundTo2(FloatOf(row, "H_OTV")));
    section->SetLength(RoundTo2(FloatOf(row, "L_YCH")));
    // The project, like the scheme below, comes from the structure's columns, so each section of a
    // culvert gets the same value.
    section->SetProjectKey(
        Key(row, "SHIFR_PROJECT", QStringLiteral("Справочник_типовых_проектов_труб"), QStringLiteral("Код_проекта")));
    section->SetFoundationTypeKey(Key(row, "NAME_SPR_105", QStringLiteral("Справочник_типов_фундаментов_труб"),
                                      QStringLiteral("Код_типа_фундамента")));
    section->SetScheme(row.FieldByName(QStringLiteral("SHEMA")).AsString());
    section->SetFoundationMaterialKey(Key(row, "NAME_SPR_108", QStringLiteral("Справочник_материалов_фундамента"),
                                          QStringLiteral("Код_материала_фундамента")));
}

} // namespace

int ImportCulverts(TTitleImportState &state)
{
    // One importer serves the whole walk, because it remembers the culvert between rows. Its count
    // is returned in place of ForEachRow's, which counts rows: a culvert with three sections
    // counts 1, not 3.
    TCulvertImport culverts(state);
    state.ForEachRow(culvertSql, [&](TCustomQuery &row) { culverts.ImportRow(row); });
    return culverts.Count();
}
