#pragma once

#include <QString>

// The road list's caption of a road: its name and kilometre range, the name of a new title.
QString RoadCaption(const QString &name, double startKm, double endKm);

// The work-site list's entry: the name, the dates that are set (short date format), the
// kilometre range and the second text.
QString WorkSiteCaption(const QString &name, double startDate, double endDate, double startKm, double endKm,
                        const QString &secondText);
