/*
 * Opens or creates the work site that takes a title's measurements and hands out new measurements
 * of its first event. The constructor leaves a pointer to the object in the import state, where
 * the section functions find it through MeasurementWorkSite; the destructor takes the pointer away
 * again. While rows are imported only the earliest passport date is collected in memory. MoveDates
 * then writes it to the site, so it belongs after the sections have run.
 */
#include "import/sections/MeasurementWorkSite.h"

#include "import/engine/ImportEngineContext.h"
#include "import/engine/ImportOptions.h"
#include "import/engine/ObjectAttributes.h"
#include "import/engine/RoadObjectPlacement.h"
#include "import/engine/TitleImportState.h"
#include "platform/com/InterfaceCast.h"
#include "platform/data/fields/Field.h"
#include "platform/roadinfo/RoadInfoSystem.h"

#include <cmath>

namespace {

constexpr int workSiteType = 3;
constexpr int newWorkSiteCode = 1301;

TDateTime EndOfYear(TDateTime date)
{
    return EncodeDate(DateTimeToQt(date).date().year(), 12, 31);
}

} // namespace

TMeasurementWorkSite::TMeasurementWorkSite(TTitleImportState &state)
    : state(state), earliestDate(EncodeDate(3000, 1, 1))
{
    const TImportOptions &options = state.Context.Options;
    if (!options.NewWorkSite && options.WorkSiteKey >= 0)
        OpenChosenWorkSite(options.WorkSiteKey);
    else
        CreateWorkSite();
    // Set last: when opening or creating raises, no destructor runs for this object, so the state
    // must not point at it yet.
    state.WorkSite = this;
}

TMeasurementWorkSite::~TMeasurementWorkSite()
{
    state.WorkSite = nullptr;
}

void TMeasurementWorkSite::OpenChosenWorkSite(int key)
{
    std::shared_ptr<IRoadObject> object = state.Title->FindObjectByKey(workSiteType, key);
    if (!object)
        throw Exception(QStringLiteral("Участок работ %1 не найден в титуле").arg(key));
    site = InterfaceCast<IRoadWorkSite>(object);
    site->RefreshEvents();
    event = site->GetEvent(0);
}

void TMeasurementWorkSite::CreateWorkSite()
{
    created = true;
    site = InterfaceCast<IRoadWorkSite>(state.Placement.CreateRoadObject(
        workSiteType, 1, state.Title->GetStartKm(), state.Title->GetEndKm()));
    site->SetCode(newWorkSiteCode);
    site->SetOrganizationKey(TObjectAttributes(state).GetOrganizationKey(-1));
    site->SetStartDate(earliestDate);
    site->SetEndDate(site->GetStartDate());
    site->SetPlacement(1);
    site->Save();
    site->RefreshEvents();
    event = site->GetEvent(0);
    event->SetDate(earliestDate);
    // For a new site this is 31 December 3000, a provisional end that MoveDates replaces once a
    // passport date is known.
    event->SetEndDate(EndOfYear(event->GetDate()));
    event->SetFlag(true);
    event->Save();
}

std::shared_ptr<IRoadMeasurement> TMeasurementWorkSite::AddMeasurement(int kind, double startKm, double endKm)
{
    std::shared_ptr<IRoadMeasurement> measurement = event->AddMeasurement();
    measurement->SetKindKey(kind);
    measurement->SetKm(RoundKm(startKm));
    // Kilometres become metres here: 1.2 to 1.35 gives 150, and equal start and end give 0.
    measurement->SetLength(std::nearbyint((endKm - startKm) * 1000.0));
    return measurement;
}

void TMeasurementWorkSite::NotePassportDate(const TField &date)
{
    if (!date.IsNull() && date.AsDateTime() < earliestDate)
        earliestDate = date.AsDateTime();
}

void TMeasurementWorkSite::MoveDates()
{
    // Without any passport date earliestDate is still 1 January 3000, so a new site keeps its
    // provisional dates and nothing is saved.
    if (site->GetStartDate() <= earliestDate)
        return;
    const TDateTime nextDay = earliestDate + 1;
    site->SetStartDate(earliestDate);
    if (created || site->GetEndDate() < earliestDate)
        site->SetEndDate(nextDay);
    site->Save();
    if (!created)
        return;
    event->SetDate(earliestDate);
    event->SetEndDate(nextDay);
    event->Save();
}

TMeasurementWorkSite &MeasurementWorkSite(TTitleImportState &state)
{
    if (!state.WorkSite)
        throw Exception(QStringLiteral("Измерения импортируются без участка работ"));
    return *state.WorkSite;
}
