#pragma once

#include "platform/base/Color.h"
#include "platform/base/Types.h"

#include <functional>

class QImage;
class TCanvas;

// The zoom animation that a view change shows on the control's canvas: a picture moving from
// one device rectangle to another, sourceRect of source (the content bitmap, visible within
// sourceClip) stretched onto each frame, uncovered strips in color; flush shows each frame.
// The view calls whatever is installed; nothing is installed by default, and then a view
// change shows no animation. The tree views' AnimateZoomRect has this shape.
using TZoomAnimation = std::function<void(TCanvas &canvas, const TRect &from, const TRect &to,
                                          const QImage &source, const TRect &sourceRect,
                                          const TRect &sourceClip, TColor color, bool fast,
                                          const std::function<void()> &flush)>;

void SetZoomAnimation(TZoomAnimation animation);
const TZoomAnimation &ZoomAnimation();
