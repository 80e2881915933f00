#pragma once

#include "platform/base/Color.h"
#include "platform/base/Types.h"

#include <functional>

class QImage;
class TCanvas;

// How a zoom is shown: 0 not at all, 1 an inverted outline moving, 2 the picture stretched
// with the uncovered strips filled.
extern int ZoomAnimationStyle;        // 2
extern int ZoomAnimationDuration;     // 400 milliseconds; 0 turns the animation off
extern int ZoomAnimationFastDivisor;  // 0: fast zooms are not animated

// The time source of the animation: the milliseconds since Start, and a short pause between
// frames. Tests inject a clock that steps on every reading.
class TZoomClock
{
public:
    virtual ~TZoomClock() = default;
    virtual void Start() = 0;
    virtual long long Elapsed() = 0;
    virtual void Pause() = 0;
};
// The clock that AnimateZoomRect uses when given none: a monotonic timer and a 1 ms sleep.
TZoomClock &SystemZoomClock();

// (sin((T - 0.5) pi) + 1) / 2: 0 at 0, 1 at 1, with zero slope at both ends.
long double SineEase(long double T);

// Cuts SourceRect to Clip side by side (right, left, bottom, top) and cuts FromRect and ToRect
// in the same proportion, so the visible part of the picture is not stretched.
void CutZoomRectsToClip(TRect &FromRect, TRect &ToRect, TRect &SourceRect, const TRect &Clip);

// The rectangle of a frame: each side of FromRect moved toward ToRect by Ease of the distance.
TRect ZoomFrameRect(const TRect &FromRect, const TRect &ToRect, long double Ease);

// Plays a zoom from FromRect to ToRect on Canvas (which draws over the caller's window image)
// and blocks until it has run: SourceRect of Source (visible within SourceClip) is stretched
// onto each frame and the strips it uncovers are filled with Color. Flush shows each frame
// (the caller's synchronous repaint). Returns at once when the style or the duration is 0, or
// for a fast zoom without a fast divisor. Errors inside are swallowed.
void AnimateZoomRect(TCanvas &Canvas, TRect FromRect, TRect ToRect, const QImage &Source,
                     TRect SourceRect, const TRect &SourceClip, TColor Color, bool Fast,
                     const std::function<void()> &Flush, TZoomClock *Clock = nullptr);
