/*
 * Stores sets of property keys, and values filed under such keys, in sorted record packs. Each
 * record begins with the four ids, and the comparison reads nothing else, so a lookup needs only a
 * record with the key filled in. The collapser and the row-number pack share FindValue and
 * StoreValue and differ in the value type behind the key. Two process-wide instances hold what the
 * user last chose, independent of the row objects themselves.
 */
#include "library/trees/properties/PropertyIdPacks.h"

#include "library/trees/properties/Property.h"

#include <cstring>
#include <memory>

namespace {

TPropertyIds KeyOf(const void *record)
{
    // The key is copied out of the raw bytes, so the record pointer needs no particular alignment;
    // this works only while the ids are the first member of the record.
    TPropertyIds ids;
    std::memcpy(ids.data(), record, sizeof ids);
    return ids;
}

// A key followed by a value of type T.
template <typename T> struct KeyedRecord
{
    TPropertyIds Ids;
    T Value;
};

template <typename T> bool FindValue(const TRecordPack &pack, const TPropertyIds &ids, T &value)
{
    // The value part of this probe is a placeholder that the comparison ignores; the found record
    // then overwrites it. When nothing is found, the caller's variable stays untouched.
    KeyedRecord<T> record{ids, T()};
    const TPackNode *node = pack.Find(&record);
    if (!node)
        return false;
    pack.GetNodeRecord(node, &record);
    value = record.Value;
    return true;
}

template <typename T> void StoreValue(TRecordPack &pack, const TPropertyIds &ids, T value)
{
    KeyedRecord<T> record{ids, value};
    // The record under this key is taken out before the new one is added, so the new value
    // replaces the old one instead of competing with it.
    pack.Remove(&record, true);
    pack.Add(&record, false);
}

} // namespace

TCustomPropertyIdsPack::TCustomPropertyIdsPack(int RecordSize)
    : TRecordPack(RecordSize, [](const void *a, const void *b) { return ComparePropertyIds(KeyOf(a), KeyOf(b)); })
{
}

TPropertyIdsPack::TPropertyIdsPack() : TCustomPropertyIdsPack(sizeof(TPropertyIds))
{
}

void TPropertyIdsPack::Add(const TProperty *Property)
{
    AddIds(Property->Ids);
}

void TPropertyIdsPack::AddIds(const TPropertyIds &Ids)
{
    TRecordPack::Add(Ids.data(), false);
}

bool TPropertyIdsPack::Contains(const TProperty *Property) const
{
    return ContainsIds(Property->Ids);
}

bool TPropertyIdsPack::ContainsIds(const TPropertyIds &Ids) const
{
    return TRecordPack::Contains(Ids.data());
}

void TPropertyIdsPack::Remove(const TProperty *Property)
{
    TRecordPack::Remove(Property->Ids.data(), true);
}

// The record size must come from the same KeyedRecord type that the getter and setter use, since
// it includes any padding after the one-byte value.
TPropertyNodeCollapser::TPropertyNodeCollapser() : TCustomPropertyIdsPack(sizeof(KeyedRecord<std::uint8_t>))
{
}

bool TPropertyNodeCollapser::GetCollapsed(std::int32_t Id0, std::int32_t Id1, std::int32_t Id2, std::int32_t Id3,
                                          bool Default) const
{
    // The type of this variable selects the record layout in FindValue, so it has to match the one
    // given to the constructor.
    std::uint8_t value = 0;
    return FindValue(*this, MakePropertyIds(Id0, Id1, Id2, Id3), value) ? value != 0 : Default;
}

void TPropertyNodeCollapser::SetCollapsed(std::int32_t Id0, std::int32_t Id1, std::int32_t Id2, std::int32_t Id3,
                                          bool Value)
{
    // The value type is spelled out because the conditional yields an int, which would otherwise
    // select a different record layout.
    StoreValue<std::uint8_t>(*this, MakePropertyIds(Id0, Id1, Id2, Id3), Value ? 1 : 0);
}

bool TPropertyNodeCollapser::GetPropertyCollapsed(const TProperty *Property) const
{
    const TPropertyIds &ids = Property->Ids;
    return GetCollapsed(ids[0], ids[1], ids[2], ids[3], Property->Collapsed());
}

void TPropertyNodeCollapser::SetPropertyCollapsed(const TProperty *Property, bool Value)
{
    const TPropertyIds &ids = Property->Ids;
    SetCollapsed(ids[0], ids[1], ids[2], ids[3], Value);
}

TPropertyNodeRowNumber::TPropertyNodeRowNumber() : TCustomPropertyIdsPack(sizeof(KeyedRecord<std::int32_t>))
{
}

int TPropertyNodeRowNumber::GetRows(std::int32_t Id0, std::int32_t Id1, std::int32_t Id2, std::int32_t Id3,
                                    int Default) const
{
    // A stored 0 is returned as 0; the default applies only when the key has no record.
    std::int32_t value = 0;
    return FindValue(*this, MakePropertyIds(Id0, Id1, Id2, Id3), value) ? value : Default;
}

void TPropertyNodeRowNumber::SetRows(std::int32_t Id0, std::int32_t Id1, std::int32_t Id2, std::int32_t Id3, int Rows)
{
    StoreValue<std::int32_t>(*this, MakePropertyIds(Id0, Id1, Id2, Id3), Rows);
}

int TPropertyNodeRowNumber::GetPropertyRows(const TProperty *Property, int Default) const
{
    const TPropertyIds &ids = Property->Ids;
    return GetRows(ids[0], ids[1], ids[2], ids[3], Default);
}

void TPropertyNodeRowNumber::SetPropertyRows(const TProperty *Property, int Rows)
{
    const TPropertyIds &ids = Property->Ids;
    SetRows(ids[0], ids[1], ids[2], ids[3], Rows);
}

TPropertyNodeCollapser *PropertyNodeCollapser()
{
    // Built on the first call, and just once even if several threads make that call together.
    static const auto instance = std::make_unique<TPropertyNodeCollapser>();
    return instance.get();
}

TPropertyNodeRowNumber *PropertyNodeRowNumber()
{
    static const auto instance = std::make_unique<TPropertyNodeRowNumber>();
    return instance.get();
}

bool IsPropertyNodeCollapsed(const TProperty *Property)
{
    return PropertyNodeCollapser()->GetPropertyCollapsed(Property);
}
