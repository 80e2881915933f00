#include "library/map/raster/tests/RasterBytes.h"

#include <cstring>

QByteArray HandMadeGreyPixels()
{
    return QByteArray("\x00\x40\x80\xFF\x10\x20\x30\x40", 8);
}

QByteArray HandMadeGreyRaster(std::uint8_t encoding, const QByteArray &payload)
{
    TRasterBytes file;
    file.Raw("QUELMRST").I64(0).I32(1).I32(4).I32(2).I32(5).I32(5);
    file.Text("title").Text("").Text("").Text("");
    file.I32(1);
    // Layer: sizes, type, scale, no palette, grid 4 x 2 in one cell, stride 4, 8 bytes.
    file.F32(4).F32(2).I32(4).I32(2).I32(5).I32(1).I32(0).I32(0);
    file.I32(4).I32(2).I32(1).I32(1).I32(4).I32(8).I32(encoding);
    const std::int64_t payloadPosition = file.Bytes.size() + 16;
    file.I64(payloadPosition).I64(payload.size()).Raw(payload);
    const std::int64_t size = file.Bytes.size();
    std::memcpy(file.Bytes.data() + 8, &size, 8);
    return file.Bytes;
}
