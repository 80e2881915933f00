/*
 * A node of a tree that reports changes of its text, images and height to its owner and leaves
 * structural changes to it. Moves and deletions go through the owner, which also gives the sibling
 * list of a parent, with a null parent standing for the top level. Expansion, selection and screen
 * position are asked from the owner's host when there is one. Walking the tree relies on the
 * parent pointer and on index matching the node's place among its siblings.
 */
#include "library/trees/nodes/TreeNode.h"

#include "library/trees/nodes/TreeNodes.h"
#include "library/trees/nodes/TreeNodesHost.h"

#include <algorithm>

TTreeNode::TTreeNode(TTreeNodes &owner, TTreeNode *parent) : owner(owner), parent(parent)
{
}

void TTreeNode::SetText(const QString &value)
{
    if (text == value)
        return;
    text = value;
    owner.NodeChanged(this);
}

void TTreeNode::SetImageIndex(int value)
{
    if (imageIndex == value)
        return;
    imageIndex = value;
    owner.NodeChanged(this);
}

void TTreeNode::SetSelectedIndex(int value)
{
    if (selectedIndex == value)
        return;
    selectedIndex = value;
    owner.NodeChanged(this);
}

void TTreeNode::SetStateIndex(int value)
{
    if (stateIndex == value)
        return;
    stateIndex = value;
    owner.NodeChanged(this);
}

void TTreeNode::SetHeightFactor(int value)
{
    // The clamp comes before the comparison, so setting 0 on a node whose factor is 1 changes
    // nothing and sends no notification.
    value = std::max(value, 1);
    if (heightFactor == value)
        return;
    heightFactor = value;
    owner.NodeChanged(this);
}

int TTreeNode::Level() const
{
    // Counts the ancestors: a top-level node has level 0, its child 1.
    int level = 0;
    for (const TTreeNode *node = parent; node; node = node->parent)
        ++level;
    return level;
}

TTreeNode *TTreeNode::Item(int position) const
{
    // A position outside the list gives null. GetLastChild relies on this, as it asks a node
    // without children for position -1.
    return position >= 0 && position < Count() ? children[std::size_t(position)].get() : nullptr;
}

TTreeNode *TTreeNode::GetFirstChild() const
{
    return Item(0);
}

TTreeNode *TTreeNode::GetLastChild() const
{
    return Item(Count() - 1);
}

TTreeNode *TTreeNode::GetNextSibling() const
{
    const auto &siblings = owner.SiblingsOf(parent);
    return index + 1 < int(siblings.size()) ? siblings[std::size_t(index) + 1].get() : nullptr;
}

TTreeNode *TTreeNode::GetPrevSibling() const
{
    return index > 0 ? owner.SiblingsOf(parent)[std::size_t(index) - 1].get() : nullptr;
}

TTreeNode *TTreeNode::GetNextVisible() const
{
    if (!IsVisible())
        return nullptr;
    if (HasChildren() && Expanded())
        return GetFirstChild();
    // With no open children to enter, the walk climbs until a node has a next sibling. From the
    // last child of A, where B follows A, the result is B; after the last node of the tree it is
    // null.
    for (const TTreeNode *node = this; node; node = node->parent)
        if (TTreeNode *next = node->GetNextSibling())
            return next;
    return nullptr;
}

bool TTreeNode::IsVisible() const
{
    // Only the ancestors count: a collapsed node is itself visible, and being scrolled out of view
    // makes no difference.
    for (const TTreeNode *node = parent; node; node = node->parent)
        if (!node->Expanded())
            return false;
    return true;
}

bool TTreeNode::HasAsParent(const TTreeNode *ancestor) const
{
    // The search starts at the parent, so a node does not count as its own ancestor.
    for (const TTreeNode *node = parent; node; node = node->parent)
        if (node == ancestor)
            return true;
    return false;
}

bool TTreeNode::Expanded() const
{
    // The host's answer takes precedence; the node's own flag is used only while there is no host.
    if (TTreeNodesHost *host = owner.Host())
        return host->IsNodeExpanded(this);
    return expanded;
}

void TTreeNode::SetExpanded(bool value)
{
    if (TTreeNodesHost *host = owner.Host())
        host->SetNodeExpanded(this, value);
    // The flag is stored even when a host was told, so the node keeps its last requested state if
    // it is later without one.
    expanded = value;
}

void TTreeNode::Expand(bool Recurse)
{
    SetExpanded(true);
    if (Recurse)
        for (auto &child : children)
            child->Expand(true);
}

void TTreeNode::Collapse(bool Recurse)
{
    SetExpanded(false);
    if (Recurse)
        for (auto &child : children)
            child->Collapse(true);
}

bool TTreeNode::Selected() const
{
    TTreeNodesHost *host = owner.Host();
    return host && host->SelectedNode() == this;
}

void TTreeNode::SetSelected(bool value)
{
    TTreeNodesHost *host = owner.Host();
    if (!host)
        return;
    // Deselecting clears the selection only when this node holds it, so it cannot drop the
    // selection of another node.
    if (value)
        host->SetSelectedNode(this);
    else if (Selected())
        host->SetSelectedNode(nullptr);
}

QRect TTreeNode::DisplayRect(bool TextOnly) const
{
    TTreeNodesHost *host = owner.Host();
    return host ? host->NodeDisplayRect(this, TextOnly) : QRect();
}

void TTreeNode::MoveTo(TTreeNode *Destination, TNodeAttachMode Mode)
{
    TTreeNode *newParent = nullptr;
    // The two modes that add in first place leave the position at 0. The others take it from the
    // lists as they stand before the move, so this node is still counted if it is among those
    // siblings.
    int position = 0;
    switch (Mode) {
    case naAdd:
        newParent = Destination ? Destination->parent : nullptr;
        position = int(owner.SiblingsOf(newParent).size());
        break;
    case naAddFirst:
        newParent = Destination ? Destination->parent : nullptr;
        break;
    case naAddChild:
        newParent = Destination;
        position = Destination ? Destination->Count() : owner.TopCount();
        break;
    case naAddChildFirst:
        newParent = Destination;
        break;
    case naInsert:
        newParent = Destination ? Destination->parent : nullptr;
        // Inserting takes the destination's own place, ahead of it; without a destination the node
        // goes to the end of the top level.
        position = Destination ? Destination->index : owner.TopCount();
        break;
    }
    owner.MoveNode(this, newParent, position);
}

void TTreeNode::Delete()
{
    owner.Delete(this);
}

void TTreeNode::DeleteChildren()
{
    // The loop reads the children anew each time and relies on the owner taking the deleted one
    // out of the list. Going from the end means no remaining sibling changes its position.
    while (HasChildren())
        owner.Delete(GetLastChild());
}
