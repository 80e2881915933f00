#pragma once

#include "library/core/containers/Object.h"
#include "platform/com/Interface.h"

#include <QString>

#include <cstdint>

class TUndoManager;

// An object whose changes may be recorded: it names the undo manager that records them.
class IUndoableObject : public virtual IInterface
{
public:
    ROAD_INTERFACE(IUndoableObject, "{A9752174-7C1B-4AB1-B32F-8795641BFADD}");
    virtual TUndoManager *GetUndoManager() = 0;
};

// The owner side of an updatable object: told once when an outermost update of an owned
// object ends with changes.
class IObjectEvents : public virtual IUndoableObject
{
public:
    ROAD_INTERFACE(IObjectEvents, "{7501AF1D-DDB3-482B-8A40-5A662AC3E651}");
    virtual void Changed(IInterface *Sender, std::uint32_t Flags) = 0;
};

// An interface implementation without reference counting: its owner frees it.
class TUnknownObject : public TObject, public virtual IInterface
{
};

// Brackets changes with BeginUpdate and EndUpdate. Only the outermost pair calls the hooks,
// opens and closes an undo level (when there is a manager) and lets DoChanged run; a
// cancelled update rolls back what its level recorded.
class TCustomUpdatableObject : public TUnknownObject, public virtual IUndoableObject
{
public:
    static constexpr int MaxUpdateCount = 65535;

    // Raises "Слишком много вложенных вызовов BeginUpdate" at 65535 open levels.
    void BeginUpdate(const QString &Name);
    // Raises "Невозможно вызвать метод EndUpdate без предшествующего вызова BeginUpdate".
    void EndUpdate();
    void CancelUpdate();
    bool IsUpdating() const { return UpdateCount() > 0; }
    int GetUpdateCount() const { return UpdateCount(); }

protected:
    virtual void DoBeginUpdate(const QString &Name) {}
    virtual void DoEndUpdate() {}
    virtual void DoChanged() {}

    // Rollback's counterparts of the outermost begin and end.
    void UndoBeginUpdate();
    void UndoEndUpdate();

    // Bit 31 asks the outermost EndUpdate to drop the level's undo items.
    static constexpr std::uint32_t DropBit = 0x80000000u;
    static constexpr std::uint32_t CancelBit = 0x40000000u;
    std::uint32_t state = 0;

private:
    int UpdateCount() const { return static_cast<int>(state & 0xFFFF); }
};

// An updatable object with an owner: changes gather as flags and the owner hears them once,
// at the end of the outermost update. The undo manager is the owner's.
class TUpdatableObject : public TCustomUpdatableObject, public virtual IObjectEvents
{
public:
    explicit TUpdatableObject(IObjectEvents *Owner) : owner(Owner) {}

    // Adds flags; outside an update the owner is told at once.
    void Changed(std::uint32_t Flags);
    TUndoManager *GetUndoManager() override;
    // An owned object's changes become this object's.
    void Changed(IInterface *Sender, std::uint32_t Flags) override;

    std::uint32_t ChangeFlags() const { return flags; }
    IObjectEvents *Owner() const { return owner; }

protected:
    // A descendant may drop flags before the owner is told.
    virtual void FilterChanges(std::uint32_t &Flags) {}
    void DoBeginUpdate(const QString &Name) override;
    void DoChanged() override;

private:
    IObjectEvents *owner;
    std::uint32_t flags = 0;
};
