#pragma once

#include "platform/base/Exception.h"

// Errors of property lists and rows.
ROAD_DECLARE_EXCEPTION(EPropertyError, Exception);
// An index outside a list.
ROAD_DECLARE_EXCEPTION(EListError, Exception);

[[noreturn]] void RaiseListIndexError(int Index);
