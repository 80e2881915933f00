#include "library/map/raster/codecs/DecodedImage.h"

#include "library/map/raster/RasterError.h"

TRasterPalette PaletteOfImage(const QImage &image)
{
    TRasterPalette palette;
    for (QRgb entry : image.colorTable())
        palette.Entries.push_back(entry | 0xFF000000u);
    return palette;
}

TDecodedImage DecodeImage(const QByteArray &bytes)
{
    if (bytes.startsWith("\x89PNG"))
        return DecodePng(bytes);
    if (bytes.startsWith("\xFF\xD8"))
        return DecodeJpeg(bytes);
    if (bytes.startsWith("II*") || bytes.startsWith(QByteArray("MM\0*", 4)))
        return DecodeTiff(bytes);
    if (bytes.startsWith("GIF8"))
        return DecodeGif(bytes);
    if (bytes.startsWith("BM"))
        return DecodeBmp(bytes);
    throw ERasterError(QStringLiteral("Неверный формат растра"));
}
