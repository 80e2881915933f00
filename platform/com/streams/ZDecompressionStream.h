#pragma once

#include "platform/base/Exception.h"
#include "platform/com/streams/Stream.h"

#include <memory>
#include <vector>

// Failures of zlib data: corrupt compressed bytes, or an operation that a decompression
// stream cannot do.
ROAD_DECLARE_EXCEPTION(EZlibError, Exception);
ROAD_DECLARE_EXCEPTION(EZDecompressionError, EZlibError);

// Reads the zlib-compressed data of a source stream, from the source's position at creation,
// as plain bytes. It moves only forward: Seek skips by reading. The source must outlive it;
// it may be read past the end of the compressed data.
class TZDecompressionStream : public TStream
{
public:
    explicit TZDecompressionStream(TStream &source);
    ~TZDecompressionStream() override;
    TZDecompressionStream(const TZDecompressionStream &) = delete;
    TZDecompressionStream &operator=(const TZDecompressionStream &) = delete;

    // Fewer bytes than asked at the end of the data; raises EZDecompressionError on corrupt data.
    std::int64_t Read(void *buffer, std::int64_t count) override;
    // Raises EZDecompressionError: the stream cannot be written.
    std::int64_t Write(const void *buffer, std::int64_t count) override;
    // Forward from the current position (soCurrent with an offset of 0 or more, soBeginning to
    // the position or beyond); anything else raises EZDecompressionError.
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    void SetSize(std::int64_t newSize) override;
    std::int64_t Size() override;
    bool HasSize() const override { return false; }

private:
    struct Inflater;
    [[noreturn]] static void RaiseInvalidOperation();

    TStream &source;
    std::unique_ptr<Inflater> inflater;
    std::vector<unsigned char> input;
    std::int64_t position = 0;
    bool finished = false;
};
