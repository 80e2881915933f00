/*
 * Converts between Qt colours and TColor values, which hold either red, green and blue from the
 * low byte up or the index of a system colour; the index is looked up in the application palette
 * at each call, so results follow a palette change.
 */
#include "platform/base/Color.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// Where a system colour index lives in a palette.
QColor PaletteColor(int index)
{
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 5: return palette.color(QPalette::Active, QPalette::Base);
    case 6: return palette.color(QPalette::Active, QPalette::Shadow);
    case 7: case 8: return palette.color(QPalette::Active, QPalette::Text);
    case 9: case 14: return palette.color(QPalette::Active, QPalette::HighlightedText);
    case 2: case 13: return palette.color(QPalette::Active, QPalette::Highlight);
    case 16: return palette.color(QPalette::Active, QPalette::Dark);
    case 17: return palette.color(QPalette::Disabled, QPalette::Text);
    case 18: return palette.color(QPalette::Active, QPalette::ButtonText);
    case 20: return palette.color(QPalette::Active, QPalette::Light);
    case 21: return palette.color(QPalette::Active, QPalette::Shadow);
    case 22: return palette.color(QPalette::Active, QPalette::Midlight);
    case 23: return palette.color(QPalette::Active, QPalette::ToolTipText);
    case 24: return palette.color(QPalette::Active, QPalette::ToolTipBase);
    case 12: case 1: return palette.color(QPalette::Active, QPalette::Mid);
    case 3: case 19: return palette.color(QPalette::Inactive, QPalette::Highlight);
    // An index without a case of its own, 15 for one, is shown in the button colour.
    default: return palette.color(QPalette::Active, QPalette::Button);
    }
}

} // namespace

TColor QColorToColor(const QColor &color)
{
    // Red 255, green 128, blue 0 gives 0x0080FF; alpha is dropped.
    return TColor(color.red() | (color.green() << 8) | (color.blue() << 16));
}

TColor ColorToRGB(TColor color)
{
    if (IsSystemColor(color))
        return QColorToColor(PaletteColor(color & 0xFF));
    return color & 0x00FFFFFF;
}

QColor ColorToQColor(TColor color)
{
    // Resolving first lets the shifts below work on plain channels: 0x99A8AC gives red 0xAC, green
    // 0xA8, blue 0x99.
    const TColor rgb = ColorToRGB(color);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}
