#pragma once

#include "library/core/containers/LocalHeap.h"

#include <cstddef>
#include <functional>

class TCustomPack;

// One entry of a pack: a node of a red-black tree that also counts its subtree. The key's
// bytes follow the header in the same allocation, aligned for any C++ type.
struct TPackNode
{
    TPackNode *Parent;
    TPackNode *Left;
    TPackNode *Right;
    void *Data;
    int SubtreeCount;
    bool Red;

    static constexpr std::size_t KeyOffset =
        (sizeof(TPackNode *) * 4 + sizeof(int) + sizeof(bool) + alignof(std::max_align_t) - 1)
        / alignof(std::max_align_t) * alignof(std::max_align_t);

    void *Key() { return reinterpret_cast<std::byte *>(this) + KeyOffset; }
    const void *Key() const { return reinterpret_cast<const std::byte *>(this) + KeyOffset; }
};

using TPackNotifyEvent = std::function<void(TCustomPack *Sender)>;
using TPackEnumerateCallback = std::function<void(const void *Key, void *Data, void *UserData)>;

// An ordered keyed container: entries (a key and an untyped data pointer) in key order,
// reachable by key and by position. Equal keys may be kept; they stay in insertion order.
// Subclasses fix the key type, its ordering and its ownership. When OwnsObjects, the data
// pointer of every entry is a TObject that the pack frees with the entry.
//
// A node reference identifies its entry until the entry is removed or the pack cleared;
// removing an entry whose node has two children moves the next entry into that node.
class TCustomPack
{
public:
    explicit TCustomPack(bool OwnsObjects);
    virtual ~TCustomPack();
    TCustomPack(const TCustomPack &) = delete;
    TCustomPack &operator=(const TCustomPack &) = delete;

    int Count() const { return count; }
    bool OwnsObjects() const { return ownsObjects; }
    // The arena that holds the nodes; emptied whenever the pack becomes empty.
    const TLocalHeap &Heap() const { return heap; }

    // Fired after each change outside an update, and once at the end of an update in
    // which something changed.
    TPackNotifyEvent OnChange;
    void BeginUpdate();
    void EndUpdate();

    void Clear();
    void AddKey(const void *Key, void *Data, bool AllowDuplicates);
    bool RemoveKey(const void *Key, bool All);
    void Delete(int Index);
    void DeleteNode(TPackNode *Node);

    bool ContainsKey(const void *Key) const;
    // The entry with an equal key; with Nearest the closest entry when none is equal.
    TPackNode *FindNode(const void *Key, bool Nearest) const;
    int IndexOfKey(const void *Key) const;
    TPackNode *NodeAt(int Index) const;
    void *DataAt(int Index) const;
    static void *NodeData(const TPackNode *Node) { return Node ? Node->Data : nullptr; }
    void GetNodeKey(const TPackNode *Node, void *Key) const;

    TPackNode *FirstNode() const;
    TPackNode *LastNode() const;
    TPackNode *Successor(const TPackNode *Node) const;
    TPackNode *Predecessor(const TPackNode *Node) const;

    // Calls Callback for every entry in key order. Entries may be added meanwhile, but
    // removing or clearing raises.
    void Enumerate(void *UserData, bool Descending, const TPackEnumerateCallback &Callback);

protected:
    virtual int GetKeySize() const = 0;
    // Only the sign is used for ordering.
    virtual int Compare(const void *Key1, const void *Key2) const = 0;
    // Used by the nearest search; the absolute value of Compare unless replaced.
    virtual double Distance(const void *Key1, const void *Key2) const;
    // Stores a key into a slot that may hold an older key, releasing the older one.
    virtual void CopyKey(void *Dest, const void *Source) const = 0;
    // Stores a key into the zero-filled slot of a new node; CopyKey unless the key type
    // must be constructed in place.
    virtual void InitKey(void *Slot, const void *Source) const;
    // Releases the key of a node that goes away.
    virtual void FreeKey(void *Key) const;
    // Releases a slot whose key has just been copied into another node.
    virtual void ForgetKey(void *Key) const;
    virtual void Changed();

    // How the core orders and keeps keys: through the virtual key operations, or inline for
    // packs whose keys are plain 32-bit signed integers in their natural order, stored and
    // copied as their four bytes (such a pack's key operations are final and do just that).
    enum class TKeyOrder { Virtual, Int32 };
    void SetKeyOrder(TKeyOrder order) { keyOrder = order; }

private:
    class EnumerationScope;

    void CheckIndex(int Index) const;

    // Calls action with the pack's key comparison as an inlinable callable.
    template <typename Action>
    decltype(auto) WithKeyOrder(Action &&action) const;
    template <typename Order>
    TPackNode *FindNodeWith(const void *key, bool nearest, Order compare) const;
    template <typename Order>
    int IndexOfKeyWith(const void *key, Order compare) const;
    template <typename Order>
    void AddKeyWith(const void *key, void *data, bool allowDuplicates, Order compare);

    bool IsNil(const TPackNode *node) const { return node == &sentinel; }
    TPackNode *OrNull(TPackNode *node) const { return IsNil(node) ? nullptr : node; }
    TPackNode *Minimum(TPackNode *node) const;
    TPackNode *Maximum(TPackNode *node) const;
    TPackNode *NewNode(const void *key, void *data);
    void RotateLeft(TPackNode *x);
    void RotateRight(TPackNode *x);
    void InsertFixup(TPackNode *z);
    void DeleteFixup(TPackNode *x);
    void CheckNotEnumerating() const;
    // Inline, since every insertion and removal ends with it.
    void NotifyChange()
    {
        if (updateCount > 0)
            changePending = true;
        else
            Changed();
    }

    TLocalHeap heap;
    // Stands for "no node"; each pack has its own, so packs never share a written node.
    TPackNode sentinel;
    TPackNode *root;
    int count = 0;
    int updateCount = 0;
    bool changePending = false;
    int enumerateCount = 0;
    bool ownsObjects;
    TKeyOrder keyOrder = TKeyOrder::Virtual;
};

// The base of the packs keyed by plain values.
class TValuePack : public TCustomPack
{
public:
    using TCustomPack::TCustomPack;
};
