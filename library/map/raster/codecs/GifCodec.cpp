/*
 * Reads the first image of a GIF onto a canvas of the screen's size and writes an image as a GIF
 * of one frame, both through giflib with callbacks that work on byte arrays in memory. Decoding
 * paints the frame over the background index, tracks the highest index in use and leaves the
 * choice of pixel type to IndexedImage. Encoding first brings the source to one index a byte, then
 * sends the screen, transparency, image descriptor and rows in the order the format lays down.
 */
#include "library/map/raster/codecs/DecodedImage.h"
#include "library/map/raster/codecs/DecodeErrors.h"
#include "library/map/raster/codecs/ImageLimits.h"
#include "library/map/raster/format/PixelTypes.h"

#include <algorithm>
#include <cstring>
#include <gif_lib.h>

namespace {

// What ReadGifBytes keeps between calls: the array is borrowed from the caller, and Position is
// the next unread byte.
struct TGifSource
{
    const QByteArray *Bytes;
    qsizetype Position;
};

// Hands over what is left when fewer than count bytes remain; giflib takes the short count as a
// failed read. With 3 bytes left and 10 asked for, it copies and returns 3.
int ReadGifBytes(GifFileType *gif, GifByteType *target, int count)
{
    auto *source = static_cast<TGifSource *>(gif->UserData);
    const int moved = int(std::min<qsizetype>(count, source->Bytes->size() - source->Position));
    std::memcpy(target, source->Bytes->constData() + source->Position, std::size_t(std::max(moved, 0)));
    source->Position += std::max(moved, 0);
    return moved;
}

int WriteGifBytes(GifFileType *gif, const GifByteType *data, int count)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(data), count);
    return count;
}

// The colour map's entries, the transparent colour of the first image's graphics control an
// alpha of 0.
std::vector<std::uint32_t> PaletteEntries(GifFileType *gif, const ColorMapObject &map)
{
    GraphicsControlBlock control{};
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif, 0, &control);
    std::vector<std::uint32_t> entries;
    for (int i = 0; i < map.ColorCount; ++i)
        entries.push_back(qRgba(map.Colors[i].Red, map.Colors[i].Green, map.Colors[i].Blue,
                                i == control.TransparentColor ? 0 : 255));
    return entries;
}

// The fewest bits, at least 1, that can number indexCount different indexes: 2 gives 1, 16 gives 4
// and 17 gives 5.
int BitsOfIndexes(int indexCount)
{
    int bits = 1;
    while ((1 << bits) < indexCount)
        ++bits;
    return bits;
}

} // namespace

TDecodedImage DecodeGif(const QByteArray &bytes)
{
    TGifSource source{&bytes, 0};
    int error = 0;
    GifFileType *gif = DGifOpen(&source, ReadGifBytes, &error);
    if (!gif)
        RaiseFormatError();
    // Closes the file on the normal return and when a later check throws. The pixels and colour
    // maps belong to gif, so they must be used before the function ends.
    struct TCloser
    {
        GifFileType *Gif;
        ~TCloser() { DGifCloseFile(Gif, nullptr); }
    } closer{gif};
    CheckDecodedSize(gif->SWidth, gif->SHeight, 8);
    if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1)
        RaiseFormatError();
    const SavedImage &first = gif->SavedImages[0];
    const ColorMapObject *map = first.ImageDesc.ColorMap ? first.ImageDesc.ColorMap : gif->SColorMap;
    if (!map || !first.RasterBits)
        RaiseFormatError();
    QImage indexes(gif->SWidth, gif->SHeight, QImage::Format_Indexed8);
    if (indexes.isNull())
        RaiseFormatError();
    indexes.fill(std::uint8_t(gif->SBackGroundColor));
    // Starts at the background, which fills whatever the frame leaves uncovered and so needs a
    // type that holds it too.
    int highestIndex = gif->SBackGroundColor;
    const GifImageDesc &frame = first.ImageDesc;
    for (int y = 0; y < frame.Height; ++y) {
        const int targetY = frame.Top + y;
        if (targetY < 0 || targetY >= indexes.height())
            continue;
        for (int x = 0; x < frame.Width; ++x) {
            const int targetX = frame.Left + x;
            const std::uint8_t index = first.RasterBits[std::size_t(y) * frame.Width + x];
            if (targetX >= 0 && targetX < indexes.width()) {
                indexes.scanLine(targetY)[targetX] = index;
                highestIndex = std::max<int>(highestIndex, index);
            }
        }
    }
    // Indexes beyond the colour map (which a sound file never has) still get a type that holds them.
    return IndexedImage(indexes, PaletteEntries(gif, *map), BitsOfIndexes(std::max(map->ColorCount, highestIndex + 1)));
}

QByteArray EncodeGif(const QImage &source)
{
    QImage image = source;
    if (image.format() == QImage::Format_Mono) {
        // Two entries keep their indexes and colours.
        image = source.convertToFormat(QImage::Format_Indexed8);
    } else if (image.format() != QImage::Format_Indexed8) {
        // Above 8 bits: the nearest colours of the fixed 256-colour palette.
        const TRasterPalette palette = DefaultPaletteOf(2);
        image = source.convertToFormat(QImage::Format_Indexed8,
                                       QList<QRgb>(palette.Entries.begin(), palette.Entries.end()),
                                       Qt::ThresholdDither);
    }
    QList<QRgb> table = image.colorTable();
    int bits = 1;
    while ((1 << bits) < table.size())
        ++bits;
    // A GIF colour map has a power of two entries, so the rest is filled with black: 5 colours
    // give bits 3 and a map of 8.
    std::vector<GifColorType> colors(std::size_t(1) << bits, GifColorType{0, 0, 0});
    for (int i = 0; i < table.size() && i < 256; ++i)
        colors[std::size_t(i)] = {GifByteType(qRed(table[i])), GifByteType(qGreen(table[i])), GifByteType(qBlue(table[i]))};
    QByteArray bytes;
    int error = 0;
    GifFileType *gif = EGifOpen(&bytes, WriteGifBytes, &error);
    if (!gif)
        throw ERasterError(QStringLiteral("Ошибка сохранения растра"));
    ColorMapObject *map = GifMakeMapObject(1 << bits, colors.data());
    // The first fully transparent entry is the image's transparent colour.
    const auto transparent = std::find_if(table.begin(), table.end(), [](QRgb entry) { return qAlpha(entry) == 0; });
    GraphicsControlBlock control{};
    control.TransparentColor = transparent == table.end() ? NO_TRANSPARENT_COLOR : int(transparent - table.begin());
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    // The transparency extension belongs to GIF89a, so the version must be chosen before the
    // screen descriptor writes the header.
    EGifSetGifVersion(gif, control.TransparentColor != NO_TRANSPARENT_COLOR);
    bool ok = map && EGifPutScreenDesc(gif, image.width(), image.height(), bits, 0, map) == GIF_OK
        && (control.TransparentColor == NO_TRANSPARENT_COLOR
            || EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK)
        && EGifPutImageDesc(gif, 0, 0, image.width(), image.height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < image.height(); ++y)
        ok = EGifPutLine(gif, const_cast<GifPixelType *>(image.constScanLine(y)), image.width()) == GIF_OK;
    GifFreeMapObject(map);
    // Closing writes the trailer and frees gif, so it stands first in the condition to run even
    // after a failed step; its own failure counts too.
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    if (!ok)
        throw ERasterError(QStringLiteral("Ошибка сохранения растра"));
    return bytes;
}
