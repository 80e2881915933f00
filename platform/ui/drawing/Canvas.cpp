/*
 * Draws text and plain rectangles through a QPainter from the canvas's own fields, and handles the
 * clip and the saved states. Font and text colour reach the painter only for the length of a
 * drawing call, between a save and a restore, so the painter's own settings stay as they were.
 * Save and Restore must be paired, as they move the stack of fields and the painter's stack
 * together.
 */
#include "platform/ui/drawing/Canvas.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

TCanvas::TCanvas(QPainter &painter) : Font(painter.font()), painter(painter)
{
}

QSize TCanvas::TextExtent(const QString &text) const
{
    // Measured for the painter's device, whose resolution decides the pixel size. The height is
    // that of the font, so an empty text still has one.
    const QFontMetrics metrics(Font, painter.device());
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

int TCanvas::TextWidth(const QString &text) const
{
    return TextExtent(text).width();
}

int TCanvas::TextHeight(const QString &text) const
{
    return TextExtent(text).height();
}

int TCanvas::TextAscent() const
{
    return QFontMetrics(Font, painter.device()).ascent();
}

void TCanvas::FillRect(const QRect &rect) const
{
    if (BrushStyle == bsSolid)
        painter.fillRect(rect, ColorToQColor(BrushColor));
    else if (BrushStyle != bsClear) {
        QPainterPath box;
        box.addRect(rect);
        // Hatches go through DrawPath, so they follow the brush origin and the background mode.
        DrawPath(box, false, true);
    }
}

void TCanvas::FrameRect(const QRect &rect, TColor color) const
{
    if (rect.isEmpty())
        return;
    const QColor pen = ColorToQColor(color);
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), pen);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), pen);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), pen);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), pen);
}

void TCanvas::TextOut(int x, int y, const QString &text) const
{
    if (BackgroundMode == bkOpaque)
        painter.fillRect(QRect(QPoint(x, y), TextExtent(text)), ColorToQColor(BackgroundColor));
    painter.save();
    painter.setFont(Font);
    painter.setPen(ColorToQColor(FontColor));
    // drawText wants the baseline: with y 5 and an ascent of 12 that is 17.
    painter.drawText(x, y + TextAscent(), text);
    painter.restore();
}

void TCanvas::TextRect(const QRect &clip, int x, int y, const QString &text) const
{
    painter.save();
    IntersectClipRect(clip);
    TextOut(x, y, text);
    painter.restore();
}

QRegion TCanvas::CurrentClip() const
{
    if (painter.hasClipping())
        return painter.clipRegion();
    const QPaintDevice *device = painter.device();
    // Without a clip the whole device counts, mapped back to painter coordinates: after a
    // translation by 10 it starts at -10.
    return painter.transform().inverted().map(QRegion(0, 0, device->width(), device->height()));
}

void TCanvas::ExcludeClipRect(const QRect &rect) const
{
    painter.setClipRegion(CurrentClip() - QRegion(rect));
}

void TCanvas::IntersectClipRect(const QRect &rect) const
{
    painter.setClipRect(rect, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void TCanvas::RemoveClip() const
{
    painter.setClipping(false);
}

void TCanvas::Save()
{
    // The path and whether it is open are not part of the saved state.
    saved.push_back({Font, FontColor, BrushColor, BrushStyle, BackgroundMode, BackgroundColor, Pen,
                     penPos, BrushOrigin});
    painter.save();
}

void TCanvas::Restore()
{
    // An unmatched call returns before painter.restore, which would otherwise undo a save made
    // outside the canvas.
    if (saved.empty())
        return;
    const State state = saved.back();
    saved.pop_back();
    Font = state.Font;
    FontColor = state.FontColor;
    BrushColor = state.BrushColor;
    BrushStyle = state.BrushStyle;
    BackgroundMode = state.BackgroundMode;
    BackgroundColor = state.BackgroundColor;
    Pen = state.Pen;
    penPos = state.PenPos;
    BrushOrigin = state.BrushOrigin;
    painter.restore();
}
