#pragma once

#include "library/core/containers/CustomPack.h"

#include <cstdint>
#include <functional>

class TObject;

// Entries keyed by 32-bit signed integers, in their natural order.
class TIntegerPack : public TValuePack
{
public:
    explicit TIntegerPack(bool OwnsObjects);

    std::int32_t KeyAt(int Index) const;
    // 0 for nil.
    static std::int32_t NodeKey(const TPackNode *Node);
    // Nil when the key is absent.
    void *DataOf(std::int32_t Key) const;
    void Add(std::int32_t Key, bool AllowDuplicates);
    void AddWithData(std::int32_t Key, void *Data, bool AllowDuplicates);
    bool Contains(std::int32_t Key) const;
    TPackNode *Find(std::int32_t Key, bool Nearest) const;
    int IndexOf(std::int32_t Key) const;

protected:
    // Final: the core keeps and compares integer keys inline.
    int GetKeySize() const final;
    int Compare(const void *Key1, const void *Key2) const final;
    double Distance(const void *Key1, const void *Key2) const override;
    void CopyKey(void *Dest, const void *Source) const final;
    void InitKey(void *Slot, const void *Source) const final;
    void FreeKey(void *Key) const final;
    void ForgetKey(void *Key) const final;
};

using TDoubleEnumerateCallback = std::function<void(double Key, void *Data, void *UserData)>;

// Entries keyed by doubles. A NaN key sorts after every number, NaNs being equal to each
// other, so that NaNs neither break the order nor get lost in it.
class TDoublePack : public TValuePack
{
public:
    explicit TDoublePack(bool OwnsObjects);

    void Add(double Key, void *Data, bool AllowDuplicates);
    using TCustomPack::Enumerate;
    void Enumerate(const TDoubleEnumerateCallback &Callback, void *UserData, bool Descending);

protected:
    int GetKeySize() const override;
    int Compare(const void *Key1, const void *Key2) const override;
    double Distance(const void *Key1, const void *Key2) const override;
    void CopyKey(void *Dest, const void *Source) const override;
};

using TPointerEnumerateCallback = std::function<void(void *P)>;

// Entries keyed by addresses.
class TPointerPack : public TValuePack
{
public:
    explicit TPointerPack(bool OwnsObjects);

    void Add(void *P, bool AllowDuplicates);
    void AddWithData(void *P, void *Data, bool AllowDuplicates);
    bool Remove(void *P, bool All);
    bool Contains(void *P) const;
    using TCustomPack::Enumerate;
    void Enumerate(bool Descending, const TPointerEnumerateCallback &Callback);

protected:
    // By address, the addresses compared as signed integers.
    virtual int ComparePointers(const void *P1, const void *P2) const;

    int GetKeySize() const override;
    int Compare(const void *Key1, const void *Key2) const override;
    void CopyKey(void *Dest, const void *Source) const override;
};

// Entries keyed by objects; when OwnsKeys the pack frees the key object of every entry
// that it removes or clears.
class TObjectPack : public TCustomPack
{
public:
    TObjectPack(bool OwnsKeys, bool OwnsObjects);
    ~TObjectPack() override;

    bool OwnsKeys() const { return ownsKeys; }
    TObject *ObjectAt(int Index) const;
    // Nil for nil.
    static TObject *NodeObject(const TPackNode *Node);
    // The object with the smallest key, or nil.
    TObject *First() const;
    void Add(TObject *Obj, bool AllowDuplicates);
    void AddWithData(TObject *Obj, void *Data, bool AllowDuplicates);
    // All is honoured only when the pack does not own its keys: an owned object is freed
    // with its first entry.
    bool Remove(TObject *Obj, bool All);
    bool Contains(TObject *Obj) const;
    int IndexOf(TObject *Obj) const;

protected:
    // By address, the addresses compared as signed integers.
    virtual int CompareObjects(const TObject *O1, const TObject *O2) const;

    int GetKeySize() const override;
    int Compare(const void *Key1, const void *Key2) const override;
    void CopyKey(void *Dest, const void *Source) const override;
    void FreeKey(void *Key) const override;

private:
    bool ownsKeys;
};

// Orders two records: negative, zero or positive.
using TRecordCompareMethod = std::function<int(const void *Key1, const void *Key2)>;

// Entries keyed by fixed-size records, ordered by the compare method when one is given,
// else byte by byte. Never owns data objects.
class TRecordPack : public TValuePack
{
public:
    // A RecordSize of 0 or less raises.
    explicit TRecordPack(int RecordSize, TRecordCompareMethod CompareMethod = {});

    int RecordSize() const { return recordSize; }
    void Add(const void *Rec, bool AllowDuplicates);
    void GetNodeRecord(const TPackNode *Node, void *Rec) const;
    bool Remove(const void *Rec, bool All);
    bool Contains(const void *Rec) const;
    TPackNode *Find(const void *Rec) const;

protected:
    int GetKeySize() const override;
    int Compare(const void *Key1, const void *Key2) const override;
    void CopyKey(void *Dest, const void *Source) const override;

private:
    int recordSize;
    TRecordCompareMethod compareMethod;
};
