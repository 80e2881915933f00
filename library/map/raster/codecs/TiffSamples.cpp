/*
 * Reads a TIFF's tags into a layout and decodes its pixels into one buffer. The layout has to be
 * filled first, because the buffer sizes and the choice between contiguous and separate planes
 * come from it. A plane is filled by the strip or the tile reader, and both compare libtiff's row
 * size with the computed one before decoding. Separate planes are then interleaved pixel by pixel.
 */
#include "library/map/raster/codecs/TiffSamples.h"

#include "library/map/raster/codecs/DecodeErrors.h"
#include "library/map/raster/codecs/ImageLimits.h"

#include <algorithm>
#include <cstring>

TTiffLayout ReadTiffLayout(TIFF *tiff)
{
    TTiffLayout layout;
    // TIFFGetField leaves its target alone when the tag is missing, so the struct's own default
    // stays; the Defaulted calls supply libtiff's default instead.
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &layout.Width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &layout.Height);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &layout.Bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &layout.Samples);
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &layout.Photometric);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &layout.SampleFormat);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &layout.Planar);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_INKSET, &layout.InkSet);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ORIENTATION, &layout.Orientation);
    std::uint16_t extraCount = 0;
    // Points into memory owned by libtiff, so it is not freed and only its first value is kept.
    std::uint16_t *extras = nullptr;
    if (TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extras) && extraCount > 0 && extras) {
        layout.ExtraTagged = true;
        layout.FirstExtra = extras[0];
    }
    return layout;
}

namespace {

// One plane (all samples of a contiguous image, or one sample of a planar one), rows of rowBytes.
struct TSamplePlane
{
    std::vector<std::uint8_t> Bytes;
    std::size_t RowBytes;
    int PixelBits;
};

void ReadStrips(TIFF *tiff, const TTiffLayout &layout, TSamplePlane &plane, std::uint16_t sample)
{
    // Strips are decoded straight into the plane, so libtiff's rows must be exactly RowBytes long
    // or later rows would land in the wrong place.
    if (TIFFScanlineSize64(tiff) != plane.RowBytes)
        RaiseFormatError();
    std::uint32_t rowsPerStrip = layout.Height;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    // A file without the tag gets the largest 32-bit value, meaning one strip for everything; the
    // clamp brings it down to the height. The lower bound keeps a zero from stalling the loop.
    rowsPerStrip = std::clamp<std::uint32_t>(rowsPerStrip, 1, layout.Height);
    for (std::uint32_t row = 0; row < layout.Height; row += rowsPerStrip) {
        // The last strip may be shorter: 100 rows in strips of 32 are read as 32, 32, 32 and 4.
        const std::uint32_t rows = std::min(rowsPerStrip, layout.Height - row);
        const tmsize_t bytes = tmsize_t(plane.RowBytes * rows);
        if (TIFFReadEncodedStrip(tiff, TIFFComputeStrip(tiff, row, sample), plane.Bytes.data() + plane.RowBytes * row,
                                 bytes) != bytes)
            RaiseFormatError();
    }
}

void ReadTiles(TIFF *tiff, const TTiffLayout &layout, TSamplePlane &plane, std::uint16_t sample)
{
    std::uint32_t tileWidth = 0, tileHeight = 0;
    TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tileWidth);
    TIFFGetField(tiff, TIFFTAG_TILELENGTH, &tileHeight);
    const std::uint64_t tileRowBytes = (std::uint64_t(tileWidth) * plane.PixelBits + 7) / 8;
    const std::uint64_t tileBytes = TIFFTileSize64(tiff);
    // Tiles start on whole bytes of a row, and a tile holds its rows.
    if (tileWidth == 0 || tileHeight == 0 || std::uint64_t(tileWidth) * plane.PixelBits % 8 != 0
        || TIFFTileRowSize64(tiff) != tileRowBytes || tileBytes < tileRowBytes * tileHeight
        || tileBytes > std::uint64_t(MaxDecodedImageBytes))
        RaiseFormatError();
    std::vector<std::uint8_t> tile(tileBytes);
    for (std::uint32_t y = 0; y < layout.Height; y += tileHeight)
        for (std::uint32_t x = 0; x < layout.Width; x += tileWidth) {
            // Tiles at the right and bottom edges are stored at full size too, so a full tile is
            // required and only the part inside the image is copied.
            if (TIFFReadTile(tiff, tile.data(), x, y, 0, sample) != tmsize_t(tileBytes))
                RaiseFormatError();
            // Exact, because x is a multiple of the tile width and a tile row is whole bytes.
            const std::size_t offset = std::size_t(x) * plane.PixelBits / 8;
            // For an image 100 pixels wide with tiles of 64, the second tile gives 36 pixels.
            const std::size_t bytes = (std::size_t(std::min(tileWidth, layout.Width - x)) * plane.PixelBits + 7) / 8;
            for (std::uint32_t r = 0; r < std::min(tileHeight, layout.Height - y); ++r)
                std::memcpy(plane.Bytes.data() + plane.RowBytes * (y + r) + offset, tile.data() + tileRowBytes * r, bytes);
        }
}

} // namespace

std::vector<std::uint8_t> ReadTiffSamples(TIFF *tiff, const TTiffLayout &layout)
{
    // With a single sample the two arrangements are the same, so the contiguous path serves both.
    const bool planar = layout.Planar == PLANARCONFIG_SEPARATE && layout.Samples > 1;
    if (planar && layout.Bits % 8 != 0)
        RaiseUnsupportedSamples();
    const int planeSamples = planar ? 1 : layout.Samples;
    const int pixelBits = planeSamples * layout.Bits;
    const std::size_t planeRowBytes = (std::size_t(layout.Width) * pixelBits + 7) / 8;
    // Comes before the allocation, as the dimensions are whatever the file claims.
    CheckDecodedSize(layout.Width, layout.Height, layout.Samples * layout.Bits);
    TSamplePlane plane{std::vector<std::uint8_t>(planeRowBytes * layout.Height), planeRowBytes, pixelBits};
    // Refills the same plane buffer on each call, so a plane must be copied out before the next
    // one is read.
    const auto readPlane = [&](std::uint16_t sample) {
        if (TIFFIsTiled(tiff))
            ReadTiles(tiff, layout, plane, sample);
        else
            ReadStrips(tiff, layout, plane, sample);
    };
    if (!planar) {
        readPlane(0);
        // A member of a local is not moved implicitly; without std::move the whole image would be
        // copied.
        return std::move(plane.Bytes);
    }
    // Planes of whole bytes: sample s of pixel i goes to (i × samples + s) × bytes.
    const std::size_t sampleBytes = layout.Bits / 8;
    const std::size_t pixels = std::size_t(layout.Width) * layout.Height;
    std::vector<std::uint8_t> joined(pixels * layout.Samples * sampleBytes);
    for (std::uint16_t sample = 0; sample < layout.Samples; ++sample) {
        readPlane(sample);
        // Plane rows have no padding here, so the plane is walked as one flat array. With 3
        // samples of 2 bytes, sample 1 of pixel 5 goes to byte (15 + 1) × 2 = 32.
        for (std::size_t i = 0; i < pixels; ++i)
            std::memcpy(joined.data() + (i * layout.Samples + sample) * sampleBytes,
                        plane.Bytes.data() + i * sampleBytes, sampleBytes);
    }
    return joined;
}
