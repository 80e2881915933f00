#pragma once

#include "library/trees/view/ColumnWidths.h"
#include "library/trees/view/ExTreeView.h"

#include <climits>

// The extended tree view as a table: the caption column (the tree, SourceWidth wide), the
// parameter column right of it, where descendants draw a value and place the selected node's
// editor, and an optional extra column up to the right edge. The user drags the column
// boundaries.
class TCustomPropTreeView : public TCustomExTreeView
{
    Q_OBJECT
public:
    explicit TCustomPropTreeView(QWidget *parent = nullptr);

    int SourceWidth() const { return columns.SourceWidth(); }
    void SetSourceWidth(int Value);
    int ParamWidth() const { return columns.ParamWidth(ClientWidth()); }
    void SetParamWidth(int Value);
    int TreeWidth() const { return columns.TreeWidth(ClientWidth()); }
    int MinSourceWidth() const { return columns.MinSourceWidth(); }
    void SetMinSourceWidth(int Value);
    int MinParamWidth() const { return columns.MinParamWidth(); }
    void SetMinParamWidth(int Value);
    bool ShowExtraArea() const { return columns.ShowExtraArea(); }
    void SetShowExtraArea(bool Value);

    // The first boundary and the extra area's left edge in client coordinates.
    int GetSplitterPos() const;
    int GetExtraAreaLeft() const;
    TTreeNode *EditorNode() const { return editorNode; }

    virtual void DrawExtraArea(TTreeNode *Node, TCanvas &Canvas, const QRect &Rect, TCustomDrawState State);
    virtual void DrawParam(TTreeNode *Node, TCanvas &Canvas, const QRect &Rect, TCustomDrawState State);
    // Parent is the widget the editor belongs on; Rect is in its coordinates.
    virtual void ShowNodeEditor(TTreeNode *Node, QWidget *Parent, const QRect &Rect);
    virtual void HideNodeEditor(TTreeNode *Node);

    void UpdateEditor() override;
    void DrawNodeArea(TCanvas &Canvas, const QRect &Rect, TTreeNode *Node, TCustomDrawState State) override;
    void NodeDeleting(TTreeNode *Node) override;
    TCursor CursorIdAt(QPoint Point) override;

protected:
    void Change(TTreeNode *Node) override;
    int ContentWidth() override;
    void ResizeView() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int ClientWidth() const;
    // 1 on the first boundary, 2 on the extra area's, -1 elsewhere.
    int SplitterAt(int X) const;
    void ColumnsChanged();

    TColumnWidths columns;
    int splitter = -1;
    int splitterStartX = INT_MAX;
    int splitterStartWidth = 0;
    TTreeNode *editorNode = nullptr;
};

class TPropTreeView : public TCustomPropTreeView
{
    Q_OBJECT
public:
    using TCustomPropTreeView::TCustomPropTreeView;
};
