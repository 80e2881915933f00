/*
 * Draws the items of a user toolbar and turns mouse input into a selection and drags, while the
 * decisions are left to callbacks. Painting and hit testing both take the item layout from the
 * shared strip geometry functions. A press selects an item and arms a drag, and a long enough move
 * starts it. During a drag the owner is asked about each position, and DropIndex and DropMarkX,
 * which are set from outside, place the drop mark.
 */
#include "library/toolbars/customize/ToolbarStrip.h"

#include "library/toolbars/config/DocToolbars.h"
#include "library/toolbars/customize/StripGeometry.h"

#include "library/map/modes/ModeHandlerInfo.h"
#include "library/map/view/Container.h"
#include "platform/ui/drawing/CustomImageList.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

namespace {
const QString StripMimeType = QStringLiteral("application/x-roaddata-toolbar-button");

int ItemImage(const TUserItem &item, TCustomContainer *container)
{
    // A view mode's image comes from its live handler; with no container or no such handler, the
    // index stored in the item is used.
    if (item.Kind == ikViewMode && container)
        if (TContainerModeHandler *handler = container->FindModeHandler(item.Name))
            return GetModeImageIndex(*handler);
    return item.ImageIndex;
}

void DrawFocusFrames(QPainter &painter, QRect rect)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    // Each pass shrinks the frame by one pixel a side: a button at x gets columns x-1 and x+23,
    // then x and x+22, then x+1 and x+21.
    for (int i = 0; i < 3; ++i) {
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        rect.adjust(1, 1, -1, -1);
    }
}
}

TToolbarStrip::TToolbarStrip(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PaintBox"));
    setAcceptDrops(true);
    setMinimumHeight(28);
}

QString TToolbarStrip::CommandMimeType()
{
    return QStringLiteral("application/x-roaddata-toolbar-command");
}

void TToolbarStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    if (!Toolbar)
        return;
    const int h = height();
    for (int i = 0; i < Toolbar->GetItemCount(); ++i) {
        const TUserItem &item = Toolbar->GetItem(i);
        const int x = StripItemLeft(*Toolbar, i);
        if (item.Kind == ikSeparator) {
            painter.setPen(palette().color(QPalette::Dark));
            painter.drawLine(x + 4, 3, x + 4, h - 3);
            painter.setPen(palette().color(QPalette::Light));
            painter.drawLine(x + 5, 3, x + 5, h - 3);
        } else if (ToolbarImages) {
            // Centres an image 16 pixels high: at height 28 it starts at 6 and leaves 6 below.
            painter.drawImage(x + 3, h / 2 - 8, ToolbarImages->Image(ItemImage(item, Container)));
        }
        if (i == SelectedIndex)
            DrawFocusFrames(painter, item.Kind == ikSeparator ? QRect(QPoint(x, 1), QPoint(x + 10, h - 1))
                                                              : QRect(QPoint(x - 1, 1), QPoint(x + 23, h - 1)));
    }
    // A negative DropIndex means no mark; the position itself comes from DropMarkX alone.
    if (DropIndex >= 0) {
        const int p = DropMarkX;
        const QPolygon mark({QPoint(p + 3, 2), QPoint(p - 3, 2), QPoint(p - 1, 4), QPoint(p - 1, h - 5),
                             QPoint(p - 4, h - 2), QPoint(p + 4, h - 2), QPoint(p + 1, h - 5), QPoint(p + 1, 4)});
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawPolygon(mark);
    }
}

void TToolbarStrip::mousePressEvent(QMouseEvent *event)
{
    // A press off the items, or with no toolbar set, gives a negative hit and so clears the
    // selection.
    const int hit = Toolbar ? HitTestStrip(*Toolbar, event->position().toPoint().x(), false) : -1;
    if (hit != SelectedIndex) {
        SelectedIndex = hit;
        update();
        if (OnSelectionChanged)
            OnSelectionChanged();
    }
    pressed = hit >= 0 && event->button() == Qt::LeftButton;
    pressPoint = event->position().toPoint();
}

void TToolbarStrip::mouseMoveEvent(QMouseEvent *event)
{
    if (!pressed || (event->position().toPoint() - pressPoint).manhattanLength() < QApplication::startDragDistance())
        return;
    // Disarmed before exec, which runs its own event loop and takes the button release, so that
    // later moves cannot start a second drag.
    pressed = false;
    auto *drag = new QDrag(this);
    auto *data = new QMimeData;
    data->setData(StripMimeType, QByteArray::number(SelectedIndex));
    drag->setMimeData(data);
    // Returns only when the drag is over, so a drop on this strip has reached OnDrop before
    // OnDragEnd is called.
    const Qt::DropAction result = drag->exec(Qt::MoveAction);
    if (OnDragEnd)
        OnDragEnd(result != Qt::IgnoreAction);
}

void TToolbarStrip::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *data = event->mimeData();
    // The format is tested before the callback, so foreign drags never reach it here.
    if ((data->hasFormat(StripMimeType) || data->hasFormat(CommandMimeType())) && OnDragOver
        && OnDragOver(event->position().toPoint().x()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TToolbarStrip::dragMoveEvent(QDragMoveEvent *event)
{
    if (OnDragOver && OnDragOver(event->position().toPoint().x()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TToolbarStrip::dragLeaveEvent(QDragLeaveEvent *)
{
    // A drop brings no leave event, so this covers only drags that move off the strip.
    DropIndex = -1;
    update();
}

void TToolbarStrip::dropEvent(QDropEvent *event)
{
    if (OnDrop)
        OnDrop(event->position().toPoint().x(), event->mimeData()->hasFormat(StripMimeType));
    // Accepting makes exec in mouseMoveEvent return something other than IgnoreAction, which
    // OnDragEnd reports as hadTarget.
    event->acceptProposedAction();
}
