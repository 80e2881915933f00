#pragma once

#include "library/core/automation/ComAutoObject.h"
#include "library/data/documents/DataLayerErrors.h"

#include <memory>

// What the twins of the layer share: calls forwarded to the wrapped object while it lives,
// neutral answers once it is gone, and objects handed out as their own twins.
class TLayerTwin : public TComAutoObject
{
public:
    using TComAutoObject::TComAutoObject;

protected:
    template <typename Target, typename Result, typename Read>
    Result Ask(Target *target, Result detached, Read read)
    {
        return SafeCall([&]() -> Result { return target ? Result(read(*target)) : detached; }, detached);
    }
    template <typename Target, typename Write> void Tell(Target *target, Write write)
    {
        SafeCall([&] {
            if (target)
                write(*target);
        });
    }
};

// The twin of object as the twin class Twin; nil for a nil object. An object whose twin is
// of another class raises.
template <typename Twin, typename Object> std::shared_ptr<Twin> TwinAs(Object *object)
{
    if (!object)
        return nullptr;
    auto twin = std::dynamic_pointer_cast<Twin>(object->GetTwin());
    if (!twin)
        throw EDataLayerError(QStringLiteral("Объект не поддерживает запрошенный интерфейс"));
    return twin;
}

// The wrapped object of a twin passed in as an argument: a checked cast to the expected twin
// class, never an address the client handed over. A nil argument gives nil.
template <typename Twin> Twin *ArgumentTwin(const std::shared_ptr<TComAutoObject> &argument)
{
    if (!argument)
        return nullptr;
    auto *twin = dynamic_cast<Twin *>(argument.get());
    if (!twin)
        throw EDataLayerError(QStringLiteral("Передан объект неверного типа"));
    return twin;
}
