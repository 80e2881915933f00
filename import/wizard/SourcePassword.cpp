/*
 * Reads the offered password from the machine's registry settings and falls back to a built-in
 * text when there is no such setting.
 */
#include "import/wizard/SourcePassword.h"

#include "platform/registry/Registry.h"
#include "platform/roadinfo/AccessKey.h"

namespace {

const char *const shippedPassword = "plumtower";

} // namespace

QString SourcePasswordKey()
{
    return RoadInfoSettingsKey() + QStringLiteral("\\ImportGravelog");
}

QString SourceDefaultPassword()
{
    TRegistry registry(RegistryHive::LocalMachine);
    // The key must be open before the value is looked up; a missing key ends the test early.
    if (registry.OpenKeyReadOnly(SourcePasswordKey()) && registry.ValueExists(QStringLiteral("DefaultPassword")))
        return registry.ReadString(QStringLiteral("DefaultPassword"));
    return QString::fromLatin1(shippedPassword);
}
