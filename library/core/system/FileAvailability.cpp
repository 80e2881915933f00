#include "library/core/system/FileAvailability.h"

#include <QFileInfo>

bool IsFileAvailable(const QString &fileName, bool fixedOnly)
{
    if (fileName.isEmpty())
        return false;
    return QFileInfo::exists(fileName);
}
