/*
 * Gives the access key from the machine hive, opened read-only and read anew at each call; a
 * missing settings key, a missing value and an empty value all lead to the default.
 */
#include "platform/roadinfo/AccessKey.h"

#include "platform/registry/Registry.h"

namespace {

const char *const defaultAccessKey = "3C9E5A71-0B4D-4F28-9E63-D17A2B8C5F40";

} // namespace

QString RoadInfoSettingsKey()
{
    return QStringLiteral("Software\\Corvanith\\QuelmInfo(Road)\\3.0");
}

QString RoadInfoAccessKey()
{
    TRegistry registry(RegistryHive::LocalMachine);
    if (registry.OpenKeyReadOnly(RoadInfoSettingsKey())) {
        const QString key = registry.ReadString(QStringLiteral("AccessKey"));
        if (!key.isEmpty())
            return key;
    }
    return QString::fromLatin1(defaultAccessKey);
}
