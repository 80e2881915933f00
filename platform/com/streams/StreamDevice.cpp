/*
 * Maps device positions to stream positions by adding the origin taken at creation. With origin 30
 * in a stream of 100 bytes, the size is 70 and seek(5) goes to 35.
 */
#include "platform/com/streams/StreamDevice.h"

#include <algorithm>

TStreamDevice::TStreamDevice(TStream &stream, OpenMode mode)
    : stream(stream), origin(stream.Position())
{
    // Without Unbuffered, QIODevice would read ahead and leave the stream's position beyond what
    // the reader consumed.
    open(mode | QIODevice::Unbuffered);
}

qint64 TStreamDevice::size() const
{
    return std::max<std::int64_t>(0, stream.Size() - origin);
}

bool TStreamDevice::seek(qint64 position)
{
    // The stream moves first; QIODevice's own position follows only when that succeeded.
    if (position < 0 || stream.Seek(origin + position, TSeekOrigin::soBeginning) < 0)
        return false;
    return QIODevice::seek(position);
}

qint64 TStreamDevice::readData(char *data, qint64 maxSize)
{
    return stream.Read(data, maxSize);
}

qint64 TStreamDevice::writeData(const char *data, qint64 maxSize)
{
    const qint64 written = stream.Write(data, maxSize);
    // Write reports a failure as a short count, so nothing written of a non-empty request becomes
    // QIODevice's error value -1.
    return written == 0 && maxSize > 0 ? -1 : written;
}
