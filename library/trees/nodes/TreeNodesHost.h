#pragma once

#include <QRect>

class TTreeNode;

// What a node list asks of the view that shows it: the expansion and selection that the view
// keeps, the node rectangles it lays out, and the notifications of added and deleted nodes
// and of the update bracket.
class TTreeNodesHost
{
public:
    virtual ~TTreeNodesHost() = default;

    virtual bool IsNodeExpanded(const TTreeNode *Node) const = 0;
    virtual void SetNodeExpanded(TTreeNode *Node, bool Expanded) = 0;
    virtual TTreeNode *SelectedNode() const = 0;
    virtual void SetSelectedNode(TTreeNode *Node) = 0;
    // The node's row (the full width) or, with TextOnly, its caption rectangle, in the view's
    // client coordinates; empty when the node is not shown.
    virtual QRect NodeDisplayRect(const TTreeNode *Node, bool TextOnly) const = 0;
    virtual void NodeAdded(TTreeNode *Node) = 0;
    // Called for a node and each of its descendants before they are deleted.
    virtual void NodeDeleting(TTreeNode *Node) = 0;
    // Drawing off (false) and on again (true): the node list's update bracket.
    virtual void SetRedraw(bool On) = 0;
};
