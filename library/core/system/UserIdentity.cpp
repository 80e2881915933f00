/*
 * Looks up the user, organisation and computer names afresh on each call and keeps nothing between
 * calls. For the user the sources are asked in turn, with an empty string meaning "try the next
 * one".
 */
#include "library/core/system/UserIdentity.h"

#include "platform/registry/Registry.h"

#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace {

const QString CurrentVersionKey = QStringLiteral("\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion");

QString LoggedOnUserName()
{
    for (const char *variable : {"USER", "LOGNAME"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return name;
    }
    // getpwuid gives null when the effective user has no account entry; its result lies in static
    // storage, so the name is copied out at once.
    if (const passwd *entry = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(entry->pw_name);
    return QString();
}

QString MachineValue(const QString &name)
{
    TRegistry registry(RegistryHive::LocalMachine);
    if (!registry.OpenKeyReadOnly(CurrentVersionKey))
        return QString();
    return registry.ReadString(name);
}

} // namespace

QString GetCurrentUserName()
{
    const QString name = LoggedOnUserName();
    return name.isEmpty() ? MachineValue(QStringLiteral("RegisteredOwner")) : name;
}

QString GetRegisteredOrganization()
{
    return MachineValue(QStringLiteral("RegisteredOrganization"));
}

QString GetCurrentComputerName()
{
    return QSysInfo::machineHostName();
}
