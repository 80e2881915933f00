/*
 * Keeps a forest of nodes as nested vectors of owning pointers and presents it to Qt views as a
 * one-column model. The public insertion calls come down to InsertNode, moves to MoveNode, and
 * removals to Delete or Clear; these bracket their changes with Qt's begin and end calls. A model
 * index carries the node's pointer and its stored sibling number as the row, so the numbers have
 * to be right again before the end call. The host hears of a new node once it is in place, and of
 * a deletion while the subtree is still whole.
 */
#include "library/trees/nodes/TreeNodes.h"

#include "library/trees/nodes/TreeNodesHost.h"

TTreeNodes::TTreeNodes(QObject *parent) : QAbstractItemModel(parent)
{
}

TTreeNodes::~TTreeNodes() = default;

std::vector<std::unique_ptr<TTreeNode>> &TTreeNodes::SiblingsOf(TTreeNode *parent)
{
    return parent ? parent->children : roots;
}

const std::vector<std::unique_ptr<TTreeNode>> &TTreeNodes::SiblingsOf(const TTreeNode *parent) const
{
    return parent ? parent->children : roots;
}

// Restores the rule that a node's index equals its place in the vector. Places before from are
// unaffected by an insert or erase and are skipped.
void TTreeNodes::Renumber(std::vector<std::unique_ptr<TTreeNode>> &siblings, int from)
{
    for (std::size_t position = std::size_t(std::max(from, 0)); position < siblings.size(); ++position)
        siblings[position]->index = int(position);
}

// The node itself counts: a node with two leaf children gives 3.
int TTreeNodes::CountOf(const TTreeNode *node)
{
    int total = 1;
    for (const auto &child : node->children)
        total += CountOf(child.get());
    return total;
}

TTreeNode *TTreeNodes::InsertNode(TTreeNode *parent, int position, const QString &text)
{
    auto &siblings = SiblingsOf(parent);
    // An out-of-range position is pulled to the nearer end, so -1 inserts first. This must precede
    // beginInsertRows, which needs the final row.
    position = std::clamp(position, 0, int(siblings.size()));
    beginInsertRows(IndexOf(parent), position, position);
    auto node = std::make_unique<TTreeNode>(*this, parent);
    node->text = text;
    // Taken before the unique_ptr is moved into the vector, which leaves node empty.
    TTreeNode *added = node.get();
    siblings.insert(siblings.begin() + position, std::move(node));
    Renumber(siblings, position);
    ++count;
    endInsertRows();
    if (host)
        host->NodeAdded(added);
    return added;
}

TTreeNode *TTreeNodes::Add(TTreeNode *Sibling, const QString &Text)
{
    TTreeNode *parent = Sibling ? Sibling->parent : nullptr;
    return InsertNode(parent, int(SiblingsOf(parent).size()), Text);
}

TTreeNode *TTreeNodes::AddFirst(TTreeNode *Sibling, const QString &Text)
{
    return InsertNode(Sibling ? Sibling->parent : nullptr, 0, Text);
}

TTreeNode *TTreeNodes::AddChild(TTreeNode *Parent, const QString &Text)
{
    return InsertNode(Parent, int(SiblingsOf(Parent).size()), Text);
}

TTreeNode *TTreeNodes::AddChildFirst(TTreeNode *Parent, const QString &Text)
{
    return InsertNode(Parent, 0, Text);
}

TTreeNode *TTreeNodes::Insert(TTreeNode *Sibling, const QString &Text)
{
    if (!Sibling)
        return Add(nullptr, Text);
    return InsertNode(Sibling->parent, Sibling->index, Text);
}

TTreeNode *TTreeNodes::AddChildObject(TTreeNode *Parent, const QString &Text, void *Data)
{
    TTreeNode *node = AddChild(Parent, Text);
    // Set after the insertion, so the host's NodeAdded still sees a null data pointer.
    node->data = Data;
    return node;
}

void TTreeNodes::MoveNode(TTreeNode *node, TTreeNode *newParent, int position)
{
    // A node can't go below itself: its subtree would own itself and be cut off from the roots.
    if (newParent == node || (newParent && newParent->HasAsParent(node)))
        return;
    TTreeNode *oldParent = node->parent;
    const int row = node->index;
    // Position counts in the list as it stands before the move. Under the same parent Qt refuses
    // row and row + 1, which mean no change, and nothing is touched then.
    if (!beginMoveRows(IndexOf(oldParent), row, row, IndexOf(newParent), position))
        return;
    auto &from = SiblingsOf(oldParent);
    std::unique_ptr<TTreeNode> moving = std::move(from[std::size_t(row)]);
    from.erase(from.begin() + row);
    Renumber(from, row);
    // Taking the node out shifts its later siblings down: moving row 1 to before row 4 of the same
    // parent inserts at 3.
    if (oldParent == newParent && position > row)
        --position;
    auto &to = SiblingsOf(newParent);
    position = std::clamp(position, 0, int(to.size()));
    moving->parent = newParent;
    to.insert(to.begin() + position, std::move(moving));
    Renumber(to, position);
    endMoveRows();
}

void TTreeNodes::NotifyDeleting(TTreeNode *node)
{
    // Descendants are reported before their parent, while the links between them still hold.
    for (auto &child : node->children)
        NotifyDeleting(child.get());
    if (host)
        host->NodeDeleting(node);
}

void TTreeNodes::Delete(TTreeNode *Node)
{
    if (!Node)
        return;
    NotifyDeleting(Node);
    auto &siblings = SiblingsOf(Node->parent);
    const int row = Node->index;
    beginRemoveRows(IndexOf(Node->parent), row, row);
    // Counted before the erase, which destroys the subtree that CountOf walks.
    count -= CountOf(Node);
    siblings.erase(siblings.begin() + row);
    Renumber(siblings, row);
    endRemoveRows();
}

void TTreeNodes::Clear()
{
    if (roots.empty())
        return;
    for (auto &root : roots)
        NotifyDeleting(root.get());
    // A reset invalidates the views' indexes at once, instead of reporting each root's removal.
    beginResetModel();
    roots.clear();
    count = 0;
    endResetModel();
}

TTreeNode *TTreeNodes::TopItem(int position) const
{
    return position >= 0 && position < TopCount() ? roots[std::size_t(position)].get() : nullptr;
}

TTreeNode *TTreeNodes::GetNext(const TTreeNode *Node) const
{
    if (!Node)
        return nullptr;
    if (Node->HasChildren())
        return Node->GetFirstChild();
    // From a leaf, climbs until the node or an ancestor has a next sibling; after the last node of
    // the tree the climb runs out and gives nullptr.
    for (const TTreeNode *node = Node; node; node = node->parent)
        if (TTreeNode *next = node->GetNextSibling())
            return next;
    return nullptr;
}

void TTreeNodes::BeginUpdate()
{
    if (updateCount++ == 0 && host)
        host->SetRedraw(false);
}

void TTreeNodes::EndUpdate()
{
    // A call without a matching BeginUpdate is ignored, so the counter can't go below 0.
    if (updateCount == 0)
        return;
    if (--updateCount == 0 && host)
        host->SetRedraw(true);
}

void TTreeNodes::NodeChanged(TTreeNode *node)
{
    const QModelIndex index = IndexOf(node);
    emit dataChanged(index, index);
}

QModelIndex TTreeNodes::IndexOf(const TTreeNode *Node) const
{
    return Node ? createIndex(Node->index, 0, const_cast<TTreeNode *>(Node)) : QModelIndex();
}

TTreeNode *TTreeNodes::NodeOf(const QModelIndex &index)
{
    return index.isValid() ? static_cast<TTreeNode *>(index.internalPointer()) : nullptr;
}

QModelIndex TTreeNodes::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0)
        return {};
    const auto &siblings = SiblingsOf(NodeOf(parent));
    if (row < 0 || row >= int(siblings.size()))
        return {};
    return createIndex(row, 0, siblings[std::size_t(row)].get());
}

QModelIndex TTreeNodes::parent(const QModelIndex &child) const
{
    const TTreeNode *node = NodeOf(child);
    // A top-level node has a null parent, which IndexOf turns into the invalid index that Qt takes
    // for the root.
    return node ? IndexOf(node->parent) : QModelIndex();
}

int TTreeNodes::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return int(SiblingsOf(NodeOf(parent)).size());
}

int TTreeNodes::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant TTreeNodes::data(const QModelIndex &index, int role) const
{
    const TTreeNode *node = NodeOf(index);
    if (!node || role != Qt::DisplayRole)
        return {};
    return node->text;
}

bool TTreeNodes::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0;
}
