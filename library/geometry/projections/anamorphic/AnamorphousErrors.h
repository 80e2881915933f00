#pragma once

#include "platform/base/Exception.h"

// An index outside a list: here a node outside the anamorphic grid.
ROAD_DECLARE_EXCEPTION(EListError, Exception);
