/*
 * Reads and writes pictures as stored bytes, dropping the optional header before Qt decodes the
 * rest and writing none itself.
 */
#include "platform/ui/graphics/GraphicBlob.h"

#include <QBuffer>
#include <QtEndian>

namespace {

constexpr int headerSize = 8;

}

bool HasGraphicHeader(const QByteArray &bytes)
{
    if (bytes.size() < headerSize)
        return false;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    // All three fields must match, so a 108-byte value needs 100 in the last one; a plain BMP
    // starts with the letters BM and fails the first test.
    return qFromLittleEndian<quint16>(data) == 1 && qFromLittleEndian<quint16>(data + 2) == 0x0100
           && qFromLittleEndian<quint32>(data + 4) == quint32(bytes.size() - headerSize);
}

QByteArray StripGraphicHeader(const QByteArray &bytes)
{
    return HasGraphicHeader(bytes) ? bytes.mid(headerSize) : bytes;
}

QImage ReadGraphicBlob(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QImage();
    return QImage::fromData(StripGraphicHeader(bytes));
}

QByteArray WriteGraphicBlob(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}
