/*
 * Maps between stored field types and rows of the type list through one table, whose order serves
 * the texts and both conversions.
 */
#include "library/browsers/items-dialogs/CalcFieldTypes.h"

#include "platform/data/fields/FieldType.h"

#include <array>

namespace {

struct CalcFieldType
{
    const char16_t *text;
    TFieldType type;
};

// Row 0 must stay the string type: CalcFieldTypeIndex falls back to 0 for unlisted types, and the
// dialog enables the size for index 0.
constexpr std::array<CalcFieldType, 12> Types = {{
    {u"Строка", ftString},
    {u"Целое", ftInteger},
    {u"Целое (короткое)", ftSmallint},
    {u"Целое (слово)", ftWord},
    {u"Логическое", ftBoolean},
    {u"Вещественное", ftFloat},
    {u"Валюта", ftCurrency},
    {u"BCD", ftBCD},
    {u"Дата", ftDate},
    {u"Время", ftTime},
    {u"Дата и время", ftDateTime},
    {u"Вариант", ftVariant},
}};

} // namespace

QStringList CalcFieldTypeTexts()
{
    QStringList texts;
    for (const CalcFieldType &type : Types)
        texts.append(QString::fromUtf16(type.text));
    return texts;
}

int CalcFieldTypeIndex(std::uint8_t dataType)
{
    for (std::size_t i = 0; i < Types.size(); ++i)
        if (int(Types[i].type) == dataType)
            return int(i);
    return 0;
}

std::uint8_t CalcFieldTypeOfIndex(int index)
{
    // A combo box without a selection reports -1, which ends here as string.
    if (index < 0 || index >= int(Types.size()))
        return std::uint8_t(ftString);
    return std::uint8_t(Types[std::size_t(index)].type);
}
