#pragma once

#include "library/core/automation/ComAutoObject.h"

#include <QHash>
#include <QObject>

#include <functional>
#include <memory>

// The automation twin of a platform component (a live dataset or a field). It is bound to
// its component through the process-wide component registry, which detaches it when the
// component is freed; an owning twin frees its component when it goes itself.
class TCComponent : public TDocObject
{
public:
    explicit TCComponent(QObject *component);
    ~TCComponent() override;

    QObject *GetComponent() const { return component; }
    bool Owns = false;
    // Drops the previous component and binds this one; nothing is bound without a registry.
    void BindComponent(QObject *newComponent);

private:
    friend class TComponentOwner;
    QObject *component = nullptr;
};

// The registry of component twins: from each bound component to its twin, cleaned when the
// component is destroyed. One exists between the start-up and the shut-down of the module.
class TComponentOwner : public QObject
{
public:
    TComponentOwner();
    ~TComponentOwner() override;

    static TComponentOwner *Instance();
    std::shared_ptr<TCComponent> Find(QObject *component) const;
    // Lets Find hand out twin, bound to component, while it lives.
    void Share(QObject *component, const std::shared_ptr<TCComponent> &twin);

private:
    friend class TCComponent;
    struct TEntry
    {
        TCComponent *Twin = nullptr;
        std::weak_ptr<TCComponent> Alive;
    };
    void Bind(TCComponent &twin, QObject *component);
    void Unbind(TCComponent &twin);
    void ComponentFreed(QObject *component);
    QHash<QObject *, TEntry> entries;
};

// The component registry's start-up and shut-down. The start-up also lets script clients
// take and give the layer's twins (RegisterDataTwinTypes).
void InitializeComponentAutomation();
void FinalizeComponentAutomation();

// The twin of component: the one bound to it while that lives (its Owns unchanged), else a
// new one made by make with Owns as given. Raises "Интерфейс к объекту не может быть
// получен" without registry or component, or when the bound twin is of another class.
template <typename Twin>
std::shared_ptr<Twin> GetComponentWrapper(QObject *component, bool owns);
std::shared_ptr<TCComponent> GetComponentWrapper(QObject *component, bool owns,
                                                 const std::function<std::shared_ptr<TCComponent>(QObject *)> &make,
                                                 const std::function<bool(const TCComponent &)> &isOfClass);

template <typename Twin>
std::shared_ptr<Twin> GetComponentWrapper(QObject *component, bool owns)
{
    return std::static_pointer_cast<Twin>(GetComponentWrapper(
        component, owns, [](QObject *target) { return std::make_shared<Twin>(target); },
        [](const TCComponent &twin) { return dynamic_cast<const Twin *>(&twin) != nullptr; }));
}
