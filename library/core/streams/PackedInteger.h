#pragma once

#include <QByteArray>
#include <cstdint>

class TStream;

// The packed integers of the binary property-stream form: 0 .. 268,435,455 in one to four
// big-endian groups of 7 bits, the high bit set on every byte but the last (127 is 7F, 128 is
// 81 00, 268,435,455 is FF FF FF 7F).
constexpr std::int64_t PackedIntegerLimit = 268435456;

// Appends the packed form of value; a value outside 0 .. 268,435,455 raises Exception
// "Слишком большое число для упаковки".
void AppendPackedInteger(QByteArray &bytes, std::int64_t value);

// Reads a packed integer at pos in [pos, end), moving pos past it. Nothing when it runs past
// end or takes more than four bytes.
bool ReadPackedInteger(const char *&pos, const char *end, std::uint32_t &value);

// Reads a packed integer from the stream's position, no further than limit. Nothing when it
// runs past limit or the stream's end, or takes more than four bytes.
bool ReadPackedInteger(TStream &stream, std::int64_t limit, std::uint32_t &value);
