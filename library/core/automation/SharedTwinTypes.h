#pragma once

#include <QMetaType>
#include <QObject>

#include <memory>

// Lets clients that know twins only as QObject (the scripts) take and give twins that members
// hand out or take as std::shared_ptr of their own class: the meta-type system learns to turn
// each such pointer into a shared QObject and back, the way back checked (another class gives
// nil). Run once per class, before the first client call; a class entered twice stays entered.
template <class Twin> void RegisterSharedTwinType()
{
    using Own = std::shared_ptr<Twin>;
    using Shared = std::shared_ptr<QObject>;
    if (QMetaType::hasRegisteredConverterFunction<Own, Shared>())
        return;
    QMetaType::registerConverter<Own, Shared>([](const Own &twin) -> Shared { return twin; });
    QMetaType::registerConverter<Shared, Own>(
        [](const Shared &object) { return std::dynamic_pointer_cast<Twin>(object); });
}

template <class... Twins> void RegisterSharedTwinTypes()
{
    (RegisterSharedTwinType<Twins>(), ...);
}
