#pragma once

#include "library/trees/properties/Properties.h"
#include "library/trees/view/PropTreeView.h"

class IContainer;

using TPropertyChangeEvent = std::function<void(QObject *Sender, TProperty *Prop, bool StateClicked)>;

// The control that shows a property page: a two-column tree whose nodes are the rows of its
// own root list. Rows draw their values and actions in the value column and place their
// editors there; the tree routes mouse and keys to them, remembers per key the collapsed
// state and the row count the user chose, fills lazy children on first expansion, and reports
// an edit through OnPropertyChange after the editor's own event has returned.
class TPropertyTree : public TCustomPropTreeView
{
    Q_OBJECT
public:
    explicit TPropertyTree(QWidget *parent = nullptr);
    ~TPropertyTree() override;

    TTreeProperties *Properties() const { return properties.get(); }
    TPropertyChangeEvent OnPropertyChange;
    IContainer *Container() const { return container; }
    void SetContainer(IContainer *Value);

    // Selects the node that shows the row; clears the selection when none does.
    void SelectProperty(TProperty *Property);
    TProperty *GetSelectedProperty() const;
    TTreeNode *FindPropertyNode(const TProperty *Property) const;
    // The last mouse x seen over the client, in client coordinates.
    int MouseX() const { return mouseX; }

    virtual void DoPropertyChange(TProperty *Prop, bool StateClicked);

    // Overrides of the tree views.
    void DoNodeExpanding(TTreeNode *Node) override;
    void DoBeforeDrawNode(TTreeNode *Node) override;
    TColor GetNodeBackground(TTreeNode *Node) override;
    TTreeDrawOptions GetNodeDrawOptions(TTreeNode *Node) override;
    bool IsNodeEnabled(TTreeNode *Node, bool ForLayerIcon) override;
    void DoBeforeDrawNodeText(TTreeNode *Node, TCanvas *Canvas, QRect &TextRect) override;
    TNodeHeight GetNodeHeight(TTreeNode *Node) override;
    void NodeResized(TTreeNode *Node, int HeightFactor) override;
    bool CanCollapse(TTreeNode *Node) override;
    void DrawParam(TTreeNode *Node, TCanvas &Canvas, const QRect &Rect, TCustomDrawState State) override;
    void ShowNodeEditor(TTreeNode *Node, QWidget *Parent, const QRect &Rect) override;
    void HideNodeEditor(TTreeNode *Node) override;
    void NodeDeleting(TTreeNode *Node) override;

protected:
    bool event(QEvent *event) override;
    void Expand(TTreeNode *Node) override;
    void Collapse(TTreeNode *Node) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // No incremental search: typed letters never jump to rows.
    void keyboardSearch(const QString &search) override;

private:
    void FillChildrenOnExpand(TTreeNode *Node);
    void UpdateHotRow(QPoint point);
    void RepaintRowOf(TTreeNode *node);
    // The action under X that can be pressed, -1 when none.
    int ActionAt(const TProperty *Property, int X) const;
    void RunAction(TProperty *Property, int Index, TTreeNode *Node);
    void DoVerbClick(TLiveSerial MenuSerial, int Index);
    int ValueX(int X) const { return X - GetSplitterPos() - 3; }
    TProperty *PressedProperty() const;

    std::unique_ptr<TTreeProperties> properties;
    IContainer *container = nullptr;
    TLiveSerial pressedSerial = 0;
    int pressedAction = -1;
    int downX = 0;
    int hotY = 0;
    int mouseX = NoMouseX;
    bool leftDown = false;
};

// Posts the change of a row to the tree; the tree reports it after the current event.
void PostPropertyChange(TPropertyTree *Tree, TProperty *Property, bool StateClicked);
