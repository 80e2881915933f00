#pragma once

#include "library/trees/nodes/TreeNode.h"

#include <QAbstractItemModel>

class TTreeNodesHost;

// The nodes of a tree, shown through Qt's model interface: one column, each node an index
// whose internal pointer is the node. Inserts, moves and removals are reported as such, so a
// view keeps the expansion and selection of the nodes that stay.
class TTreeNodes : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit TTreeNodes(QObject *parent = nullptr);
    ~TTreeNodes() override;

    void SetHost(TTreeNodesHost *value) { host = value; }
    TTreeNodesHost *Host() const { return host; }

    // As the last sibling of Sibling (top level without one), as the first, as the last or
    // first child of Parent, or just before Sibling.
    TTreeNode *Add(TTreeNode *Sibling, const QString &Text);
    TTreeNode *AddFirst(TTreeNode *Sibling, const QString &Text);
    TTreeNode *AddChild(TTreeNode *Parent, const QString &Text);
    TTreeNode *AddChildFirst(TTreeNode *Parent, const QString &Text);
    TTreeNode *Insert(TTreeNode *Sibling, const QString &Text);
    TTreeNode *AddChildObject(TTreeNode *Parent, const QString &Text, void *Data);

    void Delete(TTreeNode *Node);
    void Clear();

    // The number of nodes at every level.
    int Count() const { return count; }
    int TopCount() const { return int(roots.size()); }
    TTreeNode *TopItem(int position) const;
    TTreeNode *GetFirstNode() const { return TopItem(0); }
    // Nodes in display order, expanded or not.
    TTreeNode *GetNext(const TTreeNode *Node) const;

    // The update bracket: nested; the host's drawing is off inside the outermost one.
    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return updateCount > 0; }

    QModelIndex IndexOf(const TTreeNode *Node) const;
    static TTreeNode *NodeOf(const QModelIndex &index);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;

private:
    friend class TTreeNode;

    std::vector<std::unique_ptr<TTreeNode>> &SiblingsOf(TTreeNode *parent);
    const std::vector<std::unique_ptr<TTreeNode>> &SiblingsOf(const TTreeNode *parent) const;
    TTreeNode *InsertNode(TTreeNode *parent, int position, const QString &text);
    void MoveNode(TTreeNode *node, TTreeNode *newParent, int position);
    void NodeChanged(TTreeNode *node);
    void NotifyDeleting(TTreeNode *node);
    static int CountOf(const TTreeNode *node);
    static void Renumber(std::vector<std::unique_ptr<TTreeNode>> &siblings, int from);

    std::vector<std::unique_ptr<TTreeNode>> roots;
    TTreeNodesHost *host = nullptr;
    int count = 0;
    int updateCount = 0;
};
