#pragma once

#include "platform/base/Color.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPalette>

// The colours every drawing test sees: a fixed palette, so system colours resolve the same
// everywhere.
namespace TestColors {
const QColor Window(0xFF, 0xFF, 0xFF);
const QColor Text(0x00, 0x00, 0x00);
const QColor Highlight(0x0A, 0x24, 0x6A);
const QColor HighlightText(0xFF, 0xFF, 0xFF);
const QColor ButtonFace(0xD4, 0xD0, 0xC8);
const QColor GrayText(0x80, 0x80, 0x80);
} // namespace TestColors

inline void UseFixedPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Base, TestColors::Window);
    palette.setColor(QPalette::Text, TestColors::Text);
    palette.setColor(QPalette::Highlight, TestColors::Highlight);
    palette.setColor(QPalette::HighlightedText, TestColors::HighlightText);
    palette.setColor(QPalette::Button, TestColors::ButtonFace);
    palette.setColor(QPalette::Disabled, QPalette::Text, TestColors::GrayText);
    QApplication::setPalette(palette);
}

// A font drawn without antialiasing: glyph pixels are exactly the text colour.
inline QFont PlainTestFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

inline QColor PixelAt(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

inline QColor RgbOf(TColor color)
{
    return ColorToQColor(color);
}

// Whether any pixel of the area has exactly the colour.
inline bool HasPixel(const QImage &image, const QRect &area, const QColor &color)
{
    const QRect box = area.intersected(image.rect());
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (image.pixelColor(x, y) == color)
                return true;
    return false;
}
