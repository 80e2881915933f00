#pragma once

#include "platform/base/Exception.h"

// Failures of the raster engine: reading, writing, decoding and drawing rasters.
ROAD_DECLARE_EXCEPTION(ERasterError, Exception);
