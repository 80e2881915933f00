#include "import/sections/MeasurementSections.h"

#include "import/engine/ImportEngineContext.h"
#include "import/engine/ImportLog.h"
#include "import/engine/ImportOptions.h"
#include "import/sections/MeasurementFilters.h"
#include "import/sections/MeasurementWorkSite.h"
#include "import/engine/SourceRow.h"
#include "import/engine/TitleImportState.h"
#include "platform/data/dataset/DataSet.h"
#include "platform/roadinfo/RoadObjects.h"

#include <optional>

namespace {

constexpr int slopeKind = 14;
constexpr int modulusKind = 11;
constexpr int evennessKind = 10;
constexpr int frictionKind = 12;
constexpr int visibilityKind = 19;
// No stretch starts or ends here: the first row always begins a new stretch.
constexpr double noStretch = -1000000;

// The start and end of the row being imported, the log's current km following its start.
struct TRowStretch
{
    double Start;
    double End;

    bool operator==(const TRowStretch &) const = default;
};

TRowStretch ReadStretch(TTitleImportState &state, TCustomQuery &row)
{
    const TRowStretch stretch{FloatOf(row, "NKM"), FloatOf(row, "KKM")};
    state.Context.Log.SetCurrentKm(stretch.Start);
    return stretch;
}

// The statement of a section with its filter condition in place.
QString WithFilter(const QString &sql, const QString &filter)
{
    return sql.arg(filter);
}

// A section of one measurement per row, of the value column.
int ImportValuePerRow(TTitleImportState &state, const QString &sql, int kind, const char *valueColumn)
{
    TMeasurementWorkSite &site = MeasurementWorkSite(state);
    return state.ForEachRow(sql, [&](TCustomQuery &row) {
        const TRowStretch stretch = ReadStretch(state, row);
        std::shared_ptr<IRoadMeasurement> measurement = site.AddMeasurement(kind, stretch.Start, stretch.End);
        measurement->SetValue(FloatOf(row, valueColumn));
        measurement->Save();
        site.NotePassportDate(row.FieldByName(QStringLiteral("DATE_PASP")));
    });
}

// Which value of a visibility measurement a row gives: plan or profile (KOD_SPR64 2) in the
// direction of the road or against it (KOD_SPR22 2); a slot the kind lacks is not written.
void SetVisibilityValue(IRoadMeasurement &measurement, TCustomQuery &row)
{
    const bool profile = row.FieldByName(QStringLiteral("KOD_SPR64")).AsInteger() == 2;
    const bool reverse = row.FieldByName(QStringLiteral("KOD_SPR22")).AsInteger() == 2;
    const int slot = profile ? (reverse ? 0 : 1) : (reverse ? 2 : 3);
    const double value = FloatOf(row, "VIDIMOST");
    if (slot == 0)
        measurement.SetValue(value);
    else if (measurement.GetValueCount() > slot)
        measurement.SetValueAt(slot, value);
}

} // namespace

int ImportLongitudinalSlopes(TTitleImportState &state)
{
    return ImportValuePerRow(
        state,
        WithFilter(QStringLiteral("Select NKM, KKM, UKLON, DATE_PASP From ELEM_26 where (KOD_ROAD = :ROAD_KEY) %1 "
                                  "Order By NKM"),
                   LongitudinalSlopeFilter(state.Context.Options.Filters)),
        slopeKind, "UKLON");
}

int ImportEvenness(TTitleImportState &state)
{
    return ImportValuePerRow(
        state,
        WithFilter(QStringLiteral("Select NKM, KKM, ZNACH, DATE_PASP From ELEM_44 where (KOD_ROAD = :ROAD_KEY) %1 "
                                  "Order By NKM"),
                   EvennessFilter(state.Context.Options.Filters)),
        evennessKind, "ZNACH");
}

int ImportFriction(TTitleImportState &state)
{
    return ImportValuePerRow(
        state,
        WithFilter(QStringLiteral("Select NKM, KKM, ZNACH, DATE_PASP From ELEM_48 where (KOD_ROAD = :ROAD_KEY) %1 "
                                  "Order By NKM"),
                   FrictionFilter(state.Context.Options.Filters)),
        frictionKind, "ZNACH");
}

int ImportElasticModulus(TTitleImportState &state)
{
    TMeasurementWorkSite &site = MeasurementWorkSite(state);
    const TMeasurementFilters &filters = state.Context.Options.Filters;
    TRowStretch previous{noStretch, noStretch};
    // The end and value of the last row read, for the measurement that closes the chain.
    std::optional<std::pair<double, QVariant>> last;
    int count = 0;
    state.ForEachRow(
        QStringLiteral("Select NKM, KKM, ZNACH, DATE_PASP From ELEM_50 where (KOD_ROAD = :ROAD_KEY)  Order By NKM"),
        [&](TCustomQuery &row) {
            const TRowStretch stretch = ReadStretch(state, row);
            const TField &value = row.FieldByName(QStringLiteral("ZNACH"));
            last.emplace(stretch.End, value.Value());
            if (stretch == previous)
                return;
            previous = stretch;
            if (value.IsNull() || !PassesElasticModulusFilter(filters, value.AsFloat()))
                return;
            std::shared_ptr<IRoadMeasurement> measurement = site.AddMeasurement(modulusKind, stretch.Start, stretch.End);
            measurement->SetValue(value.AsFloat());
            measurement->Save();
            ++count;
            site.NotePassportDate(row.FieldByName(QStringLiteral("DATE_PASP")));
        });
    if (!last || last->second.isNull() || !PassesElasticModulusFilter(filters, last->second.toDouble()))
        return count;
    RunRowGuarded(state.Context, [&] {
        std::shared_ptr<IRoadMeasurement> closing = site.AddMeasurement(modulusKind, last->first, last->first);
        closing->SetValue(last->second.toDouble());
        closing->Save();
        ++count;
    });
    return count;
}

int ImportVisibility(TTitleImportState &state)
{
    TMeasurementWorkSite &site = MeasurementWorkSite(state);
    TRowStretch previous{noStretch, noStretch};
    std::shared_ptr<IRoadMeasurement> current;
    bool currentWritten = false;
    int count = 0;
    state.ForEachRow(
        WithFilter(QStringLiteral("Select T1.VIDIMOST, T1.NKM, T1.KKM, T1.DATE_PASP, T1.KOD_SPR64, T1.KOD_SPR22 From "
                                  "ELEM_57 T1 where (T1.KOD_ROAD = :ROAD_KEY) %1 Order By T1.NKM, T1.KKM"),
                   VisibilityFilter(state.Context.Options.Filters)),
        [&](TCustomQuery &row) {
            const TRowStretch stretch = ReadStretch(state, row);
            if (stretch != previous) {
                // The stretch is taken as begun only once its measurement exists, so that a
                // row that fails here leaves no values of its stretch to an earlier one.
                current = site.AddMeasurement(visibilityKind, stretch.Start, stretch.End);
                currentWritten = false;
                previous = stretch;
            }
            SetVisibilityValue(*current, row);
            current->Save();
            if (!currentWritten)
                ++count;
            currentWritten = true;
            site.NotePassportDate(row.FieldByName(QStringLiteral("DATE_PASP")));
        });
    return count;
}
