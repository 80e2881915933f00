/*
 * Encodes known samples in memory as PNG, TIFF, JPEG, GIF and run-length bitmaps, and decodes JPEG
 * with libjpeg for comparison. A test makes samples, often with PatternSamples, and hands them
 * with a layout to one writer. The PNG, TIFF and JPEG writers turn samples into file rows through
 * PackedRow; the GIF writer takes them as palette indexes, and the bitmap writer takes pixels that
 * are already encoded. Each writer must close or finish its library's stream before it returns the
 * bytes, because the last parts of the file are written then. The libpng and libjpeg code turns
 * library errors into exceptions through setjmp.
 */
#include "library/map/raster/tests/codecs/ForeignImageFiles.h"

#include "library/map/raster/codecs/TiffMemory.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <stdexcept>

// Hashes position, channel and seed, so equal arguments give equal samples on each run and a test
// can rebuild what it expects. The loops run row, column, channel, which is the order TSamples::At
// indexes.
TSamples PatternSamples(int width, int height, int channels, std::uint32_t maximum, std::uint32_t seed)
{
    TSamples samples{width, height, channels, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) {
                std::uint32_t hash = std::uint32_t(x) * 2654435761u ^ std::uint32_t(y) * 40503u
                    ^ std::uint32_t(c) * 2246822519u ^ seed * 3266489917u;
                // The shifts and the multiplication mix high bits into the low ones, which the
                // remainder below depends on most when maximum + 1 is a power of two.
                hash ^= hash >> 15;
                hash *= 2246822519u;
                hash ^= hash >> 13;
                // The sum is made in 64 bits: with maximum 0xFFFFFFFF a 32-bit sum would wrap to 0
                // and the remainder would divide by zero.
                samples.Values.push_back(hash % (std::uint64_t(maximum) + 1));
            }
    return samples;
}

namespace {

// A row of samples packed as PNG and TIFF store them: sub-byte samples from the high bits,
// 16-bit samples most significant byte first or in the machine's order.
QByteArray PackedRow(const TSamples &samples, int y, int bits, bool bigEndian)
{
    const int count = samples.Width * samples.Channels;
    // Rounds up to whole bytes: 33 one-bit samples give (33 + 7) / 8 = 5 bytes. The zero fill
    // matters, since sub-byte samples are ORed in and samples wider than 16 bits are left as
    // zeros.
    QByteArray row(qsizetype((std::int64_t(count) * bits + 7) / 8), '\0');
    auto *bytes = reinterpret_cast<std::uint8_t *>(row.data());
    for (int i = 0; i < count; ++i) {
        const std::uint32_t value = samples.Values[std::size_t(y) * count + i];
        if (bits == 16) {
            const auto v = std::uint16_t(value);
            if (bigEndian) {
                bytes[2 * i] = std::uint8_t(v >> 8);
                bytes[2 * i + 1] = std::uint8_t(v);
            } else {
                std::memcpy(bytes + 2 * i, &v, 2);
            }
        } else if (bits == 8) {
            bytes[i] = std::uint8_t(value);
        } else if (bits < 8) {
            // With 4 bits, sample 0 is shifted by 8 - 4 - 0 = 4 into the high half and sample 1 by
            // 8 - 4 - 4 = 0 into the low half. A value must fit in its bits, or it would spill
            // into its neighbour.
            const int bit = i * bits;
            bytes[bit / 8] |= std::uint8_t(value << (8 - bits - bit % 8));
        }
    }
    return row;
}

// libpng's write callback; the io pointer is the QByteArray given to png_set_write_fn.
void AppendPng(png_structp png, png_bytep data, png_size_t count)
{
    static_cast<QByteArray *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(data), qsizetype(count));
}

// giflib's write callback. It must return the number of bytes taken, as giflib treats a different
// count as a failed write.
int AppendGif(GifFileType *gif, const GifByteType *data, int count)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(data), count);
    return count;
}

} // namespace

QByteArray PngFile(const TPngFileLayout &layout, const TSamples &samples)
{
    QByteArray bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // No error callbacks were given, so libpng's default handler jumps back here on an error, and
    // the throw turns that into a C++ exception.
    if (setjmp(png_jmpbuf(png)))
        throw std::runtime_error("libpng refused the test image");
    png_set_write_fn(png, &bytes, AppendPng, nullptr);
    png_set_IHDR(png, info, png_uint_32(samples.Width), png_uint_32(samples.Height), layout.Depth, layout.ColorType,
                 layout.Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colours;
    std::vector<png_byte> alphas;
    for (std::uint32_t entry : layout.Palette) {
        colours.push_back({png_byte(entry >> 16), png_byte(entry >> 8), png_byte(entry)});
        alphas.push_back(png_byte(entry >> 24));
    }
    // A palette entry without a tRNS value is opaque, so trailing 255s are dropped: alphas 0, 128,
    // 255, 255 become 0, 128. A fully opaque palette ends up empty and gets no tRNS chunk.
    while (!alphas.empty() && alphas.back() == 255)
        alphas.pop_back();
    if (!colours.empty())
        png_set_PLTE(png, info, colours.data(), int(colours.size()));
    if (!alphas.empty())
        png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
    png_color_16 grey{};
    // For the default of -1 the cast gives 65535, which goes unused because the test below skips
    // the chunk.
    grey.gray = png_uint_16(layout.TransparentGrey);
    if (layout.TransparentGrey >= 0)
        png_set_tRNS(png, info, nullptr, 0, &grey);
    png_write_info(png, info);
    std::vector<QByteArray> rows;
    std::vector<png_bytep> pointers;
    for (int y = 0; y < samples.Height; ++y)
        rows.push_back(PackedRow(samples, y, layout.Depth, true));
    // Iterates by reference because the pointers must reach the stored rows; a copy would be gone
    // before png_write_image reads them.
    for (QByteArray &row : rows)
        pointers.push_back(reinterpret_cast<png_bytep>(row.data()));
    // Takes the whole image at once, so libpng makes the Adam7 passes itself when the layout is
    // interlaced.
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

QByteArray TiffFile(const TTiffFileLayout &layout, const TSamples &samples)
{
    TTiffMemory memory;
    TIFF *tiff = OpenTiffMemory(memory, "w");
    // TIFFSetField is variadic and cannot convert its arguments, hence the casts to the exact
    // width each tag expects. Bits and samples per pixel come before the extra samples and the
    // colour map, which libtiff checks or sizes by them.
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, std::uint32_t(samples.Width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, std::uint32_t(samples.Height));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, layout.Bits);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, std::uint16_t(samples.Channels));
    TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, layout.SampleFormat);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, layout.Photometric);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, layout.Planar ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
    if (!layout.ExtraSamples.empty())
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, std::uint16_t(layout.ExtraSamples.size()), layout.ExtraSamples.data());
    if (!layout.ColourMap.empty()) {
        // The three runs lie one after another: for 4 bits the map has 48 entries, green starts at
        // 16 and blue at 32.
        const std::size_t count = layout.ColourMap.size() / 3;
        TIFFSetField(tiff, TIFFTAG_COLORMAP, layout.ColourMap.data(), layout.ColourMap.data() + count,
                     layout.ColourMap.data() + 2 * count);
    }
    if (layout.InkSet != 0)
        TIFFSetField(tiff, TIFFTAG_INKSET, layout.InkSet);
    if (layout.Orientation != 0)
        TIFFSetField(tiff, TIFFTAG_ORIENTATION, layout.Orientation);
    // Gives one row ready for libtiff: all channels interleaved when the channel is negative,
    // otherwise a single channel copied into a one-channel image first. 16-bit samples stay in the
    // machine's order, as libtiff expects from its caller.
    const auto rowOf = [&](int y, int channel) {
        if (channel < 0)
            return PackedRow(samples, y, layout.Bits, false);
        TSamples plane{samples.Width, 1, 1, {}};
        for (int x = 0; x < samples.Width; ++x)
            plane.Values.push_back(samples.At(x, y, channel));
        return PackedRow(plane, 0, layout.Bits, false);
    };
    const int planes = layout.Planar ? samples.Channels : 1;
    if (layout.Tiled) {
        constexpr int Side = 16;
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, std::uint32_t(Side));
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, std::uint32_t(Side));
        // Bytes a pixel takes within one tile; the offsets below count in whole bytes, so a pixel
        // must fill whole bytes.
        const std::size_t pixelBytes = std::size_t(layout.Planar ? 1 : samples.Channels) * layout.Bits / 8;
        for (int plane = 0; plane < planes; ++plane)
            for (int y = 0; y < samples.Height; y += Side)
                for (int x = 0; x < samples.Width; x += Side) {
                    QByteArray tile(qsizetype(Side * Side * pixelBytes), '\0');
                    for (int r = 0; r < Side && y + r < samples.Height; ++r) {
                        const QByteArray row = rowOf(y + r, layout.Planar ? plane : -1);
                        // Cuts the copy at the right edge: for a row of 20 one-byte pixels the
                        // tile at x = 16 gets min(16, 20 - 16) = 4 bytes, and the rest stays zero.
                        // Rows below the image stay zero too, as a tile is written at full size.
                        const qsizetype bytes = std::min<qsizetype>(Side * pixelBytes, row.size() - x * pixelBytes);
                        std::memcpy(tile.data() + r * Side * pixelBytes, row.constData() + x * pixelBytes, bytes);
                    }
                    TIFFWriteTile(tiff, tile.data(), std::uint32_t(x), std::uint32_t(y), 0, std::uint16_t(plane));
                }
    } else {
        // Two rows a strip, so an image of more than two rows is spread over several strips.
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, std::uint32_t(2));
        for (int plane = 0; plane < planes; ++plane)
            for (int y = 0; y < samples.Height; ++y) {
                QByteArray row = layout.Bits > 16
                    ? QByteArray(qsizetype(samples.Width) * samples.Channels * layout.Bits / 8, '\0')
                    : rowOf(y, layout.Planar ? plane : -1);
                TIFFWriteScanline(tiff, row.data(), std::uint32_t(y), std::uint16_t(plane));
            }
    }
    // Closing writes the pending strip or tile data and the directory, so the bytes are taken only
    // afterwards.
    TIFFClose(tiff);
    return memory.Bytes;
}

namespace {

// Joins libjpeg's error manager to a jump target. Manager must stay the first member, because
// JumpOut casts the pointer to it back to the whole structure.
struct TJpegFailure
{
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
};

// Replaces libjpeg's default error_exit, which would end the test process. It must not return,
// since libjpeg does not expect to go on after an error.
void JumpOut(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<TJpegFailure *>(info->err)->Jump, 1);
}

} // namespace

QByteArray JpegFile(int colourSpace, bool adobeMarker, const TSamples &samples, int quality)
{
    jpeg_compress_struct info{};
    TJpegFailure failure{};
    info.err = jpeg_std_error(&failure.Manager);
    failure.Manager.error_exit = JumpOut;
    if (setjmp(failure.Jump))
        throw std::runtime_error("libjpeg refused the test image");
    jpeg_create_compress(&info);
    unsigned char *output = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &output, &size);
    info.image_width = JDIMENSION(samples.Width);
    info.image_height = JDIMENSION(samples.Height);
    info.input_components = samples.Channels;
    info.in_color_space = J_COLOR_SPACE(colourSpace);
    // Reads the input colour space and component count, so both are set before it.
    jpeg_set_defaults(&info);
    if (colourSpace == JCS_CMYK)
        jpeg_set_colorspace(&info, JCS_CMYK);
    // Set after the defaults and the colour space, as both calls choose this flag themselves and
    // would overwrite the caller's choice.
    info.write_Adobe_marker = adobeMarker ? TRUE : FALSE;
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < samples.Height; ++y) {
        QByteArray row = PackedRow(samples, y, 8, true);
        JSAMPROW pointer = reinterpret_cast<JSAMPROW>(row.data());
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The size and final buffer are known once compression has finished. The array copies the
    // data, so the buffer libjpeg allocated with malloc can be freed next.
    QByteArray bytes(reinterpret_cast<const char *>(output), qsizetype(size));
    std::free(output);
    return bytes;
}

QImage LibjpegDecoding(const QByteArray &bytes)
{
    jpeg_decompress_struct info{};
    TJpegFailure failure{};
    info.err = jpeg_std_error(&failure.Manager);
    failure.Manager.error_exit = JumpOut;
    if (setjmp(failure.Jump))
        throw std::runtime_error("libjpeg refused the test image");
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()), unsigned(bytes.size()));
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    QImage image(int(info.output_width), int(info.output_height),
                 info.output_components == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    while (info.output_scanline < info.output_height) {
        // Decodes straight into the image, asking for each row's address because QImage pads rows
        // to four bytes. The loop ends by output_scanline, which libjpeg advances.
        JSAMPROW row = image.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}

QByteArray GifFile(const std::vector<std::uint32_t> &colours, int transparentIndex, const TSamples &indexes)
{
    // Finds the smallest power of two that holds the colours, at least 2: five colours give bits =
    // 3 and a map of 8, the last three black. giflib refuses other map sizes.
    int bits = 1;
    while ((1u << bits) < colours.size())
        ++bits;
    std::vector<GifColorType> map(std::size_t(1) << bits, GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < colours.size(); ++i)
        map[i] = {GifByteType(colours[i] >> 16), GifByteType(colours[i] >> 8), GifByteType(colours[i])};
    QByteArray bytes;
    int error = 0;
    GifFileType *gif = EGifOpen(&bytes, AppendGif, &error);
    // The graphics control extension that carries transparency belongs to GIF89a, so that version
    // is chosen before the header is written.
    EGifSetGifVersion(gif, true);
    ColorMapObject *colourMap = GifMakeMapObject(1 << bits, map.data());
    EGifPutScreenDesc(gif, indexes.Width, indexes.Height, bits, 0, colourMap);
    // The extension applies to the image that follows it, so it goes before the image descriptor.
    // A negative index writes none.
    if (transparentIndex >= 0) {
        GraphicsControlBlock control{};
        control.TransparentColor = transparentIndex;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
    }
    EGifPutImageDesc(gif, 0, 0, indexes.Width, indexes.Height, false, nullptr);
    for (int y = 0; y < indexes.Height; ++y) {
        std::vector<GifPixelType> line;
        for (int x = 0; x < indexes.Width; ++x)
            line.push_back(GifPixelType(indexes.At(x, y, 0)));
        EGifPutLine(gif, line.data(), indexes.Width);
    }
    // giflib made its own copy for the screen descriptor, so this map is still owned here.
    GifFreeMapObject(colourMap);
    EGifCloseFile(gif, &error);
    return bytes;
}

std::uint32_t RleBitmapColour(int index)
{
    // Index 1 gives red 16, green 239, blue 7, or 0xFF10EF07. Indexes 0 to 15 keep red and green
    // within a byte; 16 would overflow both.
    return 0xFF000000u | std::uint32_t(index * 16) << 16 | std::uint32_t(255 - index * 16) << 8 | 7u;
}

QByteArray RleBitmap(int bitCount, int width, int height, int colours, const QByteArray &encoded, bool topDown)
{
    QByteArray bytes("BM");
    // Appends the value as it lies in memory, which matches the format's byte order on a
    // little-endian machine.
    const auto put32 = [&](std::uint32_t value) { bytes.append(reinterpret_cast<const char *>(&value), 4); };
    const auto put16 = [&](std::uint16_t value) { bytes.append(reinterpret_cast<const char *>(&value), 2); };
    // File header, info header and palette: 16 colours put the pixels at 14 + 40 + 64 = 118.
    const std::uint32_t offset = 14 + 40 + 4 * std::uint32_t(colours);
    put32(offset + std::uint32_t(encoded.size()));
    put32(0);
    put32(offset);
    put32(40);
    put32(std::uint32_t(width));
    // A negative height marks the rows as stored from the top down.
    put32(std::uint32_t(topDown ? -height : height));
    put16(1);
    put16(std::uint16_t(bitCount));
    put32(bitCount == 8 ? 1 : 2);
    put32(std::uint32_t(encoded.size()));
    put32(2835);
    put32(2835);
    put32(std::uint32_t(colours));
    put32(0);
    // The fourth byte of a palette entry is reserved in the format, so the alpha is cleared.
    for (int i = 0; i < colours; ++i)
        put32(RleBitmapColour(i) & 0x00FFFFFFu);
    return bytes + encoded;
}
