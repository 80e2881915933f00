/*
 * Packs bytes two at a time into a 16-bit number written as three base-51 letters, lowest digit
 * first; an odd last byte takes two letters. The text carries no byte count, so encoder and
 * decoder both depend on the length rule in EncodedLength.
 */
#include "library/core/texts/Base51.h"

#include <cstdint>

namespace {

constexpr int Radix = 51;
constexpr char16_t First = u'A';

qsizetype EncodedLength(qsizetype count)
{
    // 51³ is 132651, enough for any 16-bit word, and 51² is 2601, enough for one byte. Five bytes
    // give 2 * 3 + 2 = 8 letters.
    return count / 2 * 3 + (count % 2 ? 2 : 0);
}

int Digit(QChar letter)
{
    return letter.unicode() - First;
}

} // namespace

QString EncodeBase51(const QByteArray &bytes)
{
    QString text;
    text.reserve(EncodedLength(bytes.size()));
    const auto *data = reinterpret_cast<const std::uint8_t *>(bytes.constData());
    qsizetype i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const unsigned word = data[i] | (data[i + 1] << 8);
        text += QChar(First + word % Radix);
        text += QChar(First + word / Radix % Radix);
        text += QChar(First + word / (Radix * Radix) % Radix);
    }
    if (i < bytes.size()) {
        text += QChar(First + data[i] % Radix);
        text += QChar(First + data[i] / Radix % Radix);
    }
    return text;
}

qsizetype Base51DecodedSize(const QString &text)
{
    // Eight letters give 2 * 2 + 1 = 5 bytes. Seven letters also give 5, but DecodeBase51 then
    // refuses them because 5 bytes encode to 8.
    return text.size() / 3 * 2 + (text.size() % 3 ? 1 : 0);
}

bool DecodeBase51(const QString &text, char *buffer, qsizetype count)
{
    if (count < 0 || text.size() != EncodedLength(count))
        return false;
    qsizetype at = 0;
    qsizetype i = 0;
    for (; i + 1 < count; i += 2, at += 3) {
        const auto word = static_cast<std::uint16_t>(
            Digit(text[at]) + Digit(text[at + 1]) * Radix + Digit(text[at + 2]) * Radix * Radix);
        buffer[i] = static_cast<char>(word & 0xFF);
        buffer[i + 1] = static_cast<char>(word >> 8);
    }
    if (i < count)
        buffer[i] = static_cast<char>(Digit(text[at]) + Digit(text[at + 1]) * Radix);
    return true;
}
