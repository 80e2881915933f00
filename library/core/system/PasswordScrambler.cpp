/*
 * Changes each Windows-1251 byte by an XOR with a position-dependent key byte and an 8-bit
 * addition, and undoes both in reverse order. Both directions take the key byte from KeyAt, so
 * they stay in step.
 */
#include "library/core/system/PasswordScrambler.h"

#include "platform/base/AnsiCodec.h"

#include <cstdint>

namespace {

// Stored documents depend on these values: they never change.
constexpr std::uint8_t Key[8] = {0x6D, 0x1F, 0xC4, 0x3A, 0x95, 0x58, 0xE7, 0x0B};
constexpr std::uint8_t Addend = 0x5B;

std::uint8_t KeyAt(qsizetype index)
{
    // Index 0 uses Key[1], and index 7 wraps round to Key[0].
    return Key[(index + 1) % 8]; // by the 1-based position
}

} // namespace

QString ScramblePassword(const QString &text)
{
    QByteArray bytes = StringToAnsi(text);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((static_cast<std::uint8_t>(bytes[i]) ^ KeyAt(i)) + Addend);
    return AnsiToString(bytes);
}

QString UnscramblePassword(const QString &scrambled)
{
    QByteArray bytes = StringToAnsi(scrambled);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(
            static_cast<std::uint8_t>(static_cast<std::uint8_t>(bytes[i]) - Addend) ^ KeyAt(i));
    return AnsiToString(bytes);
}
