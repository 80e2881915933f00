#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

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

// A one-layer 4 x 2 raster of pixel type 5 whose single cell holds payload in encoding; the
// stored size is right.
QByteArray HandMadeGreyRaster(std::uint8_t encoding, const QByteArray &payload);
// The eight pixels of the hand-made raster.
QByteArray HandMadeGreyPixels();
