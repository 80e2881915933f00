#pragma once

#include "library/map/raster/format/RasterPalette.h"

#include <QByteArray>
#include <QImage>
#include <cstdint>

// An image decoded from a foreign format: its pixels (indexed images carry their palette as
// the colour table) and the pixel type they make.
struct TDecodedImage
{
    QImage Image;
    std::uint8_t PixelType = 9;
    TRasterPalette Palette;
};

// The palette of a platform bitmap's colour table (flags 0, alpha 255); empty for other images.
TRasterPalette PaletteOfImage(const QImage &image);

// The colour table of 8-bit grey images: the 256 greys.
QList<QRgb> GreyTable();

// A decoded image of palette indexes (Format_Indexed8, one index a pixel) with the file's own
// palette (0xAARRGGBB entries, as many as the file has): the smallest indexed pixel type that
// holds indexes of indexBits bits (1 bit: type 0, packed into Format_Mono; up to 4: type 1;
// else 2). The palette says it has alpha when an entry is not opaque.
TDecodedImage IndexedImage(const QImage &indexes, const std::vector<std::uint32_t> &entries, int indexBits);

// Each decoder raises ERasterError "Неверный формат растра" for damaged bytes,
// "Неподдерживаемый формат растрового файла…" for samples no pixel type holds and "Ошибка
// преобразования формата данных растрового файла" when converting its samples fails
// (DecodeErrors.h). Samples wider than 8 bits, premultiplied alpha and CMYK are converted as
// SampleConversions.h says.
TDecodedImage DecodePng(const QByteArray &bytes);
TDecodedImage DecodeJpeg(const QByteArray &bytes);
TDecodedImage DecodeTiff(const QByteArray &bytes);
TDecodedImage DecodeGif(const QByteArray &bytes);
TDecodedImage DecodeBmp(const QByteArray &bytes);
// By the bytes' magic: PNG, JPEG, TIFF, GIF or BMP.
TDecodedImage DecodeImage(const QByteArray &bytes);

// TIFF compressions by the raster's index: 1 none, 2 LZW, 3 CCITT3, 4 CCITT4, 5 RLE (PackBits).
struct TTiffOptions
{
    int Compression = 0; // 0: chosen by the image (none)
    int BitsPerPixel = 0; // 0: the image's own
};

// Each encoder raises ERasterError "Ошибка сохранения растра" when it cannot write.
QByteArray EncodePng(const QImage &image);
// Greyscale writes one channel.
QByteArray EncodeJpeg(const QImage &image, int quality, bool greyscale);
QByteArray EncodeTiff(const QImage &image, const TTiffOptions &options);
QByteArray EncodeGif(const QImage &image);
QByteArray EncodeBmp(const QImage &image);
