#pragma once

#include "library/map/raster/RasterError.h"

#include <cstdint>

// The largest side of a raster, and the most bytes one decoded image or one copy of a whole
// raster may take: what claims more is refused before its pixels are allocated.
constexpr std::int64_t MaxRasterSide = 1000000;
constexpr std::int64_t MaxDecodedImageBytes = std::int64_t(1) << 30;

inline bool DecodedSizeAllowed(std::int64_t width, std::int64_t height, int bitsPerPixel)
{
    return width >= 1 && height >= 1 && width <= MaxRasterSide && height <= MaxRasterSide
        && (width * bitsPerPixel + 31) / 32 * 4 * height <= MaxDecodedImageBytes;
}

inline void CheckDecodedSize(std::int64_t width, std::int64_t height, int bitsPerPixel)
{
    if (width < 1 || height < 1 || width > MaxRasterSide || height > MaxRasterSide)
        throw ERasterError(QStringLiteral("Неверный формат растра"));
    if (!DecodedSizeAllowed(width, height, bitsPerPixel))
        throw ERasterError(QStringLiteral("Файл не может быть открыт. Возможно он слишком велик"));
}
