#pragma once

#include <cstdint>
#include <vector>

// Palette flags.
constexpr std::int32_t PaletteHasAlpha = 1;
constexpr std::int32_t PaletteGreyScale = 2;
constexpr std::int32_t PaletteHalftone = 4;

// A palette in the stored layout: flags, then 0xAARRGGBB entries. No entries: no palette.
struct TRasterPalette
{
    std::int32_t Flags = 0;
    std::vector<std::uint32_t> Entries;

    bool Empty() const { return Entries.empty(); }
    bool operator==(const TRasterPalette &) const = default;
};

// True for the 2-entry black and white palette and the 16 and 256 grey ramps.
bool IsGreyPalette(const TRasterPalette &palette);
