#pragma once

#include "platform/com/streams/Stream.h"

#include <memory>

// A COM stream is a shared handle to a byte stream: whoever holds one keeps the stream alive.
using IStream = std::shared_ptr<TStream>;

enum class TStreamOwnership { soReference, soOwned };

// An IStream over a platform stream. With soOwned the stream is freed with the last handle;
// with soReference the caller keeps it and must keep it alive while handles exist.
IStream TStreamAdapter(TStream *stream, TStreamOwnership ownership);
IStream TStreamAdapter(std::unique_ptr<TStream> stream);
