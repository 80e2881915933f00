#pragma once

#include <cstdint>
#include <functional>

// The system tick count in milliseconds: 64 bits inside, the low 32 bits where the platform
// hands out a tick count (budgets, deadlines, pauses). A source can be injected so that tests
// move time by hand; an empty source restores the steady clock.
std::uint64_t GetTickCount64();
std::uint32_t GetTickCount();
void SetTickSource(std::function<std::uint64_t()> source);

// Whether the 32-bit tick count now has reached deadline, correct across the wrap of the
// counter (for deadlines less than 2^31 ms away).
inline bool TickReached(std::uint32_t now, std::uint32_t deadline)
{
    return std::int32_t(now - deadline) >= 0;
}
