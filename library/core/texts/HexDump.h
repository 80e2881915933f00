#pragma once

#include <QString>
#include <cstdint>

// Flags of HexDumpLine.
namespace HexDumpFlags {
constexpr int Address = 1;       // the address in front
constexpr int Text = 2;          // the text column after the bytes
constexpr int DotControls = 4;   // bytes below 32 show as "." in the text column
} // namespace HexDumpFlags

// One line of a hexadecimal dump of Columns positions: the bytes Data[0..LastIndex] as two
// upper-case digits and a blank each, padded and cut to Columns × 3 − 1 characters; with the
// address flag the address as 4 digits (8 when TotalLength exceeds FFFF) and two blanks in
// front; with the text flag two blanks and the bytes as characters after it.
QString HexDumpLine(std::uint32_t address, std::uint32_t totalLength, int columns, int flags,
                    int lastIndex, const std::uint8_t *data);

// Two upper-case hexadecimal digits.
QString ByteToHex(std::uint8_t byte);
// Count blanks.
QString Spaces(int count);
