/*
 * Turns a QImage into the bytes of a single-image TIFF built in memory. The pixel depth is settled
 * first, because the compression, the Qt format the source is converted to and the tags all follow
 * from it. The tags must be set before the first scanline goes out, since libtiff fixes the layout
 * there. The file is complete only after the handle is closed, so the bytes are taken last.
 */
#include "library/map/raster/codecs/DecodedImage.h"

#include "library/map/raster/RasterError.h"
#include "library/map/raster/codecs/TiffMemory.h"

#include <cstring>

QByteArray EncodeTiff(const QImage &source, const TTiffOptions &options)
{
    int bitsPerPixel = options.BitsPerPixel;
    // Zero asks for a depth taken from the source.
    if (bitsPerPixel == 0)
        bitsPerPixel = source.format() == QImage::Format_Mono ? 1
            : source.format() == QImage::Format_Indexed8        ? 8
            : source.hasAlphaChannel()                          ? 32
                                                                : 24;
    int compression = options.Compression;
    // CCITT writes only bilevel images.
    if ((compression == 3 || compression == 4) && bitsPerPixel != 1)
        compression = 2;
    QImage image;
    QList<QRgb> table = source.colorTable();
    if (bitsPerPixel == 1) {
        // Index 0 is black and 1 is white, which is what PHOTOMETRIC_MINISBLACK declares below.
        table = {0xFF000000, 0xFFFFFFFF};
        image = source.convertToFormat(QImage::Format_Mono, table, Qt::ThresholdDither);
    } else if (bitsPerPixel == 4 || bitsPerPixel == 8) {
        // The source palette is reused only if it is not empty and fits the depth, 16 entries for
        // 4 bits or 256 for 8. Otherwise the table of an 8-bit conversion is cut to that many.
        if (table.isEmpty() || table.size() > (1 << bitsPerPixel))
            table = source.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither).colorTable().mid(0, 1 << bitsPerPixel);
        image = source.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither);
    } else {
        image = source.convertToFormat(bitsPerPixel == 32 ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    }
    // Declared before the closer, so that it is destroyed after it: closing still writes here when
    // an exception unwinds.
    TTiffMemory memory;
    TTiffCloser tiff{OpenTiffMemory(memory, "w")};
    if (!tiff.Tiff)
        throw ERasterError(QStringLiteral("Ошибка сохранения растра"));
    // Indexed by the option's number; the clamp below turns 9 into 5 (PackBits) and -1 into 0
    // (none).
    static const int compressions[] = {COMPRESSION_NONE, COMPRESSION_NONE, COMPRESSION_LZW,
                                       COMPRESSION_CCITTFAX3, COMPRESSION_CCITTFAX4, COMPRESSION_PACKBITS};
    const bool indexed = bitsPerPixel == 4 || bitsPerPixel == 8;
    TIFFSetField(tiff.Tiff, TIFFTAG_IMAGEWIDTH, std::uint32_t(image.width()));
    TIFFSetField(tiff.Tiff, TIFFTAG_IMAGELENGTH, std::uint32_t(image.height()));
    TIFFSetField(tiff.Tiff, TIFFTAG_BITSPERSAMPLE, std::uint16_t(indexed || bitsPerPixel == 1 ? bitsPerPixel : 8));
    TIFFSetField(tiff.Tiff, TIFFTAG_SAMPLESPERPIXEL, std::uint16_t(bitsPerPixel <= 8 ? 1 : bitsPerPixel / 8));
    TIFFSetField(tiff.Tiff, TIFFTAG_COMPRESSION, compressions[std::clamp(compression, 0, 5)]);
    TIFFSetField(tiff.Tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff.Tiff, TIFFTAG_ROWSPERSTRIP, std::uint32_t(image.height()));
    TIFFSetField(tiff.Tiff, TIFFTAG_PHOTOMETRIC,
                 bitsPerPixel == 1 ? PHOTOMETRIC_MINISBLACK : indexed ? PHOTOMETRIC_PALETTE : PHOTOMETRIC_RGB);
    if (bitsPerPixel == 32) {
        // Format_RGBA8888 is not premultiplied, hence unassociated alpha.
        const std::uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tiff.Tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    std::vector<std::uint16_t> red, green, blue;
    if (indexed) {
        // libtiff reads 1 << bits values from each channel, so a short table is padded with black.
        // The factor 257 stretches 8 bits to 16: 255 becomes 65535.
        for (int i = 0; i < (1 << bitsPerPixel); ++i) {
            const QRgb entry = i < table.size() ? table[i] : 0xFF000000;
            red.push_back(std::uint16_t(qRed(entry) * 257));
            green.push_back(std::uint16_t(qGreen(entry) * 257));
            blue.push_back(std::uint16_t(qBlue(entry) * 257));
        }
        TIFFSetField(tiff.Tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
    }
    std::vector<std::uint8_t> row(std::size_t(image.bytesPerLine()) + 8);
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t *line = image.constScanLine(y);
        if (bitsPerPixel == 4) {
            // Cleared for each row because the nibbles are OR-ed in. The even pixel takes the high
            // half: indexes 3 and 10 give 0x3A.
            std::fill(row.begin(), row.end(), 0);
            for (int x = 0; x < image.width(); ++x)
                row[std::size_t(x / 2)] |= std::uint8_t((line[x] & 0x0F) << ((x & 1) ? 0 : 4));
        } else {
            std::memcpy(row.data(), line, std::size_t(image.bytesPerLine()));
        }
        if (TIFFWriteScanline(tiff.Tiff, row.data(), std::uint32_t(y), 0) < 0)
            throw ERasterError(QStringLiteral("Ошибка сохранения растра"));
    }
    // Closing writes what libtiff still holds, including the directory, into memory. The null then
    // keeps the closer from closing twice.
    TIFFClose(tiff.Tiff);
    tiff.Tiff = nullptr;
    return memory.Bytes;
}
