/*
 * Brackets changes into nestable updates, with the outermost one tied to a single undo level. The
 * nesting count shares state with the cancel and drop bits, and hooks and undo calls run only
 * where the count leaves or returns to zero. Change flags gather meanwhile and reach the owner
 * when that update closes, or at once outside one.
 */
#include "library/core/undo/UpdatableObject.h"

#include "library/core/undo/UndoManager.h"
#include "platform/base/Exception.h"

void TCustomUpdatableObject::BeginUpdate(const QString &Name)
{
    // One more increment at 65535 would carry into bit 16, and the masked count would read 0.
    if (UpdateCount() == MaxUpdateCount)
        throw Exception(QStringLiteral("Слишком много вложенных вызовов BeginUpdate"));
    if (UpdateCount() == 0) {
        state &= ~(CancelBit | DropBit);
        DoBeginUpdate(Name);
        // Rollback runs the items last to first, so the method recorded at the start has to end
        // the replayed update, and the one recorded at the finish has to begin it.
        if (TUndoManager *manager = GetUndoManager())
            UndoStartWithNotify(manager, Name, [this] { UndoEndUpdate(); });
    }
    ++state;
}

void TCustomUpdatableObject::EndUpdate()
{
    if (UpdateCount() == 0)
        throw Exception(
            QStringLiteral("Невозможно вызвать метод EndUpdate без предшествующего вызова BeginUpdate"));
    --state;
    if (UpdateCount() > 0)
        return;
    if (TUndoManager *manager = GetUndoManager()) {
        const bool cancel = state & CancelBit, drop = state & DropBit;
        const int mode = cancel && !drop ? ufRollback : drop && !cancel ? ufDrop : ufKeep;
        UndoFinishWithNotify(manager, mode, [this] { UndoBeginUpdate(); });
    }
    DoEndUpdate();
    DoChanged();
}

void TCustomUpdatableObject::CancelUpdate()
{
    // Only marks the update: the rollback waits for the outermost EndUpdate, even when called from
    // a nested level.
    state |= CancelBit;
}

void TCustomUpdatableObject::UndoBeginUpdate()
{
    BeginUpdate(QString());
}

void TCustomUpdatableObject::UndoEndUpdate()
{
    EndUpdate();
}

void TUpdatableObject::Changed(std::uint32_t Flags)
{
    flags |= Flags;
    if (IsUpdating())
        return;
    // Flags are cleared on failure too, or the next notification would report them again.
    try {
        DoChanged();
    } catch (...) {
        flags = 0;
        throw;
    }
    flags = 0;
}

TUndoManager *TUpdatableObject::GetUndoManager()
{
    return owner ? owner->GetUndoManager() : nullptr;
}

void TUpdatableObject::Changed(IInterface *Sender, std::uint32_t Flags)
{
    Changed(Flags);
}

void TUpdatableObject::DoBeginUpdate(const QString &Name)
{
    flags = 0;
}

void TUpdatableObject::DoChanged()
{
    if (flags != 0)
        FilterChanges(flags);
    // Tested again because FilterChanges takes the flags by reference and may have cleared them.
    if (flags != 0 && owner)
        owner->Changed(static_cast<IObjectEvents *>(this), flags);
    flags = 0;
}
