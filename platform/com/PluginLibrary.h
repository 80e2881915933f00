#pragma once

#include "platform/com/ClassFactory.h"

// The factory that the plug-in library at a path gives for a class. A library is loaded
// once and stays loaded for the life of the process. A library that does not load, has no
// entry point DllGetClassFactory or does not serve the class raises EOleSysError naming
// the file and the cause.
IClassFactory *PluginClassFactory(const QString &libraryPath, const TCLSID &classId);
