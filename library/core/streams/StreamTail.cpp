/*
 * Shifts positions and sizes by a fixed offset on the way to and from a wrapped stream, whose
 * single position the tail shares, so reads and writes pass straight through.
 */
#include "library/core/streams/StreamTail.h"

#include <algorithm>

TStreamTail::TStreamTail(IStream stream, std::int64_t offset)
    : stream(std::move(stream)), offset(offset)
{
}

std::int64_t TStreamTail::Read(void *buffer, std::int64_t count)
{
    return stream->Read(buffer, count);
}

std::int64_t TStreamTail::Write(const void *buffer, std::int64_t count)
{
    return stream->Write(buffer, count);
}

std::int64_t TStreamTail::Seek(std::int64_t to, TSeekOrigin origin)
{
    std::int64_t base = 0;
    if (origin == TSeekOrigin::soCurrent)
        base = stream->Position() - offset;
    else if (origin == TSeekOrigin::soEnd)
        base = Size();
    // With offset 100 and the wrapped stream at 130, base is 30, so moving by -40 gives -10 and is
    // refused before the wrapped stream moves.
    if (base + to < 0)
        return -1;
    const std::int64_t reached = stream->Seek(offset + base + to, TSeekOrigin::soBeginning);
    return reached < 0 ? -1 : reached - offset;
}

void TStreamTail::SetSize(std::int64_t newSize)
{
    // A negative size goes on unshifted, since adding offset could make it a valid size that cuts
    // into the data before the tail.
    stream->SetSize(newSize < 0 ? newSize : offset + newSize);
}

std::int64_t TStreamTail::Size()
{
    return std::max<std::int64_t>(stream->Size() - offset, 0);
}

IStream StreamFromPosition(const IStream &stream)
{
    const std::int64_t position = stream->Position();
    if (position <= 0)
        return stream;
    return std::make_shared<TStreamTail>(stream, position);
}
