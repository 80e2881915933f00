/*
 * Reads and writes the registry entries that tie a class id to its plug-in library. Both
 * directions build their paths with the same helpers, so what is registered under a hive is what
 * the lookup reads.
 */
#include "platform/com/InprocServer.h"

namespace {

QString ClassKey(const TCLSID &classId)
{
    return QStringLiteral("\\Software\\Classes\\CLSID\\") + GUIDToString(classId);
}

QString ReadInprocServer(RegistryHive hive, const TCLSID &classId)
{
    TRegistry registry(hive);
    // A missing key gives the same empty result as a key that names no library, and the caller
    // goes on to the next hive.
    if (!registry.OpenKeyReadOnly(InprocServerKey(classId)))
        return QString();
    return registry.ReadString(InprocServerValueName());
}

} // namespace

QString InprocServerKey(const TCLSID &classId)
{
    return ClassKey(classId) + QStringLiteral("\\InprocServer32");
}

QString InprocServerValueName()
{
    return QStringLiteral("(Default)");
}

void RegisterInprocServer(RegistryHive hive, const TCLSID &classId, const QString &libraryPath)
{
    TRegistry registry(hive);
    if (!registry.OpenKey(InprocServerKey(classId), true))
        throw ERegistryException(QStringLiteral("Не удалось создать раздел реестра \"%1\"")
                                     .arg(InprocServerKey(classId)));
    registry.WriteString(InprocServerValueName(), libraryPath);
}

bool UnregisterInprocServer(RegistryHive hive, const TCLSID &classId)
{
    TRegistry registry(hive);
    // Deletes from the class key, the parent of InprocServer32, not just the library entry.
    return registry.DeleteKey(ClassKey(classId));
}

QString FindInprocServer(const TCLSID &classId)
{
    // A user entry hides the machine's, but an empty user value does not.
    const QString userLibrary = ReadInprocServer(RegistryHive::CurrentUser, classId);
    if (!userLibrary.isEmpty())
        return userLibrary;
    return ReadInprocServer(RegistryHive::LocalMachine, classId);
}
