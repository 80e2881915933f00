/*
 * Packs and unpacks zlib data in one call each, with the output room fixed beforehand: by
 * compressBound when packing, by the caller when inflating.
 */
#include "library/map/raster/codecs/ZlibCodec.h"

#include "library/map/raster/RasterError.h"

#include <zlib.h>

QByteArray ZlibCompress(const QByteArray &bytes)
{
    // The worst-case length. compress2 takes it as the room available and replaces it with the
    // length used, to which the array is then trimmed.
    uLongf size = compressBound(uLong(bytes.size()));
    QByteArray compressed(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef *>(compressed.data()), &size,
                  reinterpret_cast<const Bytef *>(bytes.constData()), uLong(bytes.size()), Z_DEFAULT_COMPRESSION)
        != Z_OK)
        throw ERasterError(QStringLiteral("Ошибка сохранения ячейки растра"));
    compressed.resize(qsizetype(size));
    return compressed;
}

bool ZlibInflateExactly(const QByteArray &compressed, std::uint8_t *target, std::int64_t count)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.constData()));
    stream.avail_in = uInt(compressed.size());
    stream.next_out = target;
    stream.avail_out = uInt(count);
    // All input and all room are given at once, so one call inflates everything there is.
    const int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    // A full target decides success. A stream holding more than count bytes stops early with Z_OK
    // or Z_BUF_ERROR, which is accepted; a data error is refused even if the target is full.
    return stream.avail_out == 0 && (result == Z_OK || result == Z_STREAM_END || result == Z_BUF_ERROR);
}
