/*
 * Turns a field-type number into its Russian caption by using the number as a position in a list.
 * The list is built on the first request and shared afterwards.
 */
#include "library/data/params/FieldTypeCaptions.h"

namespace {

constexpr int captionCount = 49;

QStringList MakeCaptions()
{
    QStringList captions = {
        QStringLiteral("Неизвестный"), QStringLiteral("Строка"), QStringLiteral("16-битовое целое"),
        QStringLiteral("32-битовое целое"), QStringLiteral("16-битовое беззнаковое целое"),
        QStringLiteral("Логическое"), QStringLiteral("Вещественное"), QStringLiteral("Денежное"),
        QStringLiteral("BCD"), QStringLiteral("Дата"), QStringLiteral("Время"), QStringLiteral("Дата-время"),
        QStringLiteral("Фиксированное двоичное"), QStringLiteral("Переменное двоичное"),
        QStringLiteral("Автоинкремент"), QStringLiteral("Двоичное"), QStringLiteral("Текстовое"),
        QStringLiteral("График"), QStringLiteral("Форматированное текстовое"), QStringLiteral("Paradox Ole"),
        QStringLiteral("DBase Ole"), QStringLiteral("Типизированное двоичное"), QStringLiteral("Курсор"),
        QStringLiteral("Фиксированное символьное"), QStringLiteral("Строка в UniCode"),
        QStringLiteral("64-битовое целое"), QStringLiteral("Абстрактное"), QStringLiteral("Массив"),
        QStringLiteral("Ссылка"), QStringLiteral("Набор данных"),
    };
    // The literals above fill positions 0 to 29; this pads 30 to 48 with the caption of position
    // 0. Inserting a literal in the middle would shift the captions of the numbers after it.
    while (captions.size() < captionCount)
        captions.append(QStringLiteral("Неизвестный"));
    return captions;
}

} // namespace

const QStringList &FieldTypeCaptions()
{
    // Built once, on the first call, so the returned reference stays valid for later callers.
    static const QStringList captions = MakeCaptions();
    return captions;
}

QString GetFieldTypeCaption(int type)
{
    const QStringList &captions = FieldTypeCaptions();
    // The bounds test comes before the indexing: -1 and 49 both fall back to position 0.
    return type >= 0 && type < captions.size() ? captions[type] : captions[0];
}
