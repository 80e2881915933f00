/*
 * Draws the toolbar pictures in code, so they need no image resources. PreviewToolIcon prepares a
 * transparent 16 x 16 pixmap and a thin black pen, DrawTool adds the strokes for the requested
 * tool, and the pixmap becomes the icon. All coordinates are pixels of that square, with y growing
 * downwards.
 */
#include "library/map/dialogs/PreviewToolIcons.h"

#include <QPainter>
#include <QPixmap>

namespace {

// The circle's centre is (6.5, 6.5), where the strokes of the plus and the minus are centred too.
// Moving the lens means moving them as well.
void DrawLens(QPainter &painter)
{
    painter.drawEllipse(QRectF(2, 2, 9, 9));
    painter.drawLine(QPointF(10, 10), QPointF(14, 14));
}

void DrawTool(QPainter &painter, TPreviewTool tool)
{
    // There is no default case: a new tool without its own case would get a blank icon.
    switch (tool) {
    case TPreviewTool::Info:
        painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        painter.drawLine(QPointF(8, 7), QPointF(8, 12));
        painter.drawPoint(QPointF(8, 4.5));
        break;
    case TPreviewTool::ZoomIn:
        DrawLens(painter);
        painter.drawLine(QPointF(4.5, 6.5), QPointF(8.5, 6.5));
        painter.drawLine(QPointF(6.5, 4.5), QPointF(6.5, 8.5));
        break;
    case TPreviewTool::ZoomOut:
        DrawLens(painter);
        painter.drawLine(QPointF(4.5, 6.5), QPointF(8.5, 6.5));
        break;
    // Each arrowhead has its tip at an end of the cross, for example (8, 1) for the upper one.
    case TPreviewTool::Pan:
        painter.drawLine(QPointF(8, 1), QPointF(8, 15));
        painter.drawLine(QPointF(1, 8), QPointF(15, 8));
        painter.drawPolyline(QPolygonF({QPointF(6, 3), QPointF(8, 1), QPointF(10, 3)}));
        painter.drawPolyline(QPolygonF({QPointF(6, 13), QPointF(8, 15), QPointF(10, 13)}));
        painter.drawPolyline(QPolygonF({QPointF(3, 6), QPointF(1, 8), QPointF(3, 10)}));
        painter.drawPolyline(QPolygonF({QPointF(13, 6), QPointF(15, 8), QPointF(13, 10)}));
        break;
    case TPreviewTool::ZoomToAll:
        painter.drawRect(QRectF(3.5, 3.5, 9, 9));
        painter.drawPolyline(QPolygonF({QPointF(1, 4), QPointF(1, 1), QPointF(4, 1)}));
        painter.drawPolyline(QPolygonF({QPointF(12, 1), QPointF(15, 1), QPointF(15, 4)}));
        painter.drawPolyline(QPolygonF({QPointF(1, 12), QPointF(1, 15), QPointF(4, 15)}));
        painter.drawPolyline(QPolygonF({QPointF(12, 15), QPointF(15, 15), QPointF(15, 12)}));
        break;
    case TPreviewTool::FullWindow:
        painter.drawRect(QRectF(1.5, 2.5, 13, 11));
        painter.fillRect(QRectF(1.5, 2.5, 13, 3), Qt::darkBlue);
        break;
    }
}

} // namespace

QIcon PreviewToolIcon(TPreviewTool tool)
{
    QPixmap pixmap(16, 16);
    // A new pixmap starts with undefined content, so it is cleared before drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.2));
    DrawTool(painter, tool);
    // Painting must be finished before the pixmap is handed to the icon.
    painter.end();
    return QIcon(pixmap);
}
