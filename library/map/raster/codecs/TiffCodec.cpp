/*
 * Decodes TIFF bytes to an image and encodes an image to TIFF bytes, running libtiff over a memory
 * buffer through callbacks. Decoding lets libtiff render the picture to RGBA, then reduces it to
 * the pixel type suggested by the sample count, depth and colour model. Encoding settles depth and
 * compression, converts the source to match, sets the tags and writes row by row. The encoded
 * bytes are complete only once the TIFF handle has been closed.
 */
#include "library/map/raster/codecs/DecodedImage.h"
#include "library/map/raster/codecs/ImageLimits.h"

#include <cstring>
#include <tiffio.h>

namespace {

// A TIFF file in memory for libtiff's client interface.
struct TTiffMemory
{
    QByteArray Bytes;
    // May lie beyond the end after a seek; a read there returns 0, and a write enlarges the
    // buffer.
    toff_t Position = 0;
};

// Returns a short count at the end: with 10 bytes, position 8 and a request for 4, it moves 2.
tmsize_t ReadMemory(thandle_t handle, void *buffer, tmsize_t count)
{
    auto &memory = *static_cast<TTiffMemory *>(handle);
    if (memory.Position >= toff_t(memory.Bytes.size()))
        return 0;
    const tmsize_t moved = std::min<tmsize_t>(count, tmsize_t(memory.Bytes.size() - memory.Position));
    std::memcpy(buffer, memory.Bytes.constData() + memory.Position, std::size_t(moved));
    memory.Position += toff_t(moved);
    return moved;
}

// Overwrites existing bytes or grows the buffer, as needed when libtiff goes back to fill in
// offsets it wrote earlier.
tmsize_t WriteMemory(thandle_t handle, void *buffer, tmsize_t count)
{
    auto &memory = *static_cast<TTiffMemory *>(handle);
    const toff_t end = memory.Position + toff_t(count);
    if (end > toff_t(memory.Bytes.size()))
        memory.Bytes.resize(qsizetype(end));
    std::memcpy(memory.Bytes.data() + memory.Position, buffer, std::size_t(count));
    memory.Position = end;
    return count;
}

// The offset is unsigned, so a negative one arrives wrapped around; the addition wraps back, and
// -4 from position 10 gives 6.
toff_t SeekMemory(thandle_t handle, toff_t offset, int whence)
{
    auto &memory = *static_cast<TTiffMemory *>(handle);
    const toff_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? memory.Position : toff_t(memory.Bytes.size());
    memory.Position = base + offset;
    return memory.Position;
}

// Nothing to release: the buffer belongs to the function that declared the TTiffMemory.
int CloseMemory(thandle_t) { return 0; }
toff_t SizeOfMemory(thandle_t handle) { return toff_t(static_cast<TTiffMemory *>(handle)->Bytes.size()); }
// Zero tells libtiff that mapping is unavailable, so it goes through ReadMemory.
int MapNothing(thandle_t, void **, toff_t *) { return 0; }
void UnmapNothing(thandle_t, void *, toff_t) {}

// The address of `memory` becomes the handle, so the object must stay in place and outlive the
// TIFF. Callers declare it before their TTiffCloser, which is therefore destroyed first.
TIFF *OpenMemory(TTiffMemory &memory, const char *mode)
{
    return TIFFClientOpen("raster", mode, &memory, ReadMemory, WriteMemory, SeekMemory, CloseMemory, SizeOfMemory,
                          MapNothing, UnmapNothing);
}

struct TTiffCloser
{
    TIFF *Tiff;
    ~TTiffCloser()
    {
        if (Tiff)
            TIFFClose(Tiff);
    }
};

[[noreturn]] void RaiseFormatError()
{
    throw ERasterError(QStringLiteral("Неверный формат растра"));
}

// Keeps the high byte of each 16-bit entry, 0xFFFF giving 255. An absent map yields an empty list,
// which the caller must handle. The arrays belong to libtiff.
QList<QRgb> ColorMapOf(TIFF *tiff, int bits)
{
    std::uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
    QList<QRgb> table;
    if (!TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue))
        return table;
    for (int i = 0; i < (1 << bits); ++i)
        table.append(qRgb(red[i] >> 8, green[i] >> 8, blue[i] >> 8));
    return table;
}

} // namespace

TDecodedImage DecodeTiff(const QByteArray &bytes)
{
    // The handlers are global to libtiff, not tied to one file. With them off, failures show only
    // in return values.
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    TTiffMemory memory{bytes, 0};
    TTiffCloser tiff{OpenMemory(memory, "rm")};
    if (!tiff.Tiff)
        RaiseFormatError();
    std::uint32_t width = 0, height = 0;
    // These initial values stand in for absent tags; width and height stay 0 and go to the size
    // check that way.
    std::uint16_t bits = 1, samples = 1, photometric = PHOTOMETRIC_MINISBLACK;
    TIFFGetField(tiff.Tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff.Tiff, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tiff.Tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff.Tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(tiff.Tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    CheckDecodedSize(width, height, 32);
    QImage rgba(int(width), int(height), QImage::Format_RGBA8888);
    if (rgba.isNull())
        RaiseFormatError();
    // The final 0 asks libtiff to continue past read errors. The top-left request matters because
    // its default raster starts at the bottom row.
    if (!TIFFReadRGBAImageOriented(tiff.Tiff, width, height, reinterpret_cast<std::uint32_t *>(rgba.bits()),
                                   ORIENTATION_TOPLEFT, 0))
        RaiseFormatError();
    // libtiff's packed ABGR lies in memory as R, G, B, A.
    rgba = rgba.convertToFormat(QImage::Format_ARGB32);
    TDecodedImage decoded;
    // Index 0 is black and 1 white whatever the file's photometric says, since the RGBA rendering
    // has already applied it.
    if (samples == 1 && bits == 1) {
        decoded.Image = rgba.convertToFormat(QImage::Format_Mono, QList<QRgb>{0xFF000000, 0xFFFFFFFF},
                                             Qt::ThresholdDither);
        decoded.PixelType = 3;
    } else if (samples == 1 && photometric == PHOTOMETRIC_PALETTE && (bits == 4 || bits == 8)) {
        // Indexes are recovered by matching the rendered colours against the file's own map, so
        // entries of equal colour may merge into one index.
        const QList<QRgb> table = ColorMapOf(tiff.Tiff, bits);
        decoded.Image = table.isEmpty() ? rgba : rgba.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither);
        decoded.PixelType = table.isEmpty() ? 9 : bits == 4 ? 1 : 2;
        decoded.Palette = PaletteOfImage(decoded.Image);
    } else if (samples == 1) {
        // The table makes each index its own grey level, so other single-sample files become 256
        // greys.
        QList<QRgb> table;
        for (int i = 0; i < 256; ++i)
            table.append(qRgb(i, i, i));
        decoded.Image = rgba.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither);
        decoded.PixelType = 5;
    } else {
        decoded.PixelType = samples >= 4 ? 11 : 9;
        decoded.Image = samples >= 4 ? rgba : rgba.convertToFormat(QImage::Format_RGB888);
    }
    return decoded;
}

// Depth 0 means choose from the source: 1 for Mono, 8 for Indexed8, 32 with alpha, otherwise 24.
QByteArray EncodeTiff(const QImage &source, const TTiffOptions &options)
{
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    int bitsPerPixel = options.BitsPerPixel;
    if (bitsPerPixel == 0)
        bitsPerPixel = source.format() == QImage::Format_Mono ? 1
            : source.format() == QImage::Format_Indexed8        ? 8
            : source.hasAlphaChannel()                          ? 32
                                                                : 24;
    // An index into `compressions` below: 0 and 1 store uncompressed, 2 is LZW, 3 and 4 CCITT, 5
    // PackBits.
    int compression = options.Compression;
    // CCITT writes only bilevel images.
    if ((compression == 3 || compression == 4) && bitsPerPixel != 1)
        compression = 2;
    QImage image;
    QList<QRgb> table = source.colorTable();
    if (bitsPerPixel == 1) {
        table = {0xFF000000, 0xFFFFFFFF};
        image = source.convertToFormat(QImage::Format_Mono, table, Qt::ThresholdDither);
    } else if (bitsPerPixel == 4 || bitsPerPixel == 8) {
        // The source's own table is kept if it fits the depth. Otherwise an indexed conversion
        // supplies one, cut to its first 16 or 256 entries, and the pixels are matched to it.
        if (table.isEmpty() || table.size() > (1 << bitsPerPixel))
            table = source.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither).colorTable().mid(0, 1 << bitsPerPixel);
        image = source.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither);
    } else {
        image = source.convertToFormat(bitsPerPixel == 32 ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    }
    TTiffMemory memory;
    TTiffCloser tiff{OpenMemory(memory, "w")};
    if (!tiff.Tiff)
        throw ERasterError(QStringLiteral("Ошибка сохранения растра"));
    static const int compressions[] = {COMPRESSION_NONE, COMPRESSION_NONE, COMPRESSION_LZW,
                                       COMPRESSION_CCITTFAX3, COMPRESSION_CCITTFAX4, COMPRESSION_PACKBITS};
    const bool indexed = bitsPerPixel == 4 || bitsPerPixel == 8;
    TIFFSetField(tiff.Tiff, TIFFTAG_IMAGEWIDTH, std::uint32_t(image.width()));
    TIFFSetField(tiff.Tiff, TIFFTAG_IMAGELENGTH, std::uint32_t(image.height()));
    // Depth is split into samples: 24 becomes three of 8 bits, 32 four of 8, while 1, 4 and 8 stay
    // a single sample of that size.
    TIFFSetField(tiff.Tiff, TIFFTAG_BITSPERSAMPLE, std::uint16_t(indexed || bitsPerPixel == 1 ? bitsPerPixel : 8));
    TIFFSetField(tiff.Tiff, TIFFTAG_SAMPLESPERPIXEL, std::uint16_t(bitsPerPixel <= 8 ? 1 : bitsPerPixel / 8));
    TIFFSetField(tiff.Tiff, TIFFTAG_COMPRESSION, compressions[std::clamp(compression, 0, 5)]);
    TIFFSetField(tiff.Tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff.Tiff, TIFFTAG_ROWSPERSTRIP, std::uint32_t(image.height()));
    TIFFSetField(tiff.Tiff, TIFFTAG_PHOTOMETRIC,
                 bitsPerPixel == 1 ? PHOTOMETRIC_MINISBLACK : indexed ? PHOTOMETRIC_PALETTE : PHOTOMETRIC_RGB);
    if (bitsPerPixel == 32) {
        // Format_RGBA8888 holds straight colour, so the alpha is declared unassociated; readers
        // would otherwise take the colours as premultiplied.
        const std::uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tiff.Tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    std::vector<std::uint16_t> red, green, blue;
    if (indexed) {
        // libtiff reads 2^bits entries from each array, so a short table is padded with black.
        // Multiplying by 257 stretches 8 bits to 16: 255 becomes 65535, and 128 becomes 32896,
        // whose high byte is 128 again.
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
            // Pixels are OR-ed in, so the previous row must be erased first. The even pixel takes
            // the high half: indexes 3 and 10 make 0x3A.
            std::fill(row.begin(), row.end(), 0);
            for (int x = 0; x < image.width(); ++x)
                row[std::size_t(x / 2)] |= std::uint8_t((line[x] & 0x0F) << ((x & 1) ? 0 : 4));
        } else {
            std::memcpy(row.data(), line, std::size_t(image.bytesPerLine()));
        }
        if (TIFFWriteScanline(tiff.Tiff, row.data(), std::uint32_t(y), 0) < 0)
            throw ERasterError(QStringLiteral("Ошибка сохранения растра"));
    }
    // Closing writes the pending data and the directory into `memory`, so it must precede the
    // return. The null then stops TTiffCloser from closing again.
    TIFFClose(tiff.Tiff);
    tiff.Tiff = nullptr;
    return memory.Bytes;
}
