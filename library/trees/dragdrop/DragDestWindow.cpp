/*
 * Paints the drop mark from the tree's InsertNode and InsertPosition as they stand at paint time,
 * so the tree must store both before it asks for a repaint.
 */
#include "library/trees/dragdrop/DragDestWindow.h"

#include "library/trees/images/SharedImageIndexes.h"
#include "library/trees/images/SharedImageList.h"
#include "library/trees/view/ExTreeView.h"

#include <QPainter>

TDragDestWindow::TDragDestWindow(TCustomExTreeView *tree) : QWidget(tree->window()), tree(tree)
{
    setObjectName(QStringLiteral("InsertWindow"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

TDragDestWindow::~TDragDestWindow()
{
    // ShowInsertLine deletes the window without resetting the tree's pointer and relies on this
    // line to do so.
    if (tree && tree->insertWindow == this)
        tree->insertWindow = nullptr;
}

void TDragDestWindow::paintEvent(QPaintEvent *)
{
    ++PaintCount;
    if (!tree || !tree->InsertNode)
        return;
    const int width = this->width();
    const int indent = tree->Indent();
    // With an indent of 20 and the root shown, a node at level 2 starts at (2 + 1) * 20 = 60;
    // position 2 adds 40 more.
    int x0 = (tree->InsertNode->Level() + (tree->ShowRoot() ? 1 : 0)) * indent;
    if (x0 >= width)
        return;
    const bool intoNode = tree->InsertPosition == 2;
    if (intoNode)
        x0 += 2 * indent;
    QPainter painter(this);
    const QImage arrow = GetSharedImageList()->Image(intoNode ? InsertIntoImageIndex : InsertBetweenImageIndex);
    painter.drawImage(x0 - 15, intoNode ? -4 : -3, arrow);
    painter.fillRect(QRect(QPoint(x0, 4), QPoint(width - 1, 6)), Qt::black);
    painter.fillRect(QRect(QPoint(width - 3, 2), QPoint(width - 1, 8)), Qt::black);
}
