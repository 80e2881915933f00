#pragma once

#include "platform/base/Color.h"
#include "platform/base/Types.h"

#include <functional>

class TCanvas;

// The zoom animation that a view change shows: a rectangle moving from one device rectangle
// to another on the control's canvas (fast or normal), in the view's colour, clipped to clip,
// over the picture of the content canvas. The view calls whatever is installed; nothing is
// installed by default, and then a view change shows no animation.
using TZoomAnimation = std::function<void(TCanvas &canvas, const TRect &from, const TRect &to,
                                          bool fast, TColor color, const TRect &clip,
                                          TCanvas &content)>;

void SetZoomAnimation(TZoomAnimation animation);
const TZoomAnimation &ZoomAnimation();
