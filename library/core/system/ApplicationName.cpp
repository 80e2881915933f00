/*
 * Holds one process-wide name that callers read or replace through the reference.
 */
#include "library/core/system/ApplicationName.h"

QString &ApplicationName()
{
    static QString name = QStringLiteral("Corvanith Application");
    return name;
}
