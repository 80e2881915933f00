/*
 * Builds list captions from a name, kilometre texts and, for work sites, dates.
 */
#include "import/wizard/WizardCaptions.h"

#include "import/engine/ImportLog.h"
#include "platform/base/DateTime.h"
#include "platform/base/FormatSettings.h"

#include <QLocale>

namespace {

QString ShortDateText(double date)
{
    // The C locale keeps any month or day names in English; only the pattern comes from the
    // current settings.
    return QLocale::c().toString(DateTimeToQt(date).date(), CurrentFormatSettings().ShortDateFormat);
}

} // namespace

QString RoadCaption(const QString &name, double startKm, double endKm)
{
    // One arg call fills all the places in a single pass, so a "%2" inside the name stays as it
    // is.
    return QStringLiteral("%1 (%2 км - %3 км)").arg(name, KmText(startKm), KmText(endKm));
}

QString WorkSiteCaption(const QString &name, double startDate, double endDate, double startKm, double endKm,
                        const QString &secondText)
{
    QString caption = name;
    // A date of zero or less counts as not set, and its part is left out.
    if (startDate > 0)
        caption += QStringLiteral(" c ") + ShortDateText(startDate);
    if (endDate > 0)
        caption += QStringLiteral(" по ") + ShortDateText(endDate);
    return caption + QStringLiteral(" (%1  -  %2) - %3").arg(KmText(startKm), KmText(endKm), secondText);
}
