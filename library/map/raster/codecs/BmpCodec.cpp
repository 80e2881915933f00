/*
 * Reads and writes BMP images held in memory. Decoding parses the headers through bounds-checked
 * accessors, picks the QImage format closest to the stored pixels, and then copies rows directly
 * or rebuilds them channel by channel; run-length data takes its own path. The result also carries
 * a pixel type number and, for up to 8 bits a pixel, the palette. Encoding writes the
 * uncompressed, bottom-up form.
 */
#include "library/map/raster/codecs/BmpRle.h"
#include "library/map/raster/codecs/DecodeErrors.h"
#include "library/map/raster/codecs/DecodedImage.h"
#include "library/map/raster/codecs/ImageLimits.h"

#include <bit>
#include <cstring>

namespace {

// Little-endian fields of a byte block, each checked against its end.
class TBmpBytes
{
public:
    // Keeps a reference, so the byte array must outlive this object and the pointers At returns.
    explicit TBmpBytes(const QByteArray &bytes) : bytes(bytes) {}

    std::uint32_t U32(qsizetype at) const
    {
        Need(at, 4);
        const auto *p = reinterpret_cast<const std::uint8_t *>(bytes.constData() + at);
        // The top byte is widened to unsigned first; as a plain int, a value of 128 or more would
        // be shifted into the sign bit.
        return std::uint32_t(p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24));
    }
    std::uint16_t U16(qsizetype at) const
    {
        Need(at, 2);
        const auto *p = reinterpret_cast<const std::uint8_t *>(bytes.constData() + at);
        return std::uint16_t(p[0] | (p[1] << 8));
    }
    const std::uint8_t *At(qsizetype at, qsizetype count) const
    {
        Need(at, count);
        return reinterpret_cast<const std::uint8_t *>(bytes.constData() + at);
    }

private:
    void Need(qsizetype at, qsizetype count) const
    {
        // The count is compared with the bytes left instead of adding it to the position, so a
        // huge count cannot overflow the test.
        if (at < 0 || count < 0 || at > bytes.size() || bytes.size() - at < count)
            RaiseFormatError();
    }
    const QByteArray &bytes;
};

// The value of a channel under mask, scaled to 0..255.
int Channel(std::uint32_t value, std::uint32_t mask)
{
    // An absent channel reads as 0. The test also protects the shift and division below, which
    // have no meaning for an empty mask.
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const std::uint32_t maximum = mask >> shift;
    // With mask 0x7E0 the shift is 5 and the maximum 63, so a field value of 32 gives 32 * 255 /
    // 63 = 129.
    return int(((value & mask) >> shift) * 255 / maximum);
}

} // namespace

TDecodedImage DecodeBmp(const QByteArray &bytes)
{
    const TBmpBytes bmp(bytes);
    if (bmp.U16(0) != 0x4D42)
        RaiseFormatError();
    const std::uint32_t pixelOffset = bmp.U32(10);
    const std::uint32_t headerSize = bmp.U32(14);
    // The 12-byte header has 16-bit unsigned sizes and no compression field, so the fields below
    // are read at different offsets for it.
    const bool core = headerSize == 12;
    if (!core && headerSize < 40)
        RaiseFormatError();
    const std::int64_t width = core ? bmp.U16(18) : std::int32_t(bmp.U32(18));
    const std::int64_t rawHeight = core ? bmp.U16(20) : std::int32_t(bmp.U32(22));
    const int bitCount = core ? bmp.U16(24) : bmp.U16(28);
    const std::uint32_t compression = core ? 0 : bmp.U32(30);
    const bool topDown = rawHeight < 0;
    // Negated in 64 bits, where even the lowest 32-bit height has a positive counterpart.
    const std::int64_t height = topDown ? -rawHeight : rawHeight;
    // Done before anything is allocated from these sizes.
    CheckDecodedSize(width, height, 32);
    std::uint32_t masks[3] = {0, 0, 0};
    const bool bitFields = compression == 3 || compression == 6;
    const bool runLength = (compression == 1 && bitCount == 8) || (compression == 2 && bitCount == 4);
    // Run-length bitmaps are stored bottom-up only.
    if ((compression != 0 && !bitFields && !runLength) || (runLength && topDown))
        RaiseFormatError();
    if (bitFields)
        for (int i = 0; i < 3; ++i)
            masks[i] = bmp.U32(54 + 4 * i);
    TDecodedImage decoded;
    // With a 40-byte header the three masks push the palette to 14 + 40 + 12 = 66. A 108-byte
    // header already includes them, which gives 122.
    const qsizetype paletteStart = 14 + qsizetype(headerSize) + (bitFields && headerSize == 40 ? 12 : 0);
    QList<QRgb> table;
    if (bitCount <= 8) {
        const std::uint32_t used = core ? 0 : bmp.U32(46);
        // Zero means a full table, and a count above what the bits can index is cut to that: 256
        // entries for 8 bits.
        const std::uint32_t count = used == 0 || used > (1u << bitCount) ? (1u << bitCount) : used;
        const int entrySize = core ? 3 : 4;
        const std::uint8_t *entries = bmp.At(paletteStart, qsizetype(count) * entrySize);
        for (std::uint32_t i = 0; i < count; ++i)
            table.append(qRgb(entries[i * entrySize + 2], entries[i * entrySize + 1], entries[i * entrySize]));
        decoded.Palette.Entries.assign(table.begin(), table.end());
    }
    if (runLength) {
        // A pixel offset past the end makes the count negative, which At refuses.
        const qsizetype encodedBytes = bytes.size() - qsizetype(pixelOffset);
        decoded.Image = ExpandBmpRle(bmp.At(qsizetype(pixelOffset), encodedBytes), encodedBytes, int(width),
                                     int(height), bitCount);
        decoded.Image.setColorTable(table);
        decoded.PixelType = bitCount == 4 ? 1 : 2;
        return decoded;
    }
    // Rows are padded to 4 bytes: 10 pixels of 24 bits need 30 bytes and take (240 + 31) / 32 * 4
    // = 32.
    const qsizetype stride = qsizetype((width * bitCount + 31) / 32 * 4);
    // Checks the whole pixel block before the image is allocated.
    bmp.At(qsizetype(pixelOffset), stride * qsizetype(height));
    const auto sourceRow = [&](std::int64_t y) {
        // Bottom-up files hold the last row first, so image row 0 is read from file row height -
        // 1.
        return bmp.At(qsizetype(pixelOffset) + stride * qsizetype(topDown ? y : height - 1 - y), stride);
    };
    QImage::Format format;
    switch (bitCount) {
    case 1: format = QImage::Format_Mono; decoded.PixelType = 3; break;
    case 4: format = QImage::Format_Indexed8; decoded.PixelType = 1; break;
    case 8: format = QImage::Format_Indexed8; decoded.PixelType = 2; break;
    case 16:
        // The green mask selects the layout. 0xF0, four bits a channel, also goes to RGB555, but
        // its pixels are rebuilt below instead of copied.
        if (!bitFields || masks[1] == 0x3E0 || masks[1] == 0xF0) {
            format = QImage::Format_RGB555; decoded.PixelType = 7;
        } else if (masks[1] == 0x7E0) {
            format = QImage::Format_RGB16; decoded.PixelType = 8;
        } else {
            format = QImage::Format_RGB888; decoded.PixelType = 9;
        }
        break;
    case 24: format = QImage::Format_BGR888; decoded.PixelType = 9; break;
    case 32:
        // This mask order matches the memory layout of RGB32, so rows can be copied; other orders
        // are taken apart into RGB888.
        if (!bitFields || masks[0] == 0xFF0000) {
            format = QImage::Format_RGB32; decoded.PixelType = 10;
        } else {
            format = QImage::Format_RGB888; decoded.PixelType = 9;
        }
        break;
    default: RaiseFormatError();
    }
    QImage &image = decoded.Image;
    image = QImage(int(width), int(height), format);
    if (image.isNull())
        RaiseFormatError();
    if (!table.isEmpty())
        image.setColorTable(table);
    const bool bitFieldChannels = bitFields && format == QImage::Format_RGB888;
    const bool fourFour = bitFields && bitCount == 16 && masks[1] == 0xF0;
    for (std::int64_t y = 0; y < height; ++y) {
        const std::uint8_t *from = sourceRow(y);
        std::uint8_t *to = image.scanLine(int(y));
        if (bitCount == 4) {
            for (std::int64_t x = 0; x < width; ++x)
                to[x] = (x & 1) ? (from[x / 2] & 0x0F) : (from[x / 2] >> 4);
        } else if (bitFieldChannels || fourFour) {
            const int bytesPerPixel = bitCount / 8;
            for (std::int64_t x = 0; x < width; ++x) {
                std::uint32_t value = 0;
                // Joins the pixel's bytes low byte first, for 16 and 32 bits alike.
                for (int b = 0; b < bytesPerPixel; ++b)
                    value |= std::uint32_t(from[x * bytesPerPixel + b]) << (8 * b);
                const int red = Channel(value, masks[0]), green = Channel(value, masks[1]), blue = Channel(value, masks[2]);
                if (fourFour) {
                    // Channels come back as 0..255 and are cut to five bits: a nibble of 8 becomes
                    // 136, then 17.
                    const std::uint16_t pixel = std::uint16_t(((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3));
                    std::memcpy(to + 2 * x, &pixel, 2);
                } else {
                    to[3 * x] = std::uint8_t(red);
                    to[3 * x + 1] = std::uint8_t(green);
                    to[3 * x + 2] = std::uint8_t(blue);
                }
            }
        } else {
            // Both row lengths include padding; taking the smaller one stays inside source and
            // target.
            std::memcpy(to, from, std::size_t(std::min<qsizetype>(stride, image.bytesPerLine())));
        }
    }
    // The fourth byte of such a pixel need not be set in the file, while Qt expects 0xFF there in
    // RGB32.
    if (format == QImage::Format_RGB32)
        for (std::int64_t y = 0; y < height; ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(int(y)));
            for (std::int64_t x = 0; x < width; ++x)
                line[x] |= 0xFF000000u;
        }
    return decoded;
}

QByteArray EncodeBmp(const QImage &source)
{
    QImage image = source;
    // Mono and 8-bit images keep their indexes and palette; the rest become 32 bits when they have
    // alpha, else 24, in the byte order BMP uses.
    if (image.format() != QImage::Format_Mono && image.format() != QImage::Format_Indexed8)
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_BGR888);
    const int bitCount = image.depth();
    const QList<QRgb> table = image.colorTable();
    const std::uint32_t stride = std::uint32_t((image.width() * bitCount + 31) / 32 * 4);
    const std::uint32_t paletteBytes = std::uint32_t(table.size()) * 4;
    // File header, info header and palette precede the pixels: with 256 entries that is 54 + 1024
    // = 1078.
    const std::uint32_t offset = 14 + 40 + paletteBytes;
    QByteArray bytes;
    const auto put32 = [&](std::uint32_t value) {
        // Written byte by byte, low byte first, so the result does not depend on the processor's
        // byte order.
        for (int i = 0; i < 4; ++i)
            bytes.append(char(value >> (8 * i)));
    };
    const auto put16 = [&](std::uint16_t value) { bytes.append(char(value)).append(char(value >> 8)); };
    bytes.append("BM");
    put32(offset + stride * std::uint32_t(image.height()));
    put32(0);
    put32(offset);
    put32(40);
    put32(std::uint32_t(image.width()));
    put32(std::uint32_t(image.height()));
    put16(1);
    put16(std::uint16_t(bitCount));
    put32(0);
    put32(stride * std::uint32_t(image.height()));
    put32(2835);
    put32(2835);
    put32(std::uint32_t(table.size()));
    put32(0);
    for (QRgb entry : table)
        put32(entry & 0x00FFFFFFu);
    // The height was written as a positive number, which means bottom-up, so the last row goes
    // first.
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row(reinterpret_cast<const char *>(image.constScanLine(y)),
                       std::min<qsizetype>(stride, image.bytesPerLine()));
        // Fills the row up to the stride that the header sizes were computed with.
        row.resize(stride, '\0');
        bytes.append(row);
    }
    return bytes;
}
