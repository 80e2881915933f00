/*
 * Holds the rules for the wizard's buttons and page order; they keep no state, so the caller
 * passes in the page and what is selected.
 */
#include "import/wizard/WizardNavigation.h"

TWizardButtons WizardButtonsOn(int page)
{
    TWizardButtons buttons;
    buttons.BackEnabled = page > 0;
    if (page == wpLog) {
        buttons.NextCaption = QStringLiteral("Закрыть");
        buttons.BackCaption = QStringLiteral("В начало");
        buttons.CancelDisabled = true;
        return buttons;
    }
    buttons.NextCaption = page == wpFilters ? QStringLiteral("Начать") : QStringLiteral("Далее >>");
    buttons.BackCaption = QStringLiteral("<< Назад");
    return buttons;
}

int PageBefore(int page)
{
    // Page 0 would give -1; WizardButtonsOn keeps Back disabled there.
    return page == wpLog ? int(wpRoads) : page - 1;
}

bool NextEnabledOnArrival(int page, bool anyRoadChecked, bool anyTypeChecked)
{
    if (page == wpRoads)
        return anyRoadChecked;
    if (page == wpObjectTypes)
        return anyTypeChecked;
    return true;
}

bool ImportSettingsAllowNext(bool newTitles, bool titleSelected, bool newWorkSite, bool workSiteSelected)
{
    // A selected work site counts only together with a selected title; new titles need neither.
    return newTitles || (titleSelected && (newWorkSite || workSiteSelected));
}
