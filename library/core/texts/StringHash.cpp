/*
 * Reduces a text to a remainder that ignores the order of its characters, so "ab" and "ba"
 * collide.
 */
#include "library/core/texts/StringHash.h"

#include "platform/base/Exception.h"

#include <cstdint>

int HashString(const QString &text, int modulus)
{
    // Comes before the modulus test, so an empty text gives 0 even with modulus 0.
    if (text.isEmpty())
        return 0;
    if (modulus == 0)
        throw Exception(QStringLiteral("Деление на ноль"));
    // Summed in 64 bits so that a long text cannot overflow an int.
    std::int64_t sum = text.size();
    for (QChar c : text)
        sum += c.unicode();
    return static_cast<int>(sum % modulus);
}
