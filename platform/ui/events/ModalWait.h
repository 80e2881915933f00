#pragma once

#include <cstdint>

// A pause that keeps the event loop running for ms milliseconds (timers, paints) and ends
// early as soon as a key press, a wheel turn or a left, right or middle button press arrives.
// That event is held back during the pause and delivered to its receiver after it, so the
// input is not lost. True when the pause ended early.
bool WaitUnlessInput(std::uint32_t ms);

// A pause of ms milliseconds with the event loop running (a frame of an animation).
void WaitWithEvents(std::uint32_t ms);
