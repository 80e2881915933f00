#pragma once

#include "platform/com/streams/ComStream.h"

// The part of a COM stream from a given offset on, seen as a stream of its own: position 0 is
// that offset, and sizes and positions count from it. A property stream stored after other
// data is read and written through one, so that the forms that address their data from the
// start of their stream find it where it is.
class TStreamTail : public TStream
{
public:
    TStreamTail(IStream stream, std::int64_t offset);

    std::int64_t Read(void *buffer, std::int64_t count) override;
    std::int64_t Write(const void *buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    void SetSize(std::int64_t newSize) override;
    std::int64_t Size() override;
    bool HasSize() const override { return stream->HasSize(); }
    int LastSystemError() const override { return stream->LastSystemError(); }

private:
    IStream stream;
    std::int64_t offset;
};

// The stream itself when it stands at its start, else its tail from its position.
IStream StreamFromPosition(const IStream &stream);
