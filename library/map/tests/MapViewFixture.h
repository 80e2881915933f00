#pragma once

#include "library/map/view/Container.h"

#include "platform/ui/TickClock.h"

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

inline std::unique_ptr<TCustomContainer> MakeView(int width, int height, bool shown = false)
{
    auto view = std::make_unique<TCustomContainer>();
    view->resize(width, height);
    view->UpdateLayout();
    if (shown)
        view->show();
    return view;
}

inline QRgb PixelAt(const TOffscreenBitmap &bitmap, int x, int y)
{
    return bitmap.Image().pixel(x, y) & 0xFFFFFF;
}

constexpr QRgb White = 0xFFFFFF;
constexpr QRgb Red = 0xFF0000;
