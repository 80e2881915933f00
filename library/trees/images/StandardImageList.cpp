#include "library/trees/images/StandardImageList.h"

#include "platform/ui/drawing/GraphicErrors.h"

#include <QFile>
#include <QtEndian>
#include <zlib.h>

namespace {

// The largest bitmap a stored image list may hold; no picture strip comes near it.
constexpr qsizetype MaxStoredBitmapSize = 64 * 1024 * 1024;

// Inflates the stored bytes as far as they go. Consumed tells how many input bytes the
// reader took; Complete whether the zlib stream ended properly.
struct InflateResult
{
    QByteArray Data;
    qsizetype Consumed = 0;
    bool Complete = false;
    bool Opened = false;
};

InflateResult Inflate(const QByteArray &stored, qsizetype limit)
{
    InflateResult result;
    z_stream stream{};
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(stored.constData()));
    stream.avail_in = uInt(stored.size());
    if (inflateInit(&stream) != Z_OK)
        return result;
    result.Opened = true;
    char chunk[16384];
    int status = Z_OK;
    while (status == Z_OK && result.Data.size() <= limit) {
        stream.next_out = reinterpret_cast<Bytef *>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        result.Data.append(chunk, qsizetype(sizeof chunk - stream.avail_out));
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0)
            break;
    }
    result.Complete = status == Z_STREAM_END;
    result.Consumed = qsizetype(stream.total_in);
    inflateEnd(&stream);
    return result;
}

// The BMP file inside inflated data, or empty when the length does not match what is there.
QByteArray BitmapBytes(const QByteArray &data)
{
    if (data.size() < 4)
        return {};
    const qint32 length = qFromLittleEndian<qint32>(data.constData());
    if (length <= 0 || length > data.size() - 4)
        return {};
    return data.mid(4, length);
}

// A bitmap file whose header says it is longer than the bytes at hand is cut short.
QImage LoadWholeBitmap(const QByteArray &bytes)
{
    constexpr qsizetype FileHeaderSize = 14;
    if (bytes.size() < FileHeaderSize || !bytes.startsWith("BM"))
        return {};
    const quint32 fileSize = qFromLittleEndian<quint32>(bytes.constData() + 2);
    if (fileSize > quint64(bytes.size()))
        return {};
    QImage bitmap;
    bitmap.loadFromData(bytes, "BMP");
    return bitmap;
}

} // namespace

QImage ReadStoredImageListBitmap(const QByteArray &stored)
{
    const InflateResult inflated = Inflate(stored, MaxStoredBitmapSize + 4);
    QImage bitmap;
    if (inflated.Complete) {
        const QByteArray bytes = BitmapBytes(inflated.Data);
        bitmap = LoadWholeBitmap(bytes);
    }
    if (bitmap.isNull()) {
        const qsizetype from = inflated.Opened ? inflated.Consumed : 0;
        bitmap = LoadWholeBitmap(stored.mid(from));
    }
    if (bitmap.isNull())
        RaiseInvalidBitmap();
    return bitmap;
}

QString ImageListResourcePath(const QString &ResName)
{
    return QStringLiteral(":/images/") + ResName;
}

TStandardImageList::TStandardImageList(QObject *parent, int width, int height)
    : TCustomImageList(parent, width, height)
{
}

void TStandardImageList::LoadFromResource(const QString &ResName)
{
    QFile resource(ImageListResourcePath(ResName));
    if (!resource.open(QIODevice::ReadOnly))
        RaiseResourceNotFound(ResName);
    LoadFromStoredBytes(resource.readAll());
}

void TStandardImageList::LoadFromStoredBytes(const QByteArray &stored)
{
    const QImage bitmap = ReadStoredImageListBitmap(stored);
    if (Height() <= 0)
        return;
    for (int row = 0; row < bitmap.height() / Height(); ++row)
        AddMasked(bitmap.copy(0, row * Height(), bitmap.width(), Height()), Colors::clFuchsia);
}
