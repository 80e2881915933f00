#pragma once

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <vector>

// Image files of the foreign formats, written at test time by libpng, libtiff, libjpeg and
// giflib from known samples, so that a test can say exactly what a file holds.

// The samples of a test image: width × height pixels of `Channels` samples, row by row.
struct TSamples
{
    int Width = 0;
    int Height = 0;
    int Channels = 1;
    std::vector<std::uint32_t> Values;

    std::uint32_t At(int x, int y, int channel) const
    {
        return Values[(std::size_t(y) * Width + x) * Channels + channel];
    }
    std::uint32_t &At(int x, int y, int channel) { return Values[(std::size_t(y) * Width + x) * Channels + channel]; }
};

// Samples spread over 0..maximum, different for each seed.
TSamples PatternSamples(int width, int height, int channels, std::uint32_t maximum, std::uint32_t seed = 1);

struct TPngFileLayout
{
    int ColorType = 0;
    int Depth = 8;
    std::vector<std::uint32_t> Palette; // 0xAARRGGBB: PLTE, with tRNS where an alpha is below 255
    int TransparentGrey = -1;           // tRNS of a grey image
    bool Interlaced = false;
};
QByteArray PngFile(const TPngFileLayout &layout, const TSamples &samples);

struct TTiffFileLayout
{
    std::uint16_t Photometric = 1;
    std::uint16_t Bits = 8;
    std::uint16_t SampleFormat = 1;
    std::vector<std::uint16_t> ExtraSamples;
    std::vector<std::uint16_t> ColourMap; // red, green and blue runs of 2^bits entries
    std::uint16_t InkSet = 0;             // 0: no InkSet tag
    bool Tiled = false;
    bool Planar = false;
    std::uint16_t Orientation = 0; // 0: no Orientation tag
};
// Samples of 32 and 64 bits are written as zero bytes.
QByteArray TiffFile(const TTiffFileLayout &layout, const TSamples &samples);

// Colour space JCS_GRAYSCALE, JCS_RGB, JCS_CMYK or JCS_UNKNOWN (the samples' channels become
// the components). A CMYK file without the Adobe marker holds the inks as they are.
QByteArray JpegFile(int colourSpace, bool adobeMarker, const TSamples &samples, int quality = 90);
// libjpeg's own decoding of a grey or colour JPEG: Format_Grayscale8 or Format_RGB888.
QImage LibjpegDecoding(const QByteArray &bytes);

// A GIF of the colours (0x00RRGGBB; the colour map is padded to a power of two) and indexes.
QByteArray GifFile(const std::vector<std::uint32_t> &colours, int transparentIndex, const TSamples &indexes);

// A bottom-up (or top-down) bitmap of bitCount 4 or 8 with a palette of `colours` entries
// (entry i is RleBitmapColour(i)) and the encoded pixels in compression 2 (RLE4) or 1 (RLE8).
std::uint32_t RleBitmapColour(int index);
QByteArray RleBitmap(int bitCount, int width, int height, int colours, const QByteArray &encoded, bool topDown = false);
