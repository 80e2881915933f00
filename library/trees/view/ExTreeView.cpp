/*
 * Shows a TTreeNodes model in a QTreeView but draws the rows and handles most input itself.
 * RowRect, LayoutInput and NodeLayout give the geometry that mouse tests rely on, while drawRow
 * and RenderRow paint through TreeRowRenderer. Virtual hooks ask the optional On handlers for
 * state, colour and height. Node changes drop a cached content width, which updateGeometries
 * measures again for the header section. A left press at the bottom of a resizable row starts a
 * height drag: the move previews it and the release carries it out.
 */
#include "library/trees/view/ExTreeView.h"

#include "library/trees/dragdrop/DragDestWindow.h"

#include "library/core/system/KeyboardState.h"
#include "library/trees/view/TreeRowRenderer.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

// Gives each row its height: the node's height factor in item heights.
class RowHeightDelegate : public QStyledItemDelegate
{
public:
    explicit RowHeightDelegate(TCustomExTreeView *view) : QStyledItemDelegate(view), view(view) {}

    // The width is a mere 1 because the header section sets how wide rows are. An index without a
    // node counts as one item height.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        const TTreeNode *node = TTreeNodes::NodeOf(index);
        return QSize(1, view->ItemHeight() * (node ? node->HeightFactor() : 1));
    }

private:
    TCustomExTreeView *view;
};

// The bottom pixels of a row where a drag changes its height.
constexpr int ResizeZone = 7;

} // namespace

TCustomExTreeView::TCustomExTreeView(QWidget *parent)
    : QTreeView(parent), items(new TTreeNodes(this))
{
    items->SetHost(this);
    setModel(items);
    setItemDelegate(new RowHeightDelegate(this));
    setHeaderHidden(true);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows differ in height by their height factor, so Qt must ask the delegate about each one.
    setUniformRowHeights(false);
    // Qt's own expanding by mouse is turned off, since mousePressEvent and mouseDoubleClickEvent
    // decide when a node toggles.
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setRootIsDecorated(true);
    setIndentation(19);
    // RowRect uses the scroll bar's value as a pixel offset, which is right only with scrolling
    // per pixel.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setMouseTracking(true);
    NodeFont = font();
    // Whichever way an index was expanded, the node's own flag is brought in line first and then
    // the Expand hook runs.
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex &index) {
        if (TTreeNode *node = TTreeNodes::NodeOf(index)) {
            node->SetExpanded(true);
            Expand(node);
        }
    });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex &index) {
        if (TTreeNode *node = TTreeNodes::NodeOf(index)) {
            node->SetExpanded(false);
            Collapse(node);
        }
    });
    // These model signals only mark the cached content width as outdated; it is measured again
    // when next needed.
    connect(items, &QAbstractItemModel::rowsInserted, this, [this] { ContentChanged(); });
    connect(items, &QAbstractItemModel::rowsRemoved, this, [this] { ContentChanged(); });
    connect(items, &QAbstractItemModel::rowsMoved, this, [this] { ContentChanged(); });
    connect(items, &QAbstractItemModel::dataChanged, this, [this] { ContentChanged(); });
    connect(items, &QAbstractItemModel::modelReset, this, [this] { ContentChanged(); });
}

TCustomExTreeView::~TCustomExTreeView()
{
    // The insert line lies in the tree's window, outside the tree.
    delete insertWindow;
    // Detaches the nodes from the view, so that they cannot call back into it once its destruction
    // has begun.
    items->SetHost(nullptr);
}

// Properties

void TCustomExTreeView::SetGridLines(bool value)
{
    gridLines = value;
    viewport()->update();
}

void TCustomExTreeView::SetPermanentSelection(bool value)
{
    permanentSelection = value;
    viewport()->update();
}

void TCustomExTreeView::SetFormatted(bool value)
{
    formatted = value;
    ContentChanged();
    viewport()->update();
}

void TCustomExTreeView::SetHorizontalScroller(bool value)
{
    horizontalScroller = value;
    ApplyScrollBarPolicies();
}

void TCustomExTreeView::SetShowScrollers(bool value)
{
    showScrollers = value;
    ApplyScrollBarPolicies();
}

void TCustomExTreeView::ApplyScrollBarPolicies()
{
    setVerticalScrollBarPolicy(showScrollers ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(showScrollers && horizontalScroller ? Qt::ScrollBarAsNeeded
                                                                     : Qt::ScrollBarAlwaysOff);
}

void TCustomExTreeView::SetShowRoot(bool value)
{
    setRootIsDecorated(value);
    ContentChanged();
}

void TCustomExTreeView::SetShowLines(bool value)
{
    showLines = value;
    viewport()->update();
}

void TCustomExTreeView::SetShowButtons(bool value)
{
    showButtons = value;
    viewport()->update();
}

void TCustomExTreeView::SetIndent(int value)
{
    setIndentation(value);
    ContentChanged();
}

void TCustomExTreeView::SetItemHeight(int value)
{
    itemHeight = std::max(value, 0);
    // Row heights come from the delegate's size hint, so a new item height needs a new layout and
    // not just a repaint.
    scheduleDelayedItemsLayout();
}

void TCustomExTreeView::SetColor(TColor value)
{
    color = value;
    viewport()->update();
}

void TCustomExTreeView::SetImages(TCustomImageList *value)
{
    // The old list must stop repainting this view before the new one is connected. Null means no
    // images.
    if (images)
        disconnect(images, nullptr, this, nullptr);
    images = value;
    if (images)
        connect(images, &TCustomImageList::Changed, this, [this] { viewport()->update(); });
    ContentChanged();
}

void TCustomExTreeView::SetStateImages(TCustomImageList *value)
{
    if (stateImages)
        disconnect(stateImages, nullptr, this, nullptr);
    stateImages = value;
    if (stateImages)
        connect(stateImages, &TCustomImageList::Changed, this, [this] { viewport()->update(); });
    ContentChanged();
}

// Nodes

TTreeNode *TCustomExTreeView::GetNodeAt(QPoint Point) const
{
    // The x position is ignored, so a point right of a short caption still finds its row. Below
    // the last row there is no node, and callers check for null.
    const QModelIndex index = indexAt(QPoint(0, Point.y()));
    return TTreeNodes::NodeOf(index);
}

bool TCustomExTreeView::IsNodeExpanded(const TTreeNode *Node) const
{
    return isExpanded(items->IndexOf(Node));
}

void TCustomExTreeView::SetNodeExpanded(TTreeNode *Node, bool Expanded)
{
    // Only closing an open node can be refused; opening is not put to CanCollapse.
    if (!Expanded && IsNodeExpanded(Node) && !CanCollapse(Node))
        return;
    setExpanded(items->IndexOf(Node), Expanded);
}

TTreeNode *TCustomExTreeView::SelectedNode() const
{
    return TTreeNodes::NodeOf(currentIndex());
}

void TCustomExTreeView::SetSelectedNode(TTreeNode *Node)
{
    setCurrentIndex(items->IndexOf(Node));
}

QRect TCustomExTreeView::RowRect(const TTreeNode *node) const
{
    const QRect visual = visualRect(items->IndexOf(node));
    if (!visual.isValid())
        return {};
    // The rectangle covers the full row, not just the item: it starts left of the viewport by the
    // scroll offset. Scrolled by 30 in a 200 pixel viewport with a 260 pixel section, it runs from
    // -30 and is 260 wide. A node without a visible row, such as one under a collapsed parent,
    // gives an empty rectangle.
    return QRect(-HorizontalPosition(), visual.top(), std::max(viewport()->width(), header()->length()),
                 visual.height());
}

QRect TCustomExTreeView::NodeDisplayRect(const TTreeNode *Node, bool TextOnly) const
{
    const QRect row = RowRect(Node);
    if (!TextOnly || row.isEmpty())
        return row;
    auto *self = const_cast<TCustomExTreeView *>(this);
    return self->NodeLayout(const_cast<TTreeNode *>(Node)).Text;
}

void TCustomExTreeView::NodeAdded(TTreeNode *Node)
{
    UpdateNodeHeight(Node);
}

// The view keeps plain pointers to nodes between events, so each one that names the dying node is
// cleared here. Resetting ResizeState as well ends a height drag on that node; otherwise the next
// mouse event would use it after its deletion.
void TCustomExTreeView::NodeDeleting(TTreeNode *Node)
{
    if (Node == DragNode)
        DragNode = nullptr;
    if (Node == InsertNode)
        ShowInsertLine(nullptr, 0);
    if (Node == ResizeNode) {
        ResizeNode = nullptr;
        ResizeState = -1;
    }
    if (Node == hotNode)
        hotNode = nullptr;
}

void TCustomExTreeView::SetRedraw(bool On)
{
    redrawOff = !On;
    setUpdatesEnabled(On);
    // While redrawing is off, Expand and Collapse skip the automatic sizing, so turning it on
    // catches up: heights first, because the size is computed from them.
    if (On) {
        UpdateAllNodeHeights();
        UpdateAutoSize();
        viewport()->update();
    }
}

int TCustomExTreeView::HorizontalPosition() const
{
    return horizontalScrollBar()->value();
}

int TCustomExTreeView::VerticalPosition() const
{
    return verticalScrollBar()->value();
}

// Overridable operations

void TCustomExTreeView::DoNodeExpanding(TTreeNode *)
{
}

void TCustomExTreeView::DoSetAutoSize(int AWidth, int AHeight)
{
    bool handled = false;
    if (OnSetAutoSize)
        OnSetAutoSize(this, AWidth, AHeight, handled);
    if (!handled)
        resize(AWidth, AHeight);
}

// One event answers both the enabled and the keyed question; this method and IsNodeKeyed each keep
// one answer. Without a handler a node is enabled and not keyed. ForLayerIcon lets a handler
// disable the state picture apart from the caption.
bool TCustomExTreeView::IsNodeEnabled(TTreeNode *Node, bool ForLayerIcon)
{
    bool enabled = true;
    bool keyed = false;
    if (OnGetNodeStatus)
        OnGetNodeStatus(this, Node, ForLayerIcon, enabled, keyed);
    return enabled;
}

bool TCustomExTreeView::IsNodeKeyed(TTreeNode *Node)
{
    bool enabled = true;
    bool keyed = false;
    if (OnGetNodeStatus)
        OnGetNodeStatus(this, Node, false, enabled, keyed);
    return keyed;
}

// Does nothing here. It is called after resizing, scrolling and a finished height drag, which are
// the moments when a descendant's in-place editor may have to move.
void TCustomExTreeView::UpdateEditor()
{
}

void TCustomExTreeView::DrawNodeArea(TCanvas &, const QRect &, TTreeNode *, TCustomDrawState)
{
}

TTreeNodeState TCustomExTreeView::GetNodeState(TTreeNode *Node)
{
    // The state index gives the starting state, which the handler may replace.
    TTreeNodeState state = StateOfStateIndex(Node->StateIndex());
    if (OnGetNodeState)
        OnGetNodeState(this, Node, state);
    return state;
}

bool TCustomExTreeView::IsStateImageDisabled(TTreeNode *)
{
    return false;
}

TCursor TCustomExTreeView::GetCursorAt(int, int)
{
    return crDefault;
}

void TCustomExTreeView::DoBeforeDrawNode(TTreeNode *Node)
{
    if (OnBeforeDrawNode)
        OnBeforeDrawNode(this, Node);
}

TTreeDrawOptions TCustomExTreeView::GetNodeDrawOptions(TTreeNode *Node)
{
    TTreeDrawOptions options = DefaultTreeDrawOptions;
    if (OnGetNodeDrawOptions)
        OnGetNodeDrawOptions(this, Node, options);
    return options;
}

void TCustomExTreeView::GetNodeImageIndex(TTreeNode *, int &)
{
}

// Raises the same event as GetNodeHeight and keeps only the width. A measure handler is therefore
// called often and has to fill in width and heights each time.
int TCustomExTreeView::MeasureNode(TTreeNode *Node)
{
    TNodeHeight height;
    int width = 0;
    if (OnMeasureNode)
        OnMeasureNode(this, Node, width, height.HeightFactor, height.MinHeightFactor, height.MaxHeightFactor,
                      height.Resizable);
    return width;
}

// Without a handler of its own, the focus rectangle is adjusted by the caption's handler, so frame
// and text stay together. That handler then gets a null canvas and must not draw.
void TCustomExTreeView::DoBeforeDrawFocusRect(TTreeNode *Node, QRect &Rect)
{
    if (OnBeforeDrawFocusRect)
        OnBeforeDrawFocusRect(this, Node, Rect);
    else
        DoBeforeDrawNodeText(Node, nullptr, Rect);
}

void TCustomExTreeView::DoBeforeDrawNodeText(TTreeNode *Node, TCanvas *Canvas, QRect &TextRect)
{
    if (OnBeforeDrawNodeText)
        OnBeforeDrawNodeText(this, Node, Canvas, TextRect);
}

void TCustomExTreeView::DoPrepareDrawNodeText(TTreeNode *Node, TCustomDrawState State, QString &Text)
{
    if (OnPrepareDrawNodeText)
        OnPrepareDrawNodeText(this, Node, State, Text);
}

TNodeHeight TCustomExTreeView::GetNodeHeight(TTreeNode *Node)
{
    TNodeHeight height;
    int width = 0;
    if (OnMeasureNode)
        OnMeasureNode(this, Node, width, height.HeightFactor, height.MinHeightFactor, height.MaxHeightFactor,
                      height.Resizable);
    return height;
}

// The new factor is only reported here. FinishRowResize measures the node again right after, so
// the drag lasts only if the handler, or an override, stores the factor where the measuring finds
// it.
void TCustomExTreeView::NodeResized(TTreeNode *Node, int HeightFactor)
{
    if (OnNodeResize)
        OnNodeResize(this, Node, HeightFactor);
}

TColor TCustomExTreeView::GetNodeBackground(TTreeNode *Node)
{
    TColor background = color;
    if (OnGetNodeBackground)
        OnGetNodeBackground(this, Node, background);
    return background;
}

bool TCustomExTreeView::CanCollapse(TTreeNode *)
{
    return true;
}

// Heights and sizes

void TCustomExTreeView::UpdateNodeHeight(TTreeNode *Node)
{
    if (Node)
        Node->SetHeightFactor(GetNodeHeight(Node).HeightFactor);
}

void TCustomExTreeView::UpdateAllNodeHeights()
{
    for (TTreeNode *node = items->GetFirstNode(); node; node = items->GetNext(node))
        UpdateNodeHeight(node);
    // Lays the header section and the scroll bars out again after the heights were measured.
    updateGeometries();
}

QSize TCustomExTreeView::GetContentSize(bool VisibleOnly)
{
    const QFontMetrics metrics(font());
    int width = 0;
    int rows = 0;
    // With VisibleOnly the walk skips nodes inside collapsed branches. A caption 40 pixels wide at
    // level 1, with an indent of 19 and images 16 wide, needs 19 + 45 + 20 = 84, and 103 once the
    // shown root adds its indent below.
    for (TTreeNode *node = items->GetFirstNode(); node;) {
        int nodeWidth = node->Level() * Indent() +
                        std::max(metrics.horizontalAdvance(node->Text()) + 5, MeasureNode(node));
        if (images)
            nodeWidth += images->Width() + 4;
        if (stateImages && node->StateIndex() >= 0)
            nodeWidth += stateImages->Width() + 4;
        width = std::max(width, nodeWidth);
        // Counts item heights and not nodes: a node with factor 3 adds three rows.
        rows += node->HeightFactor();
        node = VisibleOnly ? node->GetNextVisible() : items->GetNext(node);
    }
    if (ShowRoot())
        width += Indent();
    return QSize(width, rows * itemHeight);
}

void TCustomExTreeView::UpdateAutoSize()
{
    if (!AutoSize)
        return;
    const QSize size = GetContentSize(true);
    DoSetAutoSize(size.width(), size.height());
}

void TCustomExTreeView::TrackSelectionInParent()
{
    TTreeNode *node = Selected();
    if (!node)
        return;
    QScrollArea *area = nullptr;
    // Finds the nearest scroll area around the tree. The tree must lie inside that area's content
    // widget, since the row is mapped to its coordinates below.
    for (QWidget *widget = parentWidget(); widget && !area; widget = widget->parentWidget())
        area = qobject_cast<QScrollArea *>(widget);
    if (!area || !area->widget() || !area->widget()->isAncestorOf(this))
        return;
    const QRect row = RowRect(node);
    const int top = viewport()->mapTo(area->widget(), row.topLeft()).y();
    const int bottom = top + row.height();
    QScrollBar *bar = area->verticalScrollBar();
    const int position = bar->value();
    const int height = area->viewport()->height();
    // A row that is fully in view leaves the bar alone. One that ends too low is scrolled up just
    // far enough: bottom 266 in a 150 pixel viewport gives 116. For a row taller than the viewport
    // the minimum picks its top instead, so its beginning stays visible.
    if (top - position >= 0) {
        if (bottom - position <= height)
            return;
        bar->setValue(std::min(bottom, top + height) - height);
    } else {
        bar->setValue(top);
    }
}

int TCustomExTreeView::ContentWidth()
{
    // Measuring visits every visible node, so the width is kept until ContentChanged drops it.
    // Without a horizontal scroller it is 0, and updateGeometries then uses the viewport's width.
    if (!contentWidthValid) {
        contentWidth = horizontalScroller ? GetContentSize(true).width() : 0;
        contentWidthValid = true;
    }
    return contentWidth;
}

void TCustomExTreeView::ContentChanged()
{
    contentWidthValid = false;
}

void TCustomExTreeView::updateGeometries()
{
    // The section must have its width before the base class works out the scroll ranges. Content
    // of 260 in a viewport of 200 leaves 60 pixels to scroll.
    header()->resizeSection(0, std::max(viewport()->width(), ContentWidth()));
    QTreeView::updateGeometries();
}

// Layout and drawing

RowLayoutInput TCustomExTreeView::LayoutInput(TTreeNode *node, const QRect &row)
{
    RowLayoutInput input;
    input.Row = row;
    input.Level = node->Level();
    input.ShowRoot = ShowRoot();
    input.ShowLines = showLines;
    input.ShowButtons = showButtons;
    input.Indent = Indent();
    // A width of 0 tells the layout that there is no such list.
    input.StateImagesWidth = stateImages ? stateImages->Width() : 0;
    input.StateIndex = node->StateIndex();
    input.ImagesWidth = images ? images->Width() : 0;
    input.ImageIndex = node->ImageIndex();
    const QString text = node->Text();
    input.EmptyText = text.isEmpty();
    input.TextWidth = TreeRowRenderer::CaptionSize(*this, node->Text(), NodeFont).width();
    return input;
}

// Works from the row's current place on screen, so the result is in viewport coordinates and is
// outdated once the view scrolls or rows move.
RowLayout TCustomExTreeView::NodeLayout(TTreeNode *Node)
{
    return LayOutRow(LayoutInput(Node, RowRect(Node)));
}

TCustomDrawState TCustomExTreeView::NodeDrawState(TTreeNode *Node) const
{
    TCustomDrawState state = 0;
    const QModelIndex index = items->IndexOf(Node);
    // The focused flag is set only together with the selected one, and the hot flag only while hot
    // tracking is on.
    if (selectionModel() && selectionModel()->isSelected(index)) {
        state |= cdsSelected;
        if (hasFocus())
            state |= cdsFocused;
    }
    if (HotTrack && Node == hotNode)
        state |= cdsHot;
    return state;
}

QImage TCustomExTreeView::RenderRow(TTreeNode *Node)
{
    const QRect row = RowRect(Node);
    if (row.isEmpty())
        return {};
    // The image holds just this row, so the rectangle moves to top 0 but keeps its left, which
    // carries the horizontal scroll offset.
    return TreeRowRenderer(*this).Render(Node, NodeDrawState(Node), QRect(row.left(), 0, row.width(), row.height()),
                                         viewport()->width());
}

void TCustomExTreeView::drawRow(QPainter *painter, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    // Drawing runs the event handlers through methods that are not const, while Qt declares this
    // override const.
    auto *self = const_cast<TCustomExTreeView *>(this);
    TTreeNode *node = TTreeNodes::NodeOf(index);
    if (!node)
        return;
    const QRect visual = visualRect(index);
    const QImage image = self->RenderRow(node);
    // Painted at x 0 because the scroll offset is already part of the image.
    painter->drawImage(QPoint(0, visual.top()), image);
}

// Empty because buttons and lines belong to the row image.
void TCustomExTreeView::drawBranches(QPainter *, const QRect &, const QModelIndex &) const
{
}

void TCustomExTreeView::paintEvent(QPaintEvent *event)
{
    {
        // The block ends this painter before the base class opens its own on the same viewport.
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), ColorToQColor(color));
    }
    QTreeView::paintEvent(event);
    if (ResizeState != 1 || ResizeRows <= 0 || !ResizeNode)
        return;
    const int left = NodeLayout(ResizeNode).Text.left();
    // The last pixel line of the row at its previewed height: 3 rows of 16 from top 32 end at 79,
    // so the bar covers 76 to 79. Combining by exclusive or keeps it visible over differently
    // coloured rows.
    const int bottom = itemHeight * ResizeRows + ResizeTop - 1;
    QPainter painter(viewport());
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(QRect(left, bottom - 3, viewport()->width() - left, 4), ColorToQColor(Colors::clSilver));
}

// Mouse and keyboard

int TCustomExTreeView::GetResizeHit(QPoint point)
{
    TTreeNode *node = GetNodeAt(point);
    if (!node)
        return -1;
    const QRect row = RowRect(node);
    const int bottom = row.top() + row.height();
    // For a row from 32 to 47 the zone is y 41 to 47. The handler is asked last, only for points
    // inside the zone.
    if (point.y() >= bottom - ResizeZone && point.y() < bottom && GetNodeHeight(node).Resizable)
        return 1;
    return -1;
}

TCursor TCustomExTreeView::CursorIdAt(QPoint Point)
{
    // The resize zone takes precedence over the cursor a descendant would choose.
    if (GetResizeHit(Point) == 1)
        return crSizeNS;
    return GetCursorAt(Point.x(), Point.y());
}

void TCustomExTreeView::UpdateCursor(QPoint point)
{
    const TCursor cursor = CursorIdAt(point);
    if (cursor != crDefault)
        viewport()->setCursor(ScreenCursor(cursor));
    else
        viewport()->unsetCursor();
}

void TCustomExTreeView::ToggleNode(TTreeNode *node)
{
    node->SetExpanded(!node->Expanded());
}

void TCustomExTreeView::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    TTreeNode *node = GetNodeAt(point);
    if (event->button() == Qt::LeftButton && node) {
        const TTreeDrawOptions options = GetNodeDrawOptions(node);
        const RowLayout layout = NodeLayout(node);
        const bool buttonShown = showButtons && !HasOption(options, tdoNoCollapse);
        // A click on the button is used up here, so it neither selects the node nor starts a drag.
        // A childless node with tdoForceExpand has nothing to toggle; DoNodeExpanding gives a
        // descendant the chance to supply children.
        if (buttonShown && layout.IsOnButton(point)) {
            if (node->HasChildren()) {
                ToggleNode(node);
                return;
            }
            if (HasOption(options, tdoForceExpand)) {
                DoNodeExpanding(node);
                return;
            }
        }
    }
    BaseMousePress(event);
}

void TCustomExTreeView::BaseMousePress(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    TTreeNode *node = GetNodeAt(point);
    ResizeNode = node;
    // Zero rows means that no new height was chosen yet, so a press and release without a move
    // changes nothing.
    ResizeRows = 0;
    SavedHotTrack = HotTrack;
    if (!node) {
        ResizeState = -1;
        return;
    }
    ResizeState = GetResizeHit(point);
    if (event->button() == Qt::RightButton) {
        if (RightClickSelect)
            SetSelected(node);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // Starting a height drag leaves the selection as it is. The top is noted because the new
    // height is counted from it during the moves.
    if (ResizeState == 1) {
        ResizeTop = RowRect(node).top();
        HotTrack = false;
        return;
    }
    SetSelected(node);
    BeginNodeDrag(event, node);
}

void TCustomExTreeView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    if (ResizeState == 1 && ResizeNode && (event->buttons() & Qt::LeftButton)) {
        const TNodeHeight height = GetNodeHeight(ResizeNode);
        const int rows =
            DraggedRowCount(point.y(), ResizeTop, itemHeight, height.MinHeightFactor, height.MaxHeightFactor);
        // Zero comes back when the item height is 0, and is ignored. Repainting only when the
        // count changes keeps small mouse moves cheap.
        if (rows > 0 && rows != ResizeRows) {
            ResizeRows = rows;
            viewport()->update();
        }
        return;
    }
    // With a button held the cursor stays as it was at the press.
    if (event->buttons() == Qt::NoButton)
        UpdateCursor(point);
    TTreeNode *node = GetNodeAt(point);
    if (HotTrack && node != hotNode) {
        hotNode = node;
        viewport()->update();
    }
    if (FollowMouse && node && node != Selected())
        SetSelected(node);
}

void TCustomExTreeView::mouseReleaseEvent(QMouseEvent *event)
{
    // The new height has to be applied before the resets below, since FinishRowResize reads
    // ResizeNode and ResizeRows.
    if (ResizeState == 1 && ResizeRows > 0 && ResizeNode)
        FinishRowResize();
    if (ResizeState == 1)
        HotTrack = SavedHotTrack;
    ResizeState = -1;
    ResizeRows = 0;
    viewport()->update();
    UpdateCursor(event->position().toPoint());
}

void TCustomExTreeView::FinishRowResize()
{
    TTreeNode *node = ResizeNode;
    const int rows = ResizeRows;
    // The handler may rebuild or change nodes, so its work, the new height and the restored
    // selection share one update. The editor is placed after the update has ended.
    items->BeginUpdate();
    TTreeNode *selected = Selected();
    NodeResized(node, rows);
    UpdateNodeHeight(node);
    SetSelected(selected);
    items->EndUpdate();
    UpdateEditor();
}

void TCustomExTreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    if (TTreeNode *node = GetNodeAt(point)) {
        const RowLayout layout = NodeLayout(node);
        if (ExpandByDblClick && node->HasChildren() && layout.IsOnText(point)) {
            ToggleNode(node);
            return;
        }
        // Qt sends a double click in place of the second press. Passing it on as a press lets two
        // quick clicks on a button toggle the node twice.
        if (layout.IsLeftOfText(point)) {
            QMouseEvent press(QEvent::MouseButtonPress, event->position(), event->globalPosition(), event->button(),
                              event->buttons(), event->modifiers());
            mousePressEvent(&press);
            return;
        }
    }
    // Also reached for a double click on empty space, where there is no node.
    if (!ExpandByDblClick && OnDblClick)
        OnDblClick(this);
}

void TCustomExTreeView::keyPressEvent(QKeyEvent *event)
{
    TTreeNode *selected = Selected();
    switch (event->key()) {
    case Qt::Key_Left:
        if (!selected)
            break;
        if (selected->Expanded() && selected->HasChildren())
            selected->Collapse(false);
        else if (selected->Parent())
            SetSelected(selected->Parent());
        // The node is still selected and open when its collapse was refused by CanCollapse; the
        // key then moves to the parent, as it does from a closed node.
        if (Selected() == selected && selected->Expanded() && selected->Parent())
            SetSelected(selected->Parent());
        return;
    case Qt::Key_Right:
        if (!selected)
            break;
        // A childless node that forces a button is opened through the same hook as by a click on
        // that button.
        if (!selected->HasChildren() && HasOption(GetNodeDrawOptions(selected), tdoForceExpand)) {
            DoNodeExpanding(selected);
            return;
        }
        // The first press opens the node, and the next one moves to its first child.
        if (selected->HasChildren() && !selected->Expanded())
            selected->Expand(false);
        else if (selected->HasChildren())
            SetSelected(selected->GetFirstChild());
        return;
    case Qt::Key_F11:
        if (IsAltDown() || (event->modifiers() & Qt::AltModifier)) {
            // An ignored key event goes on to the parent widget, so Alt+F11 can be handled outside
            // the tree.
            event->ignore();
            return;
        }
        break;
    default:
        break;
    }
    QTreeView::keyPressEvent(event);
}

// Reactions of the view

void TCustomExTreeView::resizeEvent(QResizeEvent *event)
{
    QTreeView::resizeEvent(event);
    ResizeView();
}

void TCustomExTreeView::ResizeView()
{
    UpdateEditor();
    viewport()->update();
}

void TCustomExTreeView::scrollContentsBy(int dx, int dy)
{
    QTreeView::scrollContentsBy(dx, dy);
    // Comes after the base class has moved the content, so an editor is placed by the new row
    // positions.
    UpdateEditor();
}

void TCustomExTreeView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTreeView::currentChanged(current, previous);
    // Runs for each change of the current index, whether by mouse, key or code; a descendant that
    // overrides Change has to call it to keep the tracking in the parent.
    Change(TTreeNodes::NodeOf(current));
}

void TCustomExTreeView::Change(TTreeNode *)
{
    if (AutoTrackInParent)
        TrackSelectionInParent();
}

void TCustomExTreeView::Expand(TTreeNode *)
{
    // The cached width must be dropped before the automatic sizing, and also while redrawing is
    // off, because the set of visible nodes has changed either way.
    ContentChanged();
    if (redrawOff)
        return;
    UpdateAutoSize();
    viewport()->update();
}

void TCustomExTreeView::Collapse(TTreeNode *)
{
    ContentChanged();
    if (!redrawOff)
        UpdateAutoSize();
}
