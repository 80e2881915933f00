#pragma once

#include "library/map/raster/format/RasterPalette.h"

#include <QImage>
#include <QString>
#include <cstdint>

// The pixel types that rasters, layers and cells share: 0 to 11 are pictures, 12 to 16 data
// (samples, not colours).
constexpr std::uint8_t MaxPixelType = 16;
constexpr std::uint8_t FirstDataPixelType = 12;

inline bool IsDataPixelType(std::uint8_t type) { return type >= FirstDataPixelType; }

// The text the information dialog shows; "(неизвестно)" for other values.
QString PixelTypeText(std::uint8_t type);
// The text of a cell encoding; "(неизвестно)" for other values.
QString CellEncodingText(std::uint8_t encoding);

// Palette entries of the type (2, 16 or 256), 0 for types without a palette.
int PaletteSizeOf(std::uint8_t type);
// The default palette of a type with a palette; an empty palette for the others.
TRasterPalette DefaultPaletteOf(std::uint8_t type);
// Cell widths are rounded up to this multiple (1: no rounding).
int CellWidthMultipleOf(std::uint8_t type);
// Bytes of a row of Width pixels before rounding to 4. Raises ERasterError "Неверный формат
// данных" for a type above 16.
std::int64_t RowBytesOf(std::uint8_t type, std::int64_t width);
// The type of the next coarser layer; raises ERasterError "Неверный формат данных" for data
// and unknown types.
std::uint8_t CoarserPixelTypeOf(std::uint8_t type);
// The encoding a new layer of the type gets.
std::uint8_t EncodingFor(std::uint8_t type, int layerIndex, bool lossless);

// The memory layout of a cell as an image, where one exists (the 4-bit types and ARGB 1-5-5-5
// have none: QImage::Format_Invalid).
QImage::Format NativeImageFormatOf(std::uint8_t type);
