/*
 * Wraps platform streams in shared handles, with the deleter deciding whether the last handle
 * frees the stream.
 */
#include "platform/com/streams/ComStream.h"

IStream TStreamAdapter(TStream *stream, TStreamOwnership ownership)
{
    if (ownership == TStreamOwnership::soOwned)
        return IStream(stream);
    // The empty deleter leaves the stream to its caller.
    return IStream(stream, [](TStream *) {});
}

IStream TStreamAdapter(std::unique_ptr<TStream> stream)
{
    return IStream(std::move(stream));
}
