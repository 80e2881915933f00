/*
 * Forwards each call to the held COM stream; a negative count from Read or Write becomes 0, so
 * callers see it as nothing transferred.
 */
#include "library/core/streams/OleStream.h"

#include <algorithm>

std::int64_t TOleStream::Read(void *buffer, std::int64_t count)
{
    return std::max<std::int64_t>(0, stream->Read(buffer, count));
}

std::int64_t TOleStream::Write(const void *buffer, std::int64_t count)
{
    return std::max<std::int64_t>(0, stream->Write(buffer, count));
}

std::int64_t TOleStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    return stream->Seek(offset, origin);
}

void TOleStream::SetSize(std::int64_t newSize)
{
    stream->SetSize(newSize);
}
