#pragma once

#include "platform/com/streams/ComStream.h"

// A platform stream that works on a COM stream, holding it for its own life. The results of
// the COM stream are passed on as they come.
class TOleStream : public TStream
{
public:
    explicit TOleStream(IStream stream) : stream(std::move(stream)) {}

    std::int64_t Read(void *buffer, std::int64_t count) override;
    std::int64_t Write(const void *buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    void SetSize(std::int64_t newSize) override;
    std::int64_t Size() override { return stream->Size(); }
    bool HasSize() const override { return stream->HasSize(); }
    int LastSystemError() const override { return stream->LastSystemError(); }

private:
    IStream stream;
};
