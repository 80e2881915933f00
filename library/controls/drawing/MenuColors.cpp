#include "library/controls/drawing/MenuColors.h"

using namespace Colors;

// Only the classic look exists here; the themed look would take the menu colours and a
// highlight mixed with the menu colour.

TColor TMenuColors::GetMenuColor() const
{
    return clWindow;
}

TColor TMenuColors::GetTextColor() const
{
    return clWindowText;
}

TColor TMenuColors::GetDisabledTextColor() const
{
    return clGrayText;
}

TColor TMenuColors::GetBarColor() const
{
    return clBtnFace;
}

TColor TMenuColors::GetSelectedColor() const
{
    return TColor(0xEFD3C6); // RGB C6D3EF
}

TColor TMenuColors::GetSelectedTextColor() const
{
    return clBlack;
}

TColor TMenuColors::GetSelectedFrameColor() const
{
    return TColor(0xC66931); // RGB 3169C6
}

bool TMenuColors::IsClassicLook() const
{
    return true;
}

TMenuColors &MenuColors()
{
    static TMenuColors colors;
    return colors;
}
