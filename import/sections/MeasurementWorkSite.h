#pragma once

#include "platform/base/DateTime.h"

#include <memory>

class IRoadEvent;
class IRoadMeasurement;
class IRoadWorkSite;
class TField;
class TTitleImportState;

// The work site whose event receives a title's measurements, and the earliest passport date
// among the measurements written. While it exists the title's import state points at it.
class TMeasurementWorkSite
{
public:
    // The work site the operator chose, or a new one over the whole title dated 1 January
    // 3000. Raises when the chosen one is not in the title or a site has no event.
    explicit TMeasurementWorkSite(TTitleImportState &state);
    ~TMeasurementWorkSite();
    TMeasurementWorkSite(const TMeasurementWorkSite &) = delete;
    TMeasurementWorkSite &operator=(const TMeasurementWorkSite &) = delete;

    // A new measurement of the event at the start, its length in whole metres, not saved.
    std::shared_ptr<IRoadMeasurement> AddMeasurement(int kind, double startKm, double endKm);
    // A passport date earlier than the earliest so far becomes the earliest; a null date
    // is no date.
    void NotePassportDate(const TField &date);
    TDateTime EarliestDate() const { return earliestDate; }

    // Moves the work site's start back to the earliest passport date. A chosen work site
    // keeps its end unless the end comes before the new start; a new one ends a day after its
    // start, and its event moves with it.
    void MoveDates();

private:
    void CreateWorkSite();
    void OpenChosenWorkSite(int key);

    TTitleImportState &state;
    bool created = false;
    std::shared_ptr<IRoadWorkSite> site;
    std::shared_ptr<IRoadEvent> event;
    TDateTime earliestDate;
};

// The work site of the running measurement part; raises outside it.
TMeasurementWorkSite &MeasurementWorkSite(TTitleImportState &state);
