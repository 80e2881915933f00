#pragma once

#include "platform/base/Color.h"

// The colours of owner-drawn menus. Visual themes are off on this platform, so the classic
// look is always in force.
class TMenuColors
{
public:
    TColor GetMenuColor() const;
    TColor GetTextColor() const;
    TColor GetDisabledTextColor() const;
    TColor GetBarColor() const;
    TColor GetSelectedColor() const;
    TColor GetSelectedTextColor() const;
    TColor GetSelectedFrameColor() const;
    bool IsClassicLook() const;
};

// The one instance of the process.
TMenuColors &MenuColors();
