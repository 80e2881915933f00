/*
 * Lays a tree out as columns by turning widths kept in one column object into client positions,
 * with the horizontal scroll position subtracted. Painting, editor placement, cursor choice and
 * boundary dragging read those same positions, so they agree on where a column lies. A width
 * change runs through a setter into ColumnsChanged, which refreshes scroll bars, picture and
 * editor together. Selection changes hide the editor of the node left behind before the new node's
 * editor is placed. The drawing and editor hooks are empty here and get their content from
 * descendants.
 */
#include "library/trees/view/PropTreeView.h"

#include <QMouseEvent>
#include <QScrollBar>

namespace {

// How far from a boundary the mouse grabs it.
constexpr int SplitterGrip = 3;

} // namespace

TCustomPropTreeView::TCustomPropTreeView(QWidget *parent) : TCustomExTreeView(parent)
{
    SetGridLines(true);
}

int TCustomPropTreeView::ClientWidth() const
{
    return viewport()->width();
}

// The scroll bars come first: laying them out can move the horizontal position, from which the
// editor's left edge is then computed.
void TCustomPropTreeView::ColumnsChanged()
{
    updateGeometries();
    viewport()->update();
    UpdateEditor();
}

void TCustomPropTreeView::SetSourceWidth(int Value)
{
    if (columns.SetSourceWidth(Value, ClientWidth()))
        ColumnsChanged();
}

void TCustomPropTreeView::SetParamWidth(int Value)
{
    if (columns.SetParamWidth(Value, ClientWidth()))
        ColumnsChanged();
}

void TCustomPropTreeView::SetMinSourceWidth(int Value)
{
    if (columns.SetMinSourceWidth(Value, ClientWidth()))
        ColumnsChanged();
}

void TCustomPropTreeView::SetMinParamWidth(int Value)
{
    if (columns.SetMinParamWidth(Value, ClientWidth()))
        ColumnsChanged();
}

void TCustomPropTreeView::SetShowExtraArea(bool Value)
{
    columns.SetShowExtraArea(Value);
    ColumnsChanged();
}

// With a source width of 200 and the view scrolled by 50, the boundary lies at 150.
int TCustomPropTreeView::GetSplitterPos() const
{
    return SourceWidth() - HorizontalPosition();
}

int TCustomPropTreeView::GetExtraAreaLeft() const
{
    return TreeWidth() - HorizontalPosition();
}

void TCustomPropTreeView::DrawExtraArea(TTreeNode *, TCanvas &, const QRect &, TCustomDrawState)
{
}

void TCustomPropTreeView::DrawParam(TTreeNode *, TCanvas &, const QRect &, TCustomDrawState)
{
}

void TCustomPropTreeView::ShowNodeEditor(TTreeNode *, QWidget *, const QRect &)
{
}

void TCustomPropTreeView::HideNodeEditor(TTreeNode *)
{
}

void TCustomPropTreeView::DrawNodeArea(TCanvas &Canvas, const QRect &Rect, TTreeNode *Node, TCustomDrawState State)
{
    const int paramRight = ShowExtraArea() ? GetExtraAreaLeft() : ClientWidth();
    // A QRect built from two points includes both corners, hence the - 1; a column squeezed to no
    // width gives an empty rectangle and isn't drawn.
    const QRect param(QPoint(GetSplitterPos(), Rect.top()), QPoint(paramRight - 1, Rect.bottom()));
    if (!param.isEmpty())
        DrawParam(Node, Canvas, param, State);
    if (ShowExtraArea()) {
        const QRect extra(QPoint(GetExtraAreaLeft(), Rect.top()), QPoint(ClientWidth() - 1, Rect.bottom()));
        if (!extra.isEmpty())
            DrawExtraArea(Node, Canvas, extra, State);
    }
}

void TCustomPropTreeView::UpdateEditor()
{
    TTreeNode *node = Selected();
    if (!node || !parentWidget())
        return;
    if (!isVisible() || !node->IsVisible() || !IsNodeEnabled(node, false)) {
        HideNodeEditor(node);
        return;
    }
    const QRect row = NodeDisplayRect(node, false);
    const int rowBottom = row.top() + row.height();
    // A row that is even partly inside the viewport keeps its editor. The rectangle starts one
    // pixel above the row and is one pixel taller, so its bottom still matches the row's.
    if (rowBottom > 0 && row.top() < viewport()->height())
        ShowNodeEditor(node, viewport(), QRect(GetSplitterPos(), row.top() - 1, ParamWidth(), row.height() + 1));
    else
        HideNodeEditor(node);
}

void TCustomPropTreeView::Change(TTreeNode *Node)
{
    TCustomExTreeView::Change(Node);
    // Selecting the same node again leaves its editor untouched.
    if (Node == editorNode)
        return;
    if (editorNode) {
        try {
            HideNodeEditor(editorNode);
        } catch (const std::exception &) {
            // A failing editor of the node left behind must not stop the new selection.
        }
    }
    editorNode = Node;
    UpdateEditor();
}

void TCustomPropTreeView::NodeDeleting(TTreeNode *Node)
{
    TCustomExTreeView::NodeDeleting(Node);
    // Drops the pointer so that the next Change doesn't hide an editor through a deleted node.
    if (Node == editorNode)
        editorNode = nullptr;
}

int TCustomPropTreeView::ContentWidth()
{
    // The extra area begins where this width ends, so it adds nothing to the scroll range.
    return TreeWidth();
}

void TCustomPropTreeView::ResizeView()
{
    TCustomExTreeView::ResizeView();
    // Passes the width through the setter again so that it is checked against the new client
    // width.
    SetParamWidth(ParamWidth());
}

int TCustomPropTreeView::SplitterAt(int X) const
{
    // A boundary at 150 is grabbed from 147 to 153; where both boundaries are in reach, the first
    // wins.
    if (std::abs(X - GetSplitterPos()) <= SplitterGrip)
        return 1;
    if (ShowExtraArea() && std::abs(X - GetExtraAreaLeft()) <= SplitterGrip)
        return 2;
    return -1;
}

TCursor TCustomPropTreeView::CursorIdAt(QPoint Point)
{
    if (SplitterAt(Point.x()) > 0)
        return crHSplit;
    return TCustomExTreeView::CursorIdAt(Point);
}

void TCustomPropTreeView::mousePressEvent(QMouseEvent *event)
{
    const int x = event->position().toPoint().x();
    splitter = SplitterAt(x);
    // A press on a boundary isn't passed on, so it neither selects a node nor starts a node drag.
    if (splitter < 0) {
        TCustomExTreeView::mousePressEvent(event);
        return;
    }
    splitterStartX = x;
    splitterStartWidth = splitter == 1 ? SourceWidth() : ParamWidth();
}

void TCustomPropTreeView::mouseMoveEvent(QMouseEvent *event)
{
    if (splitter > 0 && (event->buttons() & Qt::LeftButton)) {
        // Measured from the press, not the previous move, so limited widths don't add up to an
        // offset: pressed at 150 with width 200, the mouse at 180 asks for 230.
        const int width = splitterStartWidth + event->position().toPoint().x() - splitterStartX;
        if (splitter == 1)
            SetSourceWidth(width);
        else
            SetParamWidth(width);
        viewport()->setCursor(ScreenCursor(crHSplit));
        return;
    }
    TCustomExTreeView::mouseMoveEvent(event);
}

void TCustomPropTreeView::mouseReleaseEvent(QMouseEvent *event)
{
    TCustomExTreeView::mouseReleaseEvent(event);
    splitter = -1;
    splitterStartX = INT_MAX;
}
