/*
 * Adapts the generic pack to integers, doubles, addresses, objects and fixed-size records. The
 * base class works on untyped key addresses; the overrides here tell it a key's size, order and
 * copying, while the typed methods pass their argument down as such an address and unpack keys
 * from nodes. Compare fixes the order of entries, so its answer for two keys must not change while
 * they are in a pack. The object pack may own its keys, in which case copying over or freeing a
 * key also deletes an object.
 */
#include "library/core/containers/TypedPacks.h"

#include "library/core/containers/Object.h"
#include "platform/base/Exception.h"

#include <cmath>
#include <cstring>

namespace {

template <typename T>
T KeyValue(const void *key)
{
    // Copied rather than read through a cast pointer, so the key may stand at any alignment.
    T value;
    std::memcpy(&value, key, sizeof value);
    return value;
}

template <typename T>
int CompareValues(T a, T b)
{
    // Comparison instead of subtraction, which could overflow: -2147483648 minus 1 does not fit in
    // 32 bits.
    return a < b ? -1 : (b < a ? 1 : 0);
}

int CompareAddresses(const void *p1, const void *p2)
{
    return CompareValues(reinterpret_cast<std::intptr_t>(p1), reinterpret_cast<std::intptr_t>(p2));
}

} // namespace

// ---- TIntegerPack ----

TIntegerPack::TIntegerPack(bool OwnsObjects) : TValuePack(OwnsObjects)
{
    // The order declared here has to agree with Compare: signed 32-bit, ascending.
    SetKeyOrder(TKeyOrder::Int32);
}

int TIntegerPack::GetKeySize() const
{
    return sizeof(std::int32_t);
}

int TIntegerPack::Compare(const void *Key1, const void *Key2) const
{
    return CompareValues(KeyValue<std::int32_t>(Key1), KeyValue<std::int32_t>(Key2));
}

double TIntegerPack::Distance(const void *Key1, const void *Key2) const
{
    // Widened first, as the difference can exceed 32 signed bits: 2147483647 and -2147483648 lie
    // 4294967295 apart, which a double holds exactly.
    return std::abs(static_cast<double>(KeyValue<std::int32_t>(Key1))
                    - static_cast<double>(KeyValue<std::int32_t>(Key2)));
}

void TIntegerPack::CopyKey(void *Dest, const void *Source) const
{
    std::memcpy(Dest, Source, sizeof(std::int32_t));
}

void TIntegerPack::InitKey(void *Slot, const void *Source) const
{
    // An integer needs no construction, so filling a fresh slot and overwriting a used one are the
    // same copy.
    CopyKey(Slot, Source);
}

void TIntegerPack::FreeKey(void *) const
{
}

void TIntegerPack::ForgetKey(void *) const
{
}

std::int32_t TIntegerPack::KeyAt(int Index) const
{
    return KeyValue<std::int32_t>(NodeAt(Index)->Key());
}

std::int32_t TIntegerPack::NodeKey(const TPackNode *Node)
{
    // The 0 for a null node looks like a real key 0, so a caller that must tell them apart tests
    // the node first.
    return Node ? KeyValue<std::int32_t>(Node->Key()) : 0;
}

void *TIntegerPack::DataOf(std::int32_t Key) const
{
    // Null also comes back for an entry stored without data, as Add does; Contains tells the two
    // cases apart.
    return NodeData(FindNode(&Key, false));
}

void TIntegerPack::Add(std::int32_t Key, bool AllowDuplicates)
{
    AddKey(&Key, nullptr, AllowDuplicates);
}

void TIntegerPack::AddWithData(std::int32_t Key, void *Data, bool AllowDuplicates)
{
    AddKey(&Key, Data, AllowDuplicates);
}

bool TIntegerPack::Contains(std::int32_t Key) const
{
    return ContainsKey(&Key);
}

TPackNode *TIntegerPack::Find(std::int32_t Key, bool Nearest) const
{
    return FindNode(&Key, Nearest);
}

int TIntegerPack::IndexOf(std::int32_t Key) const
{
    return IndexOfKey(&Key);
}

// ---- TDoublePack ----

TDoublePack::TDoublePack(bool OwnsObjects) : TValuePack(OwnsObjects)
{
}

int TDoublePack::GetKeySize() const
{
    return sizeof(double);
}

int TDoublePack::Compare(const void *Key1, const void *Key2) const
{
    const double a = KeyValue<double>(Key1);
    const double b = KeyValue<double>(Key2);
    const bool aIsNaN = std::isnan(a);
    const bool bIsNaN = std::isnan(b);
    // With a NaN, < is false both ways, which would make it equal to every number. Comparing the
    // flags ranks it last: NaN against 5 is true against false, so 1, and two NaNs give 0.
    if (aIsNaN || bIsNaN)
        return CompareValues(aIsNaN, bIsNaN);
    return CompareValues(a, b);
}

double TDoublePack::Distance(const void *Key1, const void *Key2) const
{
    return std::abs(KeyValue<double>(Key1) - KeyValue<double>(Key2));
}

void TDoublePack::CopyKey(void *Dest, const void *Source) const
{
    std::memcpy(Dest, Source, sizeof(double));
}

void TDoublePack::Add(double Key, void *Data, bool AllowDuplicates)
{
    AddKey(&Key, Data, AllowDuplicates);
}

void TDoublePack::Enumerate(const TDoubleEnumerateCallback &Callback, void *UserData,
                            bool Descending)
{
    if (!Callback)
        return;
    // Wraps the typed callback for the base class version, named in full because this class has an
    // overload of the same name.
    TCustomPack::Enumerate(UserData, Descending,
                           [&Callback](const void *key, void *data, void *userData) {
                               Callback(KeyValue<double>(key), data, userData);
                           });
}

// ---- TPointerPack ----

TPointerPack::TPointerPack(bool OwnsObjects) : TValuePack(OwnsObjects)
{
}

int TPointerPack::GetKeySize() const
{
    return sizeof(void *);
}

int TPointerPack::ComparePointers(const void *P1, const void *P2) const
{
    return CompareAddresses(P1, P2);
}

int TPointerPack::Compare(const void *Key1, const void *Key2) const
{
    // The slots hold addresses, which are unpacked before the virtual ComparePointers; a derived
    // pack can change the order by overriding that alone.
    return ComparePointers(KeyValue<void *>(Key1), KeyValue<void *>(Key2));
}

void TPointerPack::CopyKey(void *Dest, const void *Source) const
{
    std::memcpy(Dest, Source, sizeof(void *));
}

void TPointerPack::Add(void *P, bool AllowDuplicates)
{
    // The key is the address held in P, so the pack is given &P, not P.
    AddKey(&P, nullptr, AllowDuplicates);
}

void TPointerPack::AddWithData(void *P, void *Data, bool AllowDuplicates)
{
    AddKey(&P, Data, AllowDuplicates);
}

bool TPointerPack::Remove(void *P, bool All)
{
    return RemoveKey(&P, All);
}

bool TPointerPack::Contains(void *P) const
{
    return ContainsKey(&P);
}

void TPointerPack::Enumerate(bool Descending, const TPointerEnumerateCallback &Callback)
{
    if (!Callback)
        return;
    TCustomPack::Enumerate(nullptr, Descending, [&Callback](const void *key, void *, void *) {
        Callback(KeyValue<void *>(key));
    });
}

// ---- TObjectPack ----

TObjectPack::TObjectPack(bool OwnsKeys, bool OwnsObjects)
    : TCustomPack(OwnsObjects), ownsKeys(OwnsKeys)
{
}

TObjectPack::~TObjectPack()
{
    // Owned key objects are freed here, while FreeKey is still this class's.
    Clear();
}

int TObjectPack::GetKeySize() const
{
    return sizeof(TObject *);
}

int TObjectPack::CompareObjects(const TObject *O1, const TObject *O2) const
{
    return CompareAddresses(O1, O2);
}

int TObjectPack::Compare(const void *Key1, const void *Key2) const
{
    // An override of CompareObjects may look inside the objects, so with such an order the keys
    // must stay alive while they are in the pack.
    return CompareObjects(KeyValue<TObject *>(Key1), KeyValue<TObject *>(Key2));
}

void TObjectPack::CopyKey(void *Dest, const void *Source) const
{
    // An owning pack deletes the object it is about to overwrite, so Dest must already hold a
    // valid pointer or null, and not the same object as Source.
    if (ownsKeys)
        delete KeyValue<TObject *>(Dest);
    std::memcpy(Dest, Source, sizeof(TObject *));
}

void TObjectPack::FreeKey(void *Key) const
{
    // TObject's virtual destructor lets the derived object be destroyed through the base pointer.
    if (ownsKeys)
        delete KeyValue<TObject *>(Key);
}

TObject *TObjectPack::ObjectAt(int Index) const
{
    return KeyValue<TObject *>(NodeAt(Index)->Key());
}

TObject *TObjectPack::NodeObject(const TPackNode *Node)
{
    return Node ? KeyValue<TObject *>(Node->Key()) : nullptr;
}

TObject *TObjectPack::First() const
{
    return NodeObject(FirstNode());
}

void TObjectPack::Add(TObject *Obj, bool AllowDuplicates)
{
    AddKey(&Obj, nullptr, AllowDuplicates);
}

void TObjectPack::AddWithData(TObject *Obj, void *Data, bool AllowDuplicates)
{
    AddKey(&Obj, Data, AllowDuplicates);
}

bool TObjectPack::Remove(TObject *Obj, bool All)
{
    // With owned keys, a second match would hold a pointer that the first removal has already
    // deleted.
    return RemoveKey(&Obj, All && !ownsKeys);
}

bool TObjectPack::Contains(TObject *Obj) const
{
    return ContainsKey(&Obj);
}

int TObjectPack::IndexOf(TObject *Obj) const
{
    return IndexOfKey(&Obj);
}

// ---- TRecordPack ----

TRecordPack::TRecordPack(int RecordSize, TRecordCompareMethod CompareMethod)
    : TValuePack(false), recordSize(RecordSize), compareMethod(std::move(CompareMethod))
{
    // A negative size would turn into a huge count when cast to size_t for memcpy and memcmp.
    if (RecordSize <= 0)
        throw Exception(QStringLiteral("Размер записи должен быть положительным"));
}

int TRecordPack::GetKeySize() const
{
    return recordSize;
}

int TRecordPack::Compare(const void *Key1, const void *Key2) const
{
    if (compareMethod)
        return compareMethod(Key1, Key2);
    // Bytes compare as unsigned from the lowest address, so little-endian integers do not sort by
    // value: 256 (00 01 00 00) comes before 1 (01 00 00 00). Padding bytes count too.
    const int order = std::memcmp(Key1, Key2, static_cast<std::size_t>(recordSize));
    return CompareValues(order, 0);
}

void TRecordPack::CopyKey(void *Dest, const void *Source) const
{
    // A bitwise copy, so records must not hold members that need a copy constructor or destructor.
    std::memcpy(Dest, Source, static_cast<std::size_t>(recordSize));
}

void TRecordPack::Add(const void *Rec, bool AllowDuplicates)
{
    // Rec is already the key's address and goes down as it is; RecordSize bytes must be readable
    // there.
    AddKey(Rec, nullptr, AllowDuplicates);
}

void TRecordPack::GetNodeRecord(const TPackNode *Node, void *Rec) const
{
    // Rec must have room for RecordSize bytes.
    GetNodeKey(Node, Rec);
}

bool TRecordPack::Remove(const void *Rec, bool All)
{
    return RemoveKey(Rec, All);
}

bool TRecordPack::Contains(const void *Rec) const
{
    return ContainsKey(Rec);
}

TPackNode *TRecordPack::Find(const void *Rec) const
{
    return FindNode(Rec, false);
}
