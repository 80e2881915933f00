/*
 * Declares the adders that record how to restore one piece of old state. A caller passes the old
 * value with a method that puts it back, usually between UndoStart and UndoFinish, so that several
 * items form one block. With no block open, the item gets a block of its own under Name. Items are
 * rolled back in reverse order of adding, so each method finds the state that held right after its
 * own change.
 */
#pragma once

#include "library/core/geometry/GeometryTypes.h"
#include "library/core/undo/UndoManager.h"

#include <cstdint>
#include <functional>
#include <memory>

// A declaration is enough for the pointers here; deleting an owned object takes the full type,
// which the implementation includes.
class TObject;

// The typed undo items. Each keeps the old value (and its indexes) and calls UndoMethod with
// them, in the same order, on rollback. Each returns the item, or nothing when the manager
// cannot record (null, disabled or locked).
//
// Kinds: 1 notify, 2 finish notify, 3 start notify, 8 object, 20-22 Boolean, 23-25 integer,
// 35-37 double, 50-52 integer pair, 53-55 model point (0, 1 or 2 indexes).

TUndoItem *UndoAddNotify(TUndoManager *Manager, const std::function<void()> &Method);
// Gives nothing for a null Intf. Otherwise the item shares ownership of Intf until it is
// discarded.
TUndoItem *UndoAddStartNotify(TUndoManager *Manager, const std::shared_ptr<IUndoStartNotify> &Intf,
                              std::int32_t Tag);
// UndoFinishEx calls this for the level being closed; Tag is both stored in the item and handed to
// the notification.
TUndoItem *UndoAddFinishNotify(TUndoManager *Manager,
                               const std::shared_ptr<IUndoFinishNotify> &Intf, std::int32_t Tag);

// The object goes to UndoMethod on rollback. When Owns, a discarded item frees it, and so
// does a call that records nothing.
TUndoItem *UndoAddObject(TUndoManager *Manager, TObject *Object, bool Owns, const QString &Name,
                         const std::function<void(TObject *)> &UndoMethod);

// As with the other adders that take an UndoMethod, an empty one raises Exception if the manager
// can record; a manager that cannot record returns null first.
TUndoItem *UndoAddBoolean(TUndoManager *Manager, bool OldValue, const QString &Name,
                          const std::function<void(bool)> &UndoMethod);

// Name plays a part only when no block is open. In a developer session an empty Name then raises
// Exception.
TUndoItem *UndoAddInteger(TUndoManager *Manager, std::int32_t Value, const QString &Name,
                          const std::function<void(std::int32_t)> &UndoMethod);
// UndoMethod gets the index before the value. The index is kept as it was at recording, so later
// insertions or removals must be recorded too if it is to fit again at rollback.
TUndoItem *UndoAddIndexedInteger(TUndoManager *Manager, std::int32_t Index, std::int32_t Value,
                                 const QString &Name,
                                 const std::function<void(std::int32_t, std::int32_t)> &UndoMethod);
TUndoItem *UndoAddIndexedInteger2(
    TUndoManager *Manager, std::int32_t Index1, std::int32_t Index2, std::int32_t Value,
    const QString &Name,
    const std::function<void(std::int32_t, std::int32_t, std::int32_t)> &UndoMethod);

// Both values belong to one item and return in a single call, so UndoMethod never sees one
// restored without the other.
TUndoItem *UndoAddIntegerPair(TUndoManager *Manager, std::int32_t Value1, std::int32_t Value2,
                              const QString &Name,
                              const std::function<void(std::int32_t, std::int32_t)> &UndoMethod);
TUndoItem *UndoAddIndexedIntegerPair(
    TUndoManager *Manager, std::int32_t Index, std::int32_t Value1, std::int32_t Value2,
    const QString &Name,
    const std::function<void(std::int32_t, std::int32_t, std::int32_t)> &UndoMethod);
// Low and High come back in this order, after both indexes, without any check that Low is the
// smaller.
TUndoItem *UndoAddIndexedIntegerPair2(
    TUndoManager *Manager, std::int32_t Index1, std::int32_t Index2, std::int32_t Low,
    std::int32_t High, const QString &Name,
    const std::function<void(std::int32_t, std::int32_t, std::int32_t, std::int32_t)> &UndoMethod);

// The value is handed back bit for bit, so an empty-value marker or NaN survives the round trip.
TUndoItem *UndoAddDouble(TUndoManager *Manager, double Value, const QString &Name,
                         const std::function<void(double)> &UndoMethod);
TUndoItem *UndoAddIndexedDouble(TUndoManager *Manager, std::int32_t Index, double Value,
                                const QString &Name,
                                const std::function<void(std::int32_t, double)> &UndoMethod);
TUndoItem *UndoAddIndexedDouble2(
    TUndoManager *Manager, std::int32_t Index1, std::int32_t Index2, double Value,
    const QString &Name, const std::function<void(std::int32_t, std::int32_t, double)> &UndoMethod);

// The point is copied into the item; the reference need not outlive the call.
TUndoItem *UndoAddModelPoint(TUndoManager *Manager, const TModelPoint &Point, const QString &Name,
                             const std::function<void(const TModelPoint &)> &UndoMethod);
TUndoItem *UndoAddIndexedModelPoint(
    TUndoManager *Manager, std::int32_t Index, const TModelPoint &Point, const QString &Name,
    const std::function<void(std::int32_t, const TModelPoint &)> &UndoMethod);
// The largest of the fixed-size items: 24 bytes of payload, counted as 7 units.
TUndoItem *UndoAddIndexedModelPoint2(
    TUndoManager *Manager, std::int32_t Index1, std::int32_t Index2, const TModelPoint &Point,
    const QString &Name,
    const std::function<void(std::int32_t, std::int32_t, const TModelPoint &)> &UndoMethod);

// Copies of whole arrays, passed back on rollback.
TUndoItem *UndoAddDoubleArray(TUndoManager *Manager, const TDoubleDynArray &Array,
                              const QString &Name,
                              const std::function<void(const TDoubleDynArray &)> &UndoMethod);
// Each call keeps a full copy, so recording a long array for every small edit quickly fills the
// manager's size limit; an indexed point item is far cheaper for one point.
TUndoItem *UndoAddModelPointArray(
    TUndoManager *Manager, const TModelPointDynArray &Array, const QString &Name,
    const std::function<void(const TModelPointDynArray &)> &UndoMethod);
// Index is passed back untouched along with the points; it does not select a part of them.
TUndoItem *UndoAddIndexedModelPointArray(
    TUndoManager *Manager, std::int32_t Index, const TModelPointDynArray &Points,
    const QString &Name,
    const std::function<void(std::int32_t, const TModelPointDynArray &)> &UndoMethod);
