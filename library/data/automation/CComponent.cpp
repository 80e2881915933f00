/*
 * Ties automation twins to live QObject components through one process-wide registry. A twin
 * enters itself there when it is built, and the component's destroyed signal clears the twin's
 * pointer, so neither side keeps a dangling one. GetComponentWrapper reuses the shared twin or
 * makes and shares a new one; InitializeComponentAutomation has to run first.
 */
#include "library/data/automation/CComponent.h"

#include "library/data/automation/TwinTypes.h"
#include "library/data/documents/DataLayerErrors.h"

namespace {

TComponentOwner *registry = nullptr;

[[noreturn]] void RaiseNoInterface()
{
    throw EDataLayerError(QStringLiteral("Интерфейс к объекту не может быть получен"));
}

} // namespace

TCComponent::TCComponent(QObject *component)
{
    Owns = true;
    BindComponent(component);
    Owns = false;
}

TCComponent::~TCComponent()
{
    // Remembered first, because BindComponent(nullptr) clears the field.
    QObject *had = component;
    // Unbinding before the delete removes the entry and the signal connection, so the free does
    // not call back into this half-destroyed twin.
    BindComponent(nullptr);
    if (Owns && had)
        delete had;
}

void TCComponent::BindComponent(QObject *newComponent)
{
    if (!registry)
        return;
    if (component)
        registry->Unbind(*this);
    // Cleared even when a new component follows, since Bind may refuse one that already has a
    // twin.
    component = nullptr;
    if (newComponent)
        registry->Bind(*this, newComponent);
}

TComponentOwner::TComponentOwner()
{
    registry = this;
}

TComponentOwner::~TComponentOwner()
{
    // Twins may outlive the registry. With their pointers cleared, an owning twin destroyed later
    // finds nothing to delete.
    for (const TEntry &entry : std::as_const(entries))
        entry.Twin->component = nullptr;
    entries.clear();
    if (registry == this)
        registry = nullptr;
}

TComponentOwner *TComponentOwner::Instance()
{
    return registry;
}

std::shared_ptr<TCComponent> TComponentOwner::Find(QObject *component) const
{
    const auto found = entries.constFind(component);
    // Nil also for a bound twin that was not passed to Share, as its weak pointer is empty.
    return found == entries.constEnd() ? nullptr : found->Alive.lock();
}

void TComponentOwner::Share(QObject *component, const std::shared_ptr<TCComponent> &twin)
{
    const auto found = entries.find(component);
    // The identity test keeps out a twin that Bind left unbound.
    if (found != entries.end() && found->Twin == twin.get())
        found->Alive = twin;
}

void TComponentOwner::Bind(TCComponent &twin, QObject *component)
{
    // A component keeps the one twin it has; a second one stays unbound, so no twin ever
    // points at a component whose free it would not hear of.
    if (entries.contains(component))
        return;
    twin.component = component;
    entries.insert(component, {&twin, {}});
    connect(component, &QObject::destroyed, this, &TComponentOwner::ComponentFreed);
}

void TComponentOwner::Unbind(TCComponent &twin)
{
    const auto found = entries.find(twin.component);
    if (found == entries.end() || found->Twin != &twin)
        return;
    disconnect(twin.component, &QObject::destroyed, this, &TComponentOwner::ComponentFreed);
    entries.erase(found);
}

void TComponentOwner::ComponentFreed(QObject *component)
{
    // The signal comes from the QObject destructor, so the pointer serves only as a key here.
    const auto found = entries.find(component);
    if (found == entries.end())
        return;
    found->Twin->component = nullptr;
    entries.erase(found);
}

void InitializeComponentAutomation()
{
    // The constructor stores the object in registry, so the result of new needs no variable.
    if (!registry)
        new TComponentOwner;
    RegisterDataTwinTypes();
}

void FinalizeComponentAutomation()
{
    // The destructor resets registry, and deleting nil does nothing, so a second call is harmless.
    delete registry;
}

std::shared_ptr<TCComponent> GetComponentWrapper(QObject *component, bool owns,
                                                 const std::function<std::shared_ptr<TCComponent>(QObject *)> &make,
                                                 const std::function<bool(const TCComponent &)> &isOfClass)
{
    if (!registry || !component)
        RaiseNoInterface();
    if (std::shared_ptr<TCComponent> bound = registry->Find(component)) {
        // The template overload casts statically afterwards and depends on this check.
        if (!isOfClass(*bound))
            RaiseNoInterface();
        return bound;
    }
    std::shared_ptr<TCComponent> made = make(component);
    made->Initialize();
    // Set after Initialize: if that raises, the twin goes without freeing the component.
    made->Owns = owns;
    registry->Share(component, made);
    return made;
}
