#pragma once

#include <QImage>
#include <QVector>
#include <cstdint>

// What a composition image format code stands for: a metafile (enhanced or the old kind), a
// bitmap of a pixel format, or a tiled raster made from such a bitmap.
enum class TImageResultKind { Metafile, Bitmap, Raster };
enum class TImagePalette { None, Grey256, Grey16 };

struct TImageFormat
{
    TImageResultKind Kind = TImageResultKind::Metafile;
    bool Enhanced = false;
    int Bits = 0; // 1, 4, 8, 15, 16, 24 or 32 for bitmaps and rasters
    TImagePalette Palette = TImagePalette::None;
};

// Codes 0 to 47; a higher code raises Exception "Неверный формат для формирования изображения
// композиции".
TImageFormat ImageFormatOfCode(std::uint8_t code);

// The layout of a bitmap of the format: 4 bits are kept one index a byte with a table of 16
// colours, the other indexed depths with their own table.
QImage::Format BitmapImageFormat(const TImageFormat &format);
QVector<QRgb> BitmapColorTable(const TImageFormat &format);
// The pixel depth of a bitmap in that layout.
int BitmapPixelBits(const QImage &image);
