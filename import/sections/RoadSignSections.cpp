/*
 * Imports road signs in two passes over different tables. The first makes a sign of each ELEM_01
 * row and collects the positions of the saved kilometre signs; the second makes signs of the
 * ELEM_126 posts, leaving out those close to a collected position. The first pass must therefore
 * be finished before the second begins. Sign numbers and locations are turned into target keys by
 * dictionary lookup, and the total is the sum of both passes.
 */
#include "import/sections/RoadSignSections.h"

#include "import/engine/ImportEngineContext.h"
#include "import/engine/ImportOptions.h"
#include "import/engine/ObjectAttributes.h"
#include "import/sections/OldGostSigns.h"
#include "import/engine/SourceNumbers.h"
#include "import/engine/SourceRow.h"
#include "import/engine/TitleImportState.h"
#include "platform/com/InterfaceCast.h"
#include "platform/data/dataset/DataSet.h"
#include "platform/roadinfo/RoadInfoSystem.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr int signKind = 4;
// Compared with the number after conversion, so an old number that converts to this one also
// counts as a kilometre sign.
const QString kilometreSign = QStringLiteral("6.13");
// The location of kilometre posts in the target's location dictionary.
constexpr int kilometrePostLocationKey = 2;
// A kilometre post this close to a kilometre sign is the same sign.
constexpr double samePostDistance = 0.01;

// A number rounded to the nearest whole number (halves to the even one), kept within the
// integers the target takes.
int WholeNumber(double value)
{
    const double rounded = std::nearbyint(value);
    // Written as a negation so that NaN, which fails every comparison, is caught here too; casting
    // NaN or an out-of-range value to int would be undefined.
    if (!(rounded >= std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (rounded > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

int SignTypeKey(TTitleImportState &state, const QString &number)
{
    return state.Lookup(number, QStringLiteral("Справочник_типов_знаков"), QStringLiteral("Код_типа_знака"),
                        QStringLiteral("Номер_по_ГОСТу"), state.Callbacks.RoadSign());
}

int LocationKey(TTitleImportState &state, const QString &location)
{
    return state.Lookup(location, QStringLiteral("Справочник_расположений"), QStringLiteral("Код_типа_расположения"),
                        QStringLiteral("Описание"), state.Callbacks.Location());
}

// The signs of ELEM_01; the positions of the kilometre signs made go to kilometreSigns.
int ImportSigns(TTitleImportState &state, std::vector<double> &kilometreSigns)
{
    TObjectAttributes attributes(state);
    const bool convertOldSigns = state.Context.Options.ConvertOldSigns;
    return state.ForEachRow(
        QStringLiteral("Select T1.KOD_ZNAK COLLATE WIN1251 KOD_ZNAK, T1.KM NKM, T1.KOD_SPR29, T1.KOD_SPR162, "
                       "T2.NAME_SPR, T1.KOD_SPR36, T1.INFO, T1.DATE_PASP, T1.KOD_SPR21, T1.KOD_SPR22, T1.KOD_SPR29_1, "
                       "T1.DISTANCE From ELEM_01 T1 Left OUTER join SPRAV_162 T2 On T1.KOD_SPR162 = T2.KOD_SPR  "
                       "where (T1.KOD_ROAD = :ROAD_KEY) Order By T1.KM"),
        [&](TCustomQuery &row) {
            std::shared_ptr<IRoadObject> object = state.Placement.CreateRoadPointObjectFromRow(signKind, row, 0);
            auto sign = InterfaceCast<IRoadSign>(object);
            sign->SetDirectionFlag(IntegerOf(row, "KOD_SPR22") == 2);
            sign->SetDistance(RoundTo2(row.FieldByName(QStringLiteral("DISTANCE")).AsFloat()));
            // KOD_SPR29_1 decides the side when it is not 0; otherwise KOD_SPR29 does.
            const int side = IntegerOf(row, "KOD_SPR29_1");
            sign->SetMountingCode(SignMountingCode(side != 0 ? side : IntegerOf(row, "KOD_SPR29"),
                                                   IntegerOf(row, "KOD_SPR162")));
            sign->SetLocationKey(LocationKey(state, row.FieldByName(QStringLiteral("NAME_SPR")).AsString()));
            // Conversion comes before both the type lookup and the kilometre sign test, so the two
            // work on the same number.
            const QString number =
                ConvertOldGostSignNumber(row.FieldByName(QStringLiteral("KOD_ZNAK")).AsString(), convertOldSigns);
            sign->SetSignTypeKey(SignTypeKey(state, number));
            const QString info = row.FieldByName(QStringLiteral("INFO")).AsString();
            sign->SetText(info);
            const bool isKilometreSign = number == kilometreSign;
            if (isKilometreSign)
                sign->SetKmNumber(WholeNumber(TextToFloatLoose(info, TLooseNumber::WholeOrFirst)));
            attributes.GetSettlementKey(*sign, row);
            sign->Save();
            // Only a saved sign stands in for the kilometre post at its place.
            if (isKilometreSign)
                kilometreSigns.push_back(sign->GetKm());
            // Runs after the position is noted, so a failure here does not bring in a second sign
            // from ELEM_126 for one already saved.
            attributes.ImportConditionMeasurement(row, object);
        });
}

// The positions are searched one by one and need no order. A post at 12.005 matches a sign at
// 12.0, while one at 12.02 does not.
bool NearKilometreSign(const std::vector<double> &kilometreSigns, double km)
{
    for (double position : kilometreSigns) {
        if (std::fabs(position - km) < samePostDistance)
            return true;
    }
    return false;
}

// The kilometre posts of ELEM_126 that no kilometre sign stands for.
int ImportKilometrePosts(TTitleImportState &state, const std::vector<double> &kilometreSigns)
{
    // Counted by hand because a post left out ends its handler normally, like an imported one; the
    // result of ForEachRow is not used.
    int count = 0;
    state.ForEachRow(
        QStringLiteral("Select T1.KM NKM, T1.KM_EXISTDIRECT, T1.KM_EXISTINVERT, KOD_SPR21 From ELEM_126 T1 where "
                       "(T1.KOD_ROAD = :ROAD_KEY) Order By T1.KM"),
        [&](TCustomQuery &row) {
            if (NearKilometreSign(kilometreSigns, row.FieldByName(QStringLiteral("NKM")).AsFloat()))
                return;
            auto sign = InterfaceCast<IRoadSign>(state.Placement.CreateRoadPointObjectFromRow(signKind, row, 0));
            sign->SetDirectionFlag(true);
            sign->SetMountingCode(0);
            sign->SetLocationKey(kilometrePostLocationKey);
            sign->SetSignTypeKey(SignTypeKey(state, kilometreSign));
            // The sign's text and its number come from the same rounded value, so 14.0 gives the
            // text "14" and the number 14.
            const int kilometre = WholeNumber(row.FieldByName(QStringLiteral("KM_EXISTDIRECT")).AsFloat());
            sign->SetText(QString::number(kilometre));
            sign->SetKmNumber(kilometre);
            sign->Save();
            ++count;
        });
    return count;
}

} // namespace

// Location 2 gives code 3 for side 2 and code 4 for every other side. With any other location side
// 2 gives 0, side 1 gives 1 and the rest, including an unset side of 0, give 2.
int SignMountingCode(int side, int location)
{
    const bool grouped = location == 2;
    if (side == 2)
        return grouped ? 3 : 0;
    if (side == 1)
        return grouped ? 4 : 1;
    return grouped ? 4 : 2;
}

int ImportRoadSigns(TTitleImportState &state)
{
    // The list is local to one call, so positions from one title never suppress posts of another.
    std::vector<double> kilometreSigns;
    const int signs = ImportSigns(state, kilometreSigns);
    return signs + ImportKilometrePosts(state, kilometreSigns);
}
