#pragma once

#include "platform/com/ClassFactory.h"
#include "platform/com/InterfaceCast.h"

// Makes a class creatable by its class id in this process: one line per class at start-up.
// A second registration of the same id replaces the first.
void RegisterComClass(const TCLSID &classId, std::shared_ptr<IClassFactory> factory);

template <class T>
void RegisterComClass(const TCLSID &classId)
{
    RegisterComClass(classId, std::make_shared<TComObjectFactory<T>>());
}

// A new object of the class with the given id: made by the factory registered in this
// process, else by the plug-in library that the registry names for the class
// (InprocServer.h). A class that is not registered, a library that does not load, lacks
// the entry point or does not serve the class, and a factory that makes nothing all raise
// EOleSysError; callers catch it where the class counts as not installed.
std::shared_ptr<IInterface> CreateComObject(const TCLSID &classId);

// A new object of the class, asked at once for the interface T (EIntfCastError when the
// object does not implement it).
template <class T>
std::shared_ptr<T> CreateComObject(const TCLSID &classId)
{
    return InterfaceCast<T>(CreateComObject(classId));
}
