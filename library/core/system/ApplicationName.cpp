#include "library/core/ApplicationName.h"

QString &ApplicationName()
{
    static QString name = QStringLiteral("Corvanith Application");
    return name;
}
