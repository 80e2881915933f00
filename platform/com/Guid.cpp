/*
 * Converts class and interface ids between their binary and braced text forms, leaving the parsing
 * to ParseGUID. The text from GUIDToString is also the lookup key of the factory and interface
 * tables, so its form must stay uniform.
 */
#include "platform/com/Guid.h"

#include "platform/com/ComErrors.h"

QString GUIDToString(const TGUID &guid)
{
    // Zero padding keeps each group at its fixed width: 0x1A with 8 digits becomes 0000001A.
    const auto hex = [](std::uint32_t value, int digits) {
        return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
    };
    QString text = QLatin1Char('{') + hex(guid.D1, 8) + QLatin1Char('-') + hex(guid.D2, 4) +
                   QLatin1Char('-') + hex(guid.D3, 4) + QLatin1Char('-');
    for (std::size_t i = 0; i < guid.D4.size(); ++i) {
        // The first two bytes of D4 form the fourth group, the other six the fifth.
        if (i == 2)
            text += QLatin1Char('-');
        text += hex(guid.D4[i], 2);
    }
    return text + QLatin1Char('}');
}

std::optional<TGUID> TryStringToGUID(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() > 0x7F)
            return std::nullopt;
    const QByteArray latin = text.toLatin1();
    return ParseGUID(std::string_view(latin.constData(), static_cast<std::size_t>(latin.size())));
}

TGUID StringToGUID(const QString &text)
{
    const auto guid = TryStringToGUID(text);
    if (!guid)
        throw EOleSysError(QStringLiteral("Недопустимая строка класса: \"%1\"").arg(text));
    return *guid;
}
