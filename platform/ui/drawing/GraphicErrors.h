#pragma once

#include "platform/base/Exception.h"

// A picture's bytes are not a picture of the expected format.
ROAD_DECLARE_EXCEPTION(EInvalidGraphic, Exception);
// A named resource is not in the program.
ROAD_DECLARE_EXCEPTION(EResNotFound, Exception);

// Raise them with their standard messages.
[[noreturn]] void RaiseInvalidBitmap();
[[noreturn]] void RaiseResourceNotFound(const QString &name);
