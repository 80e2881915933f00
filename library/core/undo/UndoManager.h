#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TUndoManager;

// What an undo item kept: the kind of value (a tag, see UndoItems.h), the rollback that puts
// the old value back, and the release that frees what the item owns when it is discarded
// without being rolled back. A rollback takes over what the item owned.
struct TUndoItem
{
    int Kind = 0;
    std::function<void()> Rollback;
    std::function<void()> Release;
    // The size terms of the item's payload and payload object, in 4-byte units.
    int PayloadSize = 0;
    int ObjectSize = 0;
    std::int32_t Tag = 0;
};

// A named group of undo items, undone together.
class TUndoBlock
{
public:
    TUndoBlock(TUndoManager *Manager, const QString &Name);
    ~TUndoBlock();
    TUndoBlock(const TUndoBlock &) = delete;
    TUndoBlock &operator=(const TUndoBlock &) = delete;

    TUndoItem *AddItem(std::unique_ptr<TUndoItem> Item);
    int GetCount() const { return static_cast<int>(items.size()); }
    TUndoItem *GetItem(int Index) const { return items.at(Index).get(); }
    // Discards the items from the last down to Count, releasing what they own.
    void Truncate(int Count);
    // Recomputes the estimate of the memory the block keeps.
    void UpdateSize();

    TUndoManager *Manager() const { return manager; }
    const QString &Name() const { return name; }
    int Size() const { return size; }

private:
    TUndoManager *manager;
    std::vector<std::unique_ptr<TUndoItem>> items;
    QString name;
    int size = 0;
};

// The undo state that the undo routines work on. Whoever replays a block sets UndoState.
enum TUndoState { usRecording = 0, usUndoing = 1, usRedoing = 2 };

class TUndoManager
{
public:
    std::vector<std::unique_ptr<TUndoBlock>> UndoBlocks;  // oldest first
    std::vector<std::unique_ptr<TUndoBlock>> RedoBlocks;
    std::unique_ptr<TUndoBlock> CurrentBlock;
    int Nesting = 0;
    std::vector<int> Marks;
    bool Enabled = true;
    int UndoState = usRecording;
    int LockCount = 0;
    int SizeLimit = 0;
    int UsedSize = 0;
};

// How a level closes: keep its items, roll them back, or drop them.
enum TUndoFinishMode { ufKeep = 0, ufRollback = 1, ufDrop = 2 };

class IUndoStartNotify;
class IUndoFinishNotify;

// Every routine does nothing when Manager is null.

// A manager is given, enabled and not locked.
bool UndoCanAdd(const TUndoManager *Manager);
void UndoLock(TUndoManager *Manager);
// Raises "Невозможно вызвать метод Unlock без предшествующего вызова Lock" when not locked.
void UndoUnlock(TUndoManager *Manager);

// Opens a level: a new named block at the outermost level, or with ReuseLast the last
// finished block again. Method is recorded first (it runs last on rollback), then the
// start notification of Intf.
void UndoStartEx(TUndoManager *Manager, bool ReuseLast, const QString &Name,
                 const std::shared_ptr<IUndoStartNotify> &Intf, std::int32_t Tag,
                 const std::function<void()> &Method);
void UndoStart(TUndoManager *Manager, const QString &Name);
void UndoStartWithNotify(TUndoManager *Manager, const QString &Name,
                         const std::function<void()> &Method);

// Closes a level. When it recorded changes, Method and the finish notification of Intf are
// recorded last; a level that recorded none is dropped. The outermost level's block joins
// the undo list (the redo list while undoing) unless it was rolled back or dropped.
void UndoFinishEx(TUndoManager *Manager, int Mode, const std::shared_ptr<IUndoFinishNotify> &Intf,
                  std::int32_t Tag, const std::function<void()> &Method);
void UndoFinish(TUndoManager *Manager);
void UndoFinishMode(TUndoManager *Manager, int Mode);
void UndoFinishWithNotify(TUndoManager *Manager, int Mode, const std::function<void()> &Method);

// Appends an item to the current block (a block of its own at the outermost level) and
// returns it, or nothing when nothing may be recorded. PayloadBytes is the size of the kept
// value for the block's size estimate.
TUndoItem *UndoAddItem(TUndoManager *Manager, int PayloadBytes, std::int32_t Tag,
                       const QString &Name, std::function<void()> Release,
                       std::function<void()> Rollback);

// Rolls one item back; what it owned now belongs to the rollback.
void UndoExecuteItem(TUndoItem *Item);

// Drops the oldest blocks while the used size is over the limit; the newest stays.
void UndoTrimMemory(TUndoManager *Manager);
