/*
 * Picks a decoder by the leading bytes and gives indexed images the palette form the raster uses.
 * DecodeImage passes the bytes on unchanged to one format's decoder; a decoder that ends up with
 * palette indexes finishes through IndexedImage, which sets the pixel type, palette and colour
 * table together so that they agree. Grey images take their colour table from GreyTable.
 */
#include "library/map/raster/codecs/DecodedImage.h"

#include "library/map/raster/codecs/DecodeErrors.h"
#include "library/map/raster/format/PixelTypes.h"

#include <algorithm>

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
    // The big-endian mark contains a zero byte, so its length is given; as a plain C string it
    // would end after MM.
    if (bytes.startsWith("II*") || bytes.startsWith(QByteArray("MM\0*", 4)))
        return DecodeTiff(bytes);
    if (bytes.startsWith("GIF8"))
        return DecodeGif(bytes);
    if (bytes.startsWith("BM"))
        return DecodeBmp(bytes);
    RaiseFormatError();
}

QList<QRgb> GreyTable()
{
    const TRasterPalette greys = DefaultPaletteOf(5);
    return QList<QRgb>(greys.Entries.begin(), greys.Entries.end());
}

TDecodedImage IndexedImage(const QImage &indexes, const std::vector<std::uint32_t> &entries, int indexBits)
{
    TDecodedImage decoded;
    decoded.PixelType = indexBits <= 1 ? 0 : indexBits <= 4 ? 1 : 2;
    decoded.Palette.Entries = entries;
    if (std::any_of(entries.begin(), entries.end(), [](std::uint32_t entry) { return qAlpha(entry) != 255; }))
        decoded.Palette.Flags = PaletteHasAlpha;
    const QList<QRgb> table(entries.begin(), entries.end());
    if (decoded.PixelType != 0) {
        decoded.Image = indexes;
        decoded.Image.setColorTable(table);
        return decoded;
    }
    decoded.Image = QImage(indexes.size(), QImage::Format_Mono);
    if (decoded.Image.isNull())
        RaiseFormatError();
    decoded.Image.setColorTable(table);
    for (int y = 0; y < indexes.height(); ++y) {
        const std::uint8_t *from = indexes.constScanLine(y);
        std::uint8_t *to = decoded.Image.scanLine(y);
        // Only 1 bits are written below, so the row must start at zero. Format_Mono keeps the
        // leftmost pixel in the highest bit: x = 10 sets mask 0x20 in byte 1.
        std::fill(to, to + decoded.Image.bytesPerLine(), 0);
        for (int x = 0; x < indexes.width(); ++x)
            if (from[x] & 1)
                to[x / 8] |= std::uint8_t(0x80 >> (x % 8));
    }
    return decoded;
}
