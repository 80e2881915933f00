#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

// Little-endian pieces of hand-made raster files.
struct TRasterBytes
{
    QByteArray Bytes;

    TRasterBytes &Raw(const QByteArray &bytes) { Bytes.append(bytes); return *this; }
    TRasterBytes &I32(std::int32_t value) { return Raw(QByteArray(reinterpret_cast<const char *>(&value), 4)); }
    TRasterBytes &I64(std::int64_t value) { return Raw(QByteArray(reinterpret_cast<const char *>(&value), 8)); }
    TRasterBytes &F32(float value) { return Raw(QByteArray(reinterpret_cast<const char *>(&value), 4)); }
    TRasterBytes &Text(const char *text) { I32(std::int32_t(qstrlen(text))); return Raw(QByteArray(text)); }
};

// One layer of a hand-made raster: a single cell as wide and high as the layer.
struct THandMadeLayer
{
    std::int32_t PixelType;
    std::vector<std::uint32_t> Palette;
    std::int32_t RowStride;
    std::int32_t Encoding;
    QByteArray Payload;
};

// A 4 x 2 raster of the type and display type with those layers, its stored size right.
QByteArray HandMadeRaster(std::int32_t pixelType, std::int32_t displayType, const std::vector<THandMadeLayer> &layers);
// A one-layer 4 x 2 raster of pixel type 5 without a palette, its cell stored in encoding.
QByteArray HandMadeGreyRaster(std::uint8_t encoding, const QByteArray &payload);
// The eight pixels of the hand-made grey raster.
QByteArray HandMadeGreyPixels();
