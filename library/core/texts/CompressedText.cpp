/*
 * Chains zlib and base 51, and undoes them in reverse order. The text does not record the original
 * size, so the caller must know it exactly to decompress.
 */
#include "library/core/texts/CompressedText.h"

#include "library/core/texts/Base51.h"

#include <QByteArray>
#include <cstring>
#include <limits>
#include <zlib.h>

QString CompressToText(const char *buffer, qsizetype count)
{
    // The worst-case size serves as capacity; compress2 replaces it with the size actually used.
    uLongf length = compressBound(static_cast<uLong>(count));
    QByteArray packed(static_cast<qsizetype>(length), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef *>(packed.data()), &length,
                  reinterpret_cast<const Bytef *>(buffer), static_cast<uLong>(count),
                  Z_BEST_COMPRESSION)
        != Z_OK)
        return QString();
    // Without this cut the unused, uninitialized tail would be encoded too.
    packed.truncate(static_cast<qsizetype>(length));
    return EncodeBase51(packed);
}

bool DecompressFromText(const QString &text, char *buffer, qsizetype size)
{
    QByteArray packed(Base51DecodedSize(text), Qt::Uninitialized);
    if (size < 0 || size > std::numeric_limits<uInt>::max()
        || !DecodeBase51(text, packed.data(), packed.size()))
        return false;
    // One byte of room more than asked: data that reaches it would not fit.
    QByteArray plain(size + 1, Qt::Uninitialized);
    uLongf length = static_cast<uLongf>(plain.size());
    // Length goes in as capacity and comes out as the byte count. For size 10 the room is 11: data
    // of 11 bytes unpack but fail the length comparison, and longer data make uncompress fail.
    if (uncompress(reinterpret_cast<Bytef *>(plain.data()), &length,
                   reinterpret_cast<const Bytef *>(packed.constData()),
                   static_cast<uLong>(packed.size()))
            != Z_OK
        || length != static_cast<uLongf>(size))
        return false;
    // The caller's buffer is touched only here, after every check has passed, so a failure leaves
    // it unchanged.
    if (length > 0)
        std::memcpy(buffer, plain.constData(), length);
    return true;
}
