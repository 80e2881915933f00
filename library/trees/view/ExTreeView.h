#pragma once

#include "library/trees/nodes/TreeNodes.h"
#include "library/trees/nodes/TreeNodesHost.h"
#include "library/trees/view/RowGeometry.h"
#include "library/trees/view/TreeDrawOptions.h"
#include "library/trees/view/TreeNodeState.h"
#include "platform/base/Color.h"
#include "platform/ui/drawing/CustomImageList.h"
#include "platform/ui/controls/DragManager.h"
#include "platform/ui/events/ScreenCursors.h"

#include <QPointer>
#include <QTreeView>
#include <functional>

class TCanvas;
class TCustomExTreeView;
class TDragDestWindow;

using TDrawNodeEvent = std::function<void(TCustomExTreeView *Sender, TCanvas &Canvas, const QRect &Rect,
                                          const QRect &TextRect, TTreeNode *Node, TCustomDrawState State)>;
using TBeforeDrawNodeEvent = std::function<void(TCustomExTreeView *Sender, TTreeNode *Node)>;
using TGetNodeDrawOptionsEvent =
    std::function<void(TCustomExTreeView *Sender, TTreeNode *Node, TTreeDrawOptions &DrawOptions)>;
using TGetNodeBackgroundEvent = std::function<void(TCustomExTreeView *Sender, TTreeNode *Node, TColor &BackColor)>;
using TBeforeDrawNodeTextEvent =
    std::function<void(TCustomExTreeView *Sender, TTreeNode *Node, TCanvas *Canvas, QRect &TextRect)>;
using TBeforeDrawFocusRectEvent = std::function<void(TCustomExTreeView *Sender, TTreeNode *Node, QRect &FocusRect)>;
using TPrepareNodeDrawTextEvent =
    std::function<void(TCustomExTreeView *Sender, TTreeNode *Node, TCustomDrawState State, QString &Text)>;
using TMeasureNodeEvent =
    std::function<void(TCustomExTreeView *Sender, TTreeNode *Node, int &Width, int &HeightFactor,
                       int &MinHeightFactor, int &MaxHeightFactor, bool &Resizable)>;
using TNodeResizeEvent = std::function<void(TCustomExTreeView *Sender, TTreeNode *Node, int HeightFactor)>;
using TGetNodeStateEvent = std::function<void(TCustomExTreeView *Sender, TTreeNode *Node, TTreeNodeState &State)>;
using TGetNodeStatusEvent = std::function<void(TCustomExTreeView *Sender, TTreeNode *Node, bool ForLayerIcon,
                                               bool &Enabled, bool &Keyed)>;
using TSetAutoSizeEvent = std::function<void(TCustomExTreeView *Sender, int AWidth, int AHeight, bool &Handled)>;
using TTreeDragOverEvent = std::function<void(TCustomExTreeView *Sender, QWidget *Source, int X, int Y,
                                              TDragState State, bool &Accept)>;
using TTreeDragDropEvent = std::function<void(TCustomExTreeView *Sender, QWidget *Source, int X, int Y)>;

// A node's height limits and whether the user may drag its height.
struct TNodeHeight
{
    bool Resizable = false;
    int HeightFactor = 1;
    int MinHeightFactor = 1;
    int MaxHeightFactor = 1;
};

// The library's tree view: every row is drawn by the control itself (TreeRowRenderer) with
// per-node draw options, backgrounds and grid lines, check and radio state pictures, keyed
// and disabled nodes, captions in the caption markup, rows of several item heights that the
// user may drag, expand buttons for nodes whose children are made on demand, and auto-sizing.
// Its nodes are Items; its expansion and selection are Qt's.
class TCustomExTreeView : public QTreeView, public TTreeNodesHost, public TDragTarget, public TDragSource
{
    Q_OBJECT
public:
    explicit TCustomExTreeView(QWidget *parent = nullptr);
    ~TCustomExTreeView() override;

    TTreeNodes *Items() const { return items; }
    TTreeNode *Selected() const { return SelectedNode(); }
    void SetSelected(TTreeNode *Node) { SetSelectedNode(Node); }
    // The node whose row holds the point (client coordinates), or nullptr.
    TTreeNode *GetNodeAt(QPoint Point) const;

    // Properties of the view.
    bool AutoSize = false;
    bool AutoTrackInParent = false;
    bool FollowMouse = false;
    bool ExpandByDblClick = true;
    bool NodeTopAlign = true;
    int TopIndexOffset = 2;
    int BottomIndexOffset = 2;
    bool DragSameLevel = false;
    bool DragInsertLine = true;
    bool HideSelection = true;
    bool HotTrack = false;
    bool RowSelect = false;
    bool RightClickSelect = false;
    bool GridLines() const { return gridLines; }
    void SetGridLines(bool value);
    bool PermanentSelection() const { return permanentSelection; }
    void SetPermanentSelection(bool value);
    bool Formatted() const { return formatted; }
    void SetFormatted(bool value);
    bool HorizontalScroller() const { return horizontalScroller; }
    void SetHorizontalScroller(bool value);
    bool ShowScrollers() const { return showScrollers; }
    void SetShowScrollers(bool value);
    bool ShowRoot() const { return rootIsDecorated(); }
    void SetShowRoot(bool value);
    bool ShowLines() const { return showLines; }
    void SetShowLines(bool value);
    bool ShowButtons() const { return showButtons; }
    void SetShowButtons(bool value);
    int Indent() const { return indentation(); }
    void SetIndent(int value);
    // The height of one text row; a node's row is HeightFactor of them.
    int ItemHeight() const { return itemHeight; }
    void SetItemHeight(int value);
    TColor Color() const { return color; }
    void SetColor(TColor value);
    TCustomImageList *Images() const { return images; }
    void SetImages(TCustomImageList *value);
    TCustomImageList *StateImages() const { return stateImages; }
    void SetStateImages(TCustomImageList *value);
    // The font a node is drawn with: reset to the control's font before each node, so that
    // OnBeforeDrawNode may change it for that node only.
    QFont NodeFont;

    TDrawNodeEvent OnDrawNode;
    TBeforeDrawNodeEvent OnBeforeDrawNode;
    TGetNodeDrawOptionsEvent OnGetNodeDrawOptions;
    TGetNodeBackgroundEvent OnGetNodeBackground;
    TBeforeDrawNodeTextEvent OnBeforeDrawNodeText;
    TBeforeDrawFocusRectEvent OnBeforeDrawFocusRect;
    TPrepareNodeDrawTextEvent OnPrepareDrawNodeText;
    TMeasureNodeEvent OnMeasureNode;
    TNodeResizeEvent OnNodeResize;
    TGetNodeStateEvent OnGetNodeState;
    TGetNodeStatusEvent OnGetNodeStatus;
    TSetAutoSizeEvent OnSetAutoSize;
    std::function<void(TCustomExTreeView *Sender)> OnDblClick;

    // Dragging nodes (TreeDragDrop.cpp): a node dragged with the left button in automatic
    // drag mode is dropped before (InsertPosition 0), after (1) or into (2) InsertNode, shown
    // by an insert line over the tree.
    TDragMode DragMode = dmManual;
    TCursor DragCursor = crDrag;
    TTreeDragOverEvent OnDragOver;
    TTreeDragDropEvent OnDragDrop;
    TTreeNode *DraggedNode() const { return DragNode; }
    TTreeNode *InsertNode = nullptr;
    int InsertPosition = 0;
    TDragDestWindow *InsertWindow() const { return insertWindow; }
    virtual bool CanDragNode(TTreeNode *Node);
    virtual void GetDropTarget(int X, int Y, TTreeNode *&Node, int &Position);
    virtual void DropNode(int X, int Y, TTreeNode *Node, int Position);
    void ShowInsertLine(TTreeNode *Node, int Position);
    // The bottom of the gap after the node's visible subtree, in client coordinates.
    int GetInsertLineBottom(TTreeNode *Node) const;
    // Where a drag at the point (client coordinates) would drop: the node and the position.
    void FindDropTarget(QPoint Point, TTreeNode *&Node, int &Position);
    virtual bool DragOver(QWidget *Source, int X, int Y, TDragState State);
    virtual void DragDrop(QWidget *Source, int X, int Y);

    // TDragTarget, TDragSource
    bool DragTargetOver(TDragObject &Source, QPoint GlobalPoint, TDragState State) override;
    void DragTargetDrop(TDragObject &Source, QPoint GlobalPoint) override;
    std::unique_ptr<TDragObject> DragSourceStart() override;
    void DragSourceEnd(bool Dropped) override;

    // Overridable operations.
    virtual void DoNodeExpanding(TTreeNode *Node);
    virtual void DoSetAutoSize(int AWidth, int AHeight);
    virtual bool IsNodeEnabled(TTreeNode *Node, bool ForLayerIcon);
    virtual bool IsNodeKeyed(TTreeNode *Node);
    virtual void UpdateEditor();
    virtual void DrawNodeArea(TCanvas &Canvas, const QRect &Rect, TTreeNode *Node, TCustomDrawState State);
    virtual TTreeNodeState GetNodeState(TTreeNode *Node);
    virtual bool IsStateImageDisabled(TTreeNode *Node);
    virtual TCursor GetCursorAt(int X, int Y);
    virtual void DoBeforeDrawNode(TTreeNode *Node);
    virtual TTreeDrawOptions GetNodeDrawOptions(TTreeNode *Node);
    virtual void GetNodeImageIndex(TTreeNode *Node, int &ImageIndex);
    virtual int MeasureNode(TTreeNode *Node);
    virtual void DoBeforeDrawFocusRect(TTreeNode *Node, QRect &Rect);
    virtual void DoBeforeDrawNodeText(TTreeNode *Node, TCanvas *Canvas, QRect &TextRect);
    virtual void DoPrepareDrawNodeText(TTreeNode *Node, TCustomDrawState State, QString &Text);
    virtual TNodeHeight GetNodeHeight(TTreeNode *Node);
    virtual void NodeResized(TTreeNode *Node, int HeightFactor);
    virtual TColor GetNodeBackground(TTreeNode *Node);
    // Whether the user may collapse the node; a refused collapse leaves it expanded.
    virtual bool CanCollapse(TTreeNode *Node);

    // The node's height factor from GetNodeHeight; the rows are laid out anew when it changes.
    void UpdateNodeHeight(TTreeNode *Node);
    void UpdateAllNodeHeights();
    // Width and height of the content: over all nodes, or with VisibleOnly those whose
    // ancestors are all expanded.
    QSize GetContentSize(bool VisibleOnly);
    void UpdateAutoSize();
    // Scrolls a scrolling parent so that the selected row shows.
    void TrackSelectionInParent();

    // Where the node's parts lie in client coordinates.
    RowLayout NodeLayout(TTreeNode *Node);
    // The node's row composed as it is painted, in the drawing state of the moment.
    QImage RenderRow(TTreeNode *Node);
    // The drawing state the node is painted in.
    TCustomDrawState NodeDrawState(TTreeNode *Node) const;
    // The cursor shown over the point while no button is held.
    virtual TCursor CursorIdAt(QPoint Point);
    bool RedrawOff() const { return redrawOff; }
    // The common control's horizontal scroll position.
    int HorizontalPosition() const;
    int VerticalPosition() const;

    // TTreeNodesHost
    bool IsNodeExpanded(const TTreeNode *Node) const override;
    void SetNodeExpanded(TTreeNode *Node, bool Expanded) override;
    TTreeNode *SelectedNode() const override;
    void SetSelectedNode(TTreeNode *Node) override;
    QRect NodeDisplayRect(const TTreeNode *Node, bool TextOnly) const override;
    void NodeAdded(TTreeNode *Node) override;
    void NodeDeleting(TTreeNode *Node) override;
    void SetRedraw(bool On) override;

    // Sizes the scrollable width to the content, then lays the scroll bars out.
    void updateGeometries() override;

protected:
    // The selection changed.
    virtual void Change(TTreeNode *Node);
    virtual void Expand(TTreeNode *Node);
    virtual void Collapse(TTreeNode *Node);
    // The width the content may scroll over.
    virtual int ContentWidth();
    // A mouse button went down outside any own handling: the row-drag and selection rules.
    virtual void BaseMousePress(QMouseEvent *event);
    virtual void ResizeView();
    // The node's row in client coordinates: its left moved by the horizontal scroll position.
    QRect RowRect(const TTreeNode *node) const;
    // A left press in automatic drag mode on a draggable node's picture, caption or the area
    // right of it waits for the mouse to move far enough to start the drag.
    void BeginNodeDrag(QMouseEvent *event, TTreeNode *node);

    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

    // Row-height drag state.
    int ResizeState = -1;
    TTreeNode *ResizeNode = nullptr;
    int ResizeRows = 0;
    int ResizeTop = 0;
    bool SavedHotTrack = false;
    TTreeNode *DragNode = nullptr;
    int LastHorzPos = 0;
    int LastVertPos = 0;

private:
    friend class TreeRowRenderer;

    int GetResizeHit(QPoint point);
    RowLayoutInput LayoutInput(TTreeNode *node, const QRect &row);
    void ToggleNode(TTreeNode *node);
    void UpdateCursor(QPoint point);
    void ApplyScrollBarPolicies();
    void FinishRowResize();
    void ContentChanged();

    TTreeNodes *items;
    bool gridLines = false;
    bool permanentSelection = false;
    bool formatted = false;
    bool horizontalScroller = true;
    bool showScrollers = true;
    bool showLines = true;
    bool showButtons = true;
    int itemHeight = 16;
    TColor color = Colors::clWindow;
    QPointer<TCustomImageList> images;
    QPointer<TCustomImageList> stateImages;
    bool redrawOff = false;
    bool contentWidthValid = false;
    int contentWidth = 0;
    TTreeNode *hotNode = nullptr;
    TDragDestWindow *insertWindow = nullptr;
    friend class TDragDestWindow;
};

// The tree view as forms use it.
class TExTreeView : public TCustomExTreeView
{
    Q_OBJECT
public:
    using TCustomExTreeView::TCustomExTreeView;
};
