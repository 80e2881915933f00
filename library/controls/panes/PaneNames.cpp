/*
 * Takes month and day names from the default locale and capitalises the month's first letter.
 */
#include "library/controls/panes/PaneNames.h"

#include <QLocale>

QString StandaloneMonthName(int month)
{
    QString name = QLocale().standaloneMonthName(month, QLocale::LongFormat);
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

QString ShortDayName(int dayOfWeek)
{
    return QLocale().standaloneDayName(dayOfWeek, QLocale::ShortFormat);
}
