#pragma once

#include <QFont>
#include <QString>
#include <cstdint>

// Font style bits: bold, italic, underline, strikeout.
using TFontStyleBits = std::uint8_t;
constexpr TFontStyleBits fsBoldBit = 0x01;
constexpr TFontStyleBits fsItalicBit = 0x02;
constexpr TFontStyleBits fsUnderlineBit = 0x04;
constexpr TFontStyleBits fsStrikeOutBit = 0x08;

// Font quality: anti-aliased or not.
constexpr int AntialiasedQuality = 0;
constexpr int NonAntialiasedQuality = 1;

// True when a font family of that name is installed (letter case ignored).
bool FontExists(const QString &FaceName);

// The default face of the program's fonts: "Tahoma" when installed, else "Microsoft Sans
// Serif", else "MS Sans Serif"; empty when none of them is installed.
QString PreferredDefaultFontName();
// Start-up: new fonts take the preferred face when one is installed; otherwise the platform's
// default font stays.
void InitializeDefaultFont();

// A font of the face, style bits and size in points at the given resolution. The text's angle
// is not the font's: the drawing rotates the painter.
QFont CreateRotatedFont(const QString &FaceName, TFontStyleBits Style, double Size, int DPI, int QualityIndex);
