#pragma once

#include <cstdint>
#include <cstring>
#include <tiffio.h>
#include <vector>

// What the first directory of a TIFF file says about its samples.
struct TTiffLayout
{
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
    std::uint16_t Bits = 1;
    std::uint16_t Samples = 1;
    std::uint16_t Photometric = PHOTOMETRIC_MINISBLACK;
    std::uint16_t SampleFormat = SAMPLEFORMAT_UINT;
    std::uint16_t Planar = PLANARCONFIG_CONTIG;
    std::uint16_t InkSet = INKSET_CMYK;
    std::uint16_t Orientation = ORIENTATION_TOPLEFT;
    // The ExtraSamples tag: whether the file has it and what its first sample is.
    bool ExtraTagged = false;
    std::uint16_t FirstExtra = EXTRASAMPLE_UNSPECIFIED;
};

TTiffLayout ReadTiffLayout(TIFF *tiff);

// Every sample of the image from its strips or tiles, contiguous or in planes: the samples of a
// pixel together, rows of ceil(width × samples × bits / 8) bytes from the first stored row,
// 16-bit samples in the machine's byte order. A strip or tile that does not decode to its full
// size raises ERasterError "Неверный формат растра". Planes are joined for 8- and 16-bit
// samples only.
std::vector<std::uint8_t> ReadTiffSamples(TIFF *tiff, const TTiffLayout &layout);

// Sample `index` of a row of samples of `bits` bits (1, 2, 4, 8 or 16).
inline std::uint32_t TiffSampleAt(const std::uint8_t *row, std::size_t index, int bits)
{
    switch (bits) {
    case 16: {
        std::uint16_t value;
        std::memcpy(&value, row + 2 * index, 2);
        return value;
    }
    case 8:
        return row[index];
    default: {
        const std::size_t bit = index * std::size_t(bits);
        return (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
    }
    }
}
