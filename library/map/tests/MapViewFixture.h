#pragma once

#include "library/map/view/Container.h"

#include "platform/ui/events/TickClock.h"

#include <QColor>
#include <cstdint>
#include <memory>

// A map view of a given client size with its content bitmap fitted, and a tick clock that the
// test moves by hand.
struct ManualClock
{
    std::uint64_t Now = 1000;
    ManualClock()
    {
        SetTickSource([this] { return Now; });
    }
    ~ManualClock() { SetTickSource({}); }
};

// A tick clock that moves on by 20 ms each time it is read, so that animations timed by ticks
// (pointing out a point) run quickly.
struct RunningClock
{
    std::uint64_t Now = 1000;
    RunningClock()
    {
        SetTickSource([this] { return Now += 20; });
    }
    ~RunningClock() { SetTickSource({}); }
};

// A shown view grows by its scroll bars so that its client keeps the size asked for.
template <class View> void SizeClient(View &view, int width, int height, bool shown)
{
    view.resize(width, height);
    view.UpdateLayout();
    if (!shown)
        return;
    view.show();
    view.resize(2 * width - view.ClientWidth(), 2 * height - view.ClientHeight());
}

inline std::unique_ptr<TCustomContainer> MakeView(int width, int height, bool shown = false)
{
    auto view = std::make_unique<TCustomContainer>();
    SizeClient(*view, width, height, shown);
    return view;
}

inline QRgb PixelAt(const TOffscreenBitmap &bitmap, int x, int y)
{
    return bitmap.Image().pixel(x, y) & 0xFFFFFF;
}

constexpr QRgb White = 0xFFFFFF;
constexpr QRgb Red = 0xFF0000;
