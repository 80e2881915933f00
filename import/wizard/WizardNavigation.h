#pragma once

#include <QString>

// The wizard's pages, in their fixed order.
enum TWizardPage {
    wpSourceDatabase, wpTargetDatabase, wpRoads, wpImportSettings, wpObjectTypes, wpFilters, wpLog,
    wpPageCount
};

// What the three buttons under the pages show on a page.
struct TWizardButtons
{
    QString NextCaption;
    QString BackCaption;
    bool BackEnabled = false;
    // Cancel is disabled on the log page and never enabled again.
    bool CancelDisabled = false;
};

TWizardButtons WizardButtonsOn(int page);

// Back leads one page back, and from the log page to the roads.
int PageBefore(int page);

// Whether Next is enabled when a page is shown: not on the roads page without a checked road,
// not on the object-type page without a checked type.
bool NextEnabledOnArrival(int page, bool anyRoadChecked, bool anyTypeChecked);

// Whether the import settings let the operator go on: new titles, or a chosen title with a new
// work site or a chosen one.
bool ImportSettingsAllowNext(bool newTitles, bool titleSelected, bool newWorkSite, bool workSiteSelected);
