#pragma once

#include "platform/base/Exception.h"

// Errors of the database-interface layer.
ROAD_DECLARE_EXCEPTION(EDataLayerError, Exception);

// The clipboard holds no usable payload of the asked format.
[[noreturn]] void RaiseBadClipboardFormat();

// An old-form document holds dataset definitions while no browser module is registered to
// read their browser items: the whole document is refused rather than loaded without them.
ROAD_DECLARE_EXCEPTION(EBrowserItemsUnavailable, EDataLayerError);
