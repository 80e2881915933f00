#include "platform/base/AnsiCodec.h"

#include <array>

namespace {

// Characters of the bytes 0x80 to 0xBF; 0xC0 to 0xFF are the letters U+0410 to U+044F.
// The byte 0x98 has no character and maps to the control character of the same number.
constexpr std::array<char16_t, 64> upperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

char16_t CharOfByte(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    if (byte >= 0xC0)
        return char16_t(0x0410 + (byte - 0xC0));
    return upperHalf[byte - 0x80];
}

// The byte of every character above ASCII that the code page holds, indexed by the character;
// 0 for the characters it lacks (a character of two bytes takes the first). The highest such
// character is U+2122.
constexpr char16_t HighestAnsiChar = 0x2122;

const std::array<unsigned char, HighestAnsiChar + 1> &ByteOfChar()
{
    static const std::array<unsigned char, HighestAnsiChar + 1> table = [] {
        std::array<unsigned char, HighestAnsiChar + 1> result{};
        for (int byte = 0xFF; byte >= 0x80; --byte)
            result[CharOfByte(static_cast<unsigned char>(byte))] = static_cast<unsigned char>(byte);
        return result;
    }();
    return table;
}

// The byte of a character above ASCII, 0 when the code page lacks it.
unsigned char ByteOfHighChar(char16_t unit)
{
    return unit <= HighestAnsiChar ? ByteOfChar()[unit] : 0;
}

} // namespace

QString AnsiToString(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (char byte : bytes)
        *out++ = QChar(CharOfByte(static_cast<unsigned char>(byte)));
    return text;
}

QString AnsiToString(const char *bytes, qsizetype length)
{
    return AnsiToString(QByteArray::fromRawData(bytes, length));
}

void StringToAnsi(QStringView text, char *bytes)
{
    for (QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit < 0x80) {
            *bytes++ = static_cast<char>(unit);
            continue;
        }
        const unsigned char byte = ByteOfHighChar(unit);
        *bytes++ = byte != 0 ? static_cast<char>(byte) : '?';
    }
}

QByteArray StringToAnsi(const QString &text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    StringToAnsi(text, bytes.data());
    return bytes;
}

bool IsAnsiRepresentable(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80 && ByteOfHighChar(c.unicode()) == 0)
            return false;
    return true;
}
