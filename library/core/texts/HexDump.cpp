/*
 * Fills the hex and text columns side by side, then fixes the hex width before joining the
 * optional address and text to it.
 */
#include "library/core/texts/HexDump.h"

#include "platform/base/AnsiCodec.h"

#include <algorithm>

namespace {

QString Hex(std::uint32_t value, int width)
{
    return QStringLiteral("%1").arg(value, width, 16, QLatin1Char('0')).toUpper();
}

QChar TextColumnChar(std::uint8_t byte, int flags)
{
    if (byte < 32 && (flags & HexDumpFlags::DotControls))
        return QLatin1Char('.');
    return AnsiToString(reinterpret_cast<const char *>(&byte), 1).front();
}

} // namespace

QString HexDumpLine(std::uint32_t address, std::uint32_t totalLength, int columns, int flags,
                    int lastIndex, const std::uint8_t *data)
{
    QString hex;
    QString text;
    // LastIndex is inclusive and may end a line early. When it is negative the line stays empty,
    // even with the address flag set.
    for (int i = 0; i < columns && i <= lastIndex; ++i) {
        hex += ByteToHex(data[i]) + QLatin1Char(' ');
        text += TextColumnChar(data[i], flags);
    }
    if (hex.isEmpty())
        return QString();
    const int width = std::max(columns * 3 - 1, 0);
    // Sixteen columns give 47 characters: a full line loses its trailing blank, and a short one is
    // padded so that the text column lines up.
    hex = hex.leftJustified(width, QLatin1Char(' '), true);
    // The width follows the total length, not this address, so lines of one dump align.
    if (flags & HexDumpFlags::Address)
        hex.prepend(Hex(address, totalLength > 0xFFFF ? 8 : 4) + QStringLiteral("  "));
    if (flags & HexDumpFlags::Text)
        hex += QStringLiteral("  ") + text;
    return hex;
}

QString ByteToHex(std::uint8_t byte)
{
    return Hex(byte, 2);
}

QString Spaces(int count)
{
    return QString(std::max(count, 0), QLatin1Char(' '));
}
