#pragma once

#include "platform/com/Interface.h"

#include <memory>

// Asking an object for another of its interfaces. A null object answers null; an object
// that is not of the asked kind raises EIntfCastError (InterfaceCast) or answers false
// (Supports). An object answers for every interface its class derives from, also when the
// class lives in a plug-in library.

[[noreturn]] void RaiseIntfCastError(const QString &interfaceName, const TIID &iid);

template <class T, class U>
std::shared_ptr<T> InterfaceCast(const std::shared_ptr<U> &object)
{
    if (!object)
        return nullptr;
    auto result = std::dynamic_pointer_cast<T>(object);
    if (!result)
        RaiseIntfCastError(QString::fromLatin1(T::InterfaceName), T::IID);
    return result;
}

template <class T, class U>
bool Supports(const std::shared_ptr<U> &object, std::shared_ptr<T> &result)
{
    result = std::dynamic_pointer_cast<T>(object);
    return result != nullptr;
}

template <class T, class U>
bool Supports(const std::shared_ptr<U> &object)
{
    return dynamic_cast<const T *>(object.get()) != nullptr;
}

// Asking by interface id, for callers that hold only the id. An interface is known by id
// once registered (one line per interface at start-up); an unknown id is supported by no
// object.
using InterfaceProbe = bool (*)(const IInterface *object);

void RegisterInterfaceProbe(const TIID &iid, const char *interfaceName, InterfaceProbe probe);

template <class T>
void RegisterInterface()
{
    RegisterInterfaceProbe(T::IID, T::InterfaceName, [](const IInterface *object) {
        return dynamic_cast<const T *>(object) != nullptr;
    });
}

bool Supports(const std::shared_ptr<IInterface> &object, const TIID &iid);
// The same object when it supports the interface; null for a null object.
std::shared_ptr<IInterface> InterfaceCast(const std::shared_ptr<IInterface> &object,
                                          const TIID &iid);
