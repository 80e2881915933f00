/*
 * Draws a group box: a two-colour etched frame, broken where the caption stands. Painting asks
 * CaptionRect for the caption's place, derives the frame from it or from frameTop, draws the frame
 * around that gap and then fills in the caption. The values come through virtual getters, so a
 * descendant that keeps them elsewhere, or shows the caption in a child control, reuses the same
 * painting.
 */
#include "library/controls/panels/GroupPanel.h"

#include "platform/ui/drawing/Canvas.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int CaptionIndent = 8;

} // namespace

TGroupPanel::TGroupPanel(QWidget *parent) : QWidget(parent)
{
}

void TGroupPanel::SetCaption(const QString &value)
{
    if (caption == value)
        return;
    caption = value;
    update();
}

void TGroupPanel::SetStyle(TTextLabelStyle value)
{
    if (captionStyle == value)
        return;
    captionStyle = value;
    update();
}

void TGroupPanel::SetTopIndexOffset(int value)
{
    topIndexOffset = value;
    update();
}

void TGroupPanel::SetBottomIndexOffset(int value)
{
    bottomIndexOffset = value;
    update();
}

QRect TGroupPanel::CaptionRect(TCanvas &canvas) const
{
    // Without a caption the rectangle has no width, so no gap is cut, but it keeps a text line's
    // height so that the frame's top stays half a line down.
    if (Caption().isEmpty())
        return QRect(0, 0, 0, canvas.TextHeight(QStringLiteral("Gg")));
    const QSize size = GetCaptionExtent(Caption(), Style(), canvas, rect(), taLeftJustify, false,
                                        TopIndexOffset(), BottomIndexOffset());
    QRect caption(0, 0, size.width() + 1, size.height());
    // Right to left, the indent is counted from the right edge: in a panel 200 wide, a caption 60
    // wide starts at 200 - 8 - 60 = 132.
    if (layoutDirection() == Qt::RightToLeft) {
        caption.moveLeft(width() - CaptionIndent - caption.width());
        return caption;
    }
    caption.translate(CaptionIndent, 0);
    // A long caption is cut to leave the indent free on the right too: in a panel 100 wide the
    // limit is 100 - 8 - 8 = 84. Below 16 pixels that would be negative, so it stops at 0.
    if (caption.x() + caption.width() > width() - CaptionIndent)
        caption.setWidth(std::max(0, width() - CaptionIndent - caption.x()));
    return caption;
}

QRect TGroupPanel::FrameRect(TCanvas &canvas) const
{
    QRect frame = rect();
    if (frameTop > 0) {
        frame.setTop(frameTop);
    } else {
        // The vertical middle of the caption; at y 0 and height 17 the line runs at 8.
        const QRect caption = CaptionRect(canvas);
        frame.setTop((2 * caption.y() + caption.height()) / 2);
    }
    return frame;
}

void TGroupPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    TCanvas canvas(painter);
    canvas.Font = font();
    canvas.FontColor = Colors::clWindowText;
    const QRect caption = CaptionRect(canvas);
    QRect frame = FrameRect(canvas);

    canvas.ExcludeClipRect(caption);
    // The highlight frame lies one pixel right of and below the shadow frame, which is drawn
    // second and wins where they cross. The left edge moves in first so that the shifted shadow
    // starts at the panel's own edge.
    frame.setLeft(frame.left() + 1);
    canvas.FrameRect(frame, Colors::clBtnHighlight);
    canvas.FrameRect(frame.translated(-1, -1), Colors::clBtnShadow);
    // The caption lies in the excluded area, so it could not be drawn before the clip is removed.
    canvas.RemoveClip();
    canvas.BrushColor = Colors::clBtnFace;
    if (!CaptionIsControl() && !Caption().isEmpty())
        DrawCaption(Caption(), Style(), canvas, caption, taLeftJustify, isEnabled(), false, TopIndexOffset(),
                    BottomIndexOffset(), true);
}

void TGroupPanel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The caption is drawn according to isEnabled().
    if (event->type() == QEvent::EnabledChange)
        update();
}
