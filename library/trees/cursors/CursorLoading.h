#pragma once

#include "platform/ui/events/ScreenCursors.h"

#include <QString>
#include <functional>

// Loading the library's own cursors from the program's resources into the screen cursor
// table. The loaders are only queued at start-up (in the deferred start-up list); a host that
// wants the cursors runs that list.

// Registers the standard names, then loads the own cursors.
void InitCursors();
// Loads the colour pipette into id 139.
void InitColorSelectCursor();
// Registers the cursor's name and loads "CURSOR_" + ResName as screen cursor Id. A missing
// resource shows the error box and ends the program.
void LoadResourceCursor(TCursor Id, const QString &ResName);

// The start-up of the colour controls and of the cursor unit: each queues its loader.
void QueueColorSelectCursorLoader();
void QueueCursorLoader();
// The cursor unit's finalization: frees the image cache, the composite and the name list.
void FinalizeCursors();

// What ends the program after a missing cursor resource: by default an orderly exit (static
// and at-exit clean-up run). Tests replace it.
using TProgramHalt = std::function<void()>;
TProgramHalt &ProgramHaltAfterMissingCursor();
