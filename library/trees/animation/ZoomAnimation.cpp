/*
 * Plays a zoom as a blocking loop that turns elapsed time into an eased fraction, the fraction
 * into a rectangle and the rectangle into a drawn frame. Style 1 moves an inverted outline over an
 * untouched picture, while style 2 stretches the picture and fills what it uncovers. The loop
 * handles frames strictly before the end time, and a last step outside it brings either style to
 * its final state.
 */
#include "library/trees/animation/ZoomAnimation.h"

#include "platform/ui/drawing/Canvas.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QThread>

#include <cmath>
#include <numbers>

int ZoomAnimationStyle = 2;
int ZoomAnimationDuration = 400;
int ZoomAnimationFastDivisor = 0;

namespace {

class ElapsedTimerClock : public TZoomClock
{
public:
    void Start() override { timer.start(); }
    long long Elapsed() override { return timer.elapsed(); }
    void Pause() override { QThread::msleep(1); }

private:
    QElapsedTimer timer;
};

// Rounds to the nearest integer, halves to even.
int RoundEven(long double value)
{
    // Relies on the default floating-point rounding mode, under which 2.5 gives 2 and 3.5 gives 4.
    return int(std::nearbyint(value));
}

QRect ToQRect(const TRect &rect)
{
    return QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
}

void FillStrip(TCanvas &canvas, int left, int top, int right, int bottom)
{
    canvas.FillRect(QRect(left, top, right - left, bottom - top));
}

void DrawOutline(TCanvas &canvas, const TRect &rect)
{
    canvas.Painter().save();
    // Inverting the same pixels twice restores them, so a second call with the same rectangle
    // erases the outline.
    canvas.Painter().setCompositionMode(QPainter::RasterOp_NotDestination);
    QPen pen(Qt::black, 4);
    pen.setJoinStyle(Qt::MiterJoin);
    canvas.Painter().setPen(pen);
    canvas.Painter().setBrush(Qt::NoBrush);
    // QPainter draws a rectangle's outline one pixel past its width and height, hence the size
    // less one.
    canvas.Painter().drawRect(ToQRect(rect).adjusted(0, 0, -1, -1));
    canvas.Painter().restore();
}

// One frame of the stretching style: the strips that the picture left are filled, then the
// picture is drawn onto its new place.
void DrawZoomFrame(TCanvas &canvas, const TRect &current, const TRect &next, const QImage &source,
                   const TRect &sourceRect, const TRect &clip)
{
    // A strip is needed just where a side moves inward. With Left going from 0 to 10, columns 0 to
    // 9 are filled over the whole height of the clip; a side moving outward is covered by the
    // picture itself.
    if (current.Left < next.Left)
        FillStrip(canvas, current.Left, clip.Top, next.Left, clip.Bottom);
    if (current.Right > next.Right)
        FillStrip(canvas, next.Right, clip.Top, current.Right, clip.Bottom);
    if (current.Top < next.Top)
        FillStrip(canvas, clip.Left, current.Top, clip.Right, next.Top);
    if (current.Bottom > next.Bottom)
        FillStrip(canvas, clip.Left, next.Bottom, clip.Right, current.Bottom);
    canvas.Painter().drawImage(ToQRect(next), source, ToQRect(sourceRect));
}

} // namespace

TZoomClock &SystemZoomClock()
{
    // One clock is shared by all callers, so a zoom started from within Flush would restart the
    // time of the outer one.
    static ElapsedTimerClock clock;
    return clock;
}

long double SineEase(long double T)
{
    return (std::sin((T - 0.5L) * std::numbers::pi_v<long double>) + 1.0L) / 2.0L;
}

void CutZoomRectsToClip(TRect &FromRect, TRect &ToRect, TRect &SourceRect, const TRect &Clip)
{
    const auto cutEnd = [](TRect &rect, long double k, std::int32_t TRect::*start, std::int32_t TRect::*end) {
        rect.*end = rect.*start + RoundEven((rect.*end - rect.*start) * k);
    };
    const auto cutStart = [](TRect &rect, long double k, std::int32_t TRect::*start, std::int32_t TRect::*end) {
        rect.*start += RoundEven((rect.*end - rect.*start) * k);
    };
    // Runs once per axis through member pointers. With a source of 0..200, a clip of 50..100 and a
    // FromRect of 0..400, the end is cut first by k = 0.5, giving 0..100 and 0..200. The start is
    // then cut by k = 50 / 100, giving 50..100 and 100..200.
    const auto cut = [&](std::int32_t TRect::*start, std::int32_t TRect::*end) {
        const long double width = SourceRect.*end - SourceRect.*start;
        if (width > 0 && SourceRect.*end > Clip.*end) {
            const long double k = (Clip.*end - SourceRect.*start) / width;
            cutEnd(FromRect, k, start, end);
            cutEnd(ToRect, k, start, end);
            SourceRect.*end = Clip.*end;
        }
        // The width is read again because the cut above may have moved the end. A width of zero or
        // less is left alone, which also avoids dividing by zero.
        const long double cutWidth = SourceRect.*end - SourceRect.*start;
        if (cutWidth > 0 && SourceRect.*start < Clip.*start) {
            const long double k = (Clip.*start - SourceRect.*start) / cutWidth;
            cutStart(FromRect, k, start, end);
            cutStart(ToRect, k, start, end);
            SourceRect.*start = Clip.*start;
        }
    };
    cut(&TRect::Left, &TRect::Right);
    cut(&TRect::Top, &TRect::Bottom);
}

TRect ZoomFrameRect(const TRect &FromRect, const TRect &ToRect, long double Ease)
{
    const auto side = [Ease](int from, int to) { return RoundEven((to - from) * Ease + from); };
    return {side(FromRect.Left, ToRect.Left), side(FromRect.Top, ToRect.Top),
            side(FromRect.Right, ToRect.Right), side(FromRect.Bottom, ToRect.Bottom)};
}

void AnimateZoomRect(TCanvas &Canvas, TRect FromRect, TRect ToRect, const QImage &Source,
                     TRect SourceRect, const TRect &SourceClip, TColor Color, bool Fast,
                     const std::function<void()> &Flush, TZoomClock *Clock)
{
    // The style is read once, so a change made during Flush cannot leave an outline that is never
    // erased.
    const int style = ZoomAnimationStyle;
    if (style == 0 || ZoomAnimationDuration <= 0 || (Fast && ZoomAnimationFastDivisor == 0))
        return;
    try {
        TZoomClock &clock = Clock ? *Clock : SystemZoomClock();
        CanvasStateSaver saver(Canvas);
        const TRect clip = SourceClip;
        if (style == 2) {
            Canvas.BrushStyle = bsSolid;
            Canvas.BrushColor = Color;
            // The rectangles are the function's own copies, so the caller's stay uncut.
            CutZoomRectsToClip(FromRect, ToRect, SourceRect, clip);
        }
        const auto show = [&Flush] {
            if (Flush)
                Flush();
        };
        clock.Start();
        TRect current = FromRect;
        if (style == 1) {
            // The first outline has to be on the canvas before the loop, whose first step erases
            // it by drawing it again.
            DrawOutline(Canvas, current);
            show();
        }
        // The test at the top has already turned away a zero divisor. A divisor of 4 shortens 400
        // ms to 100.
        const long long duration =
            Fast ? ZoomAnimationDuration / ZoomAnimationFastDivisor : ZoomAnimationDuration;
        for (long long elapsed = clock.Elapsed(); elapsed < duration; elapsed = clock.Elapsed()) {
            const TRect next = ZoomFrameRect(FromRect, ToRect, SineEase((long double)elapsed / duration));
            // A frame that rounds to the same rectangle is skipped, which saves a repaint.
            if (next != current) {
                if (style == 1) {
                    DrawOutline(Canvas, current);
                    DrawOutline(Canvas, next);
                } else {
                    DrawZoomFrame(Canvas, current, next, Source, SourceRect, clip);
                }
                current = next;
                show();
            }
            clock.Pause();
        }
        // The outline is erased, leaving the picture as it was. The stretched picture is drawn at
        // ToRect itself, because the loop ends before the ease reaches 1.
        if (style == 1)
            DrawOutline(Canvas, current);
        else
            DrawZoomFrame(Canvas, current, ToRect, Source, SourceRect, clip);
        show();
    } catch (...) {
        // A failed frame leaves the picture as it is; the caller repaints after the zoom.
    }
}
