#pragma once

#include "library/core/system/ShiftState.h"

// Whether the key is held down at this moment.
bool IsCtrlDown();
bool IsShiftDown();
bool IsAltDown();

// The modifier keys and mouse buttons held down at this moment.
TShiftState GetCurrentShiftState();
