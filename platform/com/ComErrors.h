#pragma once

#include "platform/base/Exception.h"

// Failures of the object system: a malformed class id, a class that is not registered,
// a library that does not load or serve its class. Callers that treat a missing class as
// "not installed" catch this one class.
ROAD_DECLARE_EXCEPTION(EOleSysError, Exception);

// An object was asked for an interface that it does not implement.
ROAD_DECLARE_EXCEPTION(EIntfCastError, Exception);
