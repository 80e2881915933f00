#pragma once

#include "platform/com/Guid.h"
#include "platform/registry/Registry.h"

// Installed classes are named in the registry: the key
// Software\Classes\CLSID\{class id}\InprocServer32 of the user or the machine hive holds the
// path of the plug-in library in its value "(Default)", the name that registry editors show
// for a key's own value.

QString InprocServerKey(const TCLSID &classId);
QString InprocServerValueName();

// What an installer does: names the library of a class under a hive (ERegistryException
// when the hive cannot be written), and removes the class's key again (false when the hive
// had no key for the class).
void RegisterInprocServer(RegistryHive hive, const TCLSID &classId, const QString &libraryPath);
bool UnregisterInprocServer(RegistryHive hive, const TCLSID &classId);

// The library that the user hive, else the machine hive, names for a class; empty when
// neither names one.
QString FindInprocServer(const TCLSID &classId);
