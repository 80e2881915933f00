/*
 * Keeps entries in a red-black tree whose nodes also count their subtrees, so that lookup by key
 * and by position both take one descent. Key searches and insertions pass through WithKeyOrder,
 * which picks the inline 32-bit comparison or the virtual Compare. A per-pack sentinel replaces
 * null links inside the tree, while the public navigation turns it into a null pointer. Nodes come
 * from the pack's arena, which is emptied as a whole when the last entry goes. Changes end in
 * NotifyChange, which BeginUpdate and EndUpdate gather into one event, and a running enumeration
 * blocks removals through enumerateCount.
 */
#include "library/core/containers/CustomPack.h"

#include "library/core/containers/Object.h"
#include "platform/base/Exception.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdlib>

namespace {

const QString BadIndexMessage = QStringLiteral("Недопустимый номер элемента в дереве");
const QString EndUpdateMessage = QStringLiteral(
    "Метод EndUpdate нельзя вызывать без\rпредшествующего парного вызова BeginUpdate");
const QString EnumerateMessage = QStringLiteral(
    "Удаление элементов из дерева невозможно,\rпока выполняется метод Enumerate");

constexpr std::size_t NodeAlignment = alignof(std::max_align_t);
// KeyOffset is summed by hand in the header, so this checks it against the real layout. With
// 8-byte pointers and an alignment of 16 the sum is 52, rounded down to 48, past a 40-byte header.
static_assert(sizeof(TPackNode) <= TPackNode::KeyOffset && TPackNode::KeyOffset % NodeAlignment == 0);

// Starts loading both children of a node that a descent is deciding on, so that in a tree
// larger than the caches the next step's node is on its way whichever side is taken.
inline void PrefetchChildren(const TPackNode *node)
{
    __builtin_prefetch(node->Left);
    __builtin_prefetch(node->Right);
}

// The pointer must have been a TObject pointer when it became untyped, because the cast back
// adjusts no address. Null is accepted.
void FreeObject(void *data)
{
    delete static_cast<TObject *>(data);
}

} // namespace

// Counts one running enumeration of the pack for as long as it lives.
class TCustomPack::EnumerationScope
{
public:
    // A counter rather than a flag lets enumerations nest, and the destructor takes it back even
    // when a callback raises.
    explicit EnumerationScope(TCustomPack &pack) : pack(pack) { ++pack.enumerateCount; }
    ~EnumerationScope() { --pack.enumerateCount; }
    EnumerationScope(const EnumerationScope &) = delete;
    EnumerationScope &operator=(const EnumerationScope &) = delete;

private:
    TCustomPack &pack;
};

// The sentinel is black, counts 0 and links to itself, so code may read the children, colour and
// count of a missing node without a test.
TCustomPack::TCustomPack(bool OwnsObjects)
    : sentinel{&sentinel, &sentinel, &sentinel, nullptr, 0, false}, root(&sentinel),
      ownsObjects(OwnsObjects)
{
}

TCustomPack::~TCustomPack()
{
    // Virtual calls made from here reach this class's own versions, so FreeKey does nothing. A
    // subclass whose keys need releasing has to clear the pack in its own destructor.
    Clear();
}

// ---- notification ----

void TCustomPack::BeginUpdate()
{
    // Only the outermost call resets the flag; a nested one must not lose a change already noted.
    if (++updateCount == 1)
        changePending = false;
}

void TCustomPack::EndUpdate()
{
    if (updateCount == 0)
        throw Exception(EndUpdateMessage);
    // Begin, Begin, AddKey, End, End fires once, at the second End. The flag is cleared first, so
    // an exception from the handler leaves no change pending.
    if (--updateCount == 0 && changePending) {
        changePending = false;
        Changed();
    }
}

void TCustomPack::Changed()
{
    if (OnChange)
        OnChange(this);
}


// ---- key operations of the base ----

double TCustomPack::Distance(const void *Key1, const void *Key2) const
{
    // Widening before taking the absolute value keeps the smallest int from overflowing.
    return std::abs(static_cast<double>(Compare(Key1, Key2)));
}

void TCustomPack::InitKey(void *Slot, const void *Source) const
{
    CopyKey(Slot, Source);
}

void TCustomPack::FreeKey(void *) const
{
}

void TCustomPack::ForgetKey(void *) const
{
}

// ---- navigation ----

TPackNode *TCustomPack::Minimum(TPackNode *node) const
{
    // Given the sentinel this returns the sentinel, so callers that need an entry test for an
    // empty tree first.
    while (!IsNil(node->Left))
        node = node->Left;
    return node;
}

TPackNode *TCustomPack::Maximum(TPackNode *node) const
{
    while (!IsNil(node->Right))
        node = node->Right;
    return node;
}

TPackNode *TCustomPack::FirstNode() const
{
    return IsNil(root) ? nullptr : Minimum(root);
}

TPackNode *TCustomPack::LastNode() const
{
    return IsNil(root) ? nullptr : Maximum(root);
}

TPackNode *TCustomPack::Successor(const TPackNode *Node) const
{
    if (!Node)
        return nullptr;
    if (!IsNil(Node->Right))
        return Minimum(Node->Right);
    // Without a right subtree the next entry is the first ancestor reached from its left side.
    // Climbing from the last entry ends at the root's parent, the sentinel, which becomes null.
    TPackNode *parent = Node->Parent;
    while (!IsNil(parent) && Node == parent->Right) {
        Node = parent;
        parent = parent->Parent;
    }
    return OrNull(parent);
}

TPackNode *TCustomPack::Predecessor(const TPackNode *Node) const
{
    if (!Node)
        return nullptr;
    if (!IsNil(Node->Left))
        return Maximum(Node->Left);
    TPackNode *parent = Node->Parent;
    while (!IsNil(parent) && Node == parent->Left) {
        Node = parent;
        parent = parent->Parent;
    }
    return OrNull(parent);
}

// ---- search ----

template <typename Action>
decltype(auto) TCustomPack::WithKeyOrder(Action &&action) const
{
    // The action is compiled once for each comparison, and both calls must return the same type.
    if (keyOrder == TKeyOrder::Int32) {
        // The difference in 64 bits has the order's sign, from one subtraction.
        return action([](const void *key1, const void *key2) {
            std::int32_t a, b;
            std::memcpy(&a, key1, sizeof a);
            std::memcpy(&b, key2, sizeof b);
            return std::int64_t(a) - std::int64_t(b);
        });
    }
    return action([this](const void *key1, const void *key2) { return std::int64_t(Compare(key1, key2)); });
}

bool TCustomPack::ContainsKey(const void *Key) const
{
    return FindNode(Key, false) != nullptr;
}

TPackNode *TCustomPack::FindNode(const void *Key, bool Nearest) const
{
    return WithKeyOrder([&](auto compare) { return FindNodeWith(Key, Nearest, compare); });
}

template <typename Order>
TPackNode *TCustomPack::FindNodeWith(const void *Key, bool Nearest, Order compare) const
{
    TPackNode *node = root;
    TPackNode *last = nullptr;
    std::int64_t order = 0;
    while (!IsNil(node)) {
        PrefetchChildren(node);
        order = compare(Key, node->Key());
        // Among duplicates this is the one nearest the root, not necessarily the first in order.
        if (order == 0)
            return node;
        last = node;
        node = order < 0 ? node->Left : node->Right;
    }
    if (!Nearest || !last)
        return nullptr;
    // The key lies between last and its neighbour on the key's side; a tie goes to the
    // neighbour, and a distance that is no number keeps last.
    TPackNode *neighbour = order < 0 ? Predecessor(last) : Successor(last);
    if (!neighbour)
        return last;
    // With entries 10, 20, 30, 20 at the root and Distance the plain difference, key 26 ends at 30
    // with neighbour 20: 4 against 6 keeps 30. Key 25 ties at 5 and gives 20.
    const double toLast = Distance(last->Key(), Key);
    const double toNeighbour = Distance(Key, neighbour->Key());
    return toLast >= toNeighbour ? neighbour : last;
}

int TCustomPack::IndexOfKey(const void *Key) const
{
    return WithKeyOrder([&](auto compare) { return IndexOfKeyWith(Key, compare); });
}

template <typename Order>
int TCustomPack::IndexOfKeyWith(const void *Key, Order compare) const
{
    TPackNode *node = root;
    // index is the position of node throughout the descent. With 20 at the root, 10 on its left,
    // 30 on its right and 40 right of 30, a search for 40 goes through 1, 2 and 3. Stepping onto
    // the sentinel is harmless, since its children count 0.
    int index = node->Left->SubtreeCount;
    while (!IsNil(node)) {
        const std::int64_t order = compare(Key, node->Key());
        if (order == 0)
            return index;
        if (order < 0) {
            node = node->Left;
            index -= node->Right->SubtreeCount + 1;
        } else {
            node = node->Right;
            index += node->Left->SubtreeCount + 1;
        }
    }
    return -1;
}

void TCustomPack::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= count)
        throw Exception(BadIndexMessage);
}

TPackNode *TCustomPack::NodeAt(int Index) const
{
    // The check also guarantees that the loop below finds its node before it reaches the sentinel.
    CheckIndex(Index);
    TPackNode *node = root;
    for (;;) {
        const int leftCount = node->Left->SubtreeCount;
        if (Index == leftCount)
            return node;
        if (Index < leftCount) {
            node = node->Left;
        } else {
            // From here Index counts within the right subtree. In a tree of 20 over 10 and 30,
            // with 40 right of 30, position 3 becomes 1 at node 30 and 0 at node 40.
            Index -= leftCount + 1;
            node = node->Right;
        }
    }
}

void *TCustomPack::DataAt(int Index) const
{
    return NodeAt(Index)->Data;
}

void TCustomPack::GetNodeKey(const TPackNode *Node, void *Key) const
{
    // CopyKey may release what the destination held, so Key must already be a valid key. A null
    // node leaves it untouched.
    if (Node)
        CopyKey(Key, Node->Key());
}

// ---- enumeration ----

void TCustomPack::Enumerate(void *UserData, bool Descending,
                            const TPackEnumerateCallback &Callback)
{
    if (!Callback)
        return;
    EnumerationScope scope(*this);
    // Stepping from node to node rather than recursing keeps the walk in key order even
    // when the callback adds entries and the tree rotates under it.
    TPackNode *node = Descending ? LastNode() : FirstNode();
    while (node) {
        Callback(node->Key(), node->Data, UserData);
        // The next node is looked up after the callback, so an entry added ahead of the walk is
        // visited and one added behind it is not.
        node = Descending ? Predecessor(node) : Successor(node);
    }
}

void TCustomPack::CheckNotEnumerating() const
{
    if (enumerateCount > 0)
        throw Exception(EnumerateMessage);
}

// ---- clearing ----

void TCustomPack::Clear()
{
    // A clear from inside an enumeration would leave the walk on released nodes.
    CheckNotEnumerating();
    if (count == 0)
        return;
    {
        // Destructors of data objects that try to remove entries get the Enumerate error.
        EnumerationScope scope(*this);
        // Stepping on from a node whose key and object are gone works because its links stay in
        // the arena until heap.Clear below.
        for (TPackNode *node = FirstNode(); node; node = Successor(node)) {
            if (ownsObjects)
                FreeObject(node->Data);
            FreeKey(node->Key());
        }
    }
    // The pack is empty and usable again before the notification, and the scope above has ended,
    // so a handler may add or remove entries.
    root = &sentinel;
    count = 0;
    heap.Clear();
    NotifyChange();
}

// ---- insertion ----

namespace {

constexpr std::size_t NodeSize(std::size_t keySize)
{
    // Rounding up lets nodes that follow one another stay aligned: offset 48 and a 4-byte key with
    // alignment 16 give 64.
    return (TPackNode::KeyOffset + keySize + NodeAlignment - 1) / NodeAlignment * NodeAlignment;
}

} // namespace

TPackNode *TCustomPack::NewNode(const void *key, void *data)
{
    const bool plainInt32 = keyOrder == TKeyOrder::Int32;
    const std::size_t size = NodeSize(plainInt32 ? sizeof(std::int32_t) : std::size_t(GetKeySize()));
    auto *node = static_cast<TPackNode *>(heap.Alloc(static_cast<int>(size)));
    node->Parent = node->Left = node->Right = &sentinel;
    node->Data = data;
    node->SubtreeCount = 1;
    // A red node adds no black to its path, so at most the rule against two reds in a row is
    // broken, which InsertFixup repairs.
    node->Red = true;
    if (plainInt32)
        std::memcpy(node->Key(), key, sizeof(std::int32_t));
    else
        InitKey(node->Key(), key);
    return node;
}

void TCustomPack::AddKey(const void *Key, void *Data, bool AllowDuplicates)
{
    // A key of 32 bits is compared from a copy of its own, which the counts written on the
    // way down cannot overlap, so that the descent keeps it in a register.
    std::int32_t int32Key;
    if (keyOrder == TKeyOrder::Int32) {
        std::memcpy(&int32Key, Key, sizeof int32Key);
        Key = &int32Key;
    }
    WithKeyOrder([&](auto compare) { AddKeyWith(Key, Data, AllowDuplicates, compare); });
}

template <typename Order>
void TCustomPack::AddKeyWith(const void *Key, void *Data, bool AllowDuplicates, Order compare)
{
    // An equal key goes right, so duplicates follow the equal keys already present; the
    // descent meets an equal node exactly when ContainsKey would find one. Each node passed
    // counts the new entry on the way down; an equal key that is refused, or a key operation
    // that raises, takes the counts back.
    TPackNode *parent = &sentinel;
    // Starts at the last node that was counted and climbs to the root.
    const auto uncount = [&] {
        for (TPackNode *p = parent; !IsNil(p); p = p->Parent)
            --p->SubtreeCount;
    };
    TPackNode *node = root;
    bool goLeft = false;
    TPackNode *z;
    try {
        while (!IsNil(node)) {
            const std::int64_t order = compare(Key, node->Key());
            if (order == 0 && !AllowDuplicates) {
                uncount();
                return;
            }
            // Counting comes after the comparison and together with the move of parent, so parent
            // and its ancestors are exactly the nodes that uncount must correct if a comparison
            // raises or the key is refused.
            ++node->SubtreeCount;
            parent = node;
            goLeft = order < 0;
            PrefetchChildren(node);
            node = goLeft ? node->Left : node->Right;
        }
        // Allocation and key construction can raise, so they come before the node is linked; until
        // then only the counts need undoing.
        z = NewNode(Key, Data);
    } catch (...) {
        uncount();
        throw;
    }
    z->Parent = parent;
    if (IsNil(parent))
        root = z;
    else if (goLeft)
        parent->Left = z;
    else
        parent->Right = z;
    ++count;
    // A new entry under a black parent leaves the colours as they must be; a new root is black.
    if (z->Parent->Red)
        InsertFixup(z);
    else if (IsNil(z->Parent))
        z->Red = false;
    NotifyChange();
}

// A rotation keeps the in-order sequence and moves the subtree count of the top node to
// the node that takes its place.
void TCustomPack::RotateLeft(TPackNode *x)
{
    // The right child must be a real node, since it takes the place of x.
    TPackNode *y = x->Right;
    x->Right = y->Left;
    if (!IsNil(y->Left))
        y->Left->Parent = x;
    y->Parent = x->Parent;
    if (IsNil(x->Parent))
        root = y;
    else if (x == x->Parent->Left)
        x->Parent->Left = y;
    else
        x->Parent->Right = y;
    y->Left = x;
    x->Parent = y;
    // If x counted 5 and its right child had one node on each side, y takes 5 and x keeps 5 - (1 +
    // 1) = 3.
    y->SubtreeCount = x->SubtreeCount;
    x->SubtreeCount -= 1 + y->Right->SubtreeCount;
}

void TCustomPack::RotateRight(TPackNode *x)
{
    TPackNode *y = x->Left;
    x->Left = y->Right;
    if (!IsNil(y->Right))
        y->Right->Parent = x;
    y->Parent = x->Parent;
    if (IsNil(x->Parent))
        root = y;
    else if (x == x->Parent->Right)
        x->Parent->Right = y;
    else
        x->Parent->Left = y;
    y->Right = x;
    x->Parent = y;
    // Same count transfer as in RotateLeft, with the sides exchanged.
    y->SubtreeCount = x->SubtreeCount;
    x->SubtreeCount -= 1 + y->Left->SubtreeCount;
}

void TCustomPack::InsertFixup(TPackNode *z)
{
    // A red parent is never the root, so the grandparent read below is a real node.
    while (z->Parent->Red) {
        TPackNode *grand = z->Parent->Parent;
        if (z->Parent == grand->Left) {
            TPackNode *uncle = grand->Right;
            // With a red uncle, recolouring keeps the black count of each path, but grand may now
            // clash with its own parent, so the repair goes on two levels up.
            if (uncle->Red) {
                z->Parent->Red = false;
                uncle->Red = false;
                grand->Red = true;
                z = grand;
            } else {
                // An inner grandchild is first turned into an outer one; otherwise the rotation of
                // grand would only move the two reds to the other side.
                if (z == z->Parent->Right) {
                    z = z->Parent;
                    RotateLeft(z);
                }
                // The parent becomes the black top of this subtree, which ends the loop.
                z->Parent->Red = false;
                z->Parent->Parent->Red = true;
                RotateRight(z->Parent->Parent);
            }
        } else {
            // Mirror image of the branch above, with left and right exchanged.
            TPackNode *uncle = grand->Left;
            if (uncle->Red) {
                z->Parent->Red = false;
                uncle->Red = false;
                grand->Red = true;
                z = grand;
            } else {
                if (z == z->Parent->Left) {
                    z = z->Parent;
                    RotateRight(z);
                }
                z->Parent->Red = false;
                z->Parent->Parent->Red = true;
                RotateLeft(z->Parent->Parent);
            }
        }
    }
    // Recolouring can reach the root and turn it red; making it black adds one to all paths alike.
    root->Red = false;
}

// ---- removal ----

bool TCustomPack::RemoveKey(const void *Key, bool All)
{
    TPackNode *node = FindNode(Key, false);
    // A key that is absent returns false even during an enumeration; only a real removal raises.
    if (!node)
        return false;
    CheckNotEnumerating();
    if (!All) {
        DeleteNode(node);
        return true;
    }
    // Removing all equal entries gives one notification, and the update is closed on the exception
    // path too, or later changes would stay silent.
    BeginUpdate();
    try {
        do {
            DeleteNode(node);
            // The key is searched afresh because a removal may move entries between nodes, so no
            // node pointer can be carried over.
            node = FindNode(Key, false);
        } while (node);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return true;
}

void TCustomPack::Delete(int Index)
{
    DeleteNode(NodeAt(Index));
}

void TCustomPack::DeleteNode(TPackNode *Node)
{
    if (!Node)
        return;
    CheckNotEnumerating();
    TPackNode *z = Node;
    // y is the node that leaves the tree: z itself if a child is missing, else the next entry's
    // node, which has no left child. Removing 20 from 20 over 10 and 30 unlinks the node of 30,
    // and the node of 20 then holds 30.
    TPackNode *y = IsNil(z->Left) || IsNil(z->Right) ? z : Minimum(z->Right);
    TPackNode *x = IsNil(y->Left) ? y->Right : y->Left;
    // This is written even when x is the sentinel, because DeleteFixup finds its way up through
    // it.
    x->Parent = y->Parent;
    // The counts must be right before DeleteFixup, whose rotations compute new counts from the old
    // ones.
    for (TPackNode *p = y->Parent; !IsNil(p); p = p->Parent)
        --p->SubtreeCount;
    if (IsNil(y->Parent))
        root = x;
    else if (y == y->Parent->Left)
        y->Parent->Left = x;
    else
        y->Parent->Right = x;
    // Losing a black node leaves the paths through x one black short; losing a red one disturbs
    // nothing.
    if (!y->Red)
        DeleteFixup(x);

    // The tree holds its final shape; now the entry's key and data go.
    void *removedData = z->Data;
    if (keyOrder == TKeyOrder::Int32) {
        if (y != z) {
            std::memcpy(z->Key(), y->Key(), sizeof(std::int32_t));
            z->Data = y->Data;
        }
    } else if (y == z) {
        FreeKey(z->Key());
    } else {
        // CopyKey releases the removed key held in z; y's slot is then given up through ForgetKey,
        // as its key lives on in z.
        CopyKey(z->Key(), y->Key());
        z->Data = y->Data;
        ForgetKey(y->Key());
    }
    // An unlinked node keeps its arena memory until the pack is empty.
    if (--count == 0) {
        root = &sentinel;
        heap.Clear();
    }
    // The object goes last, when tree and count are settled, so its destructor finds a consistent
    // pack.
    if (ownsObjects)
        FreeObject(removedData);
    NotifyChange();
}

void TCustomPack::DeleteFixup(TPackNode *x)
{
    // x stands for a place whose paths lack one black. Its sibling w is therefore a real node, and
    // the loop moves the shortage up or settles it by rotation.
    while (x != root && !x->Red) {
        TPackNode *parent = x->Parent;
        if (x == parent->Left) {
            TPackNode *w = parent->Right;
            // A red sibling is rotated above the parent, so that the cases below can count on a
            // black one.
            if (w->Red) {
                w->Red = false;
                parent->Red = true;
                RotateLeft(parent);
                w = parent->Right;
            }
            // Reddening w makes both sides equally short, so the shortage passes to the parent; if
            // that is red, the loop stops and the last line blackens it.
            if (!w->Left->Red && !w->Right->Red) {
                w->Red = true;
                x = parent;
            } else {
                // Only the near child of w is red here; this rotation puts a red node on the far
                // side, where the final step needs it.
                if (!w->Right->Red) {
                    w->Left->Red = false;
                    w->Red = true;
                    RotateRight(w);
                    w = parent->Right;
                }
                // w takes over the parent's place and colour, and the blackened parent makes up
                // the missing black on x's side. Setting x to the root ends the loop.
                w->Red = parent->Red;
                parent->Red = false;
                w->Right->Red = false;
                RotateLeft(parent);
                x = root;
            }
        } else {
            // Mirror image of the branch above, for x on the right.
            TPackNode *w = parent->Left;
            if (w->Red) {
                w->Red = false;
                parent->Red = true;
                RotateRight(parent);
                w = parent->Left;
            }
            if (!w->Right->Red && !w->Left->Red) {
                w->Red = true;
                x = parent;
            } else {
                if (!w->Left->Red) {
                    w->Right->Red = false;
                    w->Red = true;
                    RotateLeft(w);
                    w = parent->Left;
                }
                w->Red = parent->Red;
                parent->Red = false;
                w->Left->Red = false;
                RotateRight(parent);
                x = root;
            }
        }
    }
    // A red x absorbs the missing black; at the root the shortage affects all paths equally and
    // vanishes.
    x->Red = false;
}
