#pragma once

#include "library/core/containers/TypedPacks.h"
#include "library/trees/properties/PropertyIds.h"

class TProperty;

// Record packs keyed by a property key, ordered by ComparePropertyIds; a key occurs at most
// once.
class TCustomPropertyIdsPack : public TRecordPack
{
public:
    explicit TCustomPropertyIdsPack(int RecordSize);
};

// A set of keys.
class TPropertyIdsPack : public TCustomPropertyIdsPack
{
public:
    TPropertyIdsPack();
    void Add(const TProperty *Property);
    void AddIds(const TPropertyIds &Ids);
    bool Contains(const TProperty *Property) const;
    bool ContainsIds(const TPropertyIds &Ids) const;
    void Remove(const TProperty *Property);
};

// The collapsed state the user last gave a row, by its key.
class TPropertyNodeCollapser : public TCustomPropertyIdsPack
{
public:
    TPropertyNodeCollapser();
    bool GetCollapsed(std::int32_t Id0, std::int32_t Id1, std::int32_t Id2, std::int32_t Id3, bool Default) const;
    void SetCollapsed(std::int32_t Id0, std::int32_t Id1, std::int32_t Id2, std::int32_t Id3, bool Value);
    // The row's own Collapsed is the default.
    bool GetPropertyCollapsed(const TProperty *Property) const;
    void SetPropertyCollapsed(const TProperty *Property, bool Value);
};

// The row count the user last gave a row, by its key.
class TPropertyNodeRowNumber : public TCustomPropertyIdsPack
{
public:
    TPropertyNodeRowNumber();
    int GetRows(std::int32_t Id0, std::int32_t Id1, std::int32_t Id2, std::int32_t Id3, int Default) const;
    void SetRows(std::int32_t Id0, std::int32_t Id1, std::int32_t Id2, std::int32_t Id3, int Rows);
    int GetPropertyRows(const TProperty *Property, int Default) const;
    void SetPropertyRows(const TProperty *Property, int Rows);
};

// The process-wide memories, made on first use and kept to shutdown, so that every tree and
// every later page of the run shows a row as the user last left it.
TPropertyNodeCollapser *PropertyNodeCollapser();
TPropertyNodeRowNumber *PropertyNodeRowNumber();
bool IsPropertyNodeCollapsed(const TProperty *Property);
