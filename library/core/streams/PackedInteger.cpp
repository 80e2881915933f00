/*
 * Packs small non-negative integers into one to four bytes and unpacks them from memory or from a
 * stream. Both readers feed bytes to AddGroup until it reports the last group, and both stop at
 * their limit or after four bytes.
 */
#include "library/core/streams/PackedInteger.h"

#include "platform/base/Exception.h"
#include "platform/com/streams/Stream.h"

namespace {

constexpr int MaxPackedBytes = 4;

// Takes one group; true when it was the last one.
bool AddGroup(std::uint8_t byte, std::uint32_t &value)
{
    value = value << 7 | (byte & 127u);
    return (byte & 128u) == 0;
}

} // namespace

void AppendPackedInteger(QByteArray &bytes, std::int64_t value)
{
    if (value < 0 || value >= PackedIntegerLimit)
        throw Exception(QStringLiteral("Слишком большое число для упаковки"));
    // 300 needs two groups: 300 >> 7 is 2 and the low bits are 44, giving the bytes 82 2C.
    int groups = 1;
    while (groups < MaxPackedBytes && value >> (7 * groups) != 0)
        ++groups;
    for (int group = groups - 1; group >= 0; --group) {
        const auto bits = static_cast<char>((value >> (7 * group)) & 127);
        bytes.append(group > 0 ? static_cast<char>(bits | 128) : bits);
    }
}

bool ReadPackedInteger(const char *&pos, const char *end, std::uint32_t &value)
{
    value = 0;
    // A false result can leave pos advanced and value partly filled, so neither is usable then.
    for (int i = 0; i < MaxPackedBytes && pos < end; ++i)
        if (AddGroup(static_cast<std::uint8_t>(*pos++), value))
            return true;
    return false;
}

bool ReadPackedInteger(TStream &stream, std::int64_t limit, std::uint32_t &value)
{
    value = 0;
    std::int64_t position = stream.Position();
    for (int i = 0; i < MaxPackedBytes && position < limit; ++i, ++position) {
        std::uint8_t byte = 0;
        if (stream.Read(&byte, 1) != 1)
            return false;
        if (AddGroup(byte, value))
            return true;
    }
    return false;
}
