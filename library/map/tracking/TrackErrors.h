#pragma once

#include "platform/base/Exception.h"

// An input too small to mean anything (a click in place of a rectangle): the caller falls
// back to a simple click. Silent.
ROAD_DECLARE_EXCEPTION(EPointTracked, EAbort);
// The user cancelled point input. Silent.
ROAD_DECLARE_EXCEPTION(EEscapeAbort, EAbort);
