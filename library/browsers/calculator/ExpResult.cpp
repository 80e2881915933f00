/*
 * Maps the number of a value kind to its display name: erReal (4) gives "Вещественный", erNone a
 * null string.
 */
#include "library/browsers/calculator/ExpResult.h"

const std::array<QString, 8> ExpResultKindNames = {
    QString(),
    QStringLiteral("Логический"),
    QStringLiteral("Строковый"),
    QStringLiteral("Целый"),
    QStringLiteral("Вещественный"),
    QStringLiteral("Дата"),
    QStringLiteral("Ошибка"),
    QStringLiteral("Отчёт"),
};
