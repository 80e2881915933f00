#pragma once

#include "platform/com/Interface.h"

#include <memory>

// Makes the objects of one class. In-process classes register a factory with
// RegisterComClass (ComObject.h); a plug-in library hands out its factories through its
// entry point below.
class IClassFactory
{
public:
    virtual ~IClassFactory() = default;
    virtual std::shared_ptr<IInterface> CreateInstance() const = 0;
};

// The factory of a class that is made with its default constructor.
template <class T>
class TComObjectFactory : public IClassFactory
{
public:
    std::shared_ptr<IInterface> CreateInstance() const override { return std::make_shared<T>(); }
};

// The one C entry point that a plug-in library exports: the factory of the class with the
// given id, or null when the library has no such class. The factory belongs to the library
// and lives as long as the library, which is never unloaded.
extern "C" Q_DECL_EXPORT IClassFactory *DllGetClassFactory(const TCLSID &classId);
