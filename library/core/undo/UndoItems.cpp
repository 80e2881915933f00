/*
 * Turns old values, objects, arrays and notifications into undo items. The value, object and array
 * adders wrap the caller's method and its arguments in a closure without parameters, which
 * UndoAddItem stores as the rollback; the item's Kind is written afterwards. Values go through
 * AddValue with a payload size in bytes, while arrays go through AddArray, which sizes the copy as
 * an object. When UndoCanAdd refuses the manager, nothing is recorded and the result is null.
 */
#include "library/core/undo/UndoItems.h"

#include "library/core/containers/Object.h"
#include "library/core/undo/UndoInterfaces.h"

namespace {

// A value item: the payload's size counts its value and its indexes.
template <typename Rollback>
TUndoItem *AddValue(TUndoManager *manager, int kind, int payloadBytes, const QString &name,
                    bool hasMethod, Rollback rollback)
{
    // UndoAddItem makes the same test, but asking here first guarantees that the item exists when
    // its Kind is written below.
    if (!UndoCanAdd(manager))
        return nullptr;
    // Only a method that is set gets wrapped. A closure around an empty one would itself count as
    // set, pass the check in UndoAddItem and fail only at rollback; the empty function makes
    // UndoAddItem raise Exception at once.
    TUndoItem *item =
        UndoAddItem(manager, payloadBytes, 0, name, {}, hasMethod ? std::function<void()>(rollback)
                                                                  : std::function<void()>());
    item->Kind = kind;
    return item;
}

// The size of one std::int32_t index, added to the payload once for each index an item keeps.
constexpr int IndexBytes = 4;

// Array copies live in a buffer object whose size the block's estimate counts.
template <typename Array>
int ArrayObjectSize(const Array &array)
{
    // Bytes rounded up to 4-byte units: three 8-byte elements add 24 bytes, or six units, to the
    // array's own header.
    return static_cast<int>(sizeof(Array) + array.size() * sizeof(typename Array::value_type) + 3) / 4;
}

// Records an array copy under kind 8, the same kind as an object. The copy itself lives in the
// rollback closure and goes away with the item.
template <typename Rollback>
TUndoItem *AddArray(TUndoManager *manager, int objectSize, const QString &name, bool hasMethod,
                    Rollback rollback)
{
    // The payload is 0 because ObjectSize already stands for the copy; giving both would count it
    // twice.
    TUndoItem *item = AddValue(manager, 8, 0, name, hasMethod, rollback);
    if (item)
        item->ObjectSize = objectSize;
    return item;
}

}  // namespace

TUndoItem *UndoAddNotify(TUndoManager *Manager, const std::function<void()> &Method)
{
    // A missing method is passed over without an exception, so UndoStartEx and UndoFinishEx can
    // hand theirs on unchecked.
    if (!Method || !UndoCanAdd(Manager))
        return nullptr;
    TUndoItem *item = UndoAddItem(Manager, 0, 0, QString(), {}, Method);
    // Kinds 1 to 3 are what IsNotifyKind looks for: a level that holds nothing else does not count
    // as a change.
    item->Kind = 1;
    return item;
}

TUndoItem *UndoAddStartNotify(TUndoManager *Manager, const std::shared_ptr<IUndoStartNotify> &Intf,
                              std::int32_t Tag)
{
    if (!Intf || !UndoCanAdd(Manager))
        return nullptr;
    // The closure holds its own shared_ptr, so the notified object stays alive as long as the item
    // does.
    TUndoItem *item =
        UndoAddItem(Manager, 0, Tag, QString(), {}, [Intf, Tag] { Intf->UndoStartNotify(Tag); });
    item->Kind = 3;
    return item;
}

TUndoItem *UndoAddFinishNotify(TUndoManager *Manager,
                               const std::shared_ptr<IUndoFinishNotify> &Intf, std::int32_t Tag)
{
    if (!Intf || !UndoCanAdd(Manager))
        return nullptr;
    // UndoFinishEx adds this item at the end of its level, and rollback runs backwards, so it is
    // called before the level's changes are undone.
    TUndoItem *item =
        UndoAddItem(Manager, 0, Tag, QString(), {}, [Intf, Tag] { Intf->UndoFinishNotify(Tag); });
    item->Kind = 2;
    return item;
}

// With Owns the caller gives the object away whatever happens: it is deleted at once when nothing
// is recorded or the adding fails, by the item's Release when the item is discarded, or passed to
// UndoMethod on rollback, which then has charge of it.
TUndoItem *UndoAddObject(TUndoManager *Manager, TObject *Object, bool Owns, const QString &Name,
                         const std::function<void(TObject *)> &UndoMethod)
{
    if (!UndoCanAdd(Manager)) {
        if (Owns)
            delete Object;
        return nullptr;
    }
    // Stays empty for an object that is not owned, and Truncate then has nothing to call.
    std::function<void()> release;
    if (Owns)
        release = [Object] { delete Object; };
    TUndoItem *item;
    try {
        item = UndoAddItem(Manager, 0, 0, Name, release,
                           UndoMethod ? std::function<void()>([UndoMethod, Object] { UndoMethod(Object); })
                                      : std::function<void()>());
    } catch (...) {
        // UndoAddItem raises Exception for an empty UndoMethod before it has stored Release, so
        // the object must be deleted here.
        if (Owns)
            delete Object;
        throw;
    }
    item->Kind = 8;
    // The object is asked for its size once, at recording; later growth does not change the item.
    // Without IUndoSizeInfo it counts as a bare TObject, rounded up to 4-byte units, whatever its
    // real class holds.
    if (auto *sized = dynamic_cast<IUndoSizeInfo *>(Object))
        item->ObjectSize = sized->GetUndoSize();
    else
        item->ObjectSize = static_cast<int>(sizeof(TObject) + 3) / 4;
    return item;
}

TUndoItem *UndoAddBoolean(TUndoManager *Manager, bool OldValue, const QString &Name,
                          const std::function<void(bool)> &UndoMethod)
{
    // One byte costs as much as an integer, since UndoAddItem rounds up and adds a unit: (1 + 7) /
    // 4 = 2.
    return AddValue(Manager, 20, 1, Name, bool(UndoMethod), [=] { UndoMethod(OldValue); });
}

TUndoItem *UndoAddInteger(TUndoManager *Manager, std::int32_t Value, const QString &Name,
                          const std::function<void(std::int32_t)> &UndoMethod)
{
    return AddValue(Manager, 23, 4, Name, bool(UndoMethod), [=] { UndoMethod(Value); });
}

TUndoItem *UndoAddIndexedInteger(TUndoManager *Manager, std::int32_t Index, std::int32_t Value,
                                 const QString &Name,
                                 const std::function<void(std::int32_t, std::int32_t)> &UndoMethod)
{
    // Eight bytes of value and index come to (8 + 7) / 4 = 3 units.
    return AddValue(Manager, 24, 4 + IndexBytes, Name, bool(UndoMethod),
                    [=] { UndoMethod(Index, Value); });
}

TUndoItem *UndoAddIndexedInteger2(
    TUndoManager *Manager, std::int32_t Index1, std::int32_t Index2, std::int32_t Value,
    const QString &Name,
    const std::function<void(std::int32_t, std::int32_t, std::int32_t)> &UndoMethod)
{
    // The closure repeats the parameter order, indexes first and value last, and UndoMethod must
    // accept them that way. Swapped std::int32_t arguments would still compile.
    return AddValue(Manager, 25, 4 + 2 * IndexBytes, Name, bool(UndoMethod),
                    [=] { UndoMethod(Index1, Index2, Value); });
}

TUndoItem *UndoAddIntegerPair(TUndoManager *Manager, std::int32_t Value1, std::int32_t Value2,
                              const QString &Name,
                              const std::function<void(std::int32_t, std::int32_t)> &UndoMethod)
{
    // Two 4-byte values make the 8 bytes, the same payload as a double; only the kind tells them
    // apart.
    return AddValue(Manager, 50, 8, Name, bool(UndoMethod), [=] { UndoMethod(Value1, Value2); });
}

TUndoItem *UndoAddIndexedIntegerPair(
    TUndoManager *Manager, std::int32_t Index, std::int32_t Value1, std::int32_t Value2,
    const QString &Name,
    const std::function<void(std::int32_t, std::int32_t, std::int32_t)> &UndoMethod)
{
    return AddValue(Manager, 51, 8 + IndexBytes, Name, bool(UndoMethod),
                    [=] { UndoMethod(Index, Value1, Value2); });
}

TUndoItem *UndoAddIndexedIntegerPair2(
    TUndoManager *Manager, std::int32_t Index1, std::int32_t Index2, std::int32_t Low,
    std::int32_t High, const QString &Name,
    const std::function<void(std::int32_t, std::int32_t, std::int32_t, std::int32_t)> &UndoMethod)
{
    // Low and High are stored and returned as given; nothing here compares them.
    return AddValue(Manager, 52, 8 + 2 * IndexBytes, Name, bool(UndoMethod),
                    [=] { UndoMethod(Index1, Index2, Low, High); });
}

TUndoItem *UndoAddDouble(TUndoManager *Manager, double Value, const QString &Name,
                         const std::function<void(double)> &UndoMethod)
{
    return AddValue(Manager, 35, 8, Name, bool(UndoMethod), [=] { UndoMethod(Value); });
}

TUndoItem *UndoAddIndexedDouble(TUndoManager *Manager, std::int32_t Index, double Value,
                                const QString &Name,
                                const std::function<void(std::int32_t, double)> &UndoMethod)
{
    // 8 + 4 = 12 bytes, or 4 units after rounding.
    return AddValue(Manager, 36, 8 + IndexBytes, Name, bool(UndoMethod),
                    [=] { UndoMethod(Index, Value); });
}

TUndoItem *UndoAddIndexedDouble2(
    TUndoManager *Manager, std::int32_t Index1, std::int32_t Index2, double Value,
    const QString &Name, const std::function<void(std::int32_t, std::int32_t, double)> &UndoMethod)
{
    return AddValue(Manager, 37, 8 + 2 * IndexBytes, Name, bool(UndoMethod),
                    [=] { UndoMethod(Index1, Index2, Value); });
}

TUndoItem *UndoAddModelPoint(TUndoManager *Manager, const TModelPoint &Point, const QString &Name,
                             const std::function<void(const TModelPoint &)> &UndoMethod)
{
    // The capture copies the point itself although it arrives by reference, so the caller may
    // change or destroy its own right after the call.
    return AddValue(Manager, 53, 16, Name, bool(UndoMethod), [=] { UndoMethod(Point); });
}

TUndoItem *UndoAddIndexedModelPoint(
    TUndoManager *Manager, std::int32_t Index, const TModelPoint &Point, const QString &Name,
    const std::function<void(std::int32_t, const TModelPoint &)> &UndoMethod)
{
    return AddValue(Manager, 54, 16 + IndexBytes, Name, bool(UndoMethod),
                    [=] { UndoMethod(Index, Point); });
}

TUndoItem *UndoAddIndexedModelPoint2(
    TUndoManager *Manager, std::int32_t Index1, std::int32_t Index2, const TModelPoint &Point,
    const QString &Name,
    const std::function<void(std::int32_t, std::int32_t, const TModelPoint &)> &UndoMethod)
{
    // 16 + 2 × 4 = 24 bytes, which gives (24 + 7) / 4 = 7 units.
    return AddValue(Manager, 55, 16 + 2 * IndexBytes, Name, bool(UndoMethod),
                    [=] { UndoMethod(Index1, Index2, Point); });
}

TUndoItem *UndoAddDoubleArray(TUndoManager *Manager, const TDoubleDynArray &Array,
                              const QString &Name,
                              const std::function<void(const TDoubleDynArray &)> &UndoMethod)
{
    // AddValue would refuse too, but only after the closure had copied the whole array; this test
    // saves the copy.
    if (!UndoCanAdd(Manager))
        return nullptr;
    // The array is captured by value, so later edits to the caller's array do not reach the
    // recorded one.
    return AddArray(Manager, ArrayObjectSize(Array), Name, bool(UndoMethod),
                    [UndoMethod, Array] { UndoMethod(Array); });
}

TUndoItem *UndoAddModelPointArray(
    TUndoManager *Manager, const TModelPointDynArray &Array, const QString &Name,
    const std::function<void(const TModelPointDynArray &)> &UndoMethod)
{
    if (!UndoCanAdd(Manager))
        return nullptr;
    return AddArray(Manager, ArrayObjectSize(Array), Name, bool(UndoMethod),
                    [UndoMethod, Array] { UndoMethod(Array); });
}

TUndoItem *UndoAddIndexedModelPointArray(
    TUndoManager *Manager, std::int32_t Index, const TModelPointDynArray &Points,
    const QString &Name,
    const std::function<void(std::int32_t, const TModelPointDynArray &)> &UndoMethod)
{
    if (!UndoCanAdd(Manager))
        return nullptr;
    // The extra unit is the 4-byte index kept beside the points.
    return AddArray(Manager, ArrayObjectSize(Points) + 1, Name, bool(UndoMethod),
                    [UndoMethod, Index, Points] { UndoMethod(Index, Points); });
}
