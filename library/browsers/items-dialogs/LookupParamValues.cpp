/*
 * Splits and joins the ";"-separated text that holds one field name per lookup parameter; "A;B"
 * read for three parameters gives A, B, B.
 */
#include "library/browsers/items-dialogs/LookupParamValues.h"

QStringList LookupParamValues(const QString &stored, int count)
{
    const QStringList parts = stored.split(QLatin1Char(';'));
    QStringList values;
    for (int i = 0; i < count; ++i)
        values.append(parts.at(std::min<int>(i, int(parts.size()) - 1)));
    return values;
}

QString JoinLookupParamValues(const QStringList &values)
{
    return values.join(QLatin1Char(';'));
}
