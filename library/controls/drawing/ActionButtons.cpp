/*
 * Measures and paints small push buttons whose width follows from their content. ActionButtonWidth
 * gives the wanted width, ActionButtonFitWidth limits it to the space there is, and
 * DrawActionButton places the button by that result and returns it, so that a caller can lay out
 * what stands beside it. The paddings in the measuring and in the drawing depend on each other and
 * have to be changed together.
 */
#include "library/controls/drawing/ActionButtons.h"

#include "library/controls/drawing/ImageDrawing.h"
#include "platform/ui/drawing/Canvas.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPalette>
#include <QPainter>
#include <qdrawutil.h>

namespace {

// Equals the difference between the two text paddings in ActionButtonWidth, 20 - 9.
constexpr int TextAfterImage = 11;

} // namespace

int ActionButtonWidth(TCanvas &Canvas, const QString &Text, const QImage &Image, bool Narrow)
{
    if (Text.isEmpty())
        return !Image.isNull() ? 21 : Narrow ? 11 : 17;
    return Canvas.TextWidth(Text) + (Image.isNull() ? 9 : 20);
}

int ActionButtonFitWidth(TCanvas &Canvas, const QRect &Rect, const QString &Text, const QImage &Image, bool Narrow)
{
    return std::min(ActionButtonWidth(Canvas, Text, Image, Narrow), Rect.width());
}

// The classic look has no hot state: Hot changes nothing.
int DrawActionButton(TCanvas &Canvas, const QRect &Rect, bool Pressed, bool Disabled, const QString &Text,
                     bool AtRight, bool Hot, const QImage &Image, bool Narrow)
{
    const int width = ActionButtonFitWidth(Canvas, Rect, Text, Image, Narrow);
    QRect button = Rect;
    // Moving the left edge leaves the right one in place: in a rectangle at 0, 100 wide, a button
    // of 21 runs from 79 to 99.
    if (AtRight)
        button.setLeft(Rect.x() + Rect.width() - width);
    else
        button.setWidth(width);
    QPainter &painter = Canvas.Painter();
    const QPalette palette = QApplication::palette();
    if (Pressed)
        qDrawPlainRect(&painter, button, palette.color(QPalette::Dark), 1, &palette.brush(QPalette::Button));
    else
        qDrawWinButton(&painter, button, palette, false, &palette.brush(QPalette::Button));

    // The 8 pixels taken from the sides leave an unlimited button one pixel more than its text: w
    // + 9 - 8, or w + 20 - 8 - 11 beside an image. The text is elided once Rect limits the width.
    QRect face = button.adjusted(4, 2, -4, -2);
    face.setTop(face.top() - 1);
    int textLeft = face.left();
    if (!Image.isNull()) {
        DrawImageListImage(painter, face.left(), face.top(), Image, !Disabled);
        textLeft += TextAfterImage;
    }
    if (!Text.isEmpty()) {
        const QRect textRect(QPoint(textLeft, face.top()), face.bottomRight());
        const QFontMetrics metrics(Canvas.Font, painter.device());
        painter.save();
        painter.setFont(Canvas.Font);
        painter.setPen(ColorToQColor(Disabled ? Colors::clGrayText : Canvas.FontColor));
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         metrics.elidedText(Text, Qt::ElideRight, textRect.width()));
        painter.restore();
    }
    return width;
}
