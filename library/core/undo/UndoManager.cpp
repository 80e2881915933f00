/*
 * Groups undo items into blocks and keeps the blocks in undo and redo lists. The outermost
 * UndoStartEx creates or reopens CurrentBlock; every level pushes the item count onto Marks, and
 * its UndoFinishEx pops that mark to know which items are its own. Only the outermost finish files
 * the block, in RedoBlocks while undoing and otherwise in UndoBlocks, where its size enters
 * UsedSize. Starts and finishes must pair up even while the manager is locked, because nesting is
 * counted regardless.
 */
#include "library/core/undo/UndoManager.h"

#include "library/core/system/DeveloperSession.h"
#include "library/core/undo/UndoInterfaces.h"
#include "library/core/undo/UndoItems.h"
#include "platform/base/Exception.h"

#include <QDebug>

namespace {

// The kinds of the notify items, which do not count as recorded changes.
bool IsNotifyKind(int kind)
{
    return kind == 1 || kind == 2 || kind == 3;
}

// Undoes the items from mark on, newest first, but leaves them in the block for UndoFinishEx to
// truncate. The lock keeps the undo methods from recording new items into the block being walked.
void RollbackLevel(TUndoManager *manager, int mark)
{
    UndoLock(manager);
    TUndoBlock *block = manager->CurrentBlock.get();
    for (int i = block->GetCount() - 1; i >= mark; --i) {
        // Caught item by item, so one failing method does not stop the older items from being
        // undone.
        try {
            UndoExecuteItem(block->GetItem(i));
        } catch (const std::exception &e) {
            if (IsDeveloperSession())
                qWarning() << "Undo rollback failed:" << e.what();
        }
    }
    UndoUnlock(manager);
}

}  // namespace

TUndoBlock::TUndoBlock(TUndoManager *Manager, const QString &Name) : manager(Manager), name(Name) {}

TUndoBlock::~TUndoBlock()
{
    // Frees the items newest first and runs their Release, which destroying the container alone
    // would not do.
    Truncate(0);
}

TUndoItem *TUndoBlock::AddItem(std::unique_ptr<TUndoItem> Item)
{
    items.push_back(std::move(Item));
    // The item sits on the heap behind its unique_ptr, so this pointer stays good when the
    // container grows.
    return items.back().get();
}

void TUndoBlock::Truncate(int Count)
{
    while (GetCount() > Count) {
        // Taken out of the block before Release runs, so the block no longer lists an item that is
        // being freed.
        std::unique_ptr<TUndoItem> item = std::move(items.back());
        items.pop_back();
        if (item->Release)
            item->Release();
    }
}

void TUndoBlock::UpdateSize()
{
    // The name's share is rounded to a multiple of 4: five characters give (5 + 11) / 4 * 4 = 16.
    size = static_cast<int>(sizeof(TUndoBlock) + sizeof(items)) + (name.size() + 11) / 4 * 4;
    // Each item has a fixed cost of 9; an integer's payload of 2 makes 11, plus its ObjectSize.
    for (const auto &item : items)
        size += 9 + item->PayloadSize + item->ObjectSize;
}

bool UndoCanAdd(const TUndoManager *Manager)
{
    return Manager && Manager->Enabled && Manager->LockCount == 0;
}

void UndoLock(TUndoManager *Manager)
{
    if (Manager)
        ++Manager->LockCount;
}

void UndoUnlock(TUndoManager *Manager)
{
    if (!Manager)
        return;
    // Refusing an unmatched unlock keeps LockCount from going negative, where UndoCanAdd would
    // stay false.
    if (Manager->LockCount <= 0)
        throw Exception(QStringLiteral("Невозможно вызвать метод Unlock без предшествующего вызова Lock"));
    --Manager->LockCount;
}

void UndoStartEx(TUndoManager *Manager, bool ReuseLast, const QString &Name,
                 const std::shared_ptr<IUndoStartNotify> &Intf, std::int32_t Tag,
                 const std::function<void()> &Method)
{
    if (!Manager)
        return;
    // Inner levels share the block of the outermost one, and their ReuseLast and Name have no
    // effect.
    if (Manager->Nesting == 0) {
        Manager->CurrentBlock.reset();
        if (ReuseLast && UndoCanAdd(Manager)) {
            auto &list = Manager->UndoState == usUndoing ? Manager->RedoBlocks : Manager->UndoBlocks;
            if (!list.empty()) {
                Manager->CurrentBlock = std::move(list.back());
                list.pop_back();
            }
        } else if (!ReuseLast && UndoCanAdd(Manager) && Name.isEmpty() && IsDeveloperSession()) {
            throw Exception(QStringLiteral("Каждый блок Undo должен быть поименован"));
        }
        // Reached also when there is no block to reopen or the manager cannot record: the marks
        // and the finish need a block in any case.
        if (!Manager->CurrentBlock)
            Manager->CurrentBlock = std::make_unique<TUndoBlock>(Manager, Name);
    }
    ++Manager->Nesting;
    // Items from this position on belong to the new level. It is above 0 at the outermost level
    // only for a reopened block that already holds items.
    Manager->Marks.push_back(Manager->CurrentBlock->GetCount());
    // Added first, so on rollback these two run after the level's changes are undone, the start
    // notification before Method.
    UndoAddNotify(Manager, Method);
    UndoAddStartNotify(Manager, Intf, Tag);
}

void UndoStart(TUndoManager *Manager, const QString &Name)
{
    UndoStartEx(Manager, false, Name, nullptr, 0, {});
}

void UndoStartWithNotify(TUndoManager *Manager, const QString &Name,
                         const std::function<void()> &Method)
{
    UndoStartEx(Manager, false, Name, nullptr, 0, Method);
}

void UndoFinishEx(TUndoManager *Manager, int Mode, const std::shared_ptr<IUndoFinishNotify> &Intf,
                  std::int32_t Tag, const std::function<void()> &Method)
{
    if (!Manager)
        return;
    if (Manager->Nesting == 0)
        throw Exception(QStringLiteral(
            "Вызов метода Finish без предварительного\rпарного вызова метода Start недопустим"));
    const int mark = Manager->Marks.back();
    Manager->Marks.pop_back();
    TUndoBlock *block = Manager->CurrentBlock.get();
    if (Mode < ufDrop) {
        bool recorded = false;
        // Looks for one item that is not a notification; those alone do not make a level worth
        // keeping.
        for (int i = mark; i < block->GetCount() && !recorded; ++i)
            recorded = !IsNotifyKind(block->GetItem(i)->Kind);
        UndoAddNotify(Manager, Method);
        UndoAddFinishNotify(Manager, Intf, Tag);
        // An empty inner level or an empty fresh block is dropped. A reopened block has a mark
        // above 0 at its outermost level and is kept for its earlier items.
        if (!recorded && (mark == 0 || Manager->Nesting > 1))
            Mode = ufDrop;
    }
    if (Mode == ufRollback)
        RollbackLevel(Manager, mark);
    // Rolled-back items have lost their Release by now, so truncating frees owned objects only for
    // items that were never executed.
    if (Mode == ufRollback || Mode == ufDrop)
        block->Truncate(mark);
    // An inner level ends here; its remaining items stay in the block and share the fate of the
    // outer level.
    if (--Manager->Nesting > 0)
        return;
    // Moved to a local, so each return below that does not file the block destroys it and releases
    // its items.
    std::unique_ptr<TUndoBlock> finished = std::move(Manager->CurrentBlock);
    if (Mode != ufKeep || Manager->LockCount > 0)
        return;
    if (Manager->UndoState == usUndoing) {
        Manager->RedoBlocks.push_back(std::move(finished));
        return;
    }
    finished->UpdateSize();
    Manager->UsedSize += finished->Size();
    Manager->UndoBlocks.push_back(std::move(finished));
    // A newly recorded change makes the redo blocks obsolete; in other states they are left in
    // place.
    if (Manager->UndoState == usRecording) {
        Manager->RedoBlocks.clear();
        UndoTrimMemory(Manager);
    }
}

void UndoFinish(TUndoManager *Manager)
{
    UndoFinishEx(Manager, ufKeep, nullptr, 0, {});
}

void UndoFinishMode(TUndoManager *Manager, int Mode)
{
    UndoFinishEx(Manager, Mode, nullptr, 0, {});
}

void UndoFinishWithNotify(TUndoManager *Manager, int Mode, const std::function<void()> &Method)
{
    UndoFinishEx(Manager, Mode, nullptr, 0, Method);
}

TUndoItem *UndoAddItem(TUndoManager *Manager, int PayloadBytes, std::int32_t Tag,
                       const QString &Name, std::function<void()> Release,
                       std::function<void()> Rollback)
{
    if (!UndoCanAdd(Manager))
        return nullptr;
    if (PayloadBytes < 0)
        throw Exception(QStringLiteral("Размер Size буфера с данными не должен быть отрицательным"));
    // Both checks come before UndoStart, so a bad argument leaves no block open.
    if (!Rollback)
        throw Exception(QStringLiteral("Метод UndoMethod для отката действий не задана"));
    const bool ownBlock = Manager->Nesting == 0;
    if (ownBlock)
        UndoStart(Manager, Name);
    auto item = std::make_unique<TUndoItem>();
    item->Rollback = std::move(Rollback);
    item->Release = std::move(Release);
    // Rounded up to 4-byte units plus one: 4 bytes give 2, 12 give 4, and no payload gives 0.
    item->PayloadSize = PayloadBytes > 0 ? (PayloadBytes + 7) / 4 : 0;
    item->Tag = Tag;
    TUndoItem *added = Manager->CurrentBlock->AddItem(std::move(item));
    if (ownBlock)
        UndoFinishMode(Manager, ufKeep);
    // Still valid after a block of its own was finished, since UndoTrimMemory spares the newest
    // block.
    return added;
}

void UndoExecuteItem(TUndoItem *Item)
{
    // Cleared before the call, because the undo method takes over an owned object and Truncate
    // must not free it again, even if the method throws.
    Item->Release = nullptr;
    if (Item->Rollback)
        Item->Rollback();
}

void UndoTrimMemory(TUndoManager *Manager)
{
    if (!Manager || Manager->UndoState != usRecording)
        return;
    bool first = true;
    // Drops the oldest blocks until the rest fits, but keeps the last one however large. With a
    // limit of 100 and blocks of 60, 50 and 30, only the 60 goes, leaving 80.
    while (Manager->UndoBlocks.size() > 1 && Manager->SizeLimit < Manager->UsedSize) {
        if (first)
            Manager->RedoBlocks.clear();
        first = false;
        Manager->UsedSize -= Manager->UndoBlocks.front()->Size();
        Manager->UndoBlocks.erase(Manager->UndoBlocks.begin());
    }
}
