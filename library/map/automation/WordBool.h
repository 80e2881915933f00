#pragma once

#include <cstdint>

// Booleans cross the automation interfaces as 16-bit values: -1 true, 0 false; any value but
// 0 that a client writes is true.
inline std::int16_t ToWordBool(bool Value)
{
    return Value ? -1 : 0;
}

inline bool FromWordBool(int Value)
{
    return Value != 0;
}
