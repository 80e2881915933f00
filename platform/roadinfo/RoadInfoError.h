#pragma once

#include "platform/base/Exception.h"

// The one error of the road information system: every failing operation raises it with a
// description that the caller logs as it is.
ROAD_DECLARE_EXCEPTION(ERoadInfoError, Exception);
