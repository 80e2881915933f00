#include "library/data/backends/ProcedureNames.h"

QString ProcedureNameWithoutGroup(const QString &name)
{
    const qsizetype semicolon = name.indexOf(QLatin1Char(';'), 1);
    return semicolon < 0 ? name : name.left(semicolon);
}
