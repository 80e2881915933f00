/*
 * Inflates a source stream on demand. Compressed bytes are fetched in chunks into an input buffer,
 * and zlib keeps its place in it between calls, so each read goes on where the last one stopped.
 * Position counts plain bytes delivered, and forward seeks are made by reading and discarding.
 */
#include "platform/com/streams/ZDecompressionStream.h"

#include <algorithm>
#include <limits>
#include <zlib.h>

struct TZDecompressionStream::Inflater
{
    // Zeroed because inflateInit reads the allocator and input fields; null allocators select
    // zlib's own.
    z_stream state{};
};

namespace {

constexpr std::size_t InputChunk = 64 * 1024;

[[noreturn]] void RaiseDataError()
{
    throw EZDecompressionError(QStringLiteral("Ошибка в сжатых данных"));
}

} // namespace

TZDecompressionStream::TZDecompressionStream(TStream &source)
    : source(source), inflater(std::make_unique<Inflater>()), input(InputChunk)
{
    if (inflateInit(&inflater->state) != Z_OK)
        RaiseDataError();
}

TZDecompressionStream::~TZDecompressionStream()
{
    inflateEnd(&inflater->state);
}

std::int64_t TZDecompressionStream::Read(void *buffer, std::int64_t count)
{
    z_stream &state = inflater->state;
    std::int64_t done = 0;
    while (done < count && !finished) {
        // Refills only when zlib has used all earlier input, since leftover bytes in the buffer
        // are still needed.
        if (state.avail_in == 0) {
            const std::int64_t got = source.Read(input.data(), std::int64_t(input.size()));
            if (got <= 0)
                break; // the compressed data end early
            state.next_in = input.data();
            state.avail_in = static_cast<uInt>(got);
        }
        // zlib counts output in uInt, so a larger request is served in several rounds.
        const std::int64_t part =
            std::min<std::int64_t>(count - done, std::numeric_limits<uInt>::max());
        state.next_out = static_cast<Bytef *>(buffer) + done;
        state.avail_out = static_cast<uInt>(part);
        const int result = inflate(&state, Z_NO_FLUSH);
        // avail_out now holds the unused room: 100 offered and 40 left means 60 bytes produced.
        done += part - state.avail_out;
        if (result == Z_STREAM_END)
            finished = true;
        else if (result != Z_OK && result != Z_BUF_ERROR)
            RaiseDataError();
    }
    position += done;
    return done;
}

std::int64_t TZDecompressionStream::Write(const void *, std::int64_t)
{
    RaiseInvalidOperation();
}

std::int64_t TZDecompressionStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    // Stays -1 for soEnd, which is refused like a backward move. At position 100, soBeginning with
    // 150 skips 50, while 40 gives -60 and raises.
    std::int64_t skip = -1;
    if (origin == TSeekOrigin::soCurrent)
        skip = offset;
    else if (origin == TSeekOrigin::soBeginning)
        skip = offset - position;
    if (skip < 0)
        RaiseInvalidOperation();
    char scratch[8192];
    while (skip > 0) {
        const std::int64_t got =
            Read(scratch, std::min<std::int64_t>(skip, std::int64_t(sizeof scratch)));
        // The data may end before the target, in which case the returned position is the end
        // reached.
        if (got <= 0)
            break;
        skip -= got;
    }
    return position;
}

void TZDecompressionStream::SetSize(std::int64_t)
{
    RaiseInvalidOperation();
}

// Overrides the inherited measuring, which would seek to the end and back.
std::int64_t TZDecompressionStream::Size()
{
    RaiseInvalidOperation();
}

void TZDecompressionStream::RaiseInvalidOperation()
{
    throw EZDecompressionError(QStringLiteral("Недопустимая операция со сжатым потоком"));
}
