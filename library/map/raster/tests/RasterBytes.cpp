/*
 * Assembles small raster files byte by byte, without the program's writer, so that tests can store
 * payloads and types of their choice. The fields follow the order in which the reader takes them,
 * and a change of the format has to be repeated here. Tables and the total size are first zeros
 * and are patched once the positions are known.
 */
#include "library/map/raster/tests/RasterBytes.h"

#include <cstring>

QByteArray HandMadeGreyPixels()
{
    // The length is given because the data begins with a zero byte, where a plain string would
    // end.
    return QByteArray("\x00\x40\x80\xFF\x10\x20\x30\x40", 8);
}

QByteArray HandMadeRaster(std::int32_t pixelType, std::int32_t displayType, const std::vector<THandMadeLayer> &layers)
{
    TRasterBytes file;
    file.Raw("QUELMRST").I64(0).I32(1).I32(4).I32(2).I32(pixelType).I32(displayType);
    file.Text("title").Text("").Text("").Text("");
    file.I32(std::int32_t(layers.size()));
    std::vector<qsizetype> tables;
    for (const THandMadeLayer &layer : layers) {
        file.F32(4).F32(2).I32(4).I32(2).I32(layer.PixelType).I32(1);
        file.I32(std::int32_t(layer.Palette.size())).I32(0);
        for (std::uint32_t entry : layer.Palette)
            file.I32(std::int32_t(entry));
        file.I32(4).I32(2).I32(1).I32(1).I32(layer.RowStride).I32(layer.RowStride * 2).I32(layer.Encoding);
        // An offset rather than a pointer is kept, since later appends may move the buffer.
        tables.push_back(file.Bytes.size());
        file.I64(0).I64(0);
    }
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const std::int64_t position = file.Bytes.size();
        const std::int64_t size = layers[i].Payload.size();
        std::memcpy(file.Bytes.data() + tables[i], &position, 8);
        std::memcpy(file.Bytes.data() + tables[i] + 8, &size, 8);
        file.Raw(layers[i].Payload);
    }
    const std::int64_t total = file.Bytes.size();
    // The size field follows the eight signature bytes.
    std::memcpy(file.Bytes.data() + 8, &total, 8);
    return file.Bytes;
}

QByteArray HandMadeGreyRaster(std::uint8_t encoding, const QByteArray &payload)
{
    return HandMadeRaster(5, 5, {{5, {}, 4, encoding, payload}});
}
