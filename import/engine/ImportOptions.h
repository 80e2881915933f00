#pragma once

#include <QMap>
#include <QString>
#include <QVector>
#include <array>

// A road the operator checked in the road list: its key in the source database and the
// caption the list shows (the name of a new title).
struct TImportRoad
{
    int Key = 0;
    QString Caption;
};

// The filters of the measurement page: the panel switch, the nine check boxes and the ten
// value edits in the order of the page (index 0 is the first check box and value edit).
struct TMeasurementFilters
{
    bool PanelChecked = false;
    std::array<bool, 9> Checked{};
    std::array<double, 10> Values{0, 0, 0, 0, 0, 0, 0, 0, 0, 5.0};
};

// The operator's choices for one import run, taken from the wizard when the run starts so
// that the engine does not read controls.
struct TImportOptions
{
    enum class TitleMode { NewTitles, ExistingTitle };

    // The checked roads, in the order of the road list.
    QVector<TImportRoad> Roads;
    TitleMode Titles = TitleMode::NewTitles;
    // The existing title to add objects to; -1 when none is selected.
    int ExistingTitleKey = -1;
    // The measurements go into a new work site, or into the chosen existing one.
    bool NewWorkSite = true;
    int WorkSiteKey = -1;
    // Road signs of the old standard get the numbers of the new one.
    bool ConvertOldSigns = false;
    // Intersections and junctions are imported as driveways only: they make no boundaries
    // between segments.
    bool IntersectionsAsDriveways = false;
    // The object types the list offers, by type id, with their check states.
    QMap<int, bool> ObjectTypes;
    TMeasurementFilters Filters;

    // A type id without an item in the list counts as unchecked.
    bool IsObjectTypeChecked(int typeId) const { return ObjectTypes.value(typeId, false); }
};
