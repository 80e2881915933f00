#pragma once

#include "platform/ui/drawing/OffscreenBitmap.h"

#include <functional>

class QPaintEvent;
class QWidget;

// The picture of a control as it is on the screen. What the control draws "directly on its
// canvas" outside a paint (flashing, rubber bands, animations) goes into this mirror and the
// changed part is shown at once; the control's paint event only copies the mirror. After an
// invalidation the control's own paint (compose) runs on the mirror before anything else
// draws there or is shown. Nothing paints the control outside its paint event.
class TScreenMirror
{
public:
    TScreenMirror(QWidget &control, std::function<void()> compose);

    // The mirror at the control's size, composed when the control was invalidated.
    TOffscreenBitmap &Bitmap();
    TCanvas &Canvas() { return Bitmap().Canvas(); }
    // The picture is out of date: compose it before it is next used or shown.
    void Invalidate();
    // Shows the mirror (or its part) on the screen now.
    void ShowNow();
    void ShowNow(const TRect &rect);
    // The control's paint event: composes when needed and copies the mirror.
    void PaintEvent(QPaintEvent *event);
    bool NeedsCompose() const { return needsCompose; }

private:
    QWidget &control;
    std::function<void()> compose;
    TOffscreenBitmap mirror;
    bool needsCompose = true;
    bool composing = false;
};
