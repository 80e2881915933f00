#pragma once

#include <cstdint>

class TObject;

// Process-unique serials of objects that posted notifications name: an object registers
// while it lives, and a notification that arrives after its object died finds nothing.
using TLiveSerial = std::uint64_t;

TLiveSerial RegisterLiveObject(TObject *Object);
void UnregisterLiveObject(TLiveSerial Serial);
// The object of a serial, or nullptr when it is gone.
TObject *FindLiveObject(TLiveSerial Serial);
