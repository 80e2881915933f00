#pragma once

#include <cstdint>

// The virtual-key numbers that key handlers and automation exchange (Esc 27, Space 32,
// Insert 45, '0'-'9', 'A'-'Z' ...), from and to Qt's keys.

// 0 for a Qt key without a virtual key.
std::uint16_t VirtualKeyOfQtKey(int qtKey);
// 0 for a virtual key without a Qt key.
int QtKeyOfVirtualKey(std::uint16_t virtualKey);
