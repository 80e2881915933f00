#pragma once

#include <QRect>
#include <QString>
#include <memory>
#include <vector>

class TTreeNodes;

// Where MoveTo puts a node relative to its destination: after its last sibling, before its
// first sibling, as its last child, as its first child, or just before it.
enum TNodeAttachMode { naAdd, naAddFirst, naAddChild, naAddChildFirst, naInsert };

// A node of a tree: a caption, a data pointer, image and state indexes and a height factor
// (the row's height in item heights), with its children. Nodes are made and owned by their
// TTreeNodes; expansion and selection are the showing view's.
class TTreeNode
{
public:
    TTreeNode(TTreeNodes &owner, TTreeNode *parent);
    TTreeNode(const TTreeNode &) = delete;
    TTreeNode &operator=(const TTreeNode &) = delete;

    TTreeNodes &Owner() const { return owner; }

    const QString &Text() const { return text; }
    void SetText(const QString &value);
    void *Data() const { return data; }
    void SetData(void *value) { data = value; }
    int ImageIndex() const { return imageIndex; }
    void SetImageIndex(int value);
    int SelectedIndex() const { return selectedIndex; }
    void SetSelectedIndex(int value);
    int StateIndex() const { return stateIndex; }
    void SetStateIndex(int value);
    int HeightFactor() const { return heightFactor; }
    // At least 1; the view lays its rows out anew when it changes.
    void SetHeightFactor(int value);

    TTreeNode *Parent() const { return parent; }
    // 0 for a top-level node.
    int Level() const;
    // The position among its siblings.
    int Index() const { return index; }
    int Count() const { return int(children.size()); }
    bool HasChildren() const { return !children.empty(); }
    TTreeNode *Item(int position) const;
    TTreeNode *GetFirstChild() const;
    TTreeNode *GetLastChild() const;
    TTreeNode *GetNextSibling() const;
    TTreeNode *GetPrevSibling() const;
    // The next node in display order whose ancestors are all expanded.
    TTreeNode *GetNextVisible() const;
    // Whether every ancestor is expanded.
    bool IsVisible() const;
    bool HasAsParent(const TTreeNode *ancestor) const;

    bool Expanded() const;
    void SetExpanded(bool value);
    void Expand(bool Recurse);
    void Collapse(bool Recurse);
    bool Selected() const;
    void SetSelected(bool value);

    QRect DisplayRect(bool TextOnly) const;

    void MoveTo(TTreeNode *Destination, TNodeAttachMode Mode);
    void Delete();
    void DeleteChildren();

private:
    friend class TTreeNodes;

    TTreeNodes &owner;
    TTreeNode *parent;
    int index = 0;
    QString text;
    void *data = nullptr;
    int imageIndex = -1;
    int selectedIndex = -1;
    int stateIndex = -1;
    int heightFactor = 1;
    bool expanded = false;
    std::vector<std::unique_ptr<TTreeNode>> children;
};
